#!/usr/bin/env bash
# The cost of --trace, each beside the same run without a trace, in one run:
# all four demonstrations headless at speed 0, 1,000 keys of the explore
# mode, and a long tour (10,000 keys, forward and back through the guided
# tour). Each run is a whole process (bench_run takes its wall and CPU
# time); the runs with and without the trace alternate, the order turned
# round every other pair, so both see the same machine. Each traced run
# writes over the previous run's trace, as a session run again does: the
# file is not removed between runs, so its cut at the start is measured
# too. Prints a Markdown table: the medians, the trace's cost as the ratio
# of the medians, the middle half of the pairs' own ratios as its spread,
# and the CPU time's.
# Usage: bench/trace.sh [BUILD-DIR] (default: build). BENCH_RUNS: pairs of
# the explore mode and of the tour (default 61; the demonstrations, some
# 5 ms a run, take four times as many); BENCH_CPUS: the cores to run on
# (taskset), e.g. 2-3.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_RUNS:-61}
[ -d "$build" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=ON >/dev/null
cmake --build "$build" --target tavimo bench_run >/dev/null
T=$(realpath "$build/tavimo")
run=$(realpath "$build/bench_run")
pin=()
[ -n "${BENCH_CPUS:-}" ] && pin=(taskset -c "$BENCH_CPUS")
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

# quartiles FILE COLUMN: the lower quartile, the median and the upper one.
quartiles() {
  cut -d' ' -f"$2" "$1" | sort -g | awk '
    function at(q,  i, f) { i = 1 + q * (NR - 1); f = int(i); return v[f] + (i - f) * (v[f + 1] - v[f]) }
    { v[NR] = $1 } END { v[NR + 1] = v[NR]; printf "%.6g %.6g %.6g\n", at(0.25), at(0.5), at(0.75) }'
}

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
  local i
  for i in $(seq "$n"); do
    if [ $((i % 2)) -eq 1 ]; then
      "${pin[@]}" "$run" 1 -- "$T" "$@" >>"$work/plain"
      "${pin[@]}" "$run" 1 -- "$T" "$@" --trace "$work/trace.jsonl" >>"$work/traced"
    else
      "${pin[@]}" "$run" 1 -- "$T" "$@" --trace "$work/trace.jsonl" >>"$work/traced"
      "${pin[@]}" "$run" 1 -- "$T" "$@" >>"$work/plain"
    fi
  done
  # Each pair's cost (wall, then CPU) beside its medians.
  paste -d' ' "$work/plain" "$work/traced" | awk '{ print 100 * ($4 - $1) / $1, 100 * ($6 - $3) / $3 }' >"$work/pairs"
  local p t pc tc pairs cpu
  p=$(quartiles "$work/plain" 1)
  t=$(quartiles "$work/traced" 1)
  pc=$(quartiles "$work/plain" 3)
  tc=$(quartiles "$work/traced" 3)
  pairs=$(quartiles "$work/pairs" 1)
  cpu=$(quartiles "$work/pairs" 2)
  awk -v p="$p" -v t="$t" -v pc="$pc" -v tc="$tc" -v pairs="$pairs" -v cpu="$cpu" \
    -v lines="$lines" -v size="$size" -v runs="$n" -v what="$what" 'BEGIN {
    split(p, P, " "); split(t, T, " "); split(pc, PC, " "); split(tc, TC, " ")
    split(pairs, R, " "); split(cpu, C, " ")
    cost = 100 * (T[2] - P[2]) / P[2]
    printf "| %s (%d lines, %.0f KB; %d pairs) | %.2f ms | %.2f ms | %+.1f %% (pairs %+.0f to %+.0f %%) | %+.1f %% (pairs %+.0f to %+.0f %%) | at most +20 %%: %s |\n",
      what, lines, size / 1000, runs, T[2], P[2], cost, R[1], R[3],
      100 * (TC[2] - PC[2]) / PC[2], C[1], C[3], cost <= 20 ? "met" : "missed"
  }'
}

echo "| --trace | traced (median) | no trace (median) | wall time | CPU time | target |"
echo "|---|---|---|---|---|---|"
row "the four demonstrations" $((4 * runs)) --headless --clock "$clock" --keys "$keys"
row "1,000 keys of the explore mode" "$runs" --headless --explore --clock "$clock" --keys "$explore_keys"
row "a long tour (10,000 keys)" "$runs" --headless --clock "$clock" --keys "$tour_keys"
