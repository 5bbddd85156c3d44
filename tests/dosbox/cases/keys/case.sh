# The key feeder that later cases drive the programs with: keys reach the
# next program in order, a full buffer and unknown names are reported.
needs="KEYS KEYLOG"
check() {
    expect_code keys 0
    expect_code keylog 11
    expect_line LOG.TXT "1E61 3042 0231 1C0D 3B00 011B 1519 2D00 1234 3920 297E"
    expect_code full 1
    expect_line FULL.TXT "0B30 0231 0332 0433 0534 0635 0736 0837 0938 0A39 1E61 3062 2E63 2064 1265"
    expect_code unknown 2
}
