#!/usr/bin/env bash
# Times the menu's round trip in DOSBox, in emulated time, at a fixed speed
# of about an early 386 (cycles=fixed 3000) and at 20000 cycles:
#
#   tests/dosbox/bench.sh [<dos-build-dir>]     (default build-dos)
#
# One DOSBox run per speed. In each, MENU.BAT runs QUORVN (50 rows) around
# an entry whose program, STEP.BAT, queues the letter of that entry again,
# so that every round is: letter taken -> exit -> Batch_1.bat -> STEP.BAT ->
# LINEGATE -> MENU -> QUORVN's start-up -> main screen taking the next
# letter. Then the same MENU.BAT loop runs around MENUSTUB, a stand-in that
# only writes a Batch_1.bat calling STEP.BAT. TIMELOG, resident, notes the
# time of each key taken and each program end from the BIOS tick count and
# the 8253 counter. Figures are means over the rounds:
#   start-up    end of the program before QUORVN -> QUORVN takes its key
#   exit        key taken -> QUORVN ends with exit code 1
#   round trip  key taken -> next key taken (menu); end -> next end (stand-in)
# DOSBox runs the shell, the program loader and BIOS and DOS calls as host
# code, so what is measured is what the programs themselves execute (and
# DOSBox's charge for file transfers, at most the rest of a 1 ms slice).
# A last run at 3000 cycles measures the stack QUORVN uses on some deep
# paths (STACKUSE).
set -u

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-dos}
if [ ! -d "$build" ]; then
    echo "usage: $0 [<dos-build-dir>]" >&2
    exit 2
fi
build=$(cd "$build" && pwd)
bin=$build/bin
tools=$build/test-bin
dosbox=${DOSBOX:-dosbox}
steps=20

for program in QUORVN LINEGATE; do
    [ -f "$bin/$program.EXE" ] || { echo "$program.EXE not built in $bin" >&2; exit 1; }
done
for program in KEYS TIMELOG MENUSTUB STACKUSE; do
    [ -f "$tools/$program.EXE" ] || { echo "$program.EXE not built in $tools" >&2; exit 1; }
done
command -v "$dosbox" > /dev/null || { echo "dosbox: $dosbox not found" >&2; exit 1; }

# shellcheck source=tests/dosbox/menu_record.sh
. "$here/menu_record.sh"

# prepare DRIVE: the menu, its one entry, STEP.BAT, the stand-in and the
# batch file that runs both loops.
prepare() {
    local drive=$1
    rm -rf "$drive"
    mkdir -p "$drive/MENU" "$drive/WORK" "$drive/STEPS" "$drive/STUB"
    cp "$bin/QUORVN.EXE" "$bin/LINEGATE.EXE" "$tools/KEYS.EXE" "$tools/TIMELOG.EXE" "$drive/"
    cp "$tools/MENUSTUB.EXE" "$drive/STUB/QUORVN.EXE"
    cp "$here/../../dist/MENU.BAT" "$drive/"
    new_menu_record "$drive/MENU/QUORVN.CFG" 1 1
    menu_entry "$drive/MENU/QUORVN.CFG" 1 1 C 0 "Step" '\WORK' 'C:\STEP.BAT'

    # Around the stand-in, which reads no keys, STEP.BAT runs KEYS all the
    # same but with nothing to queue, so that both loops run the same programs.
    write_step_bat "$drive/STEP.BAT" "$steps" '%NEXTKEY%' '%LASTKEY%'

    sed 's/$/\r/' > "$drive/BENCH.BAT" <<'BAT'
@ECHO OFF
SET PATH=C:\;Z:\
TIMELOG
CD \MENU
SET NEXTKEY=a
SET LASTKEY={ESC}
KEYS a
TIMELOG
CALL MENU.BAT
TIMELOG /R > C:\MENU.TXT
DEL C:\STEPS\*.*
DEL C:\MENU\STOP
SET PATH=C:\STUB;C:\;Z:\
SET NEXTKEY=
SET LASTKEY=
TIMELOG
CALL MENU.BAT
TIMELOG /R > C:\STUB.TXT
CD \
BAT
}

# run CYCLES DIR: one DOSBox run at that fixed speed.
run() {
    local cycles=$1 work=$2
    prepare "$work/c"
    {
        cat "$here/dosbox.conf"
        printf '[cpu]\ncore=normal\ncycles=fixed %s\n' "$cycles"
        printf '[autoexec]\nmount c "%s"\nc:\ncall BENCH.BAT\nexit\n' "$work/c"
    } > "$work/dosbox.conf"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout -k 5 300 "$dosbox" -conf "$work/dosbox.conf" -noconsole > "$work/dosbox.log" 2>&1 < /dev/null
}

# figures MENU.TXT STUB.TXT: "startup exit round rounds stubround stubrounds"
# in milliseconds; empty when a log is missing or incomplete.
figures() {
    local menu=$1 stub=$2
    [ -f "$menu" ] && [ -f "$stub" ] || return
    if grep -q '^events .* full' "$menu" "$stub"; then return; fi
    {
        sed -e 's/\r$//' -e 's/^/menu /' "$menu"
        sed -e 's/\r$//' -e 's/^/stub /' "$stub"
    } | awk '
        # PIT steps of 1/1193182 s since midnight: the counter counts from
        # 65536 (read as 0) down to 1 in each tick.
        function ms(ticks, counter) { return (ticks * 65536 + (counter ? 65536 - counter : 0)) / 1193.182 }
        $2 == "events" { next }
        $1 == "menu" {
            t = ms($4, $5)
            if ($2 == "X") {
                if (inRun && $3 == 1) { exit_ += t - key; exits++ }
                inRun = 0; ended = t
            } else if ($2 == "K" && !inRun) {
                startup += t - ended; starts++
                if (keys++) { round += t - lastKey; rounds++ }
                lastKey = key = t; inRun = 1
            }
        }
        $1 == "stub" && $2 == "X" && $3 == 1 {
            t = ms($4, $5)
            if (stubEnds++) { stubRound += t - lastEnd; stubRounds++ }
            lastEnd = t
        }
        END {
            if (!starts || !exits || !rounds || !stubRounds) exit
            printf "%.2f %.2f %.2f %d %.2f %d %d %d\n", startup / starts, exit_ / exits, round / rounds, rounds,
                stubRound / stubRounds, stubRounds, starts, exits
        }'
}

# stack DIR: one DOSBox run at 3000 cycles in which every QUORVN run finds
# the free memory filled with a pattern by STACKUSE /F; STACKUSE's report
# gives the bytes of its stack each run used.
stack() {
    local work=$1 drive=$1/c
    rm -rf "$drive"
    mkdir -p "$drive"
    cp "$bin/QUORVN.EXE" "$tools/KEYS.EXE" "$tools/STACKUSE.EXE" "$drive/"
    cp "$bin/QUORVN.HLP" "$drive/"
    new_menu_record "$drive/QUORVN.CFG" 1 1
    menu_entry "$drive/QUORVN.CFG" 1 1 C 0 "Macro" '\' '%M(1B)'
    menu_entry "$drive/QUORVN.CFG" 1 2 C 0 "Ask" '\' 'ECHO %A> C:\ASK.TXT'
    {
        printf '@ECHO OFF\r\nSET PATH=C:\\;Z:\\\r\nSTACKUSE\r\n'
        for keys in "${paths[@]}"; do printf 'STACKUSE /F\r\nKEYS %s\r\nQUORVN\r\n' "$keys"; done
        printf 'STACKUSE /R > C:\\STACK.TXT\r\n'
    } > "$drive/BENCH.BAT"
    {
        cat "$here/dosbox.conf"
        printf '[cpu]\ncore=normal\ncycles=fixed 3000\n'
        printf '[autoexec]\nmount c "%s"\nc:\ncall BENCH.BAT\nexit\n' "$drive"
    } > "$work/dosbox.conf"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout -k 5 120 "$dosbox" -conf "$work/dosbox.conf" -noconsole > "$work/dosbox.log" 2>&1 < /dev/null
}

# The paths whose stack is measured, as the keys typed, and what they are.
paths=("{ESC}" "{F1}x{ESC}" "{F2}{F1}x{ESC}{ESC}" "a hi{ENTER}" "a %%P{ENTER}"
       "a %%P{SPACE}%%A{ENTER}z{ENTER}")
names=("main screen, Esc" "help (F1)" "the editor's help (F2, F1)" "a macro whose element asks"
       "the same, a pause code typed into the ask" "the same, a pause and an ask typed")

work=$build/bench
mkdir -p "$work"
size=$(stat -c %s "$bin/QUORVN.EXE")
echo "QUORVN.EXE $size bytes; MENU.BAT loop, 50 rows, $((steps + 1)) letters taken; emulated time, ms"
printf '%-8s %9s %9s %11s %11s %7s\n' cycles start-up exit "round trip" "bare loop" ratio
status=0
for cycles in 3000 20000; do
    run "$cycles" "$work/$cycles"
    set -- $(figures "$work/$cycles/c/MENU.TXT" "$work/$cycles/c/STUB.TXT")
    if [ $# -lt 8 ]; then
        echo "$cycles: no complete timer log (see $work/$cycles)"
        status=1
        continue
    fi
    printf '%-8s %9.2f %9.2f %11.2f %11.2f %6.1fx\n' "$cycles" "$1" "$2" "$3" "$5" \
        "$(awk -v a="$3" -v b="$5" 'BEGIN { print (b > 0 ? a / b : 0) }')"
    echo "         ($7 start-ups, $8 exits with code 1, $4 menu rounds, $6 bare-loop rounds)"
done

mkdir -p "$work/stack"
stack "$work/stack"
echo "stack used by QUORVN (of 30,000 bytes), at 3000 cycles:"
if [ -f "$work/stack/c/STACK.TXT" ]; then
    sed 's/\r$//' "$work/stack/c/STACK.TXT" | awk '$1 == "QUORVN" { print $3 }' > "$work/stack/used"
    i=0
    while read -r used; do
        printf '  %-45s %6s bytes\n' "${names[$i]:-?}" "$used"
        i=$((i + 1))
    done < "$work/stack/used"
    [ "$i" -eq "${#paths[@]}" ] || { echo "  $i of ${#paths[@]} runs reported (see $work/stack)"; status=1; }
else
    echo "  no report (see $work/stack)"
    status=1
fi
exit $status
