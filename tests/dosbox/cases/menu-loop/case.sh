# The whole loop through MENU.BAT: QUORVN writes Batch_1.bat and ends with
# 1, MENU.BAT hands over to it, the entry's program runs in its drive and
# directory and in 50 lines, LINEGATE gives the 25 lines back, and "MENU"
# starts the menu again on the entry just run. A macro entry runs its
# elements in order (no cache in DOSBox: no VELKOR lines).
needs="QUORVN LINEGATE KEYS ROWS"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU" "$work/d/WORK"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf 'MOUNT D "%s" > NUL\r\n' "$work/d" > "$drive/MOUNTD.BAT"
printf '@ECHO OFF\r\nECHO ran> PROOF.TXT\r\nROWS > C:\\ROWS1.TXT\r\n' > "$work/d/WORK/RUN.BAT"

cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 2 2 D 1 "Proof" '\WORK\' 'RUN.BAT'
menu_entry "$cfg" 2 3 D 0 "Macro" '\' '%M(2D 2E)'
menu_entry "$cfg" 2 4 C 0 "One" '\' 'ECHO one>> C:\ORDER.TXT'
menu_entry "$cfg" 2 5 D 0 "Two" '\WORK' 'ECHO two>> C:\ORDER.TXT'

byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

check() {
    expect_code loop 0
    expect_line ../d/WORK/PROOF.TXT "ran"
    expect_text ROWS1.TXT "rows 50"
    # Had LINEGATE not restored 25 lines, the next menu would have started in
    # 50 and gone back to them at Esc.
    expect_text ROWS2.TXT "rows 25"
    expect_line ORDER.TXT "one"
    [ "$(clean ORDER.TXT | tr '\n' ' ')" = "one two " ] || fail "ORDER.TXT: $(clean ORDER.TXT | tr '\n' ' ')"
    ls MENU | grep -qi '^batch_1.bat$' && fail "Batch_1.bat is left in C:\\MENU"
    expect_line CD.TXT 'C:\MENU'
    [ "$(byte MENU/QUORVN.CFG 4)" = 2 ] || fail "LastPage is $(byte MENU/QUORVN.CFG 4), expected 2"
    [ "$(byte MENU/QUORVN.CFG 5)" = 4 ] || fail "LastSlot is $(byte MENU/QUORVN.CFG 5), expected 4"
}
