# The machine layer against real DOS and BIOS calls.
needs="PLATTEST"
check() {
    expect_code plattest 0
    expect_no_text PLATTEST.TXT FAIL
    expect_line PLATTEST.TXT "ok   overlapping far moves in a block from DOS"
}
