#!/usr/bin/env bash
# A sound server that accepts connections and never answers does not hold
# the window up: keys are answered at once, the beep is silent, and the
# window still ends with status 0 within 2 s however it is closed.
. "$(dirname "$0")/lib.sh"
[ -n "${SILENT_SOCKET:-}" ] || skip "no silent_socket helper in this build"
start_xvfb 1280x1024x24
# A private runtime folder whose PulseAudio socket is the silent one. The
# path stays short: a Unix socket's name has room for about 100 bytes.
run=$(mktemp -d /tmp/tavimo-run.XXXXXX)
trap 'rm -rf "$run"; cleanup' EXIT
mkdir -p "$run/pulse"
chmod 700 "$run"
"$SILENT_SOCKET" "$run/pulse/native" >"$WORK/socket.log" 2>&1 &
PIDS+=($!)
for i in $(seq 100); do [ -S "$run/pulse/native" ] && break; sleep 0.05; done
[ -S "$run/pulse/native" ] || fail "the silent socket did not start: $(cat "$WORK/socket.log")"
export XDG_RUNTIME_DIR=$run SDL_AUDIODRIVER=pulseaudio
unset PULSE_SERVER
EXPECT_SECONDS=3

for close in term destroy request; do
  [ "$close" = request ] && [ -z "${X_CLOSE:-}" ] && continue
  start_tavimo --speed 0
  sleep 1  # the sound system has been asked and has not answered
  type_keys N
  expect_screen "$close-menu" 'N'
  # A key prompt beeps: the program goes on at once, in silence.
  type_keys 11
  expect_screen "$close-prompt" 'N11'
  press Return
  expect_screen "$close-next-prompt" 'N11\r'
  note "closing ($close) while the sound server still has not answered"
  case $close in
    term) kill -TERM "$TAVIMO_PID" ;;
    destroy) xdotool windowclose "$WID" ;;
    request) "$X_CLOSE" "$WID" ;;
  esac
  expect_exit 0 2
done
echo "PASSED"
