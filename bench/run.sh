#!/usr/bin/env bash
# The window's and the headless runner's benchmarks, each beside its floor
# or baseline in one run, in a real window on a private X server (Xvfb):
#   1. CPU and wake-ups while the window waits 5 s (a key wait, a number
#      being typed, after a beep with a sound device), against a program
#      that only sleeps in SDL_WaitEvent (the floor) and one that polls
#      without sleeping;
#   2. process start to first frame and resident memory, against a bare
#      SDL2 window drawing as tavimo draws on this machine (straight into
#      the window's pixels where no GPU draws), on SDL's software renderer
#      and on SDL's default one;
#   3. CPU while an animation runs at speed 1;
#   4. key to pixel, against a minimal SDL program that draws a 640 x 480
#      picture of colour indices the same way;
#   5. a whole demonstration headless, time and peak memory, against the
#      same sources built without the window;
#   6. the pace of 1,000 PAUSE calls at speed 1, against the design's 2.5 s;
#   7. a hardcopy's PNG on demonstration screens, against stb_image_write's
#      RGB PNG of the same pictures.
# Prints a Markdown table. Usage: bench/run.sh [BUILD-DIR] (default: build).
# BENCH_CPUS=LIST pins the X server and every program to those cores
# (taskset), for steadier figures on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/window_bench.sh
build=${1:-build}
runs=${BENCH_RUNS:-15}

bench_need Xvfb xdotool awk
bench_build "$build" tavimo bench_bare_window bench_busy_poll bench_first_frame bench_pause bench_key_frame \
  bench_key_picture bench_run bench_hardcopy
# The same sources without the window: what a headless run costs at least.
solo="$build/headless-only"
[ -f "$solo/CMakeCache.txt" ] ||
  cmake -S . -B "$solo" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_TESTS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON >/dev/null
cmake --build "$solo" --target tavimo >/dev/null
T="$build/tavimo"

pin=()
[ -z "${BENCH_CPUS:-}" ] || pin=(taskset -c "$BENCH_CPUS")
bench_xvfb "${pin[@]}"
export CUPS_SERVER=127.0.0.1:1  # no hardcopy goes to a printer from here
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-none}
cd "$work"

# CPU time of all threads of a process, in nanoseconds, and how often its
# threads were switched in (each switch a wake-up).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# Starts a window program, types KEYS (may be empty) into it, lets it
# settle and prints the share of one core it used over 5 s, in percent, and
# its wake-ups a second: idle KEYS COMMAND...
idle() {
  local keys=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  local wid
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  [ -z "$keys" ] || { xdotool windowfocus --sync "$wid"; xdotool type --delay 40 -- "$keys"; }
  sleep 1.5
  local c0 s0 t0 c1 s1 t1
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); t0=$(date +%s%N)
  sleep 5
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); t1=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f %.1f\n", 100 * c / t, s * 1e9 / t }'
}

# Resident memory (KB) of a window program once it shows its window.
resident() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  timeout 15 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
  sleep 1
  awk '/VmRSS/ { print $2 }' /proc/"$pid"/status
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# CPU share while the IS curve's first stage animates at speed 1.
animating() {
  "$@" --speed 1 >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  local wid
  wid=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
  xdotool windowfocus --sync "$wid"
  xdotool type --delay 40 -- N11
  local c0 t0 c1 t1
  c0=$(cpu_ns "$pid"); t0=$(date +%s%N)
  sleep 2
  c1=$(cpu_ns "$pid"); t1=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f\n", 100 * c / t }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Benchmarks: $(nproc) cores${BENCH_CPUS:+ (pinned to $BENCH_CPUS)}, load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "$(uname -sr), Xvfb 1280x1024, SDL $(sdl2-config --version 2>/dev/null || echo 2)" >&2

echo "waits ..." >&2
read -r floor_cpu floor_wake < <(idle '' "$build/bench_bare_window")
read -r busy_cpu busy_wake < <(idle '' "$build/bench_busy_poll")
read -r key_cpu key_wake < <(idle '' "$T")
read -r num_cpu num_wake < <(idle N21 "$T")
read -r snd_cpu snd_wake < <(SDL_AUDIODRIVER=dummy idle N11 "$T")

# The floor draws as tavimo does here: straight into the window's pixels
# unless a GPU draws (a render node and direct rendering, or
# SDL_RENDER_DRIVER asked), then on SDL's default renderer.
floor=surface
if [ -n "${SDL_RENDER_DRIVER:-}" ] ||
  { ls /dev/dri/renderD* >/dev/null 2>&1 && glxinfo -B 2>/dev/null | grep -q 'direct rendering: Yes'; }; then
  floor=default
fi
start_runs=${BENCH_START_RUNS:-41}
echo "start-up and memory ($start_runs runs each, alternating; the floor: $floor) ..." >&2
for f in bare tavimo bare_sw bare_gl rss rss_bare rss_sw; do : >"$work/$f"; done
# Each round starts one program further on, so none always follows the
# same one (OpenGL's start leaves the most behind it).
first_frame() {
  case $1 in
    0) "${pin[@]}" "$build/bench_first_frame" 1 700 -- "${pin[@]}" "$build/bench_bare_window" "$floor" >>"$work/bare" ;;
    1) "${pin[@]}" "$build/bench_first_frame" 1 700 -- "${pin[@]}" "$T" >>"$work/tavimo" ;;
    2) "${pin[@]}" "$build/bench_first_frame" 1 700 -- "${pin[@]}" "$build/bench_bare_window" software >>"$work/bare_sw" ;;
    3) "${pin[@]}" "$build/bench_first_frame" 1 700 -- "${pin[@]}" "$build/bench_bare_window" default >>"$work/bare_gl" ;;
  esac 2>/dev/null
}
for i in $(seq "$start_runs"); do
  for j in 0 1 2 3; do first_frame $(((i + j) % 4)); done
done
bare=$(median <"$work/bare")
start=$(median <"$work/tavimo")
bare_sw=$(median <"$work/bare_sw")
bare_gl=$(median <"$work/bare_gl")
for i in 1 2 3 4 5; do
  resident "${pin[@]}" "$build/bench_bare_window" "$floor" >>"$work/rss_bare"
  resident "${pin[@]}" "$T" >>"$work/rss"
  resident "${pin[@]}" "$build/bench_bare_window" software >>"$work/rss_sw"
done
rss_bare=$(median <"$work/rss_bare")
rss=$(median <"$work/rss")
rss_sw=$(median <"$work/rss_sw")
rss_gl=$(resident "${pin[@]}" "$build/bench_bare_window" default)

echo "animation and key to pixel ..." >&2
anim=$(animating "$T")
: >"$work/kb"
: >"$work/kt"
for round in 1 2; do
  "$build/bench_key_frame" 20 700 -- "$build/bench_key_picture" >>"$work/kb"
  "$build/bench_key_frame" 20 700 -- "$T" --explore --scale 1 >>"$work/kt"
done
key_base=$(median <"$work/kb")
key=$(median <"$work/kt")

echo "headless demonstration (41 runs each, alternating) ..." >&2
keys=N11
for n in $(seq 60); do
  keys+='\r'
  "$T" --headless --clock 10:30:15 --keys "$keys" --screen "$work/probe.txt" >/dev/null 2>&1 || true
  grep -q "Do you exit from the program" "$work/probe.txt" && break
done
keys+=y
: >"$work/hw"
: >"$work/hs"
for i in $(seq 41); do
  "$build/bench_run" 1 -- "$T" --headless --clock 10:30:15 --keys "$keys" >>"$work/hw"
  "$build/bench_run" 1 -- "$solo/tavimo" --headless --clock 10:30:15 --keys "$keys" >>"$work/hs"
done
hw=$(cut -d' ' -f1 "$work/hw" | median)
hs=$(cut -d' ' -f1 "$work/hs" | median)
mw=$(cut -d' ' -f2 "$work/hw" | sort -n | tail -1)
ms=$(cut -d' ' -f2 "$work/hs" | sort -n | tail -1)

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

echo "hardcopies ..." >&2
# The IS curve's and the LM curve's stages, the IS-LM equilibrium, the
# explanation question and the main menu.
"$build/bench_hardcopy" 'N11\r\r\r\r\rP0' 'N11\r\r\r\r\r\r\r\r\r\rP0' 'N12        P0' 'N12         P0' \
  'N13 P0' 'P0' 'NP0' >"$work/hc"
hc_ms=$(cut -d' ' -f1 "$work/hc" | median)
hc_max_ms=$(cut -d' ' -f1 "$work/hc" | sort -n | tail -1)
hc_kb=$(cut -d' ' -f2 "$work/hc" | sort -n | tail -1)
hc_base_ms=$(cut -d' ' -f3 "$work/hc" | median)
hc_base_kb=$(cut -d' ' -f4 "$work/hc" | sort -n | tail -1)
hc_n=$(wc -l <"$work/hc")

awk -v fc="$floor_cpu" -v fw="$floor_wake" -v bc="$busy_cpu" -v bw="$busy_wake" \
    -v kc="$key_cpu" -v kw="$key_wake" -v nc="$num_cpu" -v nw="$num_wake" -v sc="$snd_cpu" -v sw="$snd_wake" \
    -v bare="$bare" -v start="$start" -v rb="$rss_bare" -v rt="$rss" -v anim="$anim" -v floor="$floor" \
    -v bare_gl="$bare_gl" -v rg="$rss_gl" -v bare_sw="$bare_sw" -v rs="$rss_sw" -v sr="$start_runs" -v hm="$hc_ms" -v hx="$hc_max_ms" -v hk="$hc_kb" -v hbm="$hc_base_ms" \
    -v hbk="$hc_base_kb" -v hn="$hc_n" \
    -v kb="$key_base" -v kt="$key" -v hw="$hw" -v hs="$hs" -v mw="$mw" -v ms="$ms" \
    -v pw="$pw" -v ph="$ph" -v count="$count" 'BEGIN {
  print "| benchmark | tavimo | floor or baseline | result | target |"
  print "|---|---|---|---|---|"
  wait_row("waiting 5 s at a key prompt", kc, kw)
  wait_row("waiting 5 s in a number being typed", nc, nw)
  wait_row("waiting 5 s after a beep, with a sound device", sc, sw)
  printf "| the same, a loop that polls without sleeping | | %.1f %% of a core, %.0f wake-ups/s | | |\n", bc, bw
  how = floor == "surface" ? "drawing into its own pixels, as tavimo draws here" : "SDL'"'"'s default renderer, as tavimo draws here"
  printf "| process start to first frame (median of %d) | %.1f ms | %.1f ms (bare SDL2 window, %s) | %.2f x | at most 1.0 x: %s |\n",
    sr, start, bare, how, start / bare, start <= bare ? "met" : "missed"
  printf "| the same beside a bare window on SDL'"'"'s software renderer | %.1f ms | %.1f ms | %.2f x | at most 1.0 x: %s |\n",
    start, bare_sw, start / bare_sw, start <= bare_sw ? "met" : "missed"
  printf "| the same beside a bare window on SDL'"'"'s default renderer (OpenGL) | %.1f ms | %.1f ms | %.2f x | |\n",
    start, bare_gl, start / bare_gl
  printf "| resident memory, window open (median of 5) | %.1f MB | %.1f MB (bare SDL2 window, %s) | %.2f x | at most 1.1 x: %s |\n",
    rt / 1024, rb / 1024, how, rt / rb, rt <= 1.1 * rb ? "met" : "missed"
  printf "| the same beside a bare window on SDL'"'"'s software renderer | %.1f MB | %.1f MB | %.2f x | at most 1.1 x: %s |\n",
    rt / 1024, rs / 1024, rt / rs, rt <= 1.1 * rs ? "met" : "missed"
  printf "| the same beside a bare window on SDL'"'"'s default renderer (OpenGL) | %.1f MB | %.1f MB | %.2f x | |\n",
    rt / 1024, rg / 1024, rt / rg
  printf "| CPU while animating at speed 1, scale 2 | %.1f %% of a core | 5.6 %% (the whole frame scaled at each present) | %.2f x | at most 0.5 x: %s |\n",
    anim, anim / 5.6, anim <= 2.8 ? "met" : "missed"
  printf "| a hardcopy'"'"'s PNG, %d screens (median / slowest, largest) | %.2f / %.2f ms, %.1f KB | %.1f ms, %.1f KB (stb_image_write, RGB) | %.2f x the time | at most 3 ms and 8 KB: %s |\n",
    hn, hm, hx, hk / 1000, hbm, hbk / 1000, hm / hbm, (hx <= 3 && hk <= 8000) ? "met" : "missed"
  printf "| key to pixel, scale 1 (median of 40) | %.1f ms | %.1f ms (minimal SDL program, same drawing) | %.2f x | at most 1.2 x |\n",
    kt, kb, kt / kb
  printf "| a whole demonstration headless (median of 41) | %.1f ms | %.1f ms (built without the window) | %.2f x | at most 1.2 x |\n",
    hw, hs, hw / hs
  printf "| its peak memory | %.1f MB | %.1f MB | %.2f x | at most 1.3 x |\n", mw / 1024, ms / 1024, mw / ms
  printf "| 1,000 PAUSE at speed 1, window (median of 3) | %.3f s | 2.500 s (design) | %+.2f %% | within 3 %% |\n",
    pw, 100 * (pw - 2.5) / 2.5
  printf "| 1,000 PAUSE at speed 1, headless (median of 3) | %.3f s | 2.500 s (design) | %+.2f %% | within 3 %% |\n",
    ph, 100 * (ph - 2.5) / 2.5
  printf "| 1,000 PAUSE of the literal design (an empty count to 3000) | %.4f s | 2.500 s (design) | %.0f times too fast | |\n",
    count, 2.5 / count
}
function wait_row(what, c, w) {
  printf "| %s | %.3f %% of a core, %.1f wake-ups/s | %.3f %%, %.1f wake-ups/s (sleeping in SDL_WaitEvent) | %s | at most 0.02 %%, 1 wake-up/s |\n",
    what, c, w, fc, fw, (c <= 0.02 && w <= 1) ? "met" : "missed"
}'
