# QUORVN against the disk cache stand-in: write caching off on every drive
# while it runs, the user's own settings given back at Esc, taken from the
# cache or, when an old Batch_1.bat is left, raw from its line 4, which is
# then deleted.
needs="QUORVN KEYS CACHESIM"

# Sourced before the run. Line 4 says C: off and D: on, the opposite of
# what the cache holds by then.
{
    printf '@ECHO OFF\r\nREM\r\nREM 16\r\n'
    printf 'REM Cache Status= \xff\xff\x41\x01'
    for ((d = 4; d < 26; d++)); do printf '\xff'; done
    printf '\r\nC:\r\n'
} > "$drive/OLD_1.BAT"

check() {
    local rest gets
    rest=$(printf ' FF%.0s' {5..26})
    gets=$(printf ' %s0' E F G H I J K L M N O P Q R S T U V W X Y Z)
    expect_code first 5
    expect_code esc 0
    expect_line CAPTURE.TXT "status FF FF 01 41${rest}"
    expect_line CAPTURE.TXT "log A0 B0 C0 D0${gets} A0 B0 C0 C4 D0${gets} flush C3 flush"
    expect_code handoff 0
    expect_no_file BATCH_1.BAT
    expect_line HANDOFF.TXT "status FF FF 41 01${rest}"
    expect_line HANDOFF.TXT "log A0 B0 C0 C4 D0${gets} flush D3 flush"
}
