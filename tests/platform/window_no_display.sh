#!/usr/bin/env bash
# With no display the window edition says so in one line that names
# --headless, and ends with status 2.
. "$(dirname "$0")/lib.sh"
status=0
# SDL's start-up leaves libdbus's memory behind (not ours): as for the window.
export ASAN_OPTIONS="$WINDOW_ASAN_OPTIONS"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$TAVIMO" >"$WORK/out" 2>"$WORK/err" || status=$?
grep -q "has no window" "$WORK/err" && unavailable "this build has no window backend (libsdl2-dev)"
[ "$status" = 2 ] || fail "status $status, not 2"
[ "$(wc -l <"$WORK/err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/err")"
grep -q -- "--headless" "$WORK/err" || fail "the message does not name --headless: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "something on standard output: $(cat "$WORK/out")"
note "$(cat "$WORK/err")"

# A video driver asked for that cannot be used is named as the reason, not
# the display, which is there.
status=0
DISPLAY=:0 SDL_VIDEODRIVER=no-such-driver "$TAVIMO" >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "SDL_VIDEODRIVER=no-such-driver: status $status, not 2"
[ "$(wc -l <"$WORK/err")" = 1 ] || fail "SDL_VIDEODRIVER=no-such-driver: not one line: $(cat "$WORK/err")"
grep -q "SDL_VIDEODRIVER=no-such-driver" "$WORK/err" || fail "the message does not name the driver: $(cat "$WORK/err")"
grep -q "DISPLAY" "$WORK/err" && fail "the message blames the display: $(cat "$WORK/err")"
note "$(cat "$WORK/err")"
echo "PASSED"
