#!/usr/bin/env bash
# The picture fills the window at any size: between whole factors every
# canvas pixel becomes a block of nearly equal size (a whole-factor stage,
# then a smooth fit), sharp, the blend only at the canvas's own edges.
# --scale never opens a window larger than the screen. In full screen a
# hardcopy's result shows on the screen, beside the picture's pixels and
# not in them, and goes again.
. "$(dirname "$0")/lib.sh"
need convert import

mkdir -p "$WORK/headless-hardcopies" "$WORK/hardcopies"
start_xvfb 1600x1200x24
# --scale 3 would be 1920 x 1440: the largest that fits instead, said once.
start_tavimo --scale 3 --speed 0
wait_size 1280x960 "--scale 3 on a 1600 x 1200 screen"
[ "$(grep -c 'scale' "$WORK/tavimo.log")" = 1 ] || fail "no one line about the scale: $(cat "$WORK/tavimo.log")"
grep -q '^tavimo: --scale 3 does not fit .*; scale 2 instead$' "$WORK/tavimo.log" ||
  fail "the scale line reads: $(cat "$WORK/tavimo.log")"
note "$(cat "$WORK/tavimo.log")"
expect_filled whole '' 0 0 1280 960
# 1440 x 1080 is 2.25 times the canvas: blocks of two and three pixels.
xdotool windowsize --sync "$WID" 1440 1080
wait_size 1440x1080 "resized"
type_keys N11
expect_filled fractional 'N11' 0 0 1440 1080
echo "$LAST_CHECK" | grep -Eq 'block widths: 2 \([0-9]+\) 3 \([0-9]+\)$' || fail "blocks other than 2 and 3 pixels wide"
# Within an eighth of a factor above a whole one, the whole factor stays,
# exact and centred.
xdotool windowsize --sync "$WID" 1320 1000
wait_size 1320x1000 "resized"
expect_filled near-whole 'N11' 20 20 1280 960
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
expect_filled projector 'N11' 160 0 960 720
type_keys p
# The notice: one row of the console's font at the bottom, 24 pixels
# high, over the picture's last rows in the window alone.
expect_filled notice 'N11p' 160 0 960 720 696 720
grab="$WORK/notice-window"
"$PICTURE_CHECK" "$grab.rgb" 1280 720 "$WORK/notice-canvas.rgb" 160 0 960 720 >/dev/null &&
  fail "no notice on the screen after the hardcopy"
cmp -s "$WORK/hardcopies/tavimo-0001.png" "$WORK/headless-hardcopies/tavimo-0001.png" ||
  fail "the hardcopy differs from the headless one (the notice must not enter it)"
sleep 5
expect_filled notice-gone 'N11p' 160 0 960 720
type_keys 0
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"
