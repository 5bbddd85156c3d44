# A write-protected QUORVN.CFG loads; the editor's save cannot create it
# anew, shows "QUORVN.CFG is READ-ONLY!" for 3 seconds, and the file stays
# as it was (as does the exit's save).
needs="QUORVN KEYS WAITSNAP"
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
menu_entry "$drive/QUORVN.CFG" 1 1 C 0 "Kept" '\' 'KEPT'
cp "$drive/QUORVN.CFG" "$work/original.cfg"
# Read-only for DOS (the attribute) and for the host even as root.
chmod 444 "$drive/QUORVN.CFG"
chattr +i "$drive/QUORVN.CFG" 2> /dev/null || fail "chattr +i refused: cannot make the file read-only"

check() {
    chattr -i QUORVN.CFG 2> /dev/null
    chmod 644 QUORVN.CFG
    expect_code readonly 0
    expect_line SNAP.TXT "waits 1"
    expect_text SNAP.TXT "QUORVN.CFG is READ-ONLY!"
    cmp -s QUORVN.CFG ../original.cfg || fail "QUORVN.CFG changed: $(cmp QUORVN.CFG ../original.cfg 2>&1)"
    ls | grep -qi '^quorvn\.cf[$~]$' && fail "a spare record is left: $(ls | tr '\n' ' ')"
}
