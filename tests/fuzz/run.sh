#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each one.
#
#   tests/fuzz/run.sh [--runs N | --seconds S] [TARGET...]
#
# --runs N     N runs per target (what ./test.sh does, with a small N)
# --seconds S  S seconds per target; new inputs are kept in
#              build-fuzz/corpus/TARGET and used again next time
# Without TARGET every target runs. A failing input is written to
# build-fuzz/crashes/ and stops the script with its target's report.
# Each target ends with a summary line: runs, runs per second, coverage.
set -euo pipefail
cd "$(dirname "$0")/../.."
limit=(-runs=2000)
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) limit=(-runs="$2"); shift 2 ;;
        --seconds) limit=(-max_total_time="$2"); keep=1; shift 2 ;;
        *) break ;;
    esac
done
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls tests/fuzz/corpus))

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${JOBS:-2}" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    [ "$keep" -eq 1 ] || corpus=$(mktemp -d)
    log=build-fuzz/fuzz-$target.log
    start=$(date +%s.%N)
    if ! build-fuzz/tests/fuzz/fuzz_"$target" "${limit[@]}" -print_final_stats=1 \
            -artifact_prefix=build-fuzz/crashes/"$target"- "$corpus" tests/fuzz/corpus/"$target" \
            >"$log" 2>&1; then
        grep -v -E '^#[0-9]+|NEW_FUNC' "$log" | tail -60 >&2
        echo "fuzz $target: FAILED (input in build-fuzz/crashes/)" >&2
        exit 1
    fi
    seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    [ "$keep" -eq 1 ] || rm -rf "$corpus"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(awk -v r="$runs" -v s="$seconds" 'BEGIN { printf "%d", r / s }')
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    printf 'fuzz %-14s %8s runs in %6.1f s, %5s runs/s, coverage %5s edges %6s features\n' \
        "$target" "$runs" "$seconds" "$speed" "$cov" "$features"
done
