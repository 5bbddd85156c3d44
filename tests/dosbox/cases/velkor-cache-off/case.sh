# VELKOR /Q against the cache stand-in: write caching off on C: up to the
# last existing drive, which in DOSBox is always Z:; a drive in between
# that is not mounted is asked all the same. A: and B: stay as they are,
# bits other than bit 6 are kept, and drives already off get no request.
needs="VELKOR CACHESIM"
mkdir -p "$work/d"
dosbox_settings=$(printf '[autoexec]\nmount d "%s"' "$work/d")
check() {
    local unheld gets
    unheld=$(printf 'FF %.0s' {6..25})
    gets=$(printf ' %s0' F G H I J K L M N O P Q R S T U V W X Y)
    expect_code velkor 1
    expect_line FIRST.TXT "status 01 41 41 41 C5 ${unheld}41"
    expect_line FIRST.TXT "log C0 C4 D0 E0 E4${gets} Z0 Z4"
    expect_line FIRST.TXT "requests 27"
    expect_line FIRST.TXT "resets 0"
    expect_code again 1
    expect_line AGAIN.TXT "status 01 41 41 41 C5 ${unheld}41"
    expect_line AGAIN.TXT "log C0 D0 E0${gets} Z0"
}
