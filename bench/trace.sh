#!/usr/bin/env bash
# The cost of --trace: all four demonstrations headless at speed 0, each
# run a whole process, with the trace written to a file and without,
# alternating. Prints a Markdown table row.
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
lines=$(wc -l <"$work/trace.jsonl")

now() { date +%s%N; }
: >"$work/plain"
: >"$work/traced"
for i in $(seq "$runs"); do
  t0=$(now)
  "$T" --headless --clock "$clock" --keys "$keys"
  t1=$(now)
  "$T" --headless --clock "$clock" --keys "$keys" --trace "$work/trace.jsonl"
  t2=$(now)
  echo $((t1 - t0)) >>"$work/plain"
  echo $((t2 - t1)) >>"$work/traced"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
plain=$(median <"$work/plain")
traced=$(median <"$work/traced")
awk -v p="$plain" -v t="$traced" -v lines="$lines" -v runs="$runs" 'BEGIN {
  printf "| the four demonstrations headless with --trace (%d lines; median of %d) | %.1f ms | %.1f ms (no trace) | %+.0f %% | at most +20 %% |\n",
    lines, runs, t / 1e6, p / 1e6, 100 * (t - p) / p
}'
