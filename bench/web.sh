#!/usr/bin/env bash
# The browser edition's figures, side by side in one run:
#   bench/web.sh [RUNS [THROTTLE]]   (default 30 page loads each, and once
#   more with the CPU slowed down 4 times; THROTTLE 0 for none)
# Builds the site and the floor (bench/web_floor.cpp, with the site's
# emcc), then measures in headless Chromium the size of the program (raw
# and gzip), from navigation the first answered key against the minimal
# Emscripten program and the program's own first picture against a blank
# canvas page, key to frame, and (with the desktop build in build/) the
# pace of a demonstration against the headless runner.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh build-web >/dev/null
work=build-web/bench
mkdir -p "$work"
if ! cmp -s tests/browser/package-lock.json "$work/package-lock.json" || [ ! -d "$work/node_modules/playwright-core" ]; then
  cp tests/browser/package.json tests/browser/package-lock.json "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
rm -rf "$work/site" && cp -r build-web/site "$work/site" && cp bench/blank.html bench/floor.html "$work/site/"
# The floor as emcc writes a small program's page script and WebAssembly,
# with the options of the site's that make it smaller (build-web.sh's
# NODE_PATH for Debian's Emscripten).
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcc -O2 -sENVIRONMENT=web -sFILESYSTEM=0 bench/web_floor.cpp \
  -o "$work/site/floor.js"
cp bench/web_bench.mjs "$work/"
[ -x build/tavimo ] || { cmake -S . -B build -G Ninja >/dev/null && cmake --build build --target tavimo >/dev/null; }
node "$work/web_bench.mjs" "$work/site" "${1:-30}" "$PWD/build/tavimo" "${2:-4}"
