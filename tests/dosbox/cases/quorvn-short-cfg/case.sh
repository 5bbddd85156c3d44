# A QUORVN.CFG one byte short of a record: run-time error 100, and the
# file is left as it was.
needs="QUORVN"

# Sourced before the run: the short file goes straight onto drive C:.
head -c 14898 /dev/zero > "$drive/QUORVN.CFG"

check() {
    expect_code short 100
    expect_text OUT.TXT "Runtime error 100 at "
    local size
    size=$(stat -c %s QUORVN.CFG)
    [ "$size" = 14898 ] || fail "QUORVN.CFG now holds $size bytes"
}
