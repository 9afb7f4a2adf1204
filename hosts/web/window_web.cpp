// The browser edition: the console on an HTML canvas. The page's script
// (web/page.js, the object `tavimo`) owns the canvas, the key queue, the
// sound, the print dialog and the end notice; this file hands it frames and
// waits on it. Every wait of the program reaches wait_events, which yields
// to the browser through Asyncify, so the page stays live while the program
// "blocks".
//
// Built without exception handling, which would double the code and slow
// every call: the program ends in program_ended, which never returns, and
// the page starts the next run on a fresh instance of the module.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "hosts/common/backends.h"

// clang-format off
EM_JS(void, web_present, (const std::uint32_t* rgba, int size), {
  tavimo.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, size * 4));
});
// Resolves after `ms`, or as soon as a key is queued when until_key is set.
EM_ASYNC_JS(void, web_wait, (double ms, int until_key), {
  await tavimo.wait(ms, until_key !== 0);
});
EM_JS(int, web_poll_key, (), { return tavimo.pollKey(); });
EM_JS(void, web_beep, (), { tavimo.beep(); });
// Why the program refused a value or a key, for the page's status line.
EM_JS(void, web_refused, (const char* text, int size), {
  tavimo.refused(String.fromCharCode.apply(null, HEAPU8.subarray(text, text + size)));
});
// The picture of a hardcopy, one RGBA word a pixel, copied: the page makes
// its PNG.
EM_JS(void, web_hardcopy, (const std::uint32_t* rgba, int size), {
  tavimo.hardcopy(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + size * 4).buffer));
});
// The page's settings: the run's clock ("" for the real one; the address's,
// or the one a run stopped to wait for the later code had read) and the pace.
EM_JS(int, web_clock, (char* out, int size), {
  const clock = tavimo.runClock();
  stringToUTF8(clock, out, size);
  return clock.length;
});
EM_JS(double, web_speed, (), { return tavimo.settings.speed; });
// The page's controls, which the student may change at any time: the
// pace of the animations and the shades (1 for high contrast).
EM_JS(double, web_pace, (), { return tavimo.pace(); });
EM_JS(int, web_shades, (), { return tavimo.shades(); });
// What the new picture shows, in a sentence, for the page's live region.
EM_JS(void, web_describe, (const char* text, int size), {
  tavimo.describe(UTF8ToString(text, size));
});
// A key wait begins or its screen changed: what it reads (0 a key, 1 a
// number, 2 explore's keys, 3 practice's, 4 a page of the tour), the 24
// rows of text, one byte a cell, and the text colour of each of those bytes
// as a digit.
EM_JS(void, web_waiting, (int kind, const char* text, const char* colors, int size), {
  const read = (at) => String.fromCharCode.apply(null, HEAPU8.subarray(at, at + size));
  tavimo.waiting(kind, read(text), read(colors));
});
// The clock reading that seeds a pass, for the page's link to this economy.
EM_JS(void, web_clock_read, (const char* text, int size), {
  tavimo.clockRead(String.fromCharCode.apply(null, HEAPU8.subarray(text, text + size)));
});
// The keys the page's address gives (keys=, as --keys takes them), for the
// first run only: their bytes into `out` where `size` holds them, and
// their number.
EM_JS(int, web_keys, (char* out, int size), {
  const bytes = new TextEncoder().encode(tavimo.replayText());
  if (bytes.length <= size) HEAPU8.set(bytes, out);
  return bytes.length;
});
// Why those keys are not replayed, for the page to say.
EM_JS(void, web_keys_refused, (const char* why, int size), {
  tavimo.keysRefused(new TextDecoder().decode(HEAPU8.subarray(why, why + size)));
});
// The mode the page's address names (index.html?mode=explore): its bytes
// into `out` where `size` holds them, and their number.
EM_JS(int, web_mode, (char* out, int size), {
  const bytes = new TextEncoder().encode(tavimo.settings.mode);
  if (bytes.length <= size) HEAPU8.set(bytes, out);
  return bytes.length;
});
// The mode the program starts in, "" for its menus, for the page's links.
EM_JS(void, web_mode_taken, (const char* mode), { tavimo.modeTaken(UTF8ToString(mode)); });
// A practice question answered, for the page's tally between visits.
EM_JS(void, web_practice_answered, (const char* asks, int skipped, int right), {
  tavimo.practiceAnswered(UTF8ToString(asks), skipped !== 0, right !== 0);
});
// Named keys come from the page as numbers from 256 on, in the order of
// console::NAMED_KEYS.
// Shows the end notice and suspends this run for good.
EM_ASYNC_JS(void, web_ended, (), {
  tavimo.ended();
  await new Promise(() => {});
});
// clang-format on

namespace hosts {

// The console's names this host uses.
using console::Backend;
using console::Console;
using console::DRAW_COLORS;
using console::Frame;
using console::HardcopyResult;
using console::HEIGHT;
using console::is_mode;
using console::KeyWait;
using console::NAMED_KEYS;
using console::Palette;
using console::Picture;
using console::Rgb;
using console::WIDTH;

namespace {

class Web : public Backend {
 public:
  Web(std::string clock, std::vector<std::string> replayed)
      : clock_(std::move(clock)), replay_(std::move(replayed)), rgba_(new std::uint32_t[PIXELS]) {
    // One 32-bit word a pixel, bytes R, G, B, A in memory (WebAssembly is
    // little-endian), as the canvas takes them.
    for (Palette shades : {Palette::SPECIFIED, Palette::HIGH_CONTRAST})
      for (int c = 0; c < DRAW_COLORS; ++c) {
        const Rgb rgb = palette(c, shades);
        colors_[int(shades)][c] =
            0xff000000u | std::uint32_t{rgb.b} << 16 | std::uint32_t{rgb.g} << 8 | rgb.r;
      }
  }

  // In the shades the page's control asks for now, whatever the run
  // started with.
  void present(const Frame& frame) override {
    shown_ = &frame;
    shades_ = web_shades();
    const std::uint32_t* colors = colors_[shades_];
    std::uint32_t* out = rgba_.get();
    for (std::uint8_t index : frame.pixels) *out++ = colors[index & 15];
    web_present(rgba_.get(), PIXELS);
  }

  // Always yields, even for a deadline already past: the browser paints
  // and delivers keys only while the program sleeps. A change of shades
  // wakes the wait, which shows the picture in them again.
  void wait_events(double deadline, bool until_key) override {
    if (replay_yield_) {
      replay_yield_ = false;
      web_wait(0, 0);
      return;
    }
    // A wait for a key alone has no deadline; a browser timer takes at most
    // 2^31 - 1 ms.
    const double ms = std::min((deadline - now()) * 1000, 2147483647.0);
    web_wait(ms > 0 ? ms : 0, until_key ? 1 : 0);
    if (shown_ && web_shades() != shades_) present(*shown_);
  }

  float pace(float) override { return static_cast<float>(web_pace()); }

  void describe(const std::string& sentence) override {
    web_describe(sentence.data(), static_cast<int>(sentence.size()));
  }

  std::string poll_key() override {
    if (replay_.active()) {
      // A long replay runs at no pace at all: now and then the page has
      // its turn (and shows the screen reached), as if no key were queued.
      if (replay_.has_next() && replay_.taken() >= next_turn_) {
        next_turn_ = replay_.taken() + REPLAY_TURN;
        replay_yield_ = true;
        return std::string();
      }
      std::string key = replay_.next();
      if (!key.empty()) return key;
    }
    const int code = web_poll_key();
    if (code < 0) return std::string();
    const int named = code - 256;
    if (named >= 0 && named < static_cast<int>(std::size(NAMED_KEYS))) return NAMED_KEYS[named];
    return std::string(1, static_cast<char>(code));
  }

  bool replaying() const override { return replay_.active(); }

  double now() override { return emscripten_get_now() / 1000; }

  std::string time_of_day() override {
    const std::string t = clock_.empty() ? local_time_of_day() : clock_;
    web_clock_read(t.data(), static_cast<int>(t.size()));
    return t;
  }

  // Only what changed goes to the page: a wait polls many times a second.
  void waiting_for(KeyWait kind, const Console& con) override {
    std::string text = con.screen_text();
    if (kind == kind_ && text == text_) return;
    kind_ = kind;
    text_ = std::move(text);
    std::string colors(text_.size(), '\n');
    int column = 0, row = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        column = 0, ++row;
        continue;
      }
      colors[i] = static_cast<char>('0' + (con.cell_color(column++, row) & 7));
    }
    web_waiting(static_cast<int>(kind), text_.data(), colors.data(), static_cast<int>(text_.size()));
  }

  // On the way to the screen the replayed keys lead to, neither a beep nor
  // a print: the link opens on that screen, and only there.
  void beep() override {
    if (!replay_.active()) web_beep();
  }
  // Nor a reason, nor a tally of answers given before.
  void refused(const std::string& reason) override {
    if (!replay_.active()) web_refused(reason.data(), static_cast<int>(reason.size()));
  }

  void practice_answered(const std::string& asks, bool skipped, bool right) override {
    if (!replay_.active()) web_practice_answered(asks.c_str(), skipped, right);
  }

  // The page prints after the program has gone on, so the call returns at
  // once; it offers a PNG download only where no print dialog opens. It
  // encodes the PNG itself (the browser has an encoder), so the program's
  // own encoder stays out of the browser's code.
  HardcopyResult hardcopy(const Picture& picture) override {
    if (replay_.active()) return {"", false};
    const std::uint32_t* colors = colors_[shades_];
    std::uint32_t* out = rgba_.get();
    for (std::uint8_t index : picture.frame.pixels) *out++ = colors[index & 15];
    web_hardcopy(rgba_.get(), PIXELS);
    return {"", true};
  }

  void program_ended() override { web_ended(); }

 private:
  std::string clock_;
  KeyReplay replay_;
  static constexpr size_t REPLAY_TURN = 2000;  // replayed keys between the page's turns
  size_t next_turn_ = REPLAY_TURN;
  bool replay_yield_ = false;             // the next wait only yields
  std::uint32_t colors_[2][DRAW_COLORS];  // by Palette
  int shades_ = 0;
  const Frame* shown_ = nullptr;  // the console's frame, which outlives the run's waits
  static constexpr int PIXELS = WIDTH * HEIGHT;
  // Every frame writes all of it: it needs no clearing first.
  std::unique_ptr<std::uint32_t[]> rgba_;
  KeyWait kind_ = KeyWait::KEY;
  std::string text_;
};

std::string page_clock() {
  char buf[16];
  const int n = web_clock(buf, sizeof buf);
  return n == 8 ? std::string(buf, 8) : std::string();
}

// The address's mode when it is one of the program's, else "" (the menus).
std::string page_mode() {
  char name[32];
  const int size = web_mode(name, sizeof name);
  std::string mode =
      size <= static_cast<int>(sizeof name) ? std::string(name, static_cast<size_t>(size)) : "";
  if (!is_mode(mode)) mode.clear();
  web_mode_taken(mode.c_str());
  return mode;
}

// The address's keys, checked as the command line checks --keys; keys that
// do not pass are left out, and the page says why.
std::vector<std::string> page_keys() {
  std::string text(static_cast<size_t>(web_keys(nullptr, 0)), '\0');
  if (text.empty()) return {};
  web_keys(text.data(), static_cast<int>(text.size()));
  std::vector<std::string> keys;
  std::string error;
  if (decode_key_escapes(text, keys, error)) return keys;
  web_keys_refused(error.data(), static_cast<int>(error.size()));
  return {};
}

}  // namespace

}  // namespace hosts

// The browser's entry, in the desktop's shape: the page's address stands in
// for the command line, so argc and argv are not read.
int console::platform_main(int, char**, Program program) {
  using namespace hosts;
  Web backend(page_clock(), page_keys());
  Options options;
  options.speed = static_cast<float>(web_speed());
  options.mode = page_mode();
  Console con(backend, options);
  program(con);
  backend.program_ended();  // the program ends through end_program; this is a guard
  return 0;
}
