// The headless backend: keys from a script, the canvas kept in memory, no
// sound, no printer.
#include <utility>

#include "console/hosts/backends.h"

namespace console {

namespace {

class Headless : public Backend {
 public:
  explicit Headless(HeadlessConfig c) : config_(std::move(c)) {}
  void present(const Frame&) override {}
  void wait_events(double deadline, bool until_key) override {
    if (until_key && next_ < config_.keys.size()) return;
    sleep_until(deadline);
  }
  std::string poll_key() override {
    if (next_ >= config_.keys.size()) return "";
    return config_.keys[next_++];
  }
  bool keys_exhausted() const override { return next_ >= config_.keys.size(); }
  double now() override { return monotonic_seconds(); }
  std::string time_of_day() override { return config_.clock.empty() ? local_time_of_day() : config_.clock; }
  void beep() override {}
  HardcopyResult hardcopy(const std::vector<std::uint8_t>& png) override {
    return {write_hardcopy_file(config_.hardcopy_dir, png), false};
  }

 private:
  HeadlessConfig config_;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(HeadlessConfig config) {
  return std::make_unique<Headless>(std::move(config));
}

}  // namespace console
