// The pace of the animations: --speed divides the delay of every pause.
#include <gtest/gtest.h>

#include "console/console.h"

namespace {

// A backend on a clock of its own that jumps to each deadline, so the time a
// run of pauses takes is exact and costs nothing.
class ClockBackend : public console::Backend {
 public:
  double t = 0;
  void present(const console::Frame&) override {}
  void wait_events(double deadline, bool) override { t = std::max(t, deadline); }
  std::string poll_key() override { return ""; }
  double now() override { return t; }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture&) override { return {}; }
};

}  // namespace

TEST(Pace, SpeedDividesTheDelay) {
  struct Case {
    float speed;
    double seconds;  // for 1,000 pauses of 2.5 ms at speed 1
  };
  for (const Case& c : {Case{1, 2.5}, Case{2, 1.25}, Case{0.5f, 5}, Case{10, 0.25}, Case{0, 0}}) {
    ClockBackend backend;
    console::Options options;
    options.speed = c.speed;
    console::Console con(backend, options);
    for (int i = 0; i < 1000; ++i) con.pause();
    EXPECT_NEAR(backend.now(), c.seconds, 1e-6) << "speed " << c.speed;
  }
}
