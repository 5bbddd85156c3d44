# The text mode QUORVN leaves on a VGA is the one it found: 25 lines after
# running the menu in 50 itself, 50 when it found them set, and 50 again
# after 25LINES switched the menu to mode 3.
needs="QUORVN KEYS ROWS LINEGATE"
check() {
    expect_code first 5
    expect_code from25 0
    expect_line FROM25.TXT "rows 25 columns 80 mode 3 height 16"
    expect_code from50 0
    expect_line FROM50.TXT "rows 50 columns 80 mode 3 height 8"
    expect_code lines25 0
    expect_line LINES25.TXT "rows 50 columns 80 mode 3 height 8"
}
