#!/usr/bin/env bash
# A headless hardcopy that fails, in full or in part, says why in one line
# on standard error, and the run is otherwise what it would have been: the
# same exit status, the trace's "file" null where nothing was saved. The
# full and read-only folders are small file systems of their own, mounted
# in a namespace of the test's own (rows skipped where none can be made).
. "$(dirname "$0")/lib.sh"
cd "$WORK"

# The program without its PDF module beside it, as a build without cairo.
mkdir -p alone
cp "$TAVIMO" alone/tavimo
touch a-file

# name | how the folder D is made | formats | standard error, @ for D
cases=(
  "missing|D=$WORK/missing/folder|png|tavimo: hardcopy could not be saved in @ (the folder does not exist)"
  "file|D=$WORK/a-file|png|tavimo: hardcopy could not be saved in @ (it is not a folder)"
  "read-only|D=$WORK/ro; mkdir -p \$D; mount -t tmpfs -o ro,size=1m tmpfs \$D|png|tavimo: hardcopy could not be saved in @ (the folder is read-only)"
  "full|D=$WORK/full; mkdir -p \$D; mount -t tmpfs -o size=4k tmpfs \$D|png|tavimo: hardcopy could not be saved in @ (the disk is full)"
  "makes-no-files|D=/proc|png|tavimo: hardcopy could not be saved in @ (the folder takes no new files)"
  "last-number|D=$WORK/last; mkdir -p \$D; touch \$D/tavimo-9999.svg|png|tavimo: hardcopy could not be saved in @ (tavimo-9999 is the last number)"
  "no-pdf-module|D=$WORK/nopdf; mkdir -p \$D|png,pdf,svg|tavimo: hardcopy saved to @/tavimo-0001.png, .svg, without the PDF (the PDF module tavimo-pdf.so is missing)"
  "no-pdf-module-alone|D=$WORK/nopdf-alone; mkdir -p \$D|pdf|tavimo: hardcopy could not be made (the PDF module tavimo-pdf.so is missing)"
)
namespaces=yes
unshare -rm true 2>/dev/null || namespaces=no
for row in "${cases[@]}"; do
  IFS='|' read -r name setup formats want <<<"$row"
  prog=$TAVIMO
  case $name in no-pdf-module*) prog="$WORK/alone/tavimo" ;; esac
  wrap=()
  if [[ $setup == *mount* ]]; then
    [ "$namespaces" = yes ] || { note "$name: skipped, no mount namespace here"; continue; }
    wrap=(unshare -rm)
  fi
  status=0
  # P at the explanation question makes a copy, then counts as "no"; 0 ends.
  "${wrap[@]}" bash -c "$setup; exec \"\$0\" \"\$@\" --hardcopy-dir \"\$D\"" "$prog" --headless --keys P0 \
    --hardcopy-format "$formats" --trace "$name.jsonl" >"$name.out" 2>"$name.err" || status=$?
  dir=$(sed -n 's/^D=\([^;]*\).*/\1/p' <<<"$setup")
  want=${want//@/$dir}
  [ "$status" = 0 ] || fail "$name: status $status, not 0 ($(cat "$name.err"))"
  [ "$(cat "$name.err")" = "$want" ] || fail "$name: standard error is \"$(cat "$name.err")\", not \"$want\""
  hardcopy=$(grep '"op":"hardcopy"' "$name.jsonl")
  case $want in
    *"saved to"*) grep -q '"file":"' <<<"$hardcopy" || fail "$name: the trace's hardcopy is $hardcopy" ;;
    *) grep -q '"file":null' <<<"$hardcopy" || fail "$name: the trace's hardcopy is $hardcopy" ;;
  esac
  tail -n 1 "$name.jsonl" | grep -q '"op":"end"' || fail "$name: the run did not go on to its end"
  note "$name: $want"
done
echo "PASSED"
