# DOSBox has no disk cache: the banner, the message and exit code 255.
needs="VELKOR SCREEN"
check() {
    expect_code velkor 255
    expect_row SCREEN.TXT 1 "$(printf '%29s')Velkora Disk Cache"
    expect_row SCREEN.TXT 2 "$(printf '%32s')Version 1.11"
    expect_row SCREEN.TXT 5 "$(printf '%26s')Write-Back Caching: FALSE"
    expect_row SCREEN.TXT 7 "No Supported Cache detected!"
}
