# The entries of the vectors a program takes over, in real mode: a divide
# error reported as run-time error 200, int 23h deciding by the console's
# break rule, int 24h failing the call, int 1Bh returning, and every vector
# given back at each end.
needs="FAULTS VECTORS"
check() {
    expect_code divide 200
    expect_text D.TXT "Runtime error 200 at 0000:"
    expect_code break 255
    expect_code passed 0
    expect_code critical 0
    expect_code breakkey 0
    local end
    for end in D C P B; do
        cmp -s <(clean VBEFORE.TXT) <(clean VAFTER$end.TXT) ||
            fail "$end: vectors changed: $(diff <(clean VBEFORE.TXT) <(clean VAFTER$end.TXT) | grep '^[<>]' | head -4 | tr '\n' ' ')"
    done
}
