#!/usr/bin/env bash
# The console's command line: help and version, usage errors (status 2, one
# line on standard error), the --keys escapes and --keys-file bytes as the
# trace shows them, the end by keys running out (status 3, files still
# written) and output files that cannot be written (status 1).
. "$(dirname "$0")/lib.sh"
mkdir -p "$WORK"
cd "$WORK"
rm -f ./*.txt ./*.png ./*.jsonl

run() {  # run EXPECTED_STATUS ARGS...: stderr in err, stdout in out
  local want=$1 status=0
  shift
  "$TAVIMO" "$@" >out 2>err || status=$?
  [ "$status" = "$want" ] || fail "$*: status $status, not $want ($(cat err))"
}

run 0 --help
grep -q -- "--headless" out || fail "--help does not list --headless"
[ ! -s err ] || fail "--help wrote on standard error"
run 0 --version
grep -q "^tavimo [0-9]" out || fail "--version: $(cat out)"

for bad in "--bogus" "--scale 0" "--scale 5" "--scale x" "--speed -1" "--speed nan" \
           "--headless --clock 24:00:00" "--headless --clock 1:2:3" "--headless --keys" \
           "--headless --keys \\x" "--headless --keys-file /nonexistent/keys" "--headless --keys-file ." \
           "--trace t.jsonl" "--headless --keys N0 --keys-file /dev/null" "--headless --keys \\{Nope}" \
           "--headless --keys \\{Up" "--headless --keys \\{}" "--headless --keys \\{up}" \
           "--explore --screen s.txt" "--keys \\x" "--clock 24:00:00" "--keys-file /nonexistent/keys" "--keys N0 --keys-file /dev/null" \
           "--speed 0x1p-2" "--speed 1e-45" "--speed 1e2" "--speed 0.001" "--speed 1000.5" "--speed +1" \
           "--speed ." "--speed 1.2.3" "--speed inf"; do
  # shellcheck disable=SC2086
  run 2 $bad
  [ "$(wc -l <err)" = 1 ] || fail "$bad: not one line on standard error: $(cat err)"
done

# An empty file or folder name is no name.
for opt in --keys-file --trace --screen --screenshot --hardcopy-dir; do
  run 2 --headless --keys N0 "$opt" ''
  [ "$(wc -l <err)" = 1 ] || fail "$opt '': not one line on standard error: $(cat err)"
done
# --speed: 0, or plain decimals in its range.
for ok in 0 0.0 0.01 .5 1. 2 1000; do run 0 --headless --keys N0 --speed "$ok"; done

# A keys file beyond 1 MiB, or endless, is a usage error; 1 MiB is read.
head -c 1048576 /dev/zero | tr '\0' '0' >mib.keys
run 0 --headless --keys-file mib.keys
printf 0 >>mib.keys
run 2 --headless --keys-file mib.keys
grep -q "more than 1 MiB" err || fail "a keys file over 1 MiB: $(cat err)"
status=0
timeout 20 "$TAVIMO" --headless --keys-file /dev/zero >out 2>err || status=$?
[ "$status" = 2 ] || fail "--keys-file /dev/zero: status $status, not 2 ($(head -c 200 err))"
rm -f mib.keys

# An output that is the keys file (by its name or through a link) would
# overwrite the keys: a usage error, the keys file left as it was.
printf 'N0' >in.keys
ln -sf in.keys link.keys
for opt in --trace --screen --screenshot; do
  for name in in.keys link.keys "./in.keys"; do
    run 2 --headless --keys-file in.keys "$opt" "$name"
    [ "$(cat in.keys)" = N0 ] || fail "$opt $name: the keys file was changed"
  done
done

# Two outputs naming one file (by its name, another spelling or a link,
# existing or not) would write over each other: a usage error, nothing
# written. Devices such as /dev/null may be shared.
ln -sf out.txt link.txt
ln -sf later.txt dangling.txt
for pair in "--trace out.txt --screen out.txt" "--screen out.txt --screenshot ./out.txt" \
            "--trace out.txt --screenshot $WORK/out.txt" "--trace link.txt --screen out.txt" \
            "--screen dangling.txt --screenshot later.txt"; do
  rm -f out.txt later.txt
  # shellcheck disable=SC2086
  run 2 --headless --keys N0 $pair
  [ "$(wc -l <err)" = 1 ] && grep -q "name the same file" err || fail "$pair: $(cat err)"
  [ ! -e out.txt ] && [ ! -e later.txt ] || fail "$pair: a file was written"
done
run 0 --headless --keys N0 --trace /dev/null --screen /dev/null --screenshot /dev/null
rm -f link.txt dangling.txt

# A trace longer than a pipe holds, to a reader that has gone: status 1
# and a message, not the end by SIGPIPE.
demo='N11'
for i in $(seq 12); do demo+='\r'; done
set +e
"$TAVIMO" --headless --clock 10:30:15 --keys "$demo" --trace /dev/stdout 2>err | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
set -e
[ "$status" = 1 ] || fail "a trace to a closed pipe: status $status, not 1 ($(cat err))"
grep -q "cannot write" err || fail "a trace to a closed pipe: $(cat err)"

# Every escape of --keys as one key, and a newline byte of a keys file as
# Enter, as the trace shows them.
run 3 --headless --keys 'N\e\t\\\b\r\n3' --trace esc.jsonl --screen s.txt --screenshot s.png
keys=$(grep '"op":"key"' esc.jsonl | tr '\n' ' ')
want='{"op":"key","key":"N"} {"op":"key","key":"\u001b"} {"op":"key","key":"\t"} {"op":"key","key":"\\"} {"op":"key","key":"\b"} {"op":"key","key":"\r"} {"op":"key","key":"\r"} {"op":"key","key":"3"} '
[ "$keys" = "$want" ] || fail "the keys of --keys in the trace: $keys"
[ "$(wc -l <s.txt)" = 24 ] || fail "the screen file has not 24 lines"
[ -s s.png ] || fail "no screenshot when the keys ran out"
# The named keys, each one key by its name in the explore mode; the menus
# never see them.
named='\{Up}\{Down}\{Left}\{Right}\{S-Up}\{S-Down}\{S-Left}\{S-Right}\{PageUp}\{PageDown}\{Home}\{End}'
run 3 --headless --explore --keys "$named" --trace named.jsonl
keys=$(grep '"op":"key"' named.jsonl | sed 's/.*"key":"\([^"]*\)"}/\1/' | tr '\n' ' ')
[ "$keys" = "Up Down Left Right S-Up S-Down S-Left S-Right PageUp PageDown Home End " ] || fail "named keys in the trace: $keys"
run 0 --headless --keys "N${named}0" --trace menu_named.jsonl
grep -q '"key":"Up"' menu_named.jsonl && fail "the menus read a named key"
run 0 --headless --explore --keys '\eY' --trace explore_end.jsonl
[ "$(tail -n 1 explore_end.jsonl)" = '{"op":"end"}' ] || fail "Escape and Y do not end the explore mode"
grep -q -- "--explore" <("$TAVIMO" --help) || fail "--help does not list --explore"
printf 'N\n\x1b0' >keys.bin
run 0 --headless --keys-file keys.bin --trace file.jsonl
keys=$(grep '"op":"key"' file.jsonl | tr '\n' ' ')
want='{"op":"key","key":"N"} {"op":"key","key":"\r"} {"op":"key","key":"\u001b"} {"op":"key","key":"0"} '
[ "$keys" = "$want" ] || fail "the keys of --keys-file in the trace: $keys"
[ "$(tail -n 1 file.jsonl)" = '{"op":"end"}' ] || fail "the trace does not end with the end"
# Any byte is a key; the trace stays UTF-8 all the same.
printf 'N\xff\xc3\xa90' >bytes.bin
run 0 --headless --keys-file bytes.bin --trace bytes.jsonl
iconv -f UTF-8 -t UTF-8 bytes.jsonl >/dev/null || fail "the trace of a keys file with any byte is not UTF-8"
grep -q '"key":"\\u00ff"' bytes.jsonl || fail "the key 0xff: $(grep key bytes.jsonl)"

# "N0": the main menu, and status 0.
run 0 --headless --keys N0 --screen menu.txt
sed -n 14p menu.txt | grep -qx '     \*\*\*  M E N U  \*\*\*' || fail "no menu on row 13: $(cat menu.txt)"

# Files that cannot be written, or not in full, are a failure, said in one line.
for opt in --trace --screen --screenshot; do
  run 1 --headless --keys N0 "$opt" /nonexistent/dir/file
  grep -q "cannot write" err || fail "$opt: $(cat err)"
  if [ -w /dev/full ]; then  # a full disk
    run 1 --headless --keys N0 "$opt" /dev/full
    grep -q "cannot write" err || fail "$opt /dev/full: $(cat err)"
  fi
done
echo "PASSED"
