#!/usr/bin/env bash
# The terminal's signals end the window as closing it does, with status 0:
# SIGTERM, SIGINT (Ctrl+C), SIGHUP (the terminal gone) and SIGQUIT (Ctrl+\),
# at a key wait and in the middle of an animation.
. "$(dirname "$0")/lib.sh"
start_xvfb 1280x1024x24
# A shell starts background jobs with SIGINT and SIGQUIT ignored, and the
# program rightly keeps what it was started with; a terminal does not.
real=$TAVIMO
TAVIMO="$WORK/tavimo"
printf '#!/bin/sh\nexec env --default-signal=INT,QUIT "%s" "$@"\n' "$real" >"$TAVIMO"
chmod +x "$TAVIMO"
for sig in HUP QUIT INT TERM; do
  for wait in key animation; do
    case $wait in
      key) start_tavimo ;;
      animation) start_tavimo --speed 0.05; type_keys N11 ;;
    esac
    sleep 0.3
    running "$TAVIMO_PID" || fail "$wait: tavimo ended before SIG$sig"
    note "SIG$sig during the $wait wait"
    kill -"$sig" "$TAVIMO_PID"
    expect_exit 0 2
  done
done
echo "PASSED"
