# Times F1 to the help box drawn, in emulated time at a fixed 3,000 cycles,
# for a first press (which reads QUORVN.HLP) and the later ones. The
# figures are printed, not judged: the BIOS clock counts 55 ms steps, so
# each figure is an average.
needs="QUORVN KEYS WAITSNAP"
timeout=120
dosbox_settings=$'[cpu]\ncore=normal\ncycles=fixed 3000'
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
cp "$bin/QUORVN.HLP" "$drive/" 2> /dev/null || fail "QUORVN.HLP not built beside the programs"

# average FILE FIRST STEP COUNT: the mean of tick(i + 1) - tick(i) over
# COUNT key pairs, the first at FIRST, then every STEP, in milliseconds.
average() {
    clean "$1" | sed -n 's/^ticks //p' | awk -v first="$2" -v step="$3" -v n="$4" '{
        sum = 0
        for (k = 0; k < n; k++) { i = first + k * step; sum += $(i + 1) - $i }
        printf "%.0f", sum * 54.925 / n }'
}

check() {
    local rows
    for rows in 25 50; do
        expect_code first$rows 0
        expect_code later$rows 0
        expect_line FIRST$rows.TXT "keys 15"
        expect_line LATER$rows.TXT "keys 15"
        [ -f FIRST$rows.TXT ] && [ -f LATER$rows.TXT ] || continue
        echo "       $rows rows: F1 to the box drawn: first press $(average FIRST$rows.TXT 1 3 5) ms" \
             "(5 runs), later presses $(average LATER$rows.TXT 3 2 6) ms (6)"
    done
}
