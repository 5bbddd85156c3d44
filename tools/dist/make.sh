#!/usr/bin/env bash
# Makes the distribution from a DOS build, in <out>:
#   QUORVANE/      the files
#   QUORVANE.ZIP   the same as one zip
#   QUORVANE.IMG   the same on a 1.44 MB diskette image (no boot code)
# Every file carries the time of the last commit, so two runs on the same
# source give the same files.
#
#   tools/dist/make.sh <out> [<dos-build-dir>]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
rm -rf "$out"
files=$out/QUORVANE
"$here/package.sh" "$files" "${2:-}"

stamp=$(git -C "$here" log -1 --format=%cd --date=format-local:%Y%m%d%H%M.%S 2> /dev/null ||
        date +%Y%m%d%H%M.%S)
touch -t "$stamp" "$files"/*
(cd "$files" && zip -q -X -D ../QUORVANE.ZIP -- *)

image=$out/QUORVANE.IMG
# A fixed serial number: the image depends on the files alone.
mformat -C -f 1440 -v QUORVANE -N 51A4E0D1 -i "$image" ::
mcopy -m -i "$image" "$files"/* ::
