# The disk cache stand-in the cache cases rely on: its register contract,
# chaining, counters, log and settings.
needs="CACHESIM CACHECHK"
check() {
    expect_code none 3
    expect_code install 0
    expect_text INSTALL.TXT "CACHESIM: resident"
    expect_code again 1
    expect_code check 0
    expect_no_text CHECK.TXT FAIL
    expect_line CHECK.TXT "ok   other 4A10h calls are passed on"
    expect_code report 0
    expect_line REPORT.TXT "status FF FF 41 01 $(printf 'FF %.0s' {1..21})FF"
    expect_line REPORT.TXT "resets 2"
    expect_line REPORT.TXT "requests 10"
    expect_line REPORT.TXT "log C0 D0 C4 C0 D3 D0 C4 A3 A0 ?0 flush flush"
    expect_code zero 1
    expect_line ZERO.TXT "status $(printf 'FF %.0s' {1..24})01 C5"
    expect_line ZERO.TXT "resets 0"
    expect_line ZERO.TXT "requests 0"
    expect_line ZERO.TXT "log"
    expect_code bad 2
}
