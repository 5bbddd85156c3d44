# The round trip key -> program -> menu drawn again through MENU.BAT, 21
# rounds, and the same loop around a stand-in for QUORVN that only writes a
# Batch_1.bat and exits with 1: both loops run to their end. How long a round
# takes is measured by tests/dosbox/bench.sh, which counts rounds and runs
# apart.
needs="QUORVN LINEGATE KEYS MENUSTUB"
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

check() {
    expect_code menu 0
    expect_code stub 0
    # The stand-in's loop ran every step too (the menu's steps were deleted before it).
    [ "$(ls STEPS | wc -l)" = "$steps" ] || fail "STEPS holds $(ls STEPS | wc -l) steps, expected $steps"
}
