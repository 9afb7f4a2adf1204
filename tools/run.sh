#!/usr/bin/env bash
# Builds tavimo and runs it in a window: tools/run.sh [OPTIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=OFF >/dev/null
cmake --build build --target tavimo
exec build/tavimo "$@"
