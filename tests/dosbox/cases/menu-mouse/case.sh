# Clicks on real-mode code, through MOUSESIM standing in for the mouse
# driver: a left click highlights the entry under the pointer, a right
# click turns the page and keeps the slot, a middle click runs the
# highlighted entry through MENU.BAT, whose program queues the Esc that ends
# the menu started again after it. At 25 rows, then at 50 rows. The screens
# are caught from video memory by MOUSESIM between the clicks.
needs="QUORVN LINEGATE KEYS MOUSESIM"
timeout=60
. "$here/menu_record.sh"

cp "$here/../../dist/MENU.BAT" "$drive/"
cfg=$drive/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 2 3 C 0 "Entry C" '\' 'RUNC.BAT'
menu_entry "$cfg" 3 16 C 0 "Entry P" '\' 'RUNP.BAT'
printf '@ECHO OFF\r\nECHO C>> C:\\PROOF.TXT\r\nKEYS {ESC}\r\n' > "$drive/RUNC.BAT"
printf '@ECHO OFF\r\nECHO P>> C:\\PROOF.TXT\r\nKEYS {ESC}\r\n' > "$drive/RUNP.BAT"

byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

# part FILE KIND K: the rows of screen K ("screen") or of its attributes.
part() {
    clean "$1" | awk -v want="$2 $3" '$0 == want { f = 1; next } /^(screen|attributes) [0-9]+$/ { f = 0 } f'
}

# highlighted FILE K FIRSTROW ROWSTEP: the slots whose cell's first column
# shows in an attribute no other entry has.
highlighted() {
    part "$1" attributes "$2" | awk -v first="$3" -v step="$4" '
        { row[NR] = $0 }
        END {
            for (s = 1; s <= 26; s++) {
                r = first + step * (s <= 13 ? s : s - 13)
                c = s <= 13 ? 10 : 45
                a[s] = substr(row[r], 2 * c - 1, 2)
                n[a[s]]++
            }
            for (s = 1; s <= 26; s++) if (n[a[s]] == 1) printf "%d ", s
        }'
}

# expect_screen FILE K ROWS FIRSTROW ROWSTEP PAGE SLOT
expect_screen() {
    [ -f "$1" ] || { fail "$1 missing"; return; }
    local rows page_row got
    rows=$(part "$1" screen "$2" | wc -l)
    [ "$rows" = "$3" ] || fail "$1 screen $2: $rows rows, expected $3"
    page_row=$(part "$1" screen "$2" | sed -n "$(($3 - 1))p")
    [[ $page_row == *"Page $6"* ]] || fail "$1 screen $2: bottom border \"$page_row\", expected page $6"
    got=$(highlighted "$1" "$2" "$4" "$5")
    [ "$got" = "$7 " ] || fail "$1 screen $2: highlighted slots \"$got\", expected $7"
}

check() {
    expect_code mousesim25 0
    expect_code loop25 0
    expect_code mousesim50 0
    expect_code loop50 0
    [ "$(clean PROOF.TXT 2> /dev/null | tr '\n' ' ')" = "C P " ] ||
        fail "PROOF.TXT: \"$(clean PROOF.TXT 2> /dev/null | tr '\n' ' ')\", expected C then P"
    expect_line MOUSE25.TXT "step 9"
    expect_line MOUSE50.TXT "step 9"
    # Left click on row 12: entry C of page 1; right click: page 2, C.
    expect_screen MOUSE25.TXT 1 25 9 1 1 3
    expect_screen MOUSE25.TXT 2 25 9 1 2 3
    # Opened on page 2, C; left click below P: P; right click: page 3, P.
    expect_screen MOUSE50.TXT 1 50 13 2 2 16
    expect_screen MOUSE50.TXT 2 50 13 2 3 16
    [ "$(byte QUORVN.CFG 4)" = 3 ] || fail "LastPage is $(byte QUORVN.CFG 4), expected 3"
    [ "$(byte QUORVN.CFG 5)" = 16 ] || fail "LastSlot is $(byte QUORVN.CFG 5), expected 16"
}
