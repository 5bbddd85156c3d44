# Options given to MENU hold for the whole loop, although Batch_1.bat ends
# with a bare "MENU": an entry that asks for 43/50 lines runs twice, and with
# 25LINES both runs stay in 25 lines. Once the user leaves, the options are
# forgotten.
needs="QUORVN LINEGATE KEYS ROWS"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf '@ECHO OFF\r\nROWS >> C:\\ROWS.TXT\r\n' > "$drive/RUN.BAT"

cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 1 1 C 1 "Rows" '\' 'CALL C:\RUN.BAT'

check() {
    expect_code loop 0
    [ "$(grep -c 'rows 25' ROWS.TXT)" = 2 ] || fail "ROWS.TXT: $(clean ROWS.TXT | tr '\n' ' ')"
    expect_line SET.TXT "after"
}
