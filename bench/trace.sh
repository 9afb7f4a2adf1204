#!/usr/bin/env bash
# The cost of --trace: all four demonstrations headless at speed 0, 1,000
# keys of the explore mode, and a long tour (10,000 keys, forward and back
# through the guided tour), each run a whole process, with the trace
# written to a file and without, alternating. Prints Markdown table rows.
# Usage: bench/trace.sh [BUILD-DIR] (default: build); BENCH_RUNS (default 61).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_RUNS:-61}
[ -d "$build" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tavimo >/dev/null
T=$(realpath "$build/tavimo")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock=10:30:15

# The keys of the four demonstrations, each to its exit question, then "n"
# back to the main menu, and "0" at the end.
keys=N
for subject in 1 2 3 4; do
  keys+="1$subject"
  for n in $(seq 60); do
    keys+='\r'
    "$T" --headless --clock "$clock" --keys "$keys" --screen "$work/screen.txt" >/dev/null 2>&1 || true
    grep -q "Do you exit" "$work/screen.txt" && break
  done
  keys+=n
done
keys+=0
"$T" --headless --clock "$clock" --keys "$keys" --trace "$work/trace.jsonl" ||
  { echo "bench: the demonstrations did not end by themselves" >&2; exit 1; }
# The explore mode's keys: each parameter stepped both ways, the choice
# moved; the tour: Y, then 35 screens on and 35 back, again and again.
explore_keys=$(printf '%s' '\{Right}\{Left}\{Down}\{S-Right}\{S-Left}\{Up}\{Right}\{Left}' | awk '{ for (i = 0; i < 125; i++) printf "%s", $0 }')
tour_keys=$(awk 'BEGIN { s = "Y"; n = 1; while (n < 10000) { for (i = 0; i < 35 && n < 10000; i++) { s = s " "; n++ } for (i = 0; i < 35 && n < 10000; i++) { s = s "\\b"; n++ } } printf "%s", s }')

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# row WHAT RUNS ARGS...: the run with and without the trace, alternating.
row() {
  local what=$1 n=$2
  shift 2
  "$T" "$@" --trace "$work/trace.jsonl" >/dev/null 2>&1 || true
  local lines size
  lines=$(wc -l <"$work/trace.jsonl")
  size=$(wc -c <"$work/trace.jsonl")
  : >"$work/plain"
  : >"$work/traced"
  local i t0 t1 t2
  for i in $(seq "$n"); do
    t0=$(now)
    "$T" "$@" >/dev/null 2>&1 || true
    t1=$(now)
    "$T" "$@" --trace "$work/trace.jsonl" >/dev/null 2>&1 || true
    t2=$(now)
    echo $((t1 - t0)) >>"$work/plain"
    echo $((t2 - t1)) >>"$work/traced"
  done
  local plain traced
  plain=$(median <"$work/plain")
  traced=$(median <"$work/traced")
  awk -v p="$plain" -v t="$traced" -v lines="$lines" -v size="$size" -v runs="$n" -v what="$what" 'BEGIN {
    printf "| %s with --trace (%d lines, %.0f KB; median of %d) | %.1f ms | %.1f ms (no trace) | %+.0f %% | at most +20 %% |\n",
      what, lines, size / 1000, runs, t / 1e6, p / 1e6, 100 * (t - p) / p
  }'
}

row "the four demonstrations headless" "$runs" --headless --clock "$clock" --keys "$keys"
row "1,000 keys of the explore mode" "$runs" --headless --explore --clock "$clock" --keys "$explore_keys"
row "a long tour (10,000 keys)" "$(((runs + 1) / 2))" --headless --clock "$clock" --keys "$tour_keys"
