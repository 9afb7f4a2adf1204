// The headless backend: keys from a script, the canvas kept in memory, no
// sound, no printer.
#include <cstdio>
#include <utility>

#include "console/hosts/backends.h"
#include "console/hosts/hardcopy.h"

namespace console {

namespace {

// Input is a fixed list walked by next_, which poll_key() alone advances; wait_events() and
// keys_exhausted() only compare it with the list's length.
class Headless : public Backend {
 public:
  explicit Headless(HeadlessConfig c)
      : config_(std::move(c)),
        maker_({config_.hardcopy_dir, config_.hardcopy}),
        folder_(hardcopy_folder(maker_.config())) {}
  void present(const Frame&) override {}
  void wait_events(double deadline, bool until_key) override {
    // A scripted key counts as already typed, so a wait for one ends at once; with the script used
    // up no key can come, and only the deadline ends the wait.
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
  HardcopyResult hardcopy(const Picture& picture) override {
    std::string error;
    const SavedHardcopy saved = write_hardcopy_files(folder_, maker_.documents(picture, error));
    // The flag keeps a repeated PDF failure to one line on stderr per backend.
    if (!error.empty() && !pdf_error_told_) {
      std::fprintf(stderr, "tavimo: hardcopies without PDF: %s\n", error.c_str());
      pdf_error_told_ = true;
    }
    // Only the first file written is reported, "" when none was; false because nothing is printed
    // here.
    return {saved.files.empty() ? "" : saved.files.front(), false};
  }

 private:
  // Keep this order: members are initialised as declared, maker_ reads config_, and folder_ reads
  // maker_.
  HeadlessConfig config_;
  HardcopyMaker maker_;
  std::string folder_;
  size_t next_ = 0;
  bool pdf_error_told_ = false;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(HeadlessConfig config) {
  return std::make_unique<Headless>(std::move(config));
}

}  // namespace console
