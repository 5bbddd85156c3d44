# QUORVN.CFG on A: with a multiplex cache: counting the drives from a
# diskette selects DOSBox's Z:, and the menu must go on in its own folder
# all the same: Batch_1.bat there, the entry run, the DOS prompt left in
# A:\MENU, and the record saved there whole.
needs="QUORVN LINEGATE KEYS CACHESIM"
. "$here/menu_record.sh"

mkdir -p "$work/a/MENU" "$drive/WORK"
cp "$here/../../dist/MENU.BAT" "$drive/"
printf 'MOUNT A "%s" > NUL\r\n' "$work/a" > "$drive/MOUNTA.BAT"
cfg=$work/a/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 2
menu_entry "$cfg" 1 1 C 2 "Proof" '\WORK' 'ECHO ran> C:\PROOF.TXT'

byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

check() {
    expect_code loop 0
    expect_line PROOF.TXT "ran"
    expect_line CD.TXT 'A:\MENU'
    ls ../a/MENU | grep -qi '^batch_1.bat$' && fail "Batch_1.bat is left in A:\\MENU"
    [ "$(stat -c %s ../a/MENU/QUORVN.CFG)" = 14899 ] || fail "QUORVN.CFG is not one whole record"
    [ "$(byte ../a/MENU/QUORVN.CFG 5)" = 1 ] || fail "LastSlot is $(byte ../a/MENU/QUORVN.CFG 5), expected 1"
    ls ../a/MENU | grep -qi '^quorvn\.cf[$~]$' && fail "a spare record is left: $(ls ../a/MENU)"
}
