#!/usr/bin/env bash
# Writes the order in which the program and its window module lay out the
# functions their window's start runs (cmake/start-order/*.ld): those come
# first and together, so the start maps a few pages of code rather than
# pages all over the program. The functions are those that callgrind sees
# run from the program's start until its window has waited a second on a
# private Xvfb. A stale order costs pages, never correctness: run this
# again after a change to what the start does.
# Usage: tools/start-order.sh [BUILD-DIR] (default: build). Needs valgrind,
# Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/window_bench.sh
bench_need valgrind Xvfb xdotool nm
bench_build "${1:-build}" tavimo
bench_xvfb
export SDL_AUDIODRIVER=none

valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/profile.%p" "$build/tavimo" >/dev/null 2>&1 &
pid=$!
timeout 120 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
sleep 1
# Dumps what has run so far, then ends the program without its way out.
timeout 20 callgrind_control -d "$pid" >/dev/null 2>&1 || true
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
# The dump of the program itself (a child it starts writes a file of its own).
profile="$work/profile.$pid.1"
[ -s "$profile" ] || { echo "start-order: callgrind wrote no profile of the start" >&2; exit 1; }

# The functions that ran, by their symbols (the compressed names of
# callgrind's format: "fn=(id) name" the first time, "fn=(id)" after). Not
# by object: callgrind sometimes names the program's own "???"; the
# symbols of each binary pick out its own.
awk 'match($0, /^c?fn=\([0-9]+\)/) {
    id = substr($0, 1, RLENGTH); sub(/^c?fn=/, "", id)
    if (length($0) > RLENGTH) names[id] = substr($0, RLENGTH + 2)
    if ($0 ~ /^fn=/) print names[id]
  }' "$profile" | sort -u >"$work/ran"

# The input sections of those functions, one linker script line each:
# every name at a function's address (a constructor's two names, say),
# as -ffunction-sections names their sections.
order() {
  local object=$1 out=$2
  nm "$object" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' | sort >"$work/symbols"
  awk 'NR == FNR { hot[$1] = 1; next } ($2 in hot) { at[$1] = 1 } { name[NR] = $2; addr[NR] = $1 }
    END { for (i in name) if (addr[i] in at) print name[i] }' "$work/ran" "$work/symbols" | sort -u >"$work/names"
  {
    echo "/* Written by tools/start-order.sh: the functions the window's start runs, first. */"
    echo "SECTIONS"
    echo "{"
    echo "  .text.start :"
    echo "  {"
    awk '{
      n = $0
      if (n == "main" || n ~ /^_GLOBAL__sub_I_/) { print "    *(.text.startup." n ")"; next }
      if (sub(/\.cold$/, "", n)) { print "    *(.text.unlikely." n ")"; next }
      print "    *(.text." n ")"
    }' "$work/names"
    echo "  }"
    echo "}"
    echo "INSERT BEFORE .text;"
  } >"$out"
  echo "$out: $(wc -l <"$work/names") functions" >&2
}

mkdir -p cmake/start-order
order "$build/tavimo" cmake/start-order/tavimo.ld
order "$build/tavimo-window.so" cmake/start-order/tavimo-window.ld
