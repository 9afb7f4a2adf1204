// The console's backends and what they share. Only the platform entry and
// the backends' own tests include this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"

namespace hosts {

// How hardcopies are made, besides their folder.
struct HardcopyOptions {
  unsigned formats = 1;          // bits of HardcopyFormat (hosts/common/hardcopy.h): PNG
  bool without_prompts = false;  // PDF and SVG leave out the key-prompt rows
  bool desktop = false;          // started from the desktop entry: the pictures folder
};

struct HeadlessConfig {
  std::vector<std::string> keys;  // one entry per key: a character (Enter "\r") or a named key
  std::string clock;              // "HH:MM:SS", or empty for the real clock
  std::string hardcopy_dir;       // where hardcopies go
  HardcopyOptions hardcopy;
};

// A backend with no window: keys from a script, frames kept in memory.
std::unique_ptr<console::Backend> make_headless_backend(HeadlessConfig config);

struct WindowConfig {
  int scale = 0;  // 0: the largest picture that fits the screen, at most 3 times the canvas
  bool fullscreen = false;
  std::vector<std::string> keys;  // replayed before the live keys, as HeadlessConfig::keys
  std::string clock;              // as HeadlessConfig::clock
  std::string hardcopy_dir;
  HardcopyOptions hardcopy;
  // Throws Stop{status}. The window module carries a C++ library of its
  // own (each of the two links it statically, which keeps the shared one
  // and its start-up off the window's way): the program's Stop is thrown
  // by the program's library, which catches it.
  void (*stop)(int status) = nullptr;
};

// The desktop window. Returns null and sets `error` when no window opens.
std::unique_ptr<console::Backend> make_window_backend(const WindowConfig& config, std::string& error);

// The window module's one entry: a new window backend, or null with `error`
// set. The program owns what it returns.
using WindowOpen = console::Backend* (*)(const WindowConfig& config, std::string& error);
constexpr const char* WINDOW_OPEN_SYMBOL = "tavimo_window_open";

// Writes all the bytes to fd (again where a signal broke in); false when
// not all of them went.
bool write_all(int fd, const std::vector<std::uint8_t>& bytes);

// Writes all the bytes to fd and closes it; false when any of it failed,
// with errno saying why.
bool write_and_close(int fd, const std::vector<std::uint8_t>& bytes);

// Decodes the escapes of --keys: \r and \n (Enter), \b, \e, \t, \\, and
// \{NAME} for a named key. On a fault, `error` says what is wrong in the
// text ("a lone backslash at the end"), for the caller to name its source.
bool decode_key_escapes(const std::string& text, std::vector<std::string>& keys, std::string& error);

// Keys given in advance to a backend with live keys (the window's --keys,
// the page's keys=), taken before any live key. The replay lasts until the
// key after the last of them is asked for: the program then waits on the
// screen they lead to (console::Backend::replaying).
class KeyReplay {
 public:
  KeyReplay() = default;
  explicit KeyReplay(std::vector<std::string> keys) : keys_(std::move(keys)), active_(!keys_.empty()) {}
  // The next replayed key, or "" once they are all taken: the live keys'
  // turn, which ends the replay.
  std::string next() {
    if (next_ < keys_.size()) return keys_[next_++];
    active_ = false;
    return "";
  }
  bool active() const { return active_; }
  // How many have been taken.
  size_t taken() const { return next_; }
  bool has_next() const { return next_ < keys_.size(); }

 private:
  std::vector<std::string> keys_;
  size_t next_ = 0;
  bool active_ = false;
};
// A keys file: each byte one key, a newline byte Enter.
std::vector<std::string> keys_from_file_bytes(const std::string& bytes);

// The real clock as "hh:mm:ss".
std::string local_time_of_day();
double monotonic_seconds();
void sleep_until(double deadline);

}  // namespace hosts
