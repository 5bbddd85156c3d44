#!/usr/bin/env bash
# Builds both builds: build/ (Linux, simulated PC, tests) and build-dos/ (the
# real-mode .EXE files).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-2}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos-toolchain.cmake >/dev/null
cmake --build build-dos -j"$jobs"
