// The desktop platform's entry: the console's command line, the window or
// the headless canvas, and the run of the program on it.
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/console.h"
#include "hosts/common/backends.h"
#include "hosts/common/hardcopy.h"

#ifndef TAVIMO_VERSION
#define TAVIMO_VERSION "0"
#endif

namespace hosts {

// The console's names this host uses.
using console::Backend;
using console::Console;
using console::encode_png;
using console::is_mode;
using console::MODES;
using console::Options;
using console::Palette;
using console::Program;

namespace {

// The modes as options: "[--explore | --practice]".
std::string mode_options() {
  std::string options;
  for (const char* mode : MODES) options += (options.empty() ? "[--" : " | --") + std::string(mode);
  return options + "]";
}

std::string usage() {
  const std::string modes = mode_options();
  return "usage: tavimo " + modes +
         " [--scale N] [--fullscreen] [--speed F]\n"
         "              [--high-contrast] [--keys TEXT | --keys-file FILE] [--clock HH:MM:SS]\n"
         "              [HARDCOPY OPTIONS]\n"
         "       tavimo --headless " +
         modes +
         " [--keys TEXT | --keys-file FILE]\n"
         "              [--clock HH:MM:SS] [--speed F] [--high-contrast] [HARDCOPY OPTIONS]\n"
         "              [--trace FILE] [--screen FILE] [--screenshot FILE]\n"
         "hardcopy options: [--hardcopy-dir DIR] [--hardcopy-format png,pdf,svg]\n"
         "                  [--hardcopy-figure] [--desktop]\n"
         "       tavimo --help | --version\n";
}

struct CommandLine {
  bool headless = false;
  WindowConfig window;
  HeadlessConfig headless_config;
  float speed = -1;  // -1: the edition's default
  std::string keys_text, keys_file, trace, screen, screenshot;
  bool have_keys_text = false;
  std::string mode;  // one of MODES, from --NAME
  bool high_contrast = false;
};

int usage_error(const std::string& why) {
  std::fprintf(stderr, "tavimo: %s\n", why.c_str());
  return 2;
}

bool valid_clock(const std::string& s) {
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (s[i] < '0' || s[i] > '9') return false;
  return (s[0] - '0') * 10 + (s[1] - '0') < 24 && s[3] < '6' && s[6] < '6';
}

// 0 (no delay), or a plain decimal number (digits and one point, no sign
// or exponent) from MIN_SPEED to MAX_SPEED: a tiny positive speed would
// stretch a pause beyond any wait.
constexpr float MIN_SPEED = 0.01f, MAX_SPEED = 1000.0f;

bool parse_speed(const std::string& s, float& speed) {
  bool digit = false;
  int points = 0;
  for (char c : s) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      digit = true;
    else
      return false;
  }
  if (!digit || points > 1) return false;
  const float f = std::strtof(s.c_str(), nullptr);
  if (f != 0 && (f < MIN_SPEED || f > MAX_SPEED)) return false;
  speed = f;
  return true;
}

// A keys file is read straight into the keys, up to a limit far beyond any
// session (an endless file, such as a device, is a usage error, not a run
// out of memory).
constexpr size_t MAX_KEYS_FILE = 1 << 20;

bool read_keys_file(const std::string& path, std::vector<std::string>& keys, std::string& error) {
  error = "cannot read the keys file " + path;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  std::string bytes;
  bool too_long = false;
  for (;;) {
    const size_t have = bytes.size();
    const size_t chunk = have < 4096 ? 4096 : have;  // doubling, at most the limit and one byte
    bytes.resize(std::min(have + chunk, MAX_KEYS_FILE + 1));
    const size_t n = std::fread(&bytes[have], 1, bytes.size() - have, in);
    bytes.resize(have + n);
    if (bytes.size() > MAX_KEYS_FILE) {
      too_long = true;
      break;
    }
    if (n == 0) break;
  }
  // A folder opens like a file but fails on reading: that is caught here,
  // not taken for an empty script.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (too_long) {
    error = "the keys file " + path + " holds more than 1 MiB of keys";
    return false;
  }
  if (failed) return false;
  keys = keys_from_file_bytes(bytes);
  return true;
}

// True when both name one existing file (a link or another spelling too).
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return !a.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The regular file a name stands for, whether or not it exists yet: links
// followed and the folder made absolute, so that two spellings of one file
// give the same text. "" for what is no regular file (a device, a pipe),
// which two outputs may well share.
std::string output_identity(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> target(PATH_MAX);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0) break;
    std::string to(target.data(), static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (to[0] != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
    path = to;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "";
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char* real = ::realpath(dir.c_str(), nullptr);
  if (!real) return path;
  const std::string out = std::string(real) + "/" + name;
  std::free(real);
  return out;
}

// Returns -1 when parsing succeeded, else the exit status.
int parse(int argc, char** argv, CommandLine& cl) {
  bool headless_only = false;
  std::string headless_only_name;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      std::fputs(usage().c_str(), stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("tavimo %s\n", TAVIMO_VERSION);
      return 0;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a.compare(0, 2, "--") == 0 && is_mode(a.substr(2))) {
      cl.mode = a.substr(2);
    } else if (a == "--high-contrast") {
      cl.high_contrast = true;
    } else if (a == "--fullscreen") {
      cl.window.fullscreen = true;
    } else if (a == "--scale") {
      if (!value(v)) return usage_error("--scale needs a number");
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (*end || n < 1 || n > 4) return usage_error("--scale takes a whole number from 1 to 4");
      cl.window.scale = static_cast<int>(n);
    } else if (a == "--speed") {
      if (!value(v)) return usage_error("--speed needs a number");
      if (!parse_speed(v, cl.speed))
        return usage_error("--speed takes 0, or a decimal number from 0.01 to 1000");
    } else if (a == "--hardcopy-dir") {
      if (!value(v) || v.empty()) return usage_error("--hardcopy-dir needs a folder");
      cl.window.hardcopy_dir = cl.headless_config.hardcopy_dir = v;
    } else if (a == "--hardcopy-format") {
      unsigned formats = 0;
      if (!value(v) || !parse_hardcopy_formats(v, formats))
        return usage_error("--hardcopy-format takes png, pdf, svg or several of them, as in png,pdf");
      cl.window.hardcopy.formats = cl.headless_config.hardcopy.formats = formats;
    } else if (a == "--hardcopy-figure") {
      cl.window.hardcopy.without_prompts = cl.headless_config.hardcopy.without_prompts = true;
    } else if (a == "--desktop") {
      cl.window.hardcopy.desktop = cl.headless_config.hardcopy.desktop = true;
    } else if (a == "--keys" || a == "--keys-file" || a == "--clock" || a == "--trace" || a == "--screen" ||
               a == "--screenshot") {
      if (!value(v)) return usage_error(a + " needs a value");
      if (v.empty() && a != "--keys") return usage_error(a + " needs a file name, not an empty one");
      // The window takes the keys and the clock too: the keys replayed at
      // once, then the live ones, so a lecture can start on a chosen screen
      // with a chosen economy.
      if (a != "--keys" && a != "--keys-file" && a != "--clock") {
        headless_only = true;
        headless_only_name = a;
      }
      if (a == "--keys") {
        cl.keys_text = v;
        cl.have_keys_text = true;
      } else if (a == "--keys-file") {
        cl.keys_file = v;
      } else if (a == "--clock") {
        if (!valid_clock(v)) return usage_error("--clock takes HH:MM:SS");
        cl.headless_config.clock = cl.window.clock = v;
      } else if (a == "--trace") {
        cl.trace = v;
      } else if (a == "--screen") {
        cl.screen = v;
      } else {
        cl.screenshot = v;
      }
    } else {
      return usage_error("unknown option " + a + " (tavimo --help lists the options)");
    }
  }
  if (headless_only && !cl.headless) return usage_error(headless_only_name + " goes with --headless");
  // Two outputs in one file would write over each other.
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--trace", &cl.trace}, {"--screen", &cl.screen}, {"--screenshot", &cl.screenshot}};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) {
      if (outputs[i].second->empty() || outputs[j].second->empty()) continue;
      const std::string a = output_identity(*outputs[i].second);
      if (!a.empty() && a == output_identity(*outputs[j].second))
        return usage_error(std::string(outputs[i].first) + " and " + outputs[j].first +
                           " name the same file " + *outputs[j].second);
    }
  if (cl.have_keys_text && !cl.keys_file.empty())
    return usage_error("--keys and --keys-file exclude each other");
  if (cl.have_keys_text) {
    std::string error;
    if (!decode_key_escapes(cl.keys_text, cl.headless_config.keys, error))
      return usage_error("--keys: " + error);
  } else if (!cl.keys_file.empty()) {
    std::string error;
    if (!read_keys_file(cl.keys_file, cl.headless_config.keys, error)) return usage_error(error);
    for (const std::string* out : {&cl.trace, &cl.screen, &cl.screenshot})
      if (same_file(*out, cl.keys_file))
        return usage_error(cl.keys_file + " is the keys file; it cannot be an output too");
  }
  return -1;
}

// Through stdio, not a stream: the C++ streams would set up their locales
// at every start of the window for these few writes at its end.
bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // A full disk shows only when the buffer goes out.
  return std::fclose(out) == 0 && written;
}

}  // namespace

}  // namespace hosts

// The desktop's entry: the console declares it, the host linked defines it.
int console::platform_main(int argc, char** argv, Program program) {
  using namespace hosts;
  CommandLine cl;
  const int status = parse(argc, argv, cl);
  if (status >= 0) return status;

  std::unique_ptr<Backend> backend;
  if (cl.headless) {
    // A trace or picture written to a pipe whose reader has gone fails the
    // write, and the run ends with status 1, rather than killing the program.
    ::signal(SIGPIPE, SIG_IGN);
    backend = make_headless_backend(std::move(cl.headless_config));
  } else {
    std::string error;
    cl.window.keys = std::move(cl.headless_config.keys);
    backend = make_window_backend(cl.window, error);
    if (!backend) return usage_error(error + " (tavimo --headless runs without a window)");
  }
  Options options;
  options.speed = cl.speed >= 0 ? cl.speed : (cl.headless ? 0.0f : 1.0f);
  options.trace_file = cl.trace;
  options.mode = cl.mode;
  if (cl.high_contrast) options.shades = Palette::HIGH_CONTRAST;
  int result = 0;
  try {
    Console con(*backend, options);
    try {
      program(con);
    } catch (const Stop& stop) {
      result = stop.status;
    }
    if (!con.close_trace()) std::fprintf(stderr, "tavimo: cannot write %s\n", cl.trace.c_str()), result = 1;
    if (!cl.screen.empty() && !write_file(cl.screen, con.screen_text()))
      std::fprintf(stderr, "tavimo: cannot write %s\n", cl.screen.c_str()), result = 1;
    if (!cl.screenshot.empty()) {
      const std::vector<std::uint8_t> png = encode_png(con.frame());
      if (!write_file(cl.screenshot, std::string(png.begin(), png.end())))
        std::fprintf(stderr, "tavimo: cannot write %s\n", cl.screenshot.c_str()), result = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavimo: %s\n", e.what());
    return 1;
  }
  return result;
}
