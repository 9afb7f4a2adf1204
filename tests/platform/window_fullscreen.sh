#!/usr/bin/env bash
# Full screen, under a window manager (full screen is the window manager's
# to grant): --fullscreen starts so, F11 leaves and enters it, and the
# picture stays whole and centred at a whole scale. A close or an end
# signal behind many queued F11 presses ends the program at once. With no
# window manager the window itself covers the screen, the picture whole.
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

# 50 F11 presses queued while the program is held, then a close or a
# signal as soon as it takes them in.
closes=(TERM)
[ -n "${X_CLOSE:-}" ] && closes+=(close-button)
for how in "${closes[@]}"; do
  start_tavimo --scale 1
  xdotool windowfocus --sync "$WID"
  kill -STOP "$TAVIMO_PID"
  xdotool key --delay 12 $(printf 'F11 %.0s' $(seq 50))
  kill -CONT "$TAVIMO_PID"
  sleep 0.05
  case $how in
    TERM) kill -TERM "$TAVIMO_PID" ;;
    close-button) "$X_CLOSE" "$WID" ;;
  esac
  note "$how behind 50 queued F11 presses"
  expect_exit 0 0.5
done

# No window manager: F11 makes the window cover the screen and gives its
# place back, --fullscreen starts so, the picture whole every time.
kill "${PIDS[@]}" 2>/dev/null || true
wait 2>/dev/null || true
PIDS=()
start_xvfb 1280x1024x24
start_tavimo --scale 1
press F11
wait_size 1280x1024 "F11 with no window manager"
expect_screen bare-fullscreen ''
press F11
wait_size 640x480 "F11 back with no window manager"
expect_screen bare-windowed ''
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
start_tavimo --fullscreen
wait_size 1280x1024 "--fullscreen with no window manager"
expect_screen bare-started-fullscreen ''
kill -TERM "$TAVIMO_PID"
expect_exit 0 5
echo "PASSED"
