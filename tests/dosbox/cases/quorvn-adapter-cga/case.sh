# The whole loop on a CGA BIOS, which knows no 43/50-line mode and answers
# none of the EGA and VGA calls of the adapter detection: the entry that
# asks for 43/50 lines runs in 25, and the menu leaves 25 lines behind.
needs="QUORVN LINEGATE KEYS ROWS"
machine=cga
. "$here/menu_record.sh"

mkdir -p "$drive/MENU"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf '@ECHO OFF\r\nROWS > C:\\ENTRY.TXT\r\n' > "$drive/RUN.BAT"
new_menu_record "$drive/MENU/QUORVN.CFG" 1 1
menu_entry "$drive/MENU/QUORVN.CFG" 1 1 C 1 "Rows" '\' 'CALL C:\RUN.BAT'

check() {
    expect_code loop 0
    expect_line ENTRY.TXT "rows 25 columns 80 mode 3 height 8"
    expect_line AFTER.TXT "rows 25 columns 80 mode 3 height 8"
}
