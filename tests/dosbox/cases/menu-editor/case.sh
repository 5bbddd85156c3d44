# The editor and the deletion on a real BIOS keyboard: an entry typed into
# an empty menu is saved byte for byte, runs by its letter through the
# MENU.BAT loop, and Ctrl+Y empties it again, leaving only its Flags and
# three length bytes changed.
needs="QUORVN KEYS PROOF"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU" "$work/d/W"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf 'MOUNT D "%s" > NUL\r\n' "$work/d" > "$drive/MOUNTD.BAT"
cp "$bin/PROOF.EXE" "$work/d/W/R.EXE"
new_menu_record "$drive/MENU/QUORVN.CFG" 1 1

# entry_bytes FLAGS LABEL DIRECTORY COMMAND LENGTHS: the 142 bytes of an
# entry whose texts were typed into zero bytes; LENGTHS "keep" or "zero".
entry_bytes() {
    local out=$1
    head -c 142 /dev/zero > "$out"
    put_bytes "$out" 0 "$2"
    put_text "$out" 1 "$3"
    put_text "$out" 31 "$4"
    put_text "$out" 111 "$5"
    if [ "$6" = zero ]; then put_bytes "$out" 1 0; put_bytes "$out" 31 0; put_bytes "$out" 111 0; fi
}

# The entries of a record: everything after the 131-byte header.
entries() { tail -c +132 "$1"; }

check() {
    expect_code loop 0
    expect_line PROOF.TXT 'ran in D:\W'
    expect_file MADE.CFG
    expect_file DELETED.CFG
    [ -f MADE.CFG ] && [ -f DELETED.CFG ] || return

    entry_bytes made.bin $((3 * 16)) "Run" '\W' "R" keep
    cmp -s <(head -c 142 <(entries MADE.CFG)) made.bin ||
        fail "entry A holds $(head -c 142 <(entries MADE.CFG) | od -An -tx1 | head -3 | tr -s ' \n' ' ')"
    # Every other entry is still empty.
    new_menu_record empty.cfg 1 1
    cmp -s <(tail -c +143 <(entries MADE.CFG)) <(tail -c +143 <(entries empty.cfg)) ||
        fail "MADE.CFG: entries after A changed"

    expect_code delete 0
    entry_bytes deleted.bin 32 "Run" '\W' "R" zero
    cmp -s <(head -c 142 <(entries DELETED.CFG)) deleted.bin ||
        fail "emptied entry A holds $(head -c 142 <(entries DELETED.CFG) | od -An -tx1 | head -3 | tr -s ' \n' ' ')"
    cmp -s <(tail -c +143 <(entries DELETED.CFG)) <(tail -c +143 <(entries empty.cfg)) ||
        fail "DELETED.CFG: entries after A changed"
    [ "$(stat -c %s DELETED.CFG)" = 14899 ] || fail "DELETED.CFG holds $(stat -c %s DELETED.CFG) bytes"
}
