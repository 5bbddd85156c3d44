# Times F1 to the help box drawn, in emulated time at a fixed 3,000 cycles,
# for the first press (which reads QUORVN.HLP) and the later ones. The
# figures are printed, not judged: the BIOS clock counts 55 ms steps.
needs="QUORVN KEYS WAITSNAP"
timeout=120
dosbox_settings=$'[cpu]\ncore=normal\ncycles=fixed 3000'
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
cp "$bin/QUORVN.HLP" "$drive/" 2> /dev/null || fail "QUORVN.HLP not built beside the programs"

check() {
    expect_code rows25 0
    expect_code rows50 0
    local rows
    for rows in 25 50; do
        expect_line TIME$rows.TXT "keys 15"
        [ -f TIME$rows.TXT ] || continue
        clean TIME$rows.TXT | sed -n 's/^ticks //p' | awk -v rows=$rows '{
            first = ($2 - $1) * 54.925
            later = 0
            for (i = 4; i <= 14; i += 2) later += $i - $(i - 1)
            printf "       %d rows: F1 to the box drawn, first press %.0f ms, later presses %.0f ms\n",
                rows, first, later * 54.925 / 6 }'
    done
}
