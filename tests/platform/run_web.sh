#!/usr/bin/env bash
# A first run on a machine without a display: tools/run.sh builds the
# browser edition, serves it on a port of this machine only (chosen when it
# starts) and prints the address, which answers with the page; Ctrl+C ends
# it. With --web it does the same where there is a display, and the
# options the page takes go into the address. WEB_BUILD: the browser
# edition's build folder (the browser test's, so a built site is reused).
. "$(dirname "$0")/lib.sh"
need python3
command -v em++ >/dev/null 2>&1 || unavailable "emscripten is not installed"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# Runs tools/run.sh in a process group of its own, as a terminal runs a
# command (Ctrl+C reaches it); waits for the address it prints: sets
# RUN_PID and URL.
serve() {
  local name=$1 i
  shift
  set -m
  TAVIMO_WEB_BUILD="$WEB_BUILD" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  RUN_PID=$!
  set +m
  PIDS+=("$RUN_PID")
  URL=""
  for i in $(seq 6000); do
    URL=$(grep -o 'http://[^ ]*' "$WORK/$name.out" | head -1 || true)
    [ -n "$URL" ] && break
    running "$RUN_PID" || fail "$name: tools/run.sh ended before serving: $(tail -3 "$WORK/$name.err")"
    sleep 0.1
  done
  [ -n "$URL" ] || fail "$name: no address after 10 minutes: $(tail -3 "$WORK/$name.err")"
  note "$name: $(head -1 "$WORK/$name.out")"
}

# The page at the address, and the port open on the loopback address only.
answers() {
  python3 - "$URL" <<'PY' || fail "$URL does not answer with the page"
import sys, urllib.request
with urllib.request.urlopen(sys.argv[1], timeout=20) as r:
    sys.exit(0 if r.status == 200 and b"<title>tavimo" in r.read() else 1)
PY
  local port hex
  port=${URL#http://127.0.0.1:}
  port=${port%%/*}
  hex=$(printf '%04X' "$port")
  # Listening sockets (state 0A) on that port: one, on 127.0.0.1.
  local listening
  listening=$(awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print $2 }' /proc/net/tcp /proc/net/tcp6)
  [ "$listening" = "0100007F:$hex" ] || fail "port $port listens on ${listening:-nothing}, not on 127.0.0.1 alone"
}

# Ctrl+C: the whole group gets SIGINT; the server ends, status 0.
interrupt() {
  local name=$1 status=0
  kill -INT -- "-$RUN_PID"
  for _ in $(seq 100); do running "$RUN_PID" || break; sleep 0.05; done
  running "$RUN_PID" && fail "$name: still serving 5 s after Ctrl+C"
  wait "$RUN_PID" || status=$?
  [ "$status" = 0 ] || fail "$name: ended with status $status after Ctrl+C: $(tail -3 "$WORK/$name.err")"
  grep -q Traceback "$WORK/$name.err" && fail "$name: a traceback: $(cat "$WORK/$name.err")"
  return 0
}

serve no-display env -u DISPLAY -u WAYLAND_DISPLAY "$ROOT/tools/run.sh"
case "$URL" in http://127.0.0.1:[0-9]*/) ;; *) fail "the address is $URL" ;; esac
answers
interrupt no-display

serve web env DISPLAY=:0 "$ROOT/tools/run.sh" --web --explore --keys '\{Down}2\r' --scale 2
[ "$URL" = "${URL%%/index.html*}/index.html?mode=explore&keys=%5C%7BDown%7D2%5Cr" ] ||
  fail "--web --explore --keys: the address is $URL"
grep -q "leaves out --scale" "$WORK/web.err" || fail "--scale is not said to be left out: $(cat "$WORK/web.err")"
answers
interrupt web
echo "PASSED"
