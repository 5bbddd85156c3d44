#!/usr/bin/env bash
# Builds the distribution a DOS user gets: build/dist/QUORVANE.ZIP and the
# diskette image build/dist/QUORVANE.IMG (tools/dist/make.sh tells more).
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/setup
./build.sh > /dev/null
tools/dist/make.sh build/dist
ls -l build/dist/QUORVANE.ZIP build/dist/QUORVANE.IMG
mdir -i build/dist/QUORVANE.IMG ::
