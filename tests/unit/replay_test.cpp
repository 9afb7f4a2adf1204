// Keys replayed before the live ones (the window's --keys, the page's
// keys=): the screens on the way are drawn without a pause at any pace, and
// the pace comes back with the first live key; the screen reached is the
// headless one after the same keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "hosts/common/backends.h"
#include "support/session.h"

namespace {

// A backend on a clock of its own, which moves only when the program
// sleeps; it notes how long the program slept during the replay and after.
class Replayer : public console::Backend {
 public:
  Replayer(const std::string& replayed, std::string live) : live_(std::move(live)) {
    std::string error;
    std::vector<std::string> keys;
    EXPECT_TRUE(hosts::decode_key_escapes(replayed, keys, error)) << error;
    replay_ = hosts::KeyReplay(std::move(keys));
  }
  void present(const console::Frame&) override {}
  // Each sleep moves the clock on, at least by a millisecond, at most by
  // a second (a wait for a key alone has no end).
  void wait_events(double deadline, bool) override {
    const double until = std::clamp(deadline, now_ + 0.001, now_ + 1.0);
    (replay_.active() ? slept_replaying : slept_live) += until - now_;
    now_ = until;
  }
  std::string poll_key() override {
    if (replay_.active()) {
      std::string key = replay_.next();
      if (!key.empty()) return key;
    }
    return next_ < live_.size() ? std::string(1, live_[next_++]) : "";
  }
  bool keys_exhausted() const override { return !replay_.active() && next_ >= live_.size(); }
  bool replaying() const override { return replay_.active(); }
  double now() override { return now_; }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture&) override { return {"", false}; }

  double slept_replaying = 0, slept_live = 0;

 private:
  hosts::KeyReplay replay_;
  std::string live_;
  size_t next_ = 0;
  double now_ = 0;
};

// The whole program on the backend at pace 1; the last screen's text.
std::string run_at_pace(Replayer& backend) {
  console::Options options;
  options.speed = 1;
  console::Console con(backend, options);
  try {
    app::start_up(con);
  } catch (const console::Stop&) {
  }
  return con.screen_text();
}

TEST(Replay, ScreensOnTheWayTakeNoPauseAndTheLiveKeysTheirPace) {
  const struct {
    const char* replayed;
    const char* live;
    bool live_animates;
  } cases[] = {
      {"N11", "\r", true},           // a demonstration's first stage, then its second
      {"N11\\r", " ", true},         // ending on its second stage's prompt
      {"N23\\b60\\r", "2", false},   // a number typed and mended, then the next one begun
      {"N1\\e14\\r\\r", "", false},  // nothing live: the replay ends on its last screen
  };
  for (const auto& c : cases) {
    Replayer backend(c.replayed, c.live);
    const std::string screen = run_at_pace(backend);
    EXPECT_EQ(backend.slept_replaying, 0) << c.replayed;
    EXPECT_EQ(backend.slept_live > 0.1, c.live_animates) << c.replayed;
    std::string both = c.replayed;
    for (const char* k = c.live; *k; ++k) both += *k == '\r' ? std::string("\\r") : std::string(1, *k);
    EXPECT_EQ(screen, testing_support::run_session(both).screen) << c.replayed;
  }
}

}  // namespace
