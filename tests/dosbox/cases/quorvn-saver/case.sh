# The screen saver as a child program: its command tail and the memory it
# finds, the menu's screen, text mode, rows, character height and pointer
# the same after it as before, the key it leaves dropped, the clock on the
# screen as DOSBox's date and time, and the interrupt vectors given back
# around the saver and at the end.
needs="QUORVN TESTSAV VECTORS"
timeout=60
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
put_bytes "$drive/QUORVN.CFG" 6 60
put_text "$drive/QUORVN.CFG" 7 'C:\TESTSAV.EXE'
put_text "$drive/QUORVN.CFG" 87 'fonts /s'
cp "$drive/QUORVN.CFG" "$drive/TSR.CFG"
put_text "$drive/TSR.CFG" 87 '/t'

# screen FILE: the screen rows of a TESTSAV report; attributes FILE: theirs.
screen() { clean "$1" | sed -n '/^vectors /,/^attributes$/p' | sed '1d;$d'; }
attributes() { clean "$1" | sed -n '/^attributes$/,$p' | sed '1d'; }
# without_clock ROW: the screen with the clock's columns 62-79 of ROW cut.
without_clock() { awk -v r="$1" 'NR == r { $0 = substr($0, 1, 61) } { print }'; }
field() { clean "$1" | sed -n "s/^$2 //p"; }

# clock_text Y M D h m s: the menu's clock for that moment.
clock_text() {
    local h=$(($4 % 12))
    [ $h -eq 0 ] && h=12
    printf '%2d/%2d/%02d %02d:%02d:%02d%s' "$2" "$3" $(($1 % 100)) "$h" "$5" "$6" \
        "$([ "$4" -lt 12 ] && echo a || echo p)"
}

check() {
    local rows clockRow before after
    for rows in 25 50; do
        clockRow=$([ $rows = 25 ] && echo 8 || echo 12)
        before=R${rows}A.TXT
        after=R${rows}B.TXT
        expect_code saver$rows 0
        expect_file "$before"
        expect_file "$after"
        expect_no_file R${rows}C.TXT
        [ -f "$before" ] && [ -f "$after" ] || continue
        expect_line "$before" "tail [ fonts /s]"
        [ "$(field "$before" video)" = "$(field "$after" video)" ] ||
            fail "$rows rows: mode, rows or height changed: $(field "$before" video) / $(field "$after" video)"
        [ "$(field "$before" video | awk '{print $3}')" = "$rows" ] || fail "$rows rows: $(field "$before" video)"
        [ "$(field "$before" mouse)" = "$(field "$after" mouse)" ] ||
            fail "$rows rows: pointer moved: $(field "$before" mouse) / $(field "$after" mouse)"
        [ "$(screen "$before" | without_clock $clockRow)" = "$(screen "$after" | without_clock $clockRow)" ] ||
            fail "$rows rows: the screen after the saver differs"
        [ "$(attributes "$before")" = "$(attributes "$after")" ] || fail "$rows rows: attributes differ"
        [ "$(screen "$before" | wc -l)" = "$rows" ] || fail "$rows rows: the saver found $(screen "$before" | wc -l) rows"

        # The vectors the saver sees are the ones from before the menu.
        local v expected=""
        for v in 00 1B 23 24; do
            expected+=" $(clean VBEFORE.TXT | awk -v n=$v '$1 == n { print $2 }')"
        done
        [ "$(field "$before" vectors)" = "${expected# }" ] ||
            fail "$rows rows: the saver got vectors $(field "$before" vectors), before the menu ${expected# }"
        cmp -s <(clean VBEFORE.TXT) <(clean VAFTER$rows.TXT) ||
            fail "$rows rows: vectors changed: $(diff <(clean VBEFORE.TXT) <(clean VAFTER$rows.TXT) | grep '^[<>]' | head -4 | tr '\n' ' ')"

        # The clock as drawn just before the saver read the time itself.
        local shown now earlier
        shown=$(screen "$before" | sed -n "${clockRow}p" | cut -c62-79)
        read -r y mo d h mi s <<< "$(field "$before" clock)"
        now=$(clock_text "$y" "$mo" "$d" "$h" "$mi" "$s")
        if [ "$s" -gt 0 ]; then earlier=$(clock_text "$y" "$mo" "$d" "$h" "$mi" $((s - 1))); else earlier=$now; fi
        [ "$shown" = "$now" ] || [ "$shown" = "$earlier" ] ||
            fail "$rows rows: the clock shows \"$shown\", DOSBox's time is \"$now\""

        read -r _ total _ menu _ saver _ free _ largest _ other <<< "$(field "$before" memory)"
        # The image with its 30,000-byte stack is some 90,000 bytes: while the
        # saver runs, the stack's unused part is lent to it.
        [ "$menu" -lt 80000 ] || fail "$rows rows: the menu holds $menu bytes while the saver runs"
        echo "       $rows rows: conventional memory ${total} KB: the menu holds $menu bytes" \
             "($((menu / 1024)) KB), the saver's own block $saver, free $free (largest $largest):" \
             "a saver may have $(((saver + largest) / 1024)) KB; DOS and the rest $other"
    done
    expect_code tsr 203
    expect_text TSR.TXT "Runtime error 203"
    cmp -s <(clean VBEFORE.TXT) <(clean VAFTERT.TXT) ||
        fail "after the resident saver: vectors changed: $(diff <(clean VBEFORE.TXT) <(clean VAFTERT.TXT) | grep '^[<>]' | head -4 | tr '\n' ' ')"
}
