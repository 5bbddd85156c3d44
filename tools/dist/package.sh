#!/usr/bin/env bash
# Puts the files a DOS user gets into one folder: the programs from
# build-dos/bin, the text files from dist/ with CR LF line ends. Nothing of
# the tests goes in.
#
#   tools/dist/package.sh <folder> [<dos-build-dir>]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
build=${2:-$root/build-dos}
bin=$build/bin

programs=(QUORVN.EXE VELKOR.EXE LINEGATE.EXE QVTEXT.EXE)
# Built beside the programs.
built=(QUORVN.HLP)
texts=(MENU.BAT INSTALL.BAT QUORVN.DOC FILE_ID.DIZ SAMPLE.MNU)

mkdir -p "$out"
for name in "${programs[@]}" "${built[@]}"; do
    [ -f "$bin/$name" ] || { echo "package: $bin/$name is not built" >&2; exit 1; }
    cp "$bin/$name" "$out/$name"
done
# Whatever the checkout did to line ends, DOS gets CR LF.
dos_text() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }
for name in "${texts[@]}"; do
    [ -f "$root/dist/$name" ] || { echo "package: dist/$name missing" >&2; exit 1; }
    dos_text "$root/dist/$name" "$out/$name"
done
