#!/usr/bin/env bash
# The benchmarks, each beside its baseline in one run, in a real window on a
# private X server (Xvfb):
#   1. CPU used while the window waits 5 s at a key prompt, against a window
#      that polls for keys without sleeping;
#   2. process start to first frame, against a bare SDL2 window program;
#   3. the pace of 1,000 PAUSE calls at speed 1, against the design's 2.5 s.
# Prints a Markdown table. Usage: bench/run.sh [BUILD-DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${BENCH_RUNS:-15}

for c in Xvfb xdotool awk; do
  command -v "$c" >/dev/null || { echo "bench: $c is not installed (tools/deps.sh test)" >&2; exit 1; }
done
[ -d "$build" ] || cmake -S . -B "$build" -G Ninja >/dev/null
build=$(realpath "$build")
cmake --build "$build" --target tavimo bench_bare_window bench_busy_poll bench_first_frame bench_pause >/dev/null
T="$build/tavimo"

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for i in $(seq 200); do grep -q '^[0-9][0-9]*$' "$work/display" && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
export CUPS_SERVER=127.0.0.1:1  # no hardcopy goes to a printer from here
cd "$work"

# CPU time of all threads of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }

# Starts a window program, lets it settle at its wait, and prints the share
# of one core it used over 5 s, in percent.
idle_cpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  timeout 15 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
  sleep 1
  local c0 t0 c1 t1
  c0=$(cpu_ns "$pid"); t0=$(date +%s%N)
  sleep 5
  c1=$(cpu_ns "$pid"); t1=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f\n", 100 * c / t }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Benchmarks: $(nproc) cores, $(uname -sr), Xvfb 1280x1024, SDL $(sdl2-config --version 2>/dev/null || echo 2)" >&2

echo "idle CPU ..." >&2
busy=$(idle_cpu "$build/bench_busy_poll")
idle=$(idle_cpu "$T")
idle_audio=$(SDL_AUDIODRIVER=dummy idle_cpu "$T")

echo "start-up ($runs runs each, alternating) ..." >&2
: >"$work/bare"
: >"$work/tavimo"
for i in $(seq "$runs"); do
  "$build/bench_first_frame" 1 700 -- "$build/bench_bare_window" >>"$work/bare" 2>/dev/null
  "$build/bench_first_frame" 1 700 -- "$T" >>"$work/tavimo" 2>/dev/null
done
bare=$(median <"$work/bare")
start=$(median <"$work/tavimo")

echo "pause pace ..." >&2
: >"$work/pw"
: >"$work/ph"
for i in 1 2 3; do
  "$build/bench_pause" window >>"$work/pw" 2>/dev/null
  "$build/bench_pause" headless >>"$work/ph"
done
pw=$(median <"$work/pw")
ph=$(median <"$work/ph")
count=$("$build/bench_pause" count)

awk -v busy="$busy" -v idle="$idle" -v idle_audio="$idle_audio" -v bare="$bare" -v start="$start" \
    -v pw="$pw" -v ph="$ph" -v count="$count" 'BEGIN {
  print "| benchmark | tavimo | baseline | result | target |"
  print "|---|---|---|---|---|"
  printf "| CPU while waiting 5 s at a key prompt | %.2f %% of a core (%.2f %% with a sound device open) | %.1f %% (busy-polling SDL loop) | %s | under 1 %% |\n",
    idle, idle_audio, busy, (idle < 1 && idle_audio < 1) ? "met" : "missed"
  printf "| process start to first frame (median) | %.0f ms | %.0f ms (bare SDL2 window) | %.2f x | at most 1.3 x |\n",
    start, bare, start / bare
  printf "| 1,000 PAUSE at speed 1, window (median of 3) | %.3f s | 2.500 s (design) | %+.2f %% | within 3 %% |\n",
    pw, 100 * (pw - 2.5) / 2.5
  printf "| 1,000 PAUSE at speed 1, headless (median of 3) | %.3f s | 2.500 s (design) | %+.2f %% | within 3 %% |\n",
    ph, 100 * (ph - 2.5) / 2.5
  printf "| 1,000 PAUSE of the literal design (an empty count to 3000) | %.4f s | 2.500 s (design) | %.0f times too fast | |\n",
    count, 2.5 / count
}'
