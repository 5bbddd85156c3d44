# VGA: 50 lines without an argument, 25 with "25"; the title line only
# without /Q, and a second 25 leaves the screen alone.
needs="LINEGATE ROWS SCREEN"
check() {
    expect_code plain 0
    expect_line ROWS50.TXT "rows 50 columns 80 mode 3 height 8"
    expect_row PLAIN.TXT 1 "$(printf '%32s')LineGate"
    expect_code 25 0
    expect_line ROWS25.TXT "rows 25 columns 80 mode 3 height 16"
    expect_code 25q 0
    expect_line ROWS25Q.TXT "rows 25 columns 80 mode 3 height 16"
    expect_row QUIET.TXT 1 "$(printf '%32s')LineGate"
    expect_row QUIET.TXT 2 ""
}
