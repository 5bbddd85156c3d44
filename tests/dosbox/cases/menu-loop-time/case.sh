# Times the round trip key -> program -> menu drawn again through MENU.BAT,
# against the same loop around a stand-in for QUORVN that only writes a
# Batch_1.bat and exits with 1. The figures are printed, not judged.
needs="QUORVN LINEGATE KEYS TICKS MENUSTUB"
timeout=120
. "$here/menu_record.sh"
steps=20

mkdir -p "$drive/MENU" "$drive/WORK" "$drive/STEPS" "$drive/STUB"
cp "$here/../../dist/MENU.BAT" "$drive/"
cp "$bin/MENUSTUB.EXE" "$drive/STUB/QUORVN.EXE"
cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 1 1 C 0 "Step" '\WORK' 'C:\STEP.BAT'

# STEP.BAT is the program of every round: it counts itself in C:\STEPS and
# queues the next key, "a" to run the entry again, Esc after the last step
# (and a STOP file for the stand-in).
{
    printf '@ECHO OFF\r\n'
    for ((i = 1; i <= steps; i++)); do printf 'IF NOT EXIST C:\\STEPS\\%d GOTO S%d\r\n' $i $i; done
    printf 'ECHO x> C:\\MENU\\STOP\r\nKEYS {ESC} > NUL\r\nGOTO END\r\n'
    for ((i = 1; i <= steps; i++)); do printf ':S%d\r\nECHO x> C:\\STEPS\\%d\r\nGOTO MORE\r\n' $i $i; done
    printf ':MORE\r\nKEYS a > NUL\r\n:END\r\n'
} > "$drive/STEP.BAT"

# DOSBox's shell runs batch files in host code, outside emulated time, so
# the BIOS clock misses most of the bare loop: the host's file times are
# the wall clock, the BIOS ticks the emulated time.
ticks() { sed -n 's/^ticks \([0-9]*\).*/\1/p' "$1"; }
stamp() { date -r "$1" +%s.%N; }

check() {
    expect_code menu 0
    expect_code stub 0
    local f
    for f in T0.TXT T1.TXT T2.TXT T3.TXT; do
        [ -n "$(ticks $f)" ] || { fail "$f holds no timer reading"; return; }
    done
    awk -v t0="$(stamp T0.TXT)" -v t1="$(stamp T1.TXT)" -v t2="$(stamp T2.TXT)" -v t3="$(stamp T3.TXT)" \
        -v m=$(($(ticks T1.TXT) - $(ticks T0.TXT))) -v s=$(($(ticks T3.TXT) - $(ticks T2.TXT))) \
        -v n=$((steps + 1)) 'BEGIN {
        menu = (t1 - t0) * 1000 / n; stub = (t3 - t2) * 1000 / n
        printf "       round trip (wall clock, %d rounds): menu %.1f ms, stand-in loop %.1f ms, ratio %.1f\n",
            n, menu, stub, (stub > 0 ? menu / stub : 0)
        printf "       emulated time (BIOS ticks): menu %.0f ms, stand-in loop %.0f ms a round\n",
            m * 54.925 / n, s * 54.925 / n }'
}
