#!/usr/bin/env bash
# A run killed midway (SIGKILL) over an older, longer trace: the file holds
# a prefix of whole lines of the new run's trace and nothing of the older
# one. The killed run is the four demonstrations at speed 1, which take
# their time; it is killed once its first piece of lines is in the file.
. "$(dirname "$0")/lib.sh"
cd "$WORK"

# The keys of the four demonstrations, each to its exit question, then "n"
# back to the main menu, and "0" at the end.
keys=N
for subject in 1 2 3 4; do
  keys+="1$subject"
  n=$(enters_to_exit_question "$keys") || exit 1
  for _ in $(seq "$n"); do keys+='\r'; done
  keys+=n
done
keys+=0
"$TAVIMO" --headless --clock "$CLOCK" --keys "$keys" --trace whole.jsonl ||
  fail "the demonstrations did not end by themselves"
# The older trace: the guided tour back and forth, longer than the
# demonstrations' and another from its first screen on.
tour=Y
for i in $(seq 300); do tour+='    \b\b\b\b'; done
"$TAVIMO" --headless --clock "$CLOCK" --keys "$tour" --trace older.jsonl || [ $? = 3 ] ||
  fail "the tour did not run"
[ "$(wc -c <older.jsonl)" -gt "$(wc -c <whole.jsonl)" ] || fail "the older trace is not the longer"
cmp -s older.jsonl whole.jsonl && fail "the older trace is the new one"

cp older.jsonl killed.jsonl
"$TAVIMO" --headless --speed 1 --clock "$CLOCK" --keys "$keys" --trace killed.jsonl &
pid=$!
PIDS+=("$pid")
# Killed as soon as the file holds the first piece: the first 32 KiB.
for i in $(seq 600); do
  cmp -s -n 32768 killed.jsonl whole.jsonl && break  # a shorter file differs (EOF)
  running "$pid" || fail "the run at speed 1 ended before it was killed"
  sleep 0.05
done
running "$pid" || fail "the run at speed 1 ended before it was killed"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
size=$(wc -c <killed.jsonl)
[ "$size" -le "$(wc -c <whole.jsonl)" ] && cmp -s -n "$size" killed.jsonl whole.jsonl ||
  fail "the killed run's trace ($size bytes) is not a prefix of its own: $(cmp killed.jsonl whole.jsonl 2>&1 | head -1)"
cmp -s -n 32768 killed.jsonl whole.jsonl || fail "no piece of the new trace after 30 s ($size bytes)"
[ "$(tail -c 1 killed.jsonl | od -An -c | tr -d ' ')" = '\n' ] || fail "the killed run's trace ends within a line"
note "killed at $size bytes of $(wc -c <whole.jsonl), over $(wc -c <older.jsonl)"
