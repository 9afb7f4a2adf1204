#!/usr/bin/env bash
# Promises kept under faults, timed in a real window on a private X server
# with a window manager (evilwm):
#   1. SIGTERM and a close request (WM_DELETE_WINDOW) behind N F11 presses
#      queued while the program was held (SIGSTOP), from the signal to the
#      end of the process; with none queued as the floor;
#   2. with BENCH_PRINT=1 (a minute more): an lp that never ends, from the
#      print's start to "printing failed" in the title, against the 60 s
#      the program allows.
# Prints a Markdown table. Usage: bench/faults.sh [BUILD-DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/window_bench.sh
build=${1:-build}
runs=${BENCH_RUNS:-5}
bench_need Xvfb xdotool evilwm xprop awk
bench_build "$build" tavimo x_close_request
T="$build/tavimo"
CLOSE="$build/tests/x_close_request"
bench_xvfb
export CUPS_SERVER=127.0.0.1:1 SDL_AUDIODRIVER=none
cd "$work"
evilwm -fn fixed >/dev/null 2>&1 &
pids+=($!)
for i in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

now() { date +%s%N; }
start() {  # start [ENV...]: the window, its pid in pid and its id in wid
  env "$@" "$T" --scale 1 >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  xdotool windowfocus --sync "$wid"
}
ended() {  # waits for pid to end; prints the ms since $1
  while kill -0 "$pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do sleep 0.002; done
  echo $(( ($(now) - $1) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| benchmark | result |"
echo "|---|---|"
for how in TERM close; do
  for n in 0 50 200; do
    times=()
    for r in $(seq "$runs"); do
      start
      kill -STOP "$pid"
      [ "$n" = 0 ] || xdotool key --delay 12 $(printf 'F11 %.0s' $(seq "$n"))
      kill -CONT "$pid"
      sleep 0.05
      t0=$(now)
      if [ "$how" = TERM ]; then kill -TERM "$pid"; else "$CLOSE" "$wid"; fi
      times+=("$(ended "$t0")")
    done
    echo "| $how behind $n queued F11 presses, median of $runs | $(printf '%s\n' "${times[@]}" | median) ms |"
  done
done

if [ "${BENCH_PRINT:-0}" = 1 ]; then
  mkdir -p lp hc
  printf '#!/bin/sh\nexec sleep 1000\n' >lp/lp
  chmod +x lp/lp
  env PATH="$work/lp:$PATH" "$T" --scale 1 --hardcopy-dir hc >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  xdotool windowfocus --sync "$wid"
  xdotool type p
  t0=$(now)
  until xdotool getwindowname "$wid" | grep -q "printing failed"; do sleep 0.05; done
  echo "| a hung lp, print start to \"printing failed\" (no key pressed) | $(( ($(now) - t0) / 1000000 )) ms (allowed: 60000) |"
fi
