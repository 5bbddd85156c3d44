# A save cut short between its two renames leaves QUORVN.CFG missing, the
# new record whole in QUORVN.CF$ and the previous one in QUORVN.CF~. The
# next start, from another folder, finds the menu's folder along PATH,
# takes the new record and puts it in place; its own save at Esc then goes
# through DOS's renames and leaves one whole record and nothing beside it.
needs="QUORVN KEYS"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU" "$drive/WORK"
new_menu_record "$drive/MENU/QUORVN.CF~" 1 2
new_menu_record "$drive/MENU/QUORVN.CF\$" 1 3

byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

check() {
    expect_code recovered 0
    expect_line CD.TXT 'C:\MENU'
    local cfg=MENU/QUORVN.CFG
    expect_file "$cfg"
    [ "$(stat -c %s "$cfg")" = 14899 ] || fail "QUORVN.CFG holds $(stat -c %s "$cfg") bytes"
    [ "$(byte "$cfg" 5)" = 4 ] || fail "LastSlot is $(byte "$cfg" 5): expected 4, one below the new record's 3"
    ls MENU | grep -qi '^quorvn\.cf[$~]$' && fail "a spare record is left: $(ls MENU | tr '\n' ' ')"
}
