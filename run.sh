#!/usr/bin/env bash
# Builds both builds and starts the package: MENU in DOSBox when a display is
# there, otherwise the programs on the simulated PC in this terminal.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh >/dev/null

package=build/package
mkdir -p "$package"
for file in build-dos/bin/QUORVN.EXE build-dos/bin/VELKOR.EXE build-dos/bin/LINEGATE.EXE dist/MENU.BAT; do
    [ -f "$file" ] && cp "$file" "$package/"
done

if [ -n "${DISPLAY:-}" ] && command -v dosbox >/dev/null; then
    exec dosbox -c "mount c \"$(realpath "$package")\"" -c "c:" -c "MENU"
fi

echo "No display: the package on the simulated PC (drive C: is $package)."
sim=build/simrun/quorvane-sim
if [ -f "$package/MENU.BAT" ] && "$sim" --help 2>&1 | grep -q QUORVN; then
    [ -f "$package/QUORVN.CFG" ] || "$sim" --dir "$package" --keys " " QUORVN
    "$sim" --dir "$package" --keys "{DOWN}{PGDN}" QUORVN
fi
"$sim" --dir "$package" --rows 25 LINEGATE
"$sim" --dir "$package" VELKOR
