#!/usr/bin/env bash
# Builds tavimo and runs it in a window: tools/run.sh [OPTIONS]
# Where no display is found (neither DISPLAY nor WAYLAND_DISPLAY is set),
# or with --web first, it builds the browser edition instead and serves it
# on a free port of this machine only, printing the address to open; Ctrl+C
# ends. Its own build folders (build-run/, no tests, and build-web/ or
# TAVIMO_WEB_BUILD), so it never changes the one the tests are built in.
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
if [ "${1:-}" = --web ]; then
  web=1
  shift
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tavimo: no display here (DISPLAY is not set): building the browser edition to serve instead" >&2
  web=1
fi
if [ "$web" = 1 ]; then
  dir=${TAVIMO_WEB_BUILD:-build-web}
  tools/build-web.sh "$dir" >/dev/null
  exec python3 tools/serve-web.py "$dir/site" "$@"
fi
tools/deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=OFF >/dev/null
# The program builds every module it loads (the window's, the PDF's).
cmake --build build-run --target tavimo
exec build-run/tavimo "$@"
