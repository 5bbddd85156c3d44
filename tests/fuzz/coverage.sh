#!/usr/bin/env bash
# Lines and branches of the programs that the fuzz corpora reach, per
# folder: each target replays its seeds and what tests/fuzz/run.sh --seconds
# kept in build-fuzz/corpus/, in a build with clang's source coverage
# (build-fuzz-cov/). Needs llvm-cov and llvm-profdata (Debian's llvm).
#
#   tests/fuzz/coverage.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls tests/fuzz/corpus))
cov=build-fuzz-cov
CC=clang CXX=clang++ cmake -S . -B $cov -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build $cov -j"${JOBS:-2}" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null
rm -rf $cov/profiles && mkdir -p $cov/profiles
objects=()
for target in "${targets[@]}"; do
    mkdir -p build-fuzz/corpus/"$target"
    LLVM_PROFILE_FILE=$cov/profiles/$target.profraw $cov/tests/fuzz/fuzz_"$target" -runs=0 \
        build-fuzz/corpus/"$target" tests/fuzz/corpus/"$target" >/dev/null 2>&1
    objects+=(-object $cov/tests/fuzz/fuzz_"$target")
done
llvm-profdata merge -o $cov/fuzz.profdata $cov/profiles/*.profraw
# The programs' own folders; the simulated PC and the fuzz targets are the ground.
llvm-cov report "${objects[@]:1}" -instr-profile=$cov/fuzz.profdata \
    -ignore-filename-regex='(tests|platform/sim|/usr)/' |
awk -v root="$PWD/" '
    $1 ~ /\.(cpp|h)$/ {
        path = $1; sub(root, "", path); n = split(path, part, "/")
        folder = n > 1 ? part[1] : "."
        lines[folder] += $8; missedLines[folder] += $9
        branches[folder] += $11; missedBranches[folder] += $12
    }
    END {
        printf "%-10s %15s %17s\n", "folder", "lines", "branches"
        for (f in lines)
            printf "%-10s %6d/%-6d %3d%% %6d/%-6d %3d%%\n", f,
                lines[f] - missedLines[f], lines[f], 100 * (lines[f] - missedLines[f]) / (lines[f] ? lines[f] : 1),
                branches[f] - missedBranches[f], branches[f],
                100 * (branches[f] - missedBranches[f]) / (branches[f] ? branches[f] : 1)
    }' | sort
