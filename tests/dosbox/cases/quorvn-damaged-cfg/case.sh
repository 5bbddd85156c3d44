# A damaged QUORVN.CFG and repeated asks in real mode: the CD line of an
# overlong Directory holds the field's 79 characters and no stray line
# feed; a macro element that asks twice and gets Enter twice is skipped
# while the macro goes on; a typed ask code is asked for again in place.
needs="QUORVN KEYS"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU"
cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
long_directory='\'$(printf 'D%.0s' {1..78})
menu_entry "$cfg" 1 1 C 0 "Long" "$long_directory" 'DIR'
put_bytes "$cfg" $((131 + 31)) 200
menu_entry "$cfg" 1 2 C 0 "Asks twice" '\B' '%A%A'
menu_entry "$cfg" 1 3 C 0 "Third" '\C' 'ECHO C'
menu_entry "$cfg" 1 4 C 0 "Macro" '\M' '%M(1B 1C)'
menu_entry "$cfg" 1 5 C 0 "Ask" '\E' 'ECHO %A'

# Lines of FILE from the fifth on (after the header without a cache line).
body() { clean "$1" | sed -n '4,$p' | tr '\n' '|'; }

check() {
    local tail='C:|CD \MENU > NUL|LINEGATE 25 /Q|MENU|'
    expect_code directory 1
    expect_line DIR_1.BAT "CD $long_directory > NUL"
    [ -f DIR_1.BAT ] && [ "$(tr -cd '\n' < DIR_1.BAT | wc -c)" = "$(tr -cd '\r' < DIR_1.BAT | wc -c)" ] ||
        fail "DIR_1.BAT holds a line feed outside its line ends"
    expect_code macro 1
    [ "$(body MACRO_1.BAT)" = "C:|CD \\M > NUL|C:|CD \\B > NUL|C:|CD \\C > NUL|ECHO C|$tail" ] ||
        fail "MACRO_1.BAT holds: $(body MACRO_1.BAT)"
    expect_code ask 1
    [ "$(body ASK_1.BAT)" = "C:|CD \\E > NUL|ECHO X|$tail" ] || fail "ASK_1.BAT holds: $(body ASK_1.BAT)"
}
