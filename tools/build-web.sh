#!/usr/bin/env bash
# Builds the browser edition, a static site: tools/build-web.sh [BUILD_DIR]
# (default build-web); the site is BUILD_DIR/site.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh web
dir=${1:-build-web}
# Debian's Emscripten runs its JavaScript tools on the system's Node.js,
# which finds their modules only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emcmake names its configure line on stderr: shown only when it fails.
if ! out=$(emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIMO_TESTS=OFF 2>&1); then
  echo "$out" >&2
  exit 1
fi
cmake --build "$dir"
echo "site: $dir/site"
