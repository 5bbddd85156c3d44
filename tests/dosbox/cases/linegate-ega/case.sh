# EGA: the 8 x 8 font gives 43 lines.
needs="LINEGATE ROWS"
machine=ega
check() {
    expect_code plain 0
    expect_line ROWS43.TXT "rows 43 columns 80 mode 3 height 8"
    expect_code 25 0
    expect_line ROWS25.TXT "rows 25 columns 80 mode 3 height 14"
}
