#!/usr/bin/env bash
# Builds tavimo and runs it in a window: tools/run.sh [OPTIONS]
# Its own build folder (build-run/, no tests), so it never changes the one
# the tests are built in.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=OFF >/dev/null
cmake --build build-run --target tavimo
exec build-run/tavimo "$@"
