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

# STEP.BAT, the program of every round, queues "a" to run the entry again,
# Esc after the last step.
write_step_bat "$drive/STEP.BAT" $steps a '{ESC}'

check() {
    expect_code menu 0
    expect_code stub 0
    # The stand-in's loop ran every step too (the menu's steps were deleted before it).
    [ "$(ls STEPS | wc -l)" = "$steps" ] || fail "STEPS holds $(ls STEPS | wc -l) steps, expected $steps"
}
