#!/usr/bin/env bash
# Builds both builds and starts the package: MENU in DOSBox when a display is
# there, otherwise on the simulated PC in this terminal (printed screens when
# the input or output is no terminal).
set -euo pipefail
cd "$(dirname "$0")"

if [ -f build-dos/bin/QUORVN.EXE ]; then
    echo "Building the programs..."
else
    echo "Building the programs for the first time: this takes a few minutes."
fi
log=build/build.log
mkdir -p build
if ! ./build.sh > "$log" 2>&1; then
    tail -n 30 "$log"
    echo "The build failed; all of its output is in $log."
    exit 1
fi

# What a DOS user gets, and nothing of the tests; a menu made earlier stays.
package=build/package
tools/dist/package.sh "$package"

if [ -n "${DISPLAY:-}" ] && command -v dosbox >/dev/null; then
    # Debian's dosbox does not always find an X display by itself.
    [ -n "${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11}
    # VELKOR and LINEGATE are run from the entries' directories: on PATH.
    echo "Starting MENU in DOSBox (drive C: is $package)."
    exec dosbox -conf tools/run/dosbox.conf \
        -c "mount c \"$(realpath "$package")\"" -c "c:" -c "SET PATH=C:\\;Z:\\" -c "MENU"
fi

echo "No display: the package on the simulated PC (drive C: is $package)."
sim=build/simrun/quorvane-sim
# The usage text names QUORVN when the menu is built in.
menu=false
[ -f "$package/MENU.BAT" ] && [[ $("$sim" --help 2>&1 || true) == *QUORVN* ]] && menu=true
if $menu && [ -t 0 ] && [ -t 1 ]; then
    # Someone at this terminal: MENU as in DOS, with the keys as they are
    # typed. The menu's 50 lines need a tall terminal; else it keeps to 25.
    rows=$(stty size 2>/dev/null | cut -d' ' -f1)
    options=()
    [ "${rows:-0}" -gt 50 ] || options=(25LINES)
    exec "$sim" --interactive --dir "$package" MENU "${options[@]}"
fi
if $menu; then
    [ -f "$package/QUORVN.CFG" ] || "$sim" --dir "$package" --keys " " QUORVN
    "$sim" --dir "$package" --keys "{DOWN}{PGDN}" QUORVN
fi
"$sim" --dir "$package" --rows 25 LINEGATE
"$sim" --dir "$package" VELKOR
