# A command interpreter that splits batch parameters at "=" hands MENU.BAT
# MOUSE=OFF as two words; MENU.BAT joins them again. DOSBox's shell does not
# split, so the split words are typed here as a splitting one would give them.
mkdir -p "$drive/STUB"
cp "$here/../../dist/MENU.BAT" "$drive/STUB/"
printf '@ECHO OFF\r\nECHO [%%1] [%%2] [%%3]>> C:\\ARGS.TXT\r\n' > "$drive/STUB/QUORVN.BAT"

check() {
    expect_row ARGS.TXT 1 "[MOUSE=OFF] [25LINES] []"
    expect_row ARGS.TXT 2 "[mouse=on] [/NOCACHE] []"
    expect_row ARGS.TXT 3 "[43LINES] [Mouse=ON] []"
}
