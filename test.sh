#!/usr/bin/env bash
# Builds both builds, runs the tests on the simulated PC, then the real
# programs in DOSBox.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
ctest --test-dir build --output-on-failure -j2
tests/dosbox/run.sh build-dos
