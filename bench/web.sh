#!/usr/bin/env bash
# The browser edition's figures, side by side in one run:
#   bench/web.sh [RUNS]   (default 30 page loads each)
# Builds the site, then measures in headless Chromium the size of the
# program (raw and gzip), navigation to first frame against a blank canvas
# page, key to frame, and (with the desktop build in build/) the pace of a
# demonstration against the headless runner.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh build-web >/dev/null
work=build-web/bench
mkdir -p "$work"
if ! cmp -s tests/browser/package-lock.json "$work/package-lock.json" || [ ! -d "$work/node_modules/playwright-core" ]; then
  cp tests/browser/package.json tests/browser/package-lock.json "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
rm -rf "$work/site" && cp -r build-web/site "$work/site" && cp bench/blank.html "$work/site/"
cp bench/web_bench.mjs "$work/"
[ -x build/tavimo ] || { cmake -S . -B build -G Ninja >/dev/null && cmake --build build --target tavimo >/dev/null; }
node "$work/web_bench.mjs" "$work/site" "${1:-30}" "$PWD/build/tavimo"
