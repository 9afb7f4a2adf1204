// Process start to first frame, measured from outside the way a person
// sees it: starts a program on the X display and watches its window until
// the window shows the picture it settles on.
//
//   bench_first_frame RUNS SETTLE_MS -- COMMAND [ARGS...]
//
// Each run: the clock starts just before the program is spawned; the window
// is grabbed as fast as the X server gives its pixels; after SETTLE_MS the
// last picture is the settled one, and the first frame is the first grab
// that already showed it. Prints one time in milliseconds per run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "x_watch.h"

namespace {

using namespace bench;

double one_run(Display* d, char** argv, double settle_ms) {
  watch_maps(d);
  const double t0 = now_ms();
  pid_t pid;
  const Window w = spawn_mapped(d, argv, pid);
  struct Grab {
    double t;
    std::uint64_t h;
  };
  std::vector<Grab> grabs;
  const double first_map = now_ms();
  while (now_ms() - first_map < settle_ms) grabs.push_back({now_ms(), grab(d, w)});
  stop(pid);
  const std::uint64_t settled = grabs.back().h;
  for (const Grab& g : grabs)
    if (g.h == settled && g.h != 0) return g.t - t0;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: bench_first_frame RUNS SETTLE_MS -- COMMAND [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const double settle = std::atof(argv[2]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "bench_first_frame: no display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  for (int i = 0; i < runs; ++i) std::printf("%.1f\n", one_run(d, argv + 4, settle));
  XCloseDisplay(d);
  return 0;
}
