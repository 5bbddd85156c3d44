#!/usr/bin/env bash
# Runs the real-mode programs in DOSBox, headless, one DOSBox run per case.
#
#   tests/dosbox/run.sh <dos-build-dir> [case...]
#
# A case is a folder tests/dosbox/cases/<name>/ holding
#   case.bat  the DOS batch file to run. Drive C: holds every EXE of
#             <dos-build-dir>/bin and /test-bin, the case's files/ and CODE.BAT:
#             "CALL CODE.BAT NAME" right after a program appends
#             "NAME <exit code>" to CODES.TXT.
#   case.sh   bash, sourced: optional settings
#               needs="LINEGATE ROWS"   EXEs the case cannot run without
#               machine=ega             DOSBox machine (default svga_s3)
#               timeout=60              seconds for the DOSBox run (default 30)
#               dosbox_settings=$'[cpu]\ncycles=3000'   appended to the config
#             and a function `check`, run afterwards inside the drive's
#             folder, using the expect_* helpers below.
#   files/    optional, copied onto drive C: before the run.
# Each case's drive, DOSBox config and log stay in
# <dos-build-dir>/dosbox-runs/<name>/ for inspection.
set -u

here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 <dos-build-dir> [case...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
runs=$build/dosbox-runs
# The shipped programs and the tests' own tools in one folder, as $bin for
# the cases.
bin=$runs/bin
rm -rf "$bin"
mkdir -p "$bin"
cp "$build"/bin/* "$build"/test-bin/* "$bin"/ 2> /dev/null
dosbox=${DOSBOX:-dosbox}
if ! command -v "$dosbox" > /dev/null; then
    echo "dosbox: $dosbox not found" >&2
    echo "dosbox: 0 passed, 1 failed"
    exit 1
fi

# --- expectations, for use in a case's check function ----------------------

reasons=/dev/null
fail() { echo "$*" >> "$reasons"; }

# Text of FILE without carriage returns and trailing blanks.
clean() { sed -e 's/\r$//' -e 's/[[:space:]]*$//' "$1"; }

expect_file() { [ -f "$1" ] || fail "$1 missing"; }
expect_no_file() { [ ! -e "$1" ] || fail "$1 should not exist"; }

# expect_code NAME CODE: the exit code recorded by "CALL CODE.BAT NAME".
expect_code() {
    local got
    got=$( [ -f CODES.TXT ] && clean CODES.TXT | awk -v n="$1" '$1 == n { c = $2 } END { print c }')
    if [ -z "$got" ]; then
        fail "no exit code recorded for $1"
    elif [ "$got" != "$2" ]; then
        fail "exit code of $1 is $got, expected $2"
    fi
}

# expect_line FILE TEXT: some line of FILE is exactly TEXT.
expect_line() {
    [ -f "$1" ] || { fail "$1 missing (wanted line \"$2\")"; return; }
    clean "$1" | grep -qxF -- "$2" || fail "$1 has no line \"$2\"; it holds: $(clean "$1" | head -c 300)"
}

# expect_row FILE N TEXT: line N of FILE (a screen dump: row N) is exactly TEXT.
expect_row() {
    [ -f "$1" ] || { fail "$1 missing (wanted row $2)"; return; }
    local got
    got=$(clean "$1" | sed -n "$2p")
    [ "$got" = "$3" ] || fail "$1 row $2 is \"$got\", expected \"$3\""
}

expect_text() {
    [ -f "$1" ] || { fail "$1 missing (wanted \"$2\")"; return; }
    grep -qF -- "$2" "$1" || fail "$1 does not contain \"$2\""
}
expect_no_text() {
    [ ! -f "$1" ] || ! grep -qF -- "$2" "$1" || fail "$1 contains \"$2\""
}

# --- one case ---------------------------------------------------------------

# Writes CODE.BAT: DOSBox's shell has no FOR, so the exact exit code is
# found by a chain of IF ERRORLEVEL from the top.
write_code_bat() {
    {
        echo '@ECHO OFF'
        for ((i = 255; i >= 1; i--)); do echo "IF ERRORLEVEL $i GOTO C$i"; done
        echo 'ECHO %1 0 >> C:\CODES.TXT'
        echo 'GOTO END'
        for ((i = 255; i >= 1; i--)); do
            echo ":C$i"
            echo "ECHO %1 $i >> C:\\CODES.TXT"
            echo 'GOTO END'
        done
        echo ':END'
    } | sed 's/$/\r/' > "$1"
}

# Prints "ok   NAME" or "FAIL NAME" with reasons; returns 0 when passed.
run_case() (
    name=$1
    dir=$here/cases/$name
    work=$runs/$name
    drive=$work/c
    reasons=$work/reasons
    needs="" machine=svga_s3 timeout=30 dosbox_settings=""
    check() { fail "case.sh defines no check function"; }

    rm -rf "$work"
    mkdir -p "$drive"
    : > "$reasons"
    if [ ! -f "$dir/case.bat" ] || [ ! -f "$dir/case.sh" ]; then
        echo "FAIL $name: case.bat or case.sh missing"
        return 1
    fi
    # shellcheck source=/dev/null
    . "$dir/case.sh"

    for program in $needs; do
        [ -f "$bin/$program.EXE" ] || fail "$program.EXE not built"
    done
    if [ ! -s "$reasons" ]; then
        cp "$bin"/*.EXE "$drive"/ 2> /dev/null
        [ -d "$dir/files" ] && cp -r "$dir/files/." "$drive"/
        sed 's/\r\?$/\r/' "$dir/case.bat" > "$drive/CASE.BAT"
        write_code_bat "$drive/CODE.BAT"
        {
            sed "s/^machine=.*/machine=$machine/" "$here/dosbox.conf"
            printf '%s\n' "$dosbox_settings"
            printf '[autoexec]\nmount c "%s"\nc:\ncall CASE.BAT\necho end> C:\\END.TXT\nexit\n' "$drive"
        } > "$work/dosbox.conf"

        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            timeout -k 5 "$timeout" "$dosbox" -conf "$work/dosbox.conf" -noconsole \
            > "$work/dosbox.log" 2>&1 < /dev/null
        status=$?
        if [ $status -eq 124 ] || [ $status -eq 137 ]; then
            fail "DOSBox timed out after ${timeout}s"
        elif [ ! -f "$drive/END.TXT" ]; then
            fail "case.bat did not come back (DOSBox status $status)"
        fi
        (cd "$drive" && check)
    fi

    if [ -s "$reasons" ]; then
        echo "FAIL $name"
        sed 's/^/       /' "$reasons"
        echo "       (work folder: $work)"
        return 1
    fi
    echo "ok   $name"
)

# --- all cases --------------------------------------------------------------

if [ $# -gt 0 ]; then
    cases=("$@")
else
    cases=()
    for dir in "$here"/cases/*/; do cases+=("$(basename "$dir")"); done
fi

started=$(date +%s.%N)
passed=0
failed=0
for name in "${cases[@]}"; do
    if run_case "$name"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
awk -v from="$started" -v to="$(date +%s.%N)" -v n="${#cases[@]}" \
    'BEGIN { printf "dosbox: %d cases in %.1f s\n", n, to - from }'
echo "dosbox: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
