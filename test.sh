#!/usr/bin/env bash
# Builds both builds, runs the tests on the simulated PC (also under the
# sanitizers), then the real programs in DOSBox, then the scenario table on
# both machines.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
# The hosted tests once more under AddressSanitizer and UndefinedBehavior-
# Sanitizer, in build-asan/ (unoptimised: it builds in half the time)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j"${JOBS:-2}" --target quorvane_tests
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-asan --output-on-failure -j2
# Every fuzz target for a few hundred runs (clang, libFuzzer, build-fuzz/)
tests/fuzz/run.sh --runs "${FUZZ_RUNS:-250}"
tests/dosbox/run.sh build-dos
tests/scenarios/run.sh
