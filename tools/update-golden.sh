#!/usr/bin/env bash
# Rewrites the golden sessions (tests/golden/) from the program as it is now,
# after a deliberate change of a screen: builds build/, plays every session
# (or the ones named) and says which pinned files changed; with no session
# named, also the copy of the first picture that the browser edition's page
# draws first (web/first-picture.deflate). Review them with
# `git diff tests/golden/` (the .end files are readable text) before
# committing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-6}" --target tavimo
tests/golden/golden.sh update "$PWD/build/tavimo" "$@"
if [ $# -eq 0 ]; then
  cmake --build build -j "${JOBS:-6}" --target tavimo_unit
  TAVIMO_UPDATE_FIRST_PICTURE=1 build/tests/tavimo_unit --gtest_filter='FirstPicture.*' >/dev/null
  git diff --quiet -- web/first-picture.deflate || echo "changed: web/first-picture.deflate"
fi
