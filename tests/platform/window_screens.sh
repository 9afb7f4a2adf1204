#!/usr/bin/env bash
# The window under a real X server: keys typed as key presses reach the
# program, and every screen shows pixel for pixel what the headless run
# shows after the same keys, at the default scale and in a resized window. Hardcopies from the window match the headless ones.
. "$(dirname "$0")/lib.sh"
need convert import cmp
start_xvfb 1280x1024x24
# The random parameters follow the clock: the window's is fixed with libfaketime.
[ -n "$FAKETIME_LIB" ] || unavailable "libfaketime is not installed (package faketime)"

mkdir -p "$WORK/hardcopies"
start_tavimo --hardcopy-dir "$WORK/hardcopies"
# The largest whole scale that fits 1280 x 1024 with room for a title bar.
[ "$(window_size)" = 1280x960 ] || fail "the default window is $(window_size), not 1280x960 (scale 2)"
expect_screen start ''
type_keys N
expect_screen main-menu 'N'
# Shift+1 is "!", which the main menu ignores; a key read without Shift
# would be "1" and open the sub menu.
type_keys '!'
expect_screen shifted-key 'N!'
type_keys 1
expect_screen sub-menu 'N!1'
type_keys 1
expect_screen first-stage 'N!11'
# The keypad's Enter is Enter too.
press KP_Enter
expect_screen second-prompt 'N!11\r'
n=$(enters_to_exit_question 'N!11')
keys='N!11'
for i in $(seq "$n"); do keys+='\r'; done
for i in $(seq $((n - 1))); do press Return; done
expect_screen exit-question "$keys"
# "p" at the exit question: a hardcopy, then read as "no".
type_keys p
keys+=p
expect_screen hardcopy "$keys"
[ -f "$WORK/hardcopies/tavimo-0001.png" ] || fail "no hardcopy file in $WORK/hardcopies"
cmp -s "$WORK/hardcopies/tavimo-0001.png" "$WORK/headless-hardcopies/tavimo-0001.png" ||
  fail "the window's hardcopy differs from the headless one"
expect_title "tavimo - hardcopy saved to $(realpath "$WORK/hardcopies")/tavimo-0001.png"

# A window resized to a little more than a whole scale keeps the picture
# at that whole scale, centred (window_fill checks sizes between them).
xdotool windowsize --sync "$WID" 700 530
expect_screen resized "$keys"

# Another demonstration, its keys typed ahead while it draws, then "y".
n=$(enters_to_exit_question "${keys}12")
type_keys 12
keys+=12
for i in $(seq "$n"); do press Return; keys+='\r'; done
expect_screen again-exit-question "$keys"
type_keys y
expect_exit 0 5

# A folder that cannot take the hardcopy: the program goes on and says why.
start_tavimo --hardcopy-dir "$WORK/missing/folder" --scale 1
[ "$(window_size)" = 640x480 ] || fail "--scale 1 gave a window of $(window_size)"
type_keys P
expect_screen unsaved-hardcopy 'P'
expect_title "tavimo - hardcopy could not be saved in $WORK/missing/folder (the folder does not exist)" 10 exact
# The message goes after a few seconds.
expect_title "tavimo" 10 exact
# Typing a number in a manual demonstration: Backspace edits the echo,
# Escape leaves the input for the main menu.
type_keys 2165
press BackSpace
type_keys 0
press Escape
expect_screen typed-number 'P2165\b0\e'
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"
