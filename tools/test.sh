#!/usr/bin/env bash
# Builds tavimo and runs every test: the normal build, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzzers. Every test must run: a run that finds no tests, or a test that
# skips itself because something the set-up installs is missing or cannot
# start, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
jobs=$(nproc)
start=$(date +%s)
# The platform tests fail, not skip, when a part they need is missing here.
export TAVIMO_TESTS_STRICT=1

# Runs the suite of build folder $1 (further arguments go to ctest) and
# fails on a test that did not run.
run_suite() {
  local build=$1
  shift
  local log="$build/test-run.log" status=0
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee "$log" ||
    status=$?
  [ "$status" -eq 0 ] || exit "$status"
  # The one test that may skip itself: printing through cups-pdf, which
  # needs a print server started as root.
  local skipped
  skipped=$(grep -E '\*\*\*(Skipped|Not Run)' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' |
    { if [ "$(id -u)" -ne 0 ]; then grep -vx window_print; else cat; fi; } || true)
  if [ -n "$skipped" ]; then
    echo "test.sh: tests in $build did not run: $(echo $skipped) (see above; tools/deps.sh test installs what they need)" >&2
    exit 1
  fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=ON -DTAVIMO_SANITIZE=OFF >/dev/null
cmake --build build -j "$jobs"
run_suite build

# The Debian package: built, installed with apt, run from /usr/bin, removed.
tools/package.sh --check build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIMO_TESTS=ON -DTAVIMO_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
# Leaks are checked, except in the libraries' own caches (tests/lsan.supp).
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize

# Fuzzers and random sessions, bounded in time.
tools/fuzz.sh
echo "tools/test.sh: every test passed in $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s on $jobs cores"
