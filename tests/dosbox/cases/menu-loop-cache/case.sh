# The cache step and the VELKOR lines of a macro, on the resident cache
# stand-in: each element runs with its own write caching, a write-back
# entry gets it on C: and D:, any other entry the user's settings, which
# line 4 of Batch_1.bat carries from run to run.
needs="QUORVN LINEGATE VELKOR KEYS CACHESIM"
. "$here/menu_record.sh"

mkdir -p "$drive/MENU" "$drive/WORK"
cp "$here/../../dist/MENU.BAT" "$drive/"
cfg=$drive/MENU/QUORVN.CFG
new_menu_record "$cfg" 1 1
menu_entry "$cfg" 1 1 C 0 "Macro" '\WORK' '%M(1B 1C 1F)'
menu_entry "$cfg" 1 2 C 2 "One" '\WORK' 'CACHESIM /R > C:\S1.TXT'
menu_entry "$cfg" 1 3 C 0 "Two" '\WORK' 'CACHESIM /R > C:\S2.TXT'
menu_entry "$cfg" 1 6 C 0 "Copy" '\WORK' 'COPY C:\MENU\BATCH_1.BAT C:\'
menu_entry "$cfg" 1 4 C 2 "Three" '\WORK\' 'CACHESIM /R > C:\S3.TXT'
menu_entry "$cfg" 1 5 C 0 "Four" '\WORK' 'CACHESIM /R > C:\S4.TXT'

# The macro's Batch_1.bat as the element F found it running.
expected_macro_batch() {
    printf '@ECHO OFF\r\nREM This is a batch file for QUORVN - Don'"'"'t Delete!\r\n'
    printf 'REM Font: 16  DOS: 5.0\r\n'
    printf 'REM Cache Status= \xff\xff\x01\x41'
    for ((d = 4; d < 26; d++)); do printf '\xff'; done
    printf '\r\nC:\r\nCD \\WORK > NUL\r\n'
    printf 'VELKOR /Q WON\r\nC:\r\nCD \\WORK > NUL\r\nCACHESIM /R > C:\\S1.TXT\r\n'
    printf 'VELKOR /Q WOFF\r\nC:\r\nCD \\WORK > NUL\r\nCACHESIM /R > C:\\S2.TXT\r\n'
    printf 'VELKOR /Q WOFF\r\nC:\r\nCD \\WORK > NUL\r\nCOPY C:\\MENU\\BATCH_1.BAT C:\\\r\n'
    printf 'C:\r\nCD \\MENU > NUL\r\nLINEGATE 25 /Q\r\nMENU\r\n'
}

check() {
    local rest
    rest=$(printf ' FF%.0s' {5..26})
    expect_code loop 0
    expected_macro_batch > expected.bat
    local copy
    copy=$(ls | grep -i '^batch_1.bat$')
    if [ -z "$copy" ]; then
        fail "the macro's Batch_1.bat was not copied"
    else
        cmp -s "$copy" expected.bat || fail "Batch_1.bat differs: $(cmp "$copy" expected.bat 2>&1)"
    fi
    expect_line S1.TXT "status FF FF 01 01${rest}"
    expect_line S2.TXT "status FF FF 41 41${rest}"
    expect_line S3.TXT "status FF FF 01 01${rest}"
    expect_line S4.TXT "status FF FF 01 41${rest}"
    expect_line FINAL.TXT "status FF FF 01 41${rest}"
}
