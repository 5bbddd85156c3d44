# Ctrl+Break on a real BIOS: without a password it stops the menu with
# "^C" and exit code 255; with one it is a wrong attempt at the prompt, and
# the menu goes on to its normal end.
needs="QUORVN KEYS SCREEN"
. "$here/menu_record.sh"
new_menu_record "$drive/PASSWORD.CFG" 1 1
put_text "$drive/PASSWORD.CFG" 122 "pw"

check() {
    expect_code first 5
    expect_code open 255
    expect_text OPEN.TXT "^C"
    expect_code guarded 0
}
