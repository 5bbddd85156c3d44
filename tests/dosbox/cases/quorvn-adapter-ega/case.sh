# On a real EGA BIOS the menu tells the adapter class apart: 43/50 lines
# are available, so an entry that asks for them runs in 43 lines, and the
# 25 lines found at start are given back at Esc.
needs="QUORVN LINEGATE KEYS ROWS"
machine=ega
. "$here/menu_record.sh"

mkdir -p "$drive/MENU"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf '@ECHO OFF\r\nROWS > C:\\ENTRY.TXT\r\n' > "$drive/RUN.BAT"
new_menu_record "$drive/MENU/QUORVN.CFG" 1 1
menu_entry "$drive/MENU/QUORVN.CFG" 1 1 C 1 "Rows" '\' 'CALL C:\RUN.BAT'

check() {
    expect_code loop 0
    expect_line ENTRY.TXT "rows 43 columns 80 mode 3 height 8"
    expect_line AFTER.TXT "rows 25 columns 80 mode 3 height 14"
}
