// The explore mode's redraw: the whole screen drawn again for each key, on
// the headless console (no window, no trace), beside the demonstration's
// own drawing of the IS-LM diagram (its first stage at speed 0).
//
//   bench_explore_redraw KEYS
//
// Prints the microseconds per key of the mode (key, redraw and the frame
// composed), then per first stage and its frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagrams/diagrams.h"
#include "explore/explore.h"
#include "hosts/common/backends.h"
#include "kit/frame.h"
#include "model/model.h"

namespace {

// Keys from a list, each after the frame of the key before has been
// composed and presented, as the window has it (the present itself is the
// window's and not counted here).
class Keys : public console::Backend {
 public:
  explicit Keys(int n) : left_(n) {}
  void present(const console::Frame& f) override { frames_ += f.pixels[0] != 255; }
  void wait_events(double, bool) override {}
  std::string poll_key() override {
    if (left_ == 0 || (ready_ = !ready_)) return "";
    return --left_ % 2 ? "Left" : "Right";
  }
  bool keys_exhausted() const override { return left_ == 0; }
  double now() override { return hosts::monotonic_seconds(); }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture&) override { return {}; }

 private:
  int left_;
  bool ready_ = false;
  int frames_ = 0;
};

double now_us() {
  using namespace std::chrono;
  return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 2000;
  hosts::HeadlessConfig config;
  console::Options options;
  options.speed = 0;
  options.mode = "explore";

  Keys backend(keys);
  double t0 = now_us();
  {
    console::Console con(backend, options);
    try {
      explore::explore_mode(con);
    } catch (const console::Stop&) {
    }
  }
  const double explore_us = (now_us() - t0) / (keys + 1);

  auto bare = hosts::make_headless_backend(config);
  console::Console con(*bare, options);
  kit::Program P(con);
  kit::COLOR_TABLE(P);
  P.geo.GSC_1 = P.geo.GSC_2 = 1;
  kit::SCREEN_SETUP(P);
  P.model.A = 54, P.model.B = 241, P.model.MPC = 0.5f, P.model.C = 0.4f, P.model.D = 548, P.model.M = 200;
  model::COMPUTE_EQUILIBRIUM(P.model);
  P.ctl.NO = model::NO_IS_SHIFT, P.ctl.COUNT = 1;
  t0 = now_us();
  for (int k = 0; k < keys; ++k) {
    model::DIAGRAM_SCALE(P.model, 1, 1, P.scale);
    diagrams::IS_LM_EQUILIBRIUM(P);
    con.frame();
  }
  const double stage_us = (now_us() - t0) / keys;
  std::printf("%.1f\n%.1f\n", explore_us, stage_us);
  return 0;
}
