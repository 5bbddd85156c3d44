# The setup screen and the help box on a real BIOS: colours changed by keys
# reach QUORVN.CFG through the exit's save and the next start draws the main
# screen in them; F1 shows the shipped QUORVN.HLP at 25 and at 50 rows (its
# text checked against dist/help/QUORVN.HLP.txt), and a key puts the main
# screen back as it was.
needs="QUORVN KEYS WAITSNAP"
timeout=60
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
cp "$bin/QUORVN.HLP" "$drive/" 2> /dev/null || fail "QUORVN.HLP not built beside the programs"
source_text=$here/../../dist/help/QUORVN.HLP.txt

# help_line SECTION N: line N of a section of the help's text.
help_line() {
    awk -v s="[$1]" -v n="$2" '$0 == s { f = 1; c = 0; next } /^\[/ { f = 0 } f && ++c == n' \
        "$source_text"
}

# screen FILE: the screen rows of a WAITSNAP report (after "keys" and "ticks").
screen() { clean "$1" | tail -n +3; }

# expect_help FILE FIRSTROW FIRSTCOLUMN WIDTH: the main help's 20 lines.
expect_help() {
    [ -f "$1" ] || { fail "$1 missing"; return; }
    local i got want
    for ((i = 1; i <= 20; i++)); do
        got=$(screen "$1" | sed -n "$(($2 + i - 1))p" | cut -b"$3"-$(($3 + $4 - 1)) | sed 's/ *$//')
        want=$(help_line main "$i" | cut -b1-"$4")
        [ "$got" = "$want" ] || fail "$1 help line $i is \"$got\", expected \"$want\""
    done
}

check() {
    expect_code setup 0
    expect_code colours 0
    expect_code help25 0
    expect_code help50 0
    local colours
    colours=$(od -An -tu1 -j118 -N4 SETUP.CFG | tr -s ' ' | sed 's/^ //')
    [ "$colours" = "2 6 1 5" ] || fail "SETUP.CFG colours are $colours, expected 2 6 1 5"

    # attribute ROW COLUMN: from the attribute report.
    attribute() { clean COLOURS.TXT | sed -n "$(($1 + 2))p" | cut -b$((2 * $2 - 1))-$((2 * $2)); }
    # The frame: border 1 on background 2; the text: foreground 6 on it; the
    # page digit at column 78 of row 24: foreground 6 on page/clock 5.
    [ "$(attribute 1 40)" = 21 ] || fail "frame attribute $(attribute 1 40), expected 21"
    [ "$(attribute 4 40)" = 26 ] || fail "text attribute $(attribute 4 40), expected 26"
    [ "$(attribute 24 78)" = 56 ] || fail "page digit attribute $(attribute 24 78), expected 56"

    expect_line HELP25.TXT "keys 3"
    expect_text HELP25.TXT "Main Help Screen"
    expect_text HELP25.TXT "Press any key to continue"
    expect_help HELP25.TXT 2 3 70
    expect_help HELP50.TXT 6 7 67
    expect_text HELP50.TXT "Main Help Screen"
    [ "$(screen HELP50.TXT | wc -l)" = 50 ] || fail "HELP50.TXT: not 50 rows"

    local rows
    for rows in 25 50; do
        [ -f MAIN$rows.TXT ] && [ -f AFTER$rows.TXT ] || { fail "MAIN$rows.TXT or AFTER$rows.TXT missing"; continue; }
        cmp -s <(screen MAIN$rows.TXT) <(screen AFTER$rows.TXT) ||
            fail "the main screen after help differs at $rows rows: $(diff <(screen MAIN$rows.TXT) <(screen AFTER$rows.TXT) | head -5)"
    done
}
