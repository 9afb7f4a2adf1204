# What the platform tests share. Each test starts the parts it needs itself
# and waits until each really serves. A part that is not installed makes
# the test report itself skipped (status 77, with the reason), unless
# TAVIMO_TESTS_STRICT=1 (tools/test.sh, whose set-up installs every part):
# then it fails. A part that is installed but cannot start always fails,
# with its own last log line.
#
# From the caller's environment: TAVIMO (the program), WORK (a folder of
# its own, kept after the run for a look at the pictures), X_CLOSE (the
# close-request helper, may be empty).
set -euo pipefail

SKIP=77
CLOCK=10:30:15  # the window's clock is fixed to this too, where libfaketime exists
PIDS=()

skip() { echo "SKIPPED: $*"; exit $SKIP; }
fail() { echo "FAILED: $*" >&2; exit 1; }
note() { echo "-- $*"; }
# Something the set-up installs is missing.
unavailable() {
  [ "${TAVIMO_TESTS_STRICT:-0}" = 1 ] && fail "$* (tools/deps.sh test installs it)"
  skip "$*"
}
need() { for c in "$@"; do command -v "$c" >/dev/null 2>&1 || unavailable "$c is not installed"; done; }
# True while the process runs (a child that ended but is not yet waited for
# is a zombie, which kill -0 still finds).
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$WORK"
mkdir -p "$WORK"

# Nothing of the machine's session: a home, a runtime folder (where a sound
# or message server of the user's would be found) and a locale of their own.
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" LC_ALL=C.UTF-8 TZ=UTC
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME WAYLAND_DISPLAY

# The sanitizer build runs these too. For the window only: the GL driver
# SDL loads and unloads leaves leaks that LeakSanitizer cannot even name
# (not ours), and libfaketime is preloaded ahead of ASan.
WINDOW_ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0"
# Never a real printer: a print server that is not there unless a test
# starts its own.
export CUPS_SERVER=127.0.0.1:1
unset PRINTER LPDEST
# No sound device unless a test asks for one.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-none}"

# Starts a private X server and points DISPLAY at it.
start_xvfb() {
  need Xvfb xdotool
  local fdfile="$WORK/display"
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
  local pid=$!
  PIDS+=("$pid")
  local i
  for i in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$fdfile" 2>/dev/null && break
    running "$pid" || fail "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
    sleep 0.05
  done
  grep -q '^[0-9][0-9]*$' "$fdfile" || fail "Xvfb gave no display number in 10 s: $(tail -1 "$WORK/xvfb.log")"
  export DISPLAY=":$(head -1 "$fdfile")"
}

# Starts a small window manager on the private X server and waits until it
# serves (it announces itself with _NET_SUPPORTING_WM_CHECK on the root
# window). "fixed" is the one font every X server has; evilwm's default,
# "variable", needs a font package.
start_wm() {
  need evilwm xprop
  evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
  local pid=$!
  PIDS+=("$pid")
  local i
  for i in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    running "$pid" || fail "the window manager (evilwm) did not start: $(tail -1 "$WORK/wm.log")"
    sleep 0.05
  done
  fail "the window manager (evilwm) does not serve after 10 s: $(tail -1 "$WORK/wm.log")"
}

FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 2>/dev/null | head -1 || true)

# Starts the window (options as given) and finds it: sets TAVIMO_PID, WID.
start_tavimo() {
  local log="$WORK/tavimo.log"
  if [ -n "$FAKETIME_LIB" ]; then
    # The clock seeds the random parameters: the same time as the headless
    # run's --clock gives the same pictures.
    ASAN_OPTIONS="$WINDOW_ASAN_OPTIONS" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2024-01-01 $CLOCK" \
      FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$TAVIMO" "$@" >"$log" 2>&1 &
  else
    ASAN_OPTIONS="$WINDOW_ASAN_OPTIONS" "$TAVIMO" "$@" >"$log" 2>&1 &
  fi
  TAVIMO_PID=$!
  PIDS+=("$TAVIMO_PID")
  WID=$(timeout 15 xdotool search --sync --onlyvisible --pid "$TAVIMO_PID" 2>/dev/null | head -1 || true)
  if [ -z "$WID" ]; then
    grep -q "has no window" "$log" && unavailable "this build has no window backend (libsdl2-dev)"
    running "$TAVIMO_PID" || fail "tavimo ended before showing a window: $(grep -v ALSA "$log" | tail -3)"
    fail "no visible tavimo window after 15 s"
  fi
  xdotool windowfocus --sync "$WID"
}

# Types text as real key presses (Shift and all) into the window.
type_keys() { xdotool windowfocus --sync "$WID"; xdotool type --delay 40 -- "$1"; }
press() { xdotool windowfocus --sync "$WID"; xdotool key --delay 40 "$@"; }

window_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  echo "${WIDTH}x${HEIGHT}"
}

# Waits until the window shows exactly what the headless run shows after
# the same keys (`keys` as --keys takes them), placed as the window places
# it: the largest whole scale that fits, centred on black.
expect_screen() {
  local name=$1 keys=$2
  local head="$WORK/$name-headless.png" want="$WORK/$name-expected.rgb" got="$WORK/$name-window"
  mkdir -p "$WORK/headless-hardcopies"
  local status=0
  # HEADLESS_MODE: options of the mode under test (--explore), for both runs.
  # shellcheck disable=SC2086
  "$TAVIMO" --headless ${HEADLESS_MODE:-} --clock "$CLOCK" --hardcopy-dir "$WORK/headless-hardcopies" --keys "$keys" \
    --screenshot "$head" >/dev/null 2>&1 || status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] || fail "$name: the headless run failed with status $status"
  local size w h s
  size=$(window_size)
  w=${size%x*}
  h=${size#*x}
  s=$(( w / 640 < h / 480 ? w / 640 : h / 480 ))
  [ "$s" -ge 1 ] || fail "$name: window ${size} is smaller than the picture"
  convert -size "${w}x${h}" xc:black \( "$head" -sample "$((s * 100))%" \) \
    -geometry "+$(( (w - 640 * s) / 2 ))+$(( (h - 480 * s) / 2 ))" -composite -depth 8 "rgb:$want"
  local i
  for i in $(seq $((${EXPECT_SECONDS:-30} * 10))); do
    import -window "$WID" "png:$got.png" 2>/dev/null || true
    convert "$got.png" -depth 8 "rgb:$got.rgb" 2>/dev/null || true
    if cmp -s "$got.rgb" "$want"; then
      note "$name: the window ($size, scale $s) shows the headless picture"
      return 0
    fi
    running "$TAVIMO_PID" || fail "$name: tavimo ended: $(grep -v ALSA "$WORK/tavimo.log" | tail -3)"
    sleep 0.1
  done
  local diff
  diff=$(compare -metric AE -size "${w}x${h}" -depth 8 "rgb:$got.rgb" "rgb:$want" null: 2>&1 || true)
  fail "$name: after ${EXPECT_SECONDS:-30} s the window still differs from the headless picture in $diff pixels (see $got.png, $head)"
}

# Waits until the grab of the window passes picture_check against the
# headless picture after `keys` (with HEADLESS_MODE, as expect_screen): the
# picture at X, Y in DW x DH, at any size, whole or between whole factors.
# expect_filled NAME KEYS X Y DW DH [SKIP_TOP SKIP_BOTTOM]; the check's own
# words in LAST_CHECK.
LAST_CHECK=""
expect_filled() {
  local name=$1 keys=$2
  shift 2
  [ -n "${PICTURE_CHECK:-}" ] || fail "no picture_check helper in this build"
  local head="$WORK/$name-headless.png" got="$WORK/$name-window"
  local status=0
  mkdir -p "$WORK/headless-hardcopies"
  # shellcheck disable=SC2086
  "$TAVIMO" --headless ${HEADLESS_MODE:-} --clock "$CLOCK" --hardcopy-dir "$WORK/headless-hardcopies" \
    --keys "$keys" --screenshot "$head" >/dev/null 2>&1 || status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] || fail "$name: the headless run failed with status $status"
  convert "$head" -depth 8 "rgb:$WORK/$name-canvas.rgb"
  local size w h i
  size=$(window_size)
  w=${size%x*}
  h=${size#*x}
  for i in $(seq $((${EXPECT_SECONDS:-10} * 10))); do
    import -window "$WID" "png:$got.png" 2>/dev/null || true
    convert "$got.png" -depth 8 "rgb:$got.rgb" 2>/dev/null || true
    if LAST_CHECK=$("$PICTURE_CHECK" "$got.rgb" "$w" "$h" "$WORK/$name-canvas.rgb" "$@"); then
      note "$name ($size): $LAST_CHECK"
      return 0
    fi
    running "$TAVIMO_PID" || fail "$name: tavimo ended: $(tail -3 "$WORK/tavimo.log")"
    sleep 0.1
  done
  fail "$name ($size): $LAST_CHECK (see $got.png)"
}

# Waits up to 5 s for the window to be $1 (WxH); $2 says what for.
wait_size() {
  local i
  for i in $(seq 50); do [ "$(window_size)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $(window_size), not $1"
}

# How many Enters after the keys $1 bring the program to the exit question
# (a demonstration has as many key prompts as its stages choose to have).
enters_to_exit_question() {
  local keys=$1 n
  for n in $(seq 60); do
    keys+='\r'
    mkdir -p "$WORK/probe-hardcopies"
    "$TAVIMO" --headless --clock "$CLOCK" --hardcopy-dir "$WORK/probe-hardcopies" --keys "$keys" \
      --screen "$WORK/probe.txt" >/dev/null 2>&1 || true
    grep -q "Do you exit from the program" "$WORK/probe.txt" && { echo "$n"; return 0; }
  done
  fail "no exit question after 60 Enters following $1"
}

# Waits up to $2 seconds for the window title to start with $1 (with $3
# "exact": to be $1).
expect_title() {
  local want=$1 seconds=${2:-10} mode=${3:-prefix} title="" i
  for i in $(seq $((seconds * 10))); do
    title=$(xdotool getwindowname "$WID" 2>/dev/null || true)
    if [ "$mode" = exact ]; then
      [ "$title" = "$want" ] && { note "title: $title"; return 0; }
    else
      case "$title" in "$want"*) note "title: $title"; return 0 ;; esac
    fi
    sleep 0.1
  done
  [ "$mode" = exact ] || want="$want..."
  fail "the title is \"$title\", not \"$want\""
}

# Waits for tavimo to end; fails unless it ends within $2 s (a decimal
# number) with status $1.
expect_exit() {
  local want=$1 seconds=${2:-5} start end limit
  start=$(date +%s%N)
  limit=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000000 }')
  end=$start
  while running "$TAVIMO_PID" && [ $((end - start)) -lt "$limit" ]; do
    sleep 0.005
    end=$(date +%s%N)
  done
  end=$(date +%s%N)
  running "$TAVIMO_PID" && fail "tavimo still runs $seconds s later"
  local status=0
  wait "$TAVIMO_PID" || status=$?
  [ "$status" = "$want" ] || fail "tavimo ended with status $status, not $want: $(grep -v ALSA "$WORK/tavimo.log" | tail -3)"
  note "tavimo ended with status $status after $(( (end - start) / 1000000 )) ms"
}
