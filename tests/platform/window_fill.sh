#!/usr/bin/env bash
# The picture fills the window at any size: between whole factors every
# canvas pixel becomes a block of nearly equal size (a whole-factor stage,
# then a smooth fit), sharp, the blend only at the canvas's own edges.
# --scale never opens a window larger than the screen. In full screen a
# hardcopy's result shows on the screen, beside the picture's pixels and
# not in them, and goes again.
. "$(dirname "$0")/lib.sh"
need convert import
[ -n "${PICTURE_CHECK:-}" ] || fail "no picture_check helper in this build"

# Waits until the grab of the window passes picture_check against the
# headless picture after `keys`: check NAME KEYS X Y DW DH [SKIP_TOP SKIP_BOTTOM]
LAST_CHECK=""
check() {
  local name=$1 keys=$2
  shift 2
  local head="$WORK/$name-headless.png" got="$WORK/$name-window"
  local status=0
  "$TAVIMO" --headless --clock "$CLOCK" --hardcopy-dir "$WORK/headless-hardcopies" --keys "$keys" \
    --screenshot "$head" >/dev/null 2>&1 || status=$?
  [ "$status" = 0 ] || [ "$status" = 3 ] || fail "$name: the headless run failed with status $status"
  convert "$head" -depth 8 "rgb:$WORK/$name-canvas.rgb"
  local size w h i
  size=$(window_size)
  w=${size%x*}
  h=${size#*x}
  for i in $(seq 100); do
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

wait_size() {
  local i
  for i in $(seq 50); do [ "$(window_size)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $(window_size), not $1"
}

mkdir -p "$WORK/headless-hardcopies" "$WORK/hardcopies"
start_xvfb 1600x1200x24
# --scale 3 would be 1920 x 1440: the largest that fits instead, said once.
start_tavimo --scale 3 --speed 0
wait_size 1280x960 "--scale 3 on a 1600 x 1200 screen"
[ "$(grep -c 'scale' "$WORK/tavimo.log")" = 1 ] || fail "no one line about the scale: $(cat "$WORK/tavimo.log")"
grep -q '^tavimo: --scale 3 does not fit .*; scale 2 instead$' "$WORK/tavimo.log" ||
  fail "the scale line reads: $(cat "$WORK/tavimo.log")"
note "$(cat "$WORK/tavimo.log")"
check whole '' 0 0 1280 960
# 1440 x 1080 is 2.25 times the canvas: blocks of two and three pixels.
xdotool windowsize --sync "$WID" 1440 1080
wait_size 1440x1080 "resized"
type_keys N11
check fractional 'N11' 0 0 1440 1080
echo "$LAST_CHECK" | grep -Eq 'block widths: 2 \([0-9]+\) 3 \([0-9]+\)$' || fail "blocks other than 2 and 3 pixels wide"
# Within an eighth of a factor above a whole one, the whole factor stays,
# exact and centred.
xdotool windowsize --sync "$WID" 1320 1000
wait_size 1320x1000 "resized"
check near-whole 'N11' 20 20 1280 960
echo "$LAST_CHECK" | grep -Eq 'blended pixels: 0,' || fail "a whole factor with blended pixels"
kill -TERM "$TAVIMO_PID"
expect_exit 0 5

# A projector's 1280 x 720 in full screen: the picture 960 x 720 (1.5
# times), and a hardcopy's notice on the screen for five seconds.
start_xvfb 1280x720x24
start_wm
start_tavimo --fullscreen --speed 0 --hardcopy-dir "$WORK/hardcopies"
wait_size 1280x720 "--fullscreen"
type_keys N11
check projector 'N11' 160 0 960 720
type_keys p
# The notice: one row of the console's font at the bottom, 24 pixels
# high, over the picture's last rows in the window alone.
check notice 'N11p' 160 0 960 720 696 720
grab="$WORK/notice-window"
"$PICTURE_CHECK" "$grab.rgb" 1280 720 "$WORK/notice-canvas.rgb" 160 0 960 720 >/dev/null &&
  fail "no notice on the screen after the hardcopy"
cmp -s "$WORK/hardcopies/tavimo-0001.png" "$WORK/headless-hardcopies/tavimo-0001.png" ||
  fail "the hardcopy differs from the headless one (the notice must not enter it)"
sleep 5
check notice-gone 'N11p' 160 0 960 720
type_keys 0
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"
