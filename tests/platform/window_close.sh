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

# Every kind of wait: a menu, a key prompt, a number being typed, an
# animation (slowed down so that the close lands in the middle of a path).
if [ -n "${X_CLOSE:-}" ]; then
  for wait in menu prompt number animation; do
    case $wait in
      menu) start_tavimo; type_keys N ;;
      prompt) start_tavimo --speed 0; type_keys N2160; press Return; type_keys 240; press Return
              type_keys 0.7; press Return ;;
      number) start_tavimo; type_keys N2112 ;;
      animation) start_tavimo --speed 0.05; type_keys N11 ;;
    esac
    sleep 0.3
    running "$TAVIMO_PID" || fail "$wait: tavimo ended before the close"
    note "closing during the $wait wait"
    "$X_CLOSE" "$WID"
    expect_exit 0 2
  done
fi
echo "PASSED"
