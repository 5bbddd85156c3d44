# The DOS program and the Linux command read the same full menu text into
# the same QUORVN.CFG, byte for byte, and write it out as the same text.
# A bad text and a read-only QUORVN.CFG are refused and change nothing.
needs="QVTEXT"
linux=${QVTEXT_LINUX:-$build/../build/menutext/qvtext}
[ -x "$linux" ] || fail "the Linux command $linux is not built"

# Every entry: all drives, both options, the codes, and bytes that only
# survive escaped (control characters, blanks at the ends, the ^ itself),
# besides raw upper-half characters of the DOS code page.
write_full_menu() {
    local codes=("%P" "DIR %P" "EDIT %A" "%M(1A 2B) CLS" "~GO %a %p" "%m(4z,1a) X %P"
                 "COPY %PATH% X" "100%% ^5E %" "^20%A^20" "~" "WP.BAT %A %P" "%M()")
    local drives=ABCDEFGHIJKLMNOP letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ n=0 page slot
    printf '; a full menu\r\n[Settings]\r\nSaverMinutes = 255\r\n'
    printf 'SaverProgram = C:\\SAVERS\\DARK^5E.COM\r\nSaverArguments = fonts ^07=;[x]^20\r\n'
    printf 'BackgroundColour = White\r\nForegroundColour = 0\r\nBorderColour = lightblue\r\n'
    printf 'PageClockColour = 14\r\nPassword = p^00w^0D^0A\r\nMouseX = 639\r\nMouseY = 65535\r\n'
    printf 'LastEntry = 4Z\r\n'
    for page in 1 2 3 4; do
        for ((slot = 0; slot < 26; slot++)); do
            printf '\r\n[%s%s]\r\n' "$page" "${letters:slot:1}"
            printf 'Label = ^20Entry %s%s \x82\xE1 ^07^FF^5E^09\r\n' "$page" "${letters:slot:1}"
            printf 'Drive = %s\r\n' "${drives:n%16:1}"
            printf 'Directory = \\DIR%d\\SUB ^5E\\\r\n' "$n"
            printf 'CommandLine = %s\r\n' "${codes[n%12]}"
            [ $((n % 2)) = 1 ] && printf 'Mode4350 = Yes\r\n'
            [ $((n % 3)) = 1 ] && printf 'WriteBack = yes\r\n'
            n=$((n + 1))
        done
    done
}
write_full_menu > "$drive/FULL.MNU"
printf '[1A]\r\nLabel = %s\r\nDrive = Q\r\n[5A]\r\n' "$(printf '%030d' 0)" > "$drive/BAD.MNU"
mkdir -p "$drive/RO"
head -c 14899 /dev/zero > "$drive/RO/QUORVN.CFG"
cp "$drive/RO/QUORVN.CFG" "$work/ro.cfg"
chmod 444 "$drive/RO/QUORVN.CFG"
chattr +i "$drive/RO/QUORVN.CFG" 2> /dev/null || fail "chattr +i refused: cannot make the file read-only"

# The Linux command's own results, from the same text.
mkdir -p "$work/linux"
cp "$drive/FULL.MNU" "$work/linux/"
(cd "$work/linux" && "$linux" /I FULL.MNU > in.out && "$linux" /E BACK.MNU > out.out) ||
    fail "the Linux command failed: $(cat "$work/linux/"*.out)"

check() {
    chattr -i RO/QUORVN.CFG 2> /dev/null
    chmod 644 RO/QUORVN.CFG
    expect_code import 0
    expect_code export 0
    expect_code bad 1
    expect_code readonly 2
    expect_code usage 5
    expect_line IN.OUT 'FULL.MNU read into C:\QUORVN.CFG: 104 entries.'
    expect_line OUT.OUT 'C:\QUORVN.CFG written out to BACK.MNU: 104 entries.'
    cmp -s QUORVN.CFG ../linux/QUORVN.CFG ||
        fail "QUORVN.CFG differs from the Linux command's: $(cmp QUORVN.CFG ../linux/QUORVN.CFG 2>&1)"
    cmp -s BACK.MNU ../linux/BACK.MNU ||
        fail "BACK.MNU differs from the Linux command's: $(cmp BACK.MNU ../linux/BACK.MNU 2>&1)"
    expect_text BACK.MNU $'Label = ^20Entry 1A \x82\xE1 ^07^FF^5E^09\r\n'
    expect_text BACK.MNU $'CommandLine = %m(4z,1a) X %P\r\n'
    expect_line BAD.OUT 'Line 2: Label over 29 characters'
    expect_line BAD.OUT 'Line 3: Drive outside A-P: Q'
    expect_line BAD.OUT 'Line 4: unknown page or letter 5A'
    expect_line BAD.OUT '3 errors: C:\QUORVN.CFG is left as it was.'
    cmp -s QUORVN.CFG ../linux/QUORVN.CFG || fail "the bad text changed QUORVN.CFG"
    expect_line RO.OUT 'C:\RO\QUORVN.CFG: read-only or cannot be created'
    cmp -s RO/QUORVN.CFG ../ro.cfg || fail "the read-only QUORVN.CFG changed"
    ls RO | grep -qi '^quorvn\.cf[$~]$' && fail "a spare record is left: $(ls RO | tr '\n' ' ')"
    expect_line USAGE.OUT 'Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]'
}
