# The ask and pause codes through the real loop: the typed parameters land
# where "%A" stood, and the pause request (line feed, carriage return,
# PAUSE) is run by the shell as a PAUSE that takes a key. Had it not run,
# the key would have reached the menu and started entry B.
needs="QUORVN LINEGATE KEYS"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU" "$drive/WORK"
cp "$here/../../dist/MENU.BAT" "$drive/"
cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 1 1 C 0 "Ask" '\WORK' 'ECHO %A> C:\ASK.TXT %P'
menu_entry "$cfg" 1 2 C 0 "Other" '\WORK' 'ECHO b> C:\B.TXT'

check() {
    expect_code loop 0
    expect_line ASK.TXT "hello"
    expect_no_file B.TXT
    ls MENU | grep -qi '^batch_1.bat$' && fail "Batch_1.bat is left in C:\\MENU"
}
