#!/usr/bin/env bash
# Builds both builds: build/ (Linux, simulated PC, tests) and build-dos/ (the
# real-mode .EXE files).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-2}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
# The toolchain counts only when build-dos/ is first configured; given again,
# CMake warns that it went unused.
toolchain=()
[ -f build-dos/CMakeCache.txt ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/dos-toolchain.cmake)
cmake -S . -B build-dos "${toolchain[@]}" >/dev/null
cmake --build build-dos -j"$jobs"
