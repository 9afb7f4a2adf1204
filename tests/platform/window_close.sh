#!/usr/bin/env bash
# Closing the window ends the program at once with status 0, however it is
# closed: a close request as a window manager sends it, the window
# destroyed by another program, or SIGTERM.
. "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024x24

if [ -n "${X_CLOSE:-}" ]; then
  start_tavimo
  sleep 0.3  # well inside the key wait
  "$X_CLOSE" "$WID"
  expect_exit 0 2
else
  note "no close-request helper in this build (no X11 development files)"
fi

start_tavimo
type_keys N
sleep 0.3
xdotool windowclose "$WID"
expect_exit 0 2

start_tavimo
sleep 0.3
kill -TERM "$TAVIMO_PID"
expect_exit 0 2
echo "PASSED"
