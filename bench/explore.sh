#!/usr/bin/env bash
# The explore mode's benchmarks, each beside its baseline in one run:
#   1. key to frame in the window (a real key press on a private Xvfb to the
#      first grab of the window that shows the answer), against a bare SDL2
#      window that answers a key with a new colour;
#   2. the redraw itself (key, whole screen and frame, headless), against
#      the demonstration's first IS-LM stage drawn at speed 0.
# Prints a Markdown table. Usage: bench/explore.sh [BUILD-DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/window_bench.sh
build=${1:-build}
keys=${BENCH_KEYS:-40}

bench_need Xvfb awk
bench_build "$build" tavimo bench_key_frame bench_key_window bench_explore_redraw

bench_xvfb
cd "$work"

# Alternating runs of the two, so both see the same machine.
for round in 1 2; do
  "$build/bench_key_frame" $((keys / 2)) 700 -- "$build/bench_key_window" >>base.ms
  "$build/bench_key_frame" $((keys / 2)) 700 -- "$build/tavimo" --explore --scale 1 >>tavimo.ms
done
"$build/bench_explore_redraw" 2000 >redraw.us

stats() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%s %s %s %d\n", v[int((NR + 1) / 2)], v[NR], NR, c } $1 >= 0 && $1 <= 16.7 { c++ }'; }
read -r t_med t_max t_n t_in < <(stats tavimo.ms)
read -r b_med b_max b_n b_in < <(stats base.ms)
redraw=$(sed -n 1p redraw.us)
stage=$(sed -n 2p redraw.us)
awk -v tm="$t_med" -v tx="$t_max" -v tn="$t_n" -v ti="$t_in" -v bm="$b_med" -v bx="$b_max" -v bi="$b_in" \
    -v r="$redraw" -v s="$stage" 'BEGIN {
  print "| benchmark | tavimo | baseline | result | target |"
  print "|---|---|---|---|---|"
  printf "| explore: key to frame, window (%d keys, median / max) | %.1f / %.1f ms | %.1f / %.1f ms (bare SDL2 window) | %d of %d within one frame (16.7 ms) | within one frame |\n",
    tn, tm, tx, bm, bx, ti, tn
  printf "| explore: redraw of a key, headless | %.3f ms | %.3f ms (IS-LM first stage at speed 0) | %.1f x | well under 2 ms |\n",
    r / 1000, s / 1000, r / s
}'
