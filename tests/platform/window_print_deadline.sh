#!/usr/bin/env bash
# A print that never ends is ended 60 s after it started, by the window
# itself with no key pressed: the title says that printing failed within a
# second of that, and nothing lp started is left. Each row is an lp of its
# own in a window of its own, all at once: one that sleeps, a wrapper whose
# child would outlive it, one that floods its standard error, and the real
# lp with a print server that accepts and never answers.
. "$(dirname "$0")/lib.sh"
need xdotool
[ -n "${SILENT_SOCKET:-}" ] || skip "no silent_socket helper in this build"
start_xvfb 1280x1024x24

rows=(sleeps wrapper floods)
declare -A body=(
  [sleeps]='echo $$ >"$(dirname "$0")/pids"; exec sleep 1000'
  [wrapper]='sleep 1000 & echo $$ $! >"$(dirname "$0")/pids"; wait'
  # A megabyte at a time, far more than a pipe holds, ten times a second:
  # a flood without end that costs the machine next to nothing.
  [floods]='echo $$ >"$(dirname "$0")/pids"; while :; do yes tavimo | head -c 1000000; sleep 0.1; done >&2'
)
if command -v lp >/dev/null 2>&1; then rows+=(server); fi
declare -A pid wid started
for row in "${rows[@]}"; do
  d="$WORK/$row"
  mkdir -p "$d/bin" "$d/hardcopies"
  if [ "$row" = server ]; then
    "$SILENT_SOCKET" "$d/cups.sock" >"$d/socket.log" 2>&1 &
    PIDS+=($!)
    for i in $(seq 100); do [ -S "$d/cups.sock" ] && break; sleep 0.05; done
    CUPS_SERVER="$d/cups.sock" start_tavimo --hardcopy-dir "$d/hardcopies" --scale 1
  else
    printf '#!/bin/sh\n%s\n' "${body[$row]}" >"$d/bin/lp"
    chmod +x "$d/bin/lp"
    PATH="$d/bin:$PATH" start_tavimo --hardcopy-dir "$d/hardcopies" --scale 1
  fi
  pid[$row]=$TAVIMO_PID
  wid[$row]=$WID
  type_keys p
  expect_title "tavimo - hardcopy saved to" 10
  started[$row]=$(date +%s%N)
  case $(xdotool getwindowname "$WID") in *"printing ..."*) ;; *) fail "$row: lp is not at work: $(xdotool getwindowname "$WID")" ;; esac
done

# No key from here on: each window must end its print by itself.
declare -A ended
for i in $(seq 900); do
  left=0
  for row in "${rows[@]}"; do
    [ -n "${ended[$row]:-}" ] && continue
    case $(xdotool getwindowname "${wid[$row]}" 2>/dev/null) in
      *"printing failed") ended[$row]=$(date +%s%N) ;;
      *) left=1 ;;
    esac
  done
  [ "$left" = 0 ] && break
  sleep 0.1
done
for row in "${rows[@]}"; do
  [ -n "${ended[$row]:-}" ] || fail "$row: no \"printing failed\" in the title after 90 s"
  ms=$(( (ended[$row] - started[$row]) / 1000000 ))
  note "$row: printing failed $ms ms after the print started"
  [ "$ms" -ge 59000 ] && [ "$ms" -le 61000 ] || fail "$row: printing failed after $ms ms, not 60 s"
  children=$(ps -o pid= --ppid "${pid[$row]}" || true)
  [ -z "$children" ] || fail "$row: tavimo still has the children $children"
  if [ -f "$WORK/$row/pids" ]; then
    for p in $(cat "$WORK/$row/pids"); do
      for i in $(seq 50); do running "$p" || break; sleep 0.1; done
      running "$p" && fail "$row: $p, started by lp, still runs"
    done
  fi
done
# Only the start of what lp said is kept: the flooded window stays far
# below the 600 MB of the flood, beside the window whose lp said nothing
# (under AddressSanitizer freed memory alone may hold 256 MB).
peak() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status"; }
grown=$(( $(peak "${pid[floods]}") - $(peak "${pid[sleeps]}") ))
note "the flooded window's peak memory is ${grown} kB above the quiet one's"
[ "$grown" -lt 409600 ] || fail "floods: the window grew by ${grown} kB while lp flooded its standard error"
# The program goes on.
for row in "${rows[@]}"; do
  WID=${wid[$row]} TAVIMO_PID=${pid[$row]}
  type_keys 0
  expect_exit 0 5
done
echo "PASSED"
