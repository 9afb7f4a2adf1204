#!/usr/bin/env bash
# Fuzzing, bounded in time: the libFuzzer targets (clang, ASan, UBSan) for
# FUZZ_SECONDS each, side by side, then thousands of random whole sessions
# through the sanitizer build. Failing inputs are kept in build-fuzz/.
# tools/fuzz.sh build only builds the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
sessions=${FUZZ_SESSIONS:-3000}
jobs=$(nproc)

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMO_FUZZ=ON -DTAVIMO_SANITIZE=ON -DTAVIMO_TESTS=OFF -DTAVIMO_WERROR=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_numbers fuzz_raster fuzz_keys fuzz_session fuzz_explore fuzz_practice
[ "${1:-}" = build ] && exit 0

pids=()
for f in numbers raster keys session explore practice; do
  mkdir -p "build-fuzz/corpus-$f" "build-fuzz/crashes-$f"
  build-fuzz/fuzz_$f -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/crashes-$f/" "build-fuzz/corpus-$f" \
    >"build-fuzz/fuzz_$f.log" 2>&1 &
  pids+=($!)
done
failed=0
i=0
for f in numbers raster keys session explore practice; do
  if wait "${pids[$i]}"; then
    echo "fuzz_$f: $(grep -o 'Done [0-9]* runs' "build-fuzz/fuzz_$f.log" | tail -n 1), no failure"
  else
    echo "fuzz_$f FAILED; see build-fuzz/fuzz_$f.log and build-fuzz/crashes-$f/"
    tail -n 30 "build-fuzz/fuzz_$f.log"
    failed=1
  fi
  i=$((i + 1))
done

mkdir -p build-fuzz/sessions
build-sanitize/session_fuzz --sessions "$sessions" --seed "${FUZZ_SEED:-1}" --max-keys 150 --jobs "$jobs" \
  --out build-fuzz/sessions || failed=1
exit $failed
