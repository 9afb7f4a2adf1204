# What the window benchmarks share, sourced from the top of the tree by
# bench/run.sh and bench/explore.sh.

# bench_need COMMAND...: ends the benchmark when one of them is missing.
bench_need() {
  local c
  for c in "$@"; do
    command -v "$c" >/dev/null || { echo "bench: $c is not installed (tools/deps.sh test)" >&2; exit 1; }
  done
}

# bench_build DIR TARGET...: configures DIR when it is not there yet and
# builds the targets; build is then DIR's full path.
bench_build() {
  [ -d "$1" ] || cmake -S . -B "$1" -G Ninja >/dev/null
  build=$(realpath "$1")
  shift
  cmake --build "$build" --target "$@" >/dev/null
}

# bench_xvfb [PREFIX...]: a scratch folder work and a private X server on
# DISPLAY, started through PREFIX (taskset -c CPUS, say); at exit every
# process in pids is ended and work removed.
bench_xvfb() {
  work=$(mktemp -d)
  pids=()
  trap bench_cleanup EXIT
  "$@" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  local i
  for i in $(seq 200); do grep -q '^[0-9][0-9]*$' "$work/display" && break; sleep 0.05; done
  export DISPLAY=":$(head -1 "$work/display")"
}
bench_cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
