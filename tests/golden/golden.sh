#!/usr/bin/env bash
# Plays the golden sessions of sessions.tsv and compares them with the
# pinned files, or rewrites those.
#   golden.sh check TAVIMO NAME        one session; a difference fails, shown as a diff
#   golden.sh update TAVIMO [NAME...]  rewrites the pinned files (all sessions by default)
# Per session: NAME.trace.gz, the whole trace (gzip, as it is a few hundred
# KB of JSON a demonstration; compared decompressed, so the gzip version does
# not matter), and NAME.end, readable in a review: the exit status, the
# SHA-256 of the final picture's pixels (decoded, as RGB, so that how the
# PNG is compressed does not matter) and the final text grid.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mode=${1:?usage: golden.sh check|update TAVIMO [NAME...]}
tavimo=${2:?usage: golden.sh check|update TAVIMO [NAME...]}
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "clock<TAB>keys" of a session, or fails.
session_line() {
  awk -F '\t' -v n="$1" '$1 == n && !/^#/ { print $2 "\t" $3; found = 1 } END { exit !found }' \
    "$here/sessions.tsv"
}

# Plays session $1 into $work/$1.trace and $work/$1.end.
play() {
  local name=$1 line clock keys status
  line=$(session_line "$name") || { echo "no session '$name' in sessions.tsv" >&2; return 2; }
  clock=${line%%$'\t'*}
  keys=${line#*$'\t'}
  mkdir -p "$work/$name"
  # A hardcopy goes to a folder that does not exist: the trace then holds
  # no file name, only that none was written.
  status=0
  # Sessions named explore_* and practice_* run in those modes.
  local mode=()
  case "$name" in explore_*) mode=(--explore) ;; practice_*) mode=(--practice) ;; esac
  (cd "$work/$name" && "$tavimo" --headless "${mode[@]}" --clock "$clock" --keys "$keys" --hardcopy-dir missing \
    --trace "$work/$name.trace" --screen screen.txt --screenshot picture.png) || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "$name: the program failed with status $status" >&2
    return 1
  fi
  local pixels
  pixels=$(convert "$work/$name/picture.png" -depth 8 rgb:- | sha256sum | cut -d' ' -f1)
  {
    echo "status $status"
    echo "picture $pixels"
    cat "$work/$name/screen.txt"
  } >"$work/$name.end"
}

case "$mode" in
  check)
    name=${1:?usage: golden.sh check TAVIMO NAME}
    play "$name"
    [ -f "$here/$name.trace.gz" ] && [ -f "$here/$name.end" ] ||
      { echo "$name: no pinned files; run tools/update-golden.sh" >&2; exit 1; }
    gzip -dc "$here/$name.trace.gz" >"$work/pinned.trace"
    failed=0
    if ! cmp -s "$work/pinned.trace" "$work/$name.trace"; then
      echo "$name: the trace differs from the pinned one (first lines of the diff):"
      diff -u "$work/pinned.trace" "$work/$name.trace" | head -n 60 || true
      failed=1
    fi
    if ! cmp -s "$here/$name.end" "$work/$name.end"; then
      echo "$name: the end of the session differs (status, picture, text grid):"
      diff -u "$here/$name.end" "$work/$name.end" || true
      failed=1
    fi
    if [ "$failed" -ne 0 ]; then
      echo "After a deliberate change of a screen, tools/update-golden.sh rewrites the pinned files."
      exit 1
    fi
    ;;
  update)
    if [ $# -eq 0 ]; then
      set -- $(awk -F '\t' '!/^#/ && NF >= 3 { print $1 }' "$here/sessions.tsv")
    fi
    for name in "$@"; do
      play "$name"
      what=""
      if [ ! -f "$here/$name.trace.gz" ] || ! gzip -dc "$here/$name.trace.gz" | cmp -s - "$work/$name.trace"; then
        gzip -9n -c "$work/$name.trace" >"$here/$name.trace.gz"
        what="trace"
      fi
      if ! cmp -s "$here/$name.end" "$work/$name.end" 2>/dev/null; then
        [ -f "$here/$name.end" ] && diff -u "$here/$name.end" "$work/$name.end" | sed -n '1,2d;/^[-+]status/p'  || true
        cp "$work/$name.end" "$here/$name.end"
        what="${what:+$what, }end"
      fi
      echo "$name: ${what:-unchanged}${what:+ rewritten}"
    done
    ;;
  *)
    echo "usage: golden.sh check|update TAVIMO [NAME...]" >&2
    exit 2
    ;;
esac
