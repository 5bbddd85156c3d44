# QUORVN's first run writes the default record and ends with 5; the next
# run saves the page and slot it was left on; "/?" ends with 5 and saves
# nothing; exit 0 leaves DOS in the folder of QUORVN.CFG.
needs="QUORVN KEYS"

# The record a first run in C:\ writes: the saver program is not found, so
# its path is the current directory, "C:\".
write_new_record() {
    head -c 14899 /dev/zero > "$1"
    at() { printf "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }
    at "$1" '\x05\x00\x05\x00\x01\x01\x05\x03C:\\' 0
    at "$1" '\x05fonts' 87
    at "$1" '\x01\x07\x00\x04' 118
    for ((entry = 0; entry < 104; entry++)); do at "$1" '\x20' $((131 + entry * 142)); done
}

# byte FILE OFFSET: the unsigned byte there.
byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

check() {
    expect_code first 5
    expect_file FIRST.CFG
    write_new_record expected.cfg
    cmp -s FIRST.CFG expected.cfg || fail "FIRST.CFG differs from the default record: $(cmp FIRST.CFG expected.cfg 2>&1)"

    expect_code second 0
    expect_code help 5
    local size
    size=$(stat -c %s QUORVN.CFG)
    [ "$size" = 14899 ] || fail "QUORVN.CFG holds $size bytes"
    [ "$(byte QUORVN.CFG 4)" = 2 ] || fail "LastPage is $(byte QUORVN.CFG 4), expected 2"
    [ "$(byte QUORVN.CFG 5)" = 2 ] || fail "LastSlot is $(byte QUORVN.CFG 5), expected 2"

    expect_code elsewhere 0
    expect_line CD.TXT 'C:\'
    expect_no_file WORK/QUORVN.CFG
}
