#!/usr/bin/env bash
# Rewrites the golden sessions (tests/golden/) from the program as it is now,
# after a deliberate change of a screen: builds build/, plays every session
# (or the ones named) and says which pinned files changed. Review them with
# `git diff tests/golden/` (the .end files are readable text) before
# committing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-6}" --target tavimo
tests/golden/golden.sh update "$PWD/build/tavimo" "$@"
