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
  # One test more than cores: the print deadline test only waits its minute.
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$((jobs + 1))" "$@" 2>&1 | tee "$log" ||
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
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVIMO_TESTS=ON -DTAVIMO_SANITIZE=ON >/dev/null
# Builds made beside the rest, each in a process group of its own, ended
# with the script however it ends.
beside=()
trap 'for g in "${beside[@]}"; do kill -- "-$g" 2>/dev/null || true; done' EXIT
# Waits for the build beside of process group $1, logged in $2.
made() {
  wait "$1" && return 0
  cat "$2" >&2
  echo "test.sh: the build logged in $2 failed (above)" >&2
  exit 1
}

# The browser edition (emcc, whose link runs on one core) beside the
# program's build, where the browser test finds it made, so that the test
# only walks the site.
mkdir -p build/browser
setsid -w tools/build-web.sh build/browser/web >build/browser/web-build.log 2>&1 &
beside+=($!)
cmake --build build -j "$jobs"
made "${beside[0]}" build/browser/web-build.log

# The first suite spends much of its time waiting on windows, a browser and
# a print deadline: the sanitizer build is made beside it, then the fuzzers'
# beside the sanitizer suite, as idle work (SCHED_IDLE), which gives way at
# once to a test that wakes.
rm -f build-sanitize/test-sh-made
setsid -w chrt --idle 0 bash -c 'cmake --build build-sanitize -j "$1" >build-sanitize/test-sh-build.log 2>&1 &&
  : >build-sanitize/test-sh-made && tools/fuzz.sh build >build-sanitize/test-sh-fuzz-build.log 2>&1' - "$jobs" &
beside+=($!)
run_suite build

# The Debian package: built, installed with apt, run from /usr/bin, removed.
tools/package.sh --check build

until [ -e build-sanitize/test-sh-made ]; do
  kill -0 "${beside[1]}" 2>/dev/null || made "${beside[1]}" build-sanitize/test-sh-build.log
  sleep 0.5
done
# Leaks are checked, except in the libraries' own caches (tests/lsan.supp).
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize

# Fuzzers and random sessions, bounded in time.
made "${beside[1]}" build-sanitize/test-sh-fuzz-build.log
tools/fuzz.sh
echo "tools/test.sh: every test passed in $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s on $jobs cores"
