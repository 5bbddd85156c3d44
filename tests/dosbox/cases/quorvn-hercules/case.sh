# Hercules: no 43/50-line mode; the menu runs in mode 3 and gives mode 7
# back when it ends.
needs="QUORVN KEYS ROWS"
machine=hercules
check() {
    expect_code first 5
    expect_code esc 0
    expect_text ROWS.TXT "mode 7"
}
