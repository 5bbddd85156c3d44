# Passes of the idle wait per second, each a clock redraw, in emulated time
# at a fixed 3,000 cycles: the polls WAITSNAP counted from the first until
# the saver started a minute later. The figure is printed, not judged.
needs="QUORVN TESTSAV WAITSNAP"
timeout=150
dosbox_settings=$'[cpu]\ncore=normal\ncycles=fixed 3000'
. "$here/menu_record.sh"
new_menu_record "$drive/QUORVN.CFG" 1 1
put_bytes "$drive/QUORVN.CFG" 6 1
put_text "$drive/QUORVN.CFG" 7 'C:\TESTSAV.EXE'
put_text "$drive/QUORVN.CFG" 87 '/q'

check() {
    expect_code clock 0
    expect_file RUN1.TXT
    expect_no_file RUN2.TXT
    [ -f RUN1.TXT ] && [ -f POLLS.TXT ] || return
    local polls first saver
    polls=$(clean POLLS.TXT | sed -n 's/^polls //p')
    first=$(clean POLLS.TXT | sed -n 's/^ticks //p' | awk '{ print $1 }')
    saver=$(clean RUN1.TXT | sed -n 's/^ticks //p')
    [ -n "$polls" ] && [ -n "$first" ] && [ -n "$saver" ] || { fail "no counts: $polls $first $saver"; return; }
    # WAITSNAP keeps the low word of the tick count.
    awk -v p="$polls" -v a="$first" -v b="$saver" 'BEGIN {
        s = ((b % 65536) - a + 65536) % 65536 * 0.054925
        printf "       %d passes of the idle wait in %.1f s: %.0f clock redraws a second\n", p, s, p / s }'
}
