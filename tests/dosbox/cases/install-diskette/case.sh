# The distribution as a user gets it: the diskette image mounted as A:,
# INSTALL typed from C: and from A:, a menu already in the target kept byte
# for byte, and the installed MENU showing the main screen and the help.
needs="QUORVN VELKOR LINEGATE KEYS WAITSNAP"
timeout=60
. "$here/menu_record.sh"
"$here/../../tools/dist/make.sh" "$work/dist" "$build" > "$work/dist.log" 2>&1 ||
    fail "tools/dist/make.sh failed: $(tail -3 "$work/dist.log")"
cp "$work/dist/QUORVANE.IMG" "$drive/DISK.IMG" 2> /dev/null
mkdir -p "$drive/KEEP"
new_menu_record "$drive/KEEP/QUORVN.CFG" 2 7
menu_entry "$drive/KEEP/QUORVN.CFG" 2 7 D 1 "Kept" '\GAMES' 'PLAY'
cp "$drive/KEEP/QUORVN.CFG" "$work/kept.cfg"

# Copied by INSTALL; INSTALL.BAT and FILE_ID.DIZ stay on the diskette.
shipped="QUORVN.EXE VELKOR.EXE LINEGATE.EXE QVTEXT.EXE MENU.BAT QUORVN.HLP QUORVN.DOC SAMPLE.MNU"
texts="MENU.BAT INSTALL.BAT QUORVN.DOC FILE_ID.DIZ SAMPLE.MNU"

# expect_package FOLDER WHAT: the files of a copy of the package.
expect_package() {
    local name listed=" $(cd "$1" && echo *) "
    for name in $shipped $texts; do
        [[ $listed == *" $name "* ]] || fail "$2: $name missing"
    done
    for name in $listed; do
        [[ " $shipped $texts " == *" $name "* ]] || fail "$2: $name does not belong in the package"
        [[ $name =~ ^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$ ]] || fail "$2: $name is no upper-case 8.3 name"
        cmp -s "$1/$name" "$work/dist/QUORVANE/$name" || fail "$2: $name differs from the package's"
    done
}

# The distribution itself: the zip and the image hold the same files, text
# files have CR LF line ends, the dates are the last commit's.
expect_distribution() {
    local dist=$work/dist name
    rm -rf "$work/unzipped" "$work/unimaged"
    mkdir -p "$work/unzipped" "$work/unimaged"
    unzip -q "$dist/QUORVANE.ZIP" -d "$work/unzipped" || fail "QUORVANE.ZIP does not unzip"
    mcopy -n -i "$dist/QUORVANE.IMG" '::*' "$work/unimaged" || fail "QUORVANE.IMG cannot be read"
    expect_package "$work/unzipped" QUORVANE.ZIP
    expect_package "$work/unimaged" QUORVANE.IMG
    for name in $texts; do
        LC_ALL=C awk '!/\r$/ { bad = 1 } END { exit bad }' "$dist/QUORVANE/$name" ||
            fail "$name has a line without CR LF"
    done
    LC_ALL=C awk 'length($0) > 46 { bad = 1 }  # with the CR END { exit bad || NR > 10 }' "$dist/QUORVANE/FILE_ID.DIZ" ||
        fail "FILE_ID.DIZ is over 10 lines or 45 columns"
    LC_ALL=C awk 'length($0) > 79 { bad = 1 } END { exit bad }' "$dist/QUORVANE/QUORVN.DOC" ||
        fail "QUORVN.DOC has a line over 78 columns"
    local year now
    now=$(date +%Y)
    for year in $(unzip -Z -T "$dist/QUORVANE.ZIP" | awk '$7 ~ /^[0-9]{8}\./ { print substr($7, 1, 4) }'); do
        [ "$year" -ge 2020 ] && [ "$year" -le "$now" ] || fail "QUORVANE.ZIP holds a file dated $year"
    done
    [ "$(stat -c %s "$dist/QUORVANE.IMG")" = 1474560 ] || fail "QUORVANE.IMG is not a 1.44 MB image"
}

check() {
    expect_distribution
    local dir name
    for dir in MENU KEEP THIRD; do
        for name in $shipped; do
            cmp -s "$dir/$name" "$work/dist/QUORVANE/$name" || fail "$dir/$name is not the shipped one"
        done
        [ ! -e "$dir/INSTALL.BAT" ] || fail "$dir: INSTALL.BAT copied along"
    done
    cmp -s KEEP/QUORVN.CFG "$work/kept.cfg" || fail "the menu in KEEP was changed by INSTALL"
    [ ! -e THIRD/QUORVN.CFG ] || fail "INSTALL wrote a QUORVN.CFG"
    expect_file MENU/QUORVN.CFG
    expect_text MAIN.TXT "Esc Exit"
    expect_line MAIN.TXT "keys 1"
    expect_text HELP.TXT "Main Help Screen"
    expect_text HELP.TXT "Press any key to continue"
}
