// The pace of the animations: --speed divides the delay of every pause; a
// backend with a control of its own (the page's) sets it for the run,
// except where a mode redraws at once.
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

namespace {

// A clock that moves only when the console sleeps, and a pace control.
class Paced : public console::Backend {
 public:
  explicit Paced(float pace) : pace_(pace) {}
  void present(const console::Frame&) override {}
  void wait_events(double deadline, bool) override {
    slept += deadline - now_;
    now_ = deadline;
  }
  std::string poll_key() override { return ""; }
  double now() override { return now_; }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture&) override { return {}; }
  float pace(float) override { return pace_; }
  double slept = 0;

 private:
  float pace_;
  double now_ = 0;
};

TEST(Pace, TheBackendsControlUnlessAModeRedrawsAtOnce) {
  const struct {
    const char* what;
    float start, control;
    bool set, at_once;  // set_speed called: 0 (at once) or the start pace given back
    bool sleeps;
  } cases[] = {
      {"started at 0, the control raised", 0, 1, false, false, true},
      {"started at 1, the control at no animation", 1, 0, false, false, false},
      {"a mode that redraws at once, the control at normal", 1, 1, true, true, false},
      {"the same with the run started at 0", 0, 1, true, true, false},
      {"the start pace given back: the control's again", 1, 1, true, false, true},
  };
  for (const auto& c : cases) {
    Paced backend(c.control);
    console::Options o;
    o.speed = c.start;
    console::Console con(backend, o);
    if (c.set) con.set_speed(c.at_once ? 0.0f : c.start);
    for (int i = 0; i < 100; ++i) con.pause();
    EXPECT_EQ(backend.slept > 0, c.sleeps) << c.what;
  }
}

}  // namespace
