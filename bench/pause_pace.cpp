// The pace of PAUSE: 1,000 pauses at speed 1, each after a point drawn as
// an animated trace draws it, in the real window (frames presented as they
// go) and on the headless canvas, against the design's 2.5 s. Beside them,
// the literal design's delay (an empty count to 3000) timed on this machine.
//
//   bench_pause window|headless|count
#include <chrono>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "hosts/common/backends.h"

namespace {

double seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double run_pauses(console::Backend& backend) {
  console::Options options;
  options.speed = 1;
  console::Console con(backend, options);
  con.flush();
  const double t0 = seconds();
  for (int i = 0; i < 1000; ++i) {
    con.plot_point(static_cast<float>(i % 640), static_cast<float>(i / 640 * 2 + 100), 9);
    con.pause();
  }
  return seconds() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  double t = 0;
  if (mode == "window") {
    std::string error;
    hosts::WindowConfig config;
    auto backend = hosts::make_window_backend(config, error);
    if (!backend) {
      std::fprintf(stderr, "bench_pause: %s\n", error.c_str());
      return 1;
    }
    t = run_pauses(*backend);
  } else if (mode == "headless") {
    auto backend = hosts::make_headless_backend({});
    t = run_pauses(*backend);
  } else if (mode == "count") {
    const double t0 = seconds();
    for (int i = 0; i < 1000; ++i)
      for (volatile int k = 1; k <= 3000; k = k + 1) {
      }
    t = seconds() - t0;
  } else {
    std::fprintf(stderr, "usage: bench_pause window|headless|count\n");
    return 2;
  }
  std::printf("%.4f\n", t);
  return 0;
}
