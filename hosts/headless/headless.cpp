// The headless backend: keys from a script, the canvas kept in memory, no
// sound, no printer.
#include <cstdio>
#include <utility>

#include "hosts/common/backends.h"
#include "hosts/common/hardcopy.h"
#include "hosts/common/print_queue.h"

namespace hosts {

// The console's names this host uses.
using console::Backend;
using console::Frame;
using console::HardcopyResult;
using console::Picture;

namespace {

class Headless : public Backend {
 public:
  explicit Headless(HeadlessConfig c)
      : config_(std::move(c)),
        maker_({config_.hardcopy_dir, config_.hardcopy}),
        folder_(hardcopy_folder(maker_.config())) {}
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
  // A copy that failed, in full or in part, says why in one line; the run
  // goes on as it would.
  HardcopyResult hardcopy(const Picture& picture) override {
    PrintNotice notice;
    const SavedHardcopy saved = write_hardcopy_files(folder_, maker_.documents(picture, notice.pdf_error));
    notice.saved = saved_files_text(saved.files);
    notice.why = saved.why;
    notice.dir = folder_;
    if (saved.files.empty() || !notice.pdf_error.empty())
      std::fprintf(stderr, "tavimo: %s\n", hardcopy_message(notice).c_str());
    return {saved.files.empty() ? "" : saved.files.front(), false};
  }

 private:
  HeadlessConfig config_;
  HardcopyMaker maker_;
  std::string folder_;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(HeadlessConfig config) {
  return std::make_unique<Headless>(std::move(config));
}

}  // namespace hosts
