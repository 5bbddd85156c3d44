# VELKOR /Q WON against the cache stand-in: write caching on from C: to Z:
# (DOSBox's last drive), WON winning over WOFF and taken in any case. Drives
# the cache does not hold read as off and are asked to switch on, which
# leaves them FFh; A: and B: stay as they are.
needs="VELKOR CACHESIM SCREEN"
mkdir -p "$work/d"
dosbox_settings=$(printf '[autoexec]\nmount d "%s"' "$work/d")
check() {
    local unheld asked
    unheld=$(printf 'FF %.0s' {6..25})
    asked=$(printf ' %s0 %s3' F F G G H H I I J J K K L L M M N N O O P P Q Q R R S S T T U U V V W W X X Y Y)
    expect_code velkor 1
    expect_line FIRST.TXT "status 01 41 01 01 85 ${unheld}01"
    expect_line FIRST.TXT "log C0 D0 D3 E0 E3${asked} Z0 Z3"
    expect_line FIRST.TXT "requests 47"
    expect_code again 1
    expect_line AGAIN.TXT "status 01 41 01 01 85 ${unheld}01"
    expect_line AGAIN.TXT "log C0 D0 E0${asked} Z0"
    expect_code banner 1
    expect_row SCREEN.TXT 5 "$(printf '%26s')Write-Back Caching: TRUE"
    expect_row SCREEN.TXT 6 ""
    expect_row SCREEN.TXT 7 ""
}
