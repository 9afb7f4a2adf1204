#!/usr/bin/env bash
# Full screen, under a window manager (full screen is the window manager's
# to grant): --fullscreen starts so, F11 leaves and enters it, and the
# picture stays whole and centred at a whole scale.
. "$(dirname "$0")/lib.sh"
need convert import
start_xvfb 1280x1024x24
start_wm

wait_size() {
  local i
  for i in $(seq 50); do [ "$(window_size)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $(window_size), not $1"
}

start_tavimo --fullscreen
wait_size 1280x1024 "--fullscreen"
expect_screen fullscreen ''
press F11
wait_size 1280x960 "F11 out of full screen"
type_keys N
expect_screen windowed 'N'
press F11
wait_size 1280x1024 "F11 into full screen"
expect_screen fullscreen-again 'N'
type_keys 0
expect_exit 0 5
echo "PASSED"
