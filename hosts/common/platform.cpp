// What every backend on a POSIX system shares: clock, sleeping, key
// scripts and writing files.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <thread>

#include "hosts/common/backends.h"

namespace hosts {

// The console's names this host uses.
using console::is_named_key;

std::string local_time_of_day() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

double monotonic_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The deadline is on the scale of monotonic_seconds, not the time of day, so changes to the system
// clock do not shift it. A deadline already past returns at once.
void sleep_until(double deadline) {
  const double now = monotonic_seconds();
  if (deadline > now) std::this_thread::sleep_for(std::chrono::duration<double>(deadline - now));
}

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write has moved no bytes, so it is simply repeated. A short write advances
    // `done`, and the next pass sends the remainder.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  return done == bytes.size();
}

bool write_and_close(int fd, const std::vector<std::uint8_t>& bytes) {
  // Cleared so that a leftover value is not taken for the cause when write returns 0 without
  // setting errno.
  errno = 0;
  const bool written = write_all(fd, bytes);
  // Saved before close, which may set errno itself. A write error therefore wins over a close
  // error, and the close error shows only when all the bytes were written.
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) errno = write_error ? write_error : ENOSPC;  // a write of nothing: no room
  return closed && written;
}

namespace {

// The escapes of --keys that stand for one key each.
struct SingleEscape {
  char letter;
  const char* key;
};
constexpr SingleEscape SINGLE_ESCAPES[] = {{'r', "\r"},   {'n', "\r"}, {'b', "\b"},
                                           {'e', "\x1b"}, {'t', "\t"}, {'\\', "\\"}};

}  // namespace

// On failure `keys` holds what was decoded before the fault, so it is of use only when the result
// is true. The text a\rb gives three keys: "a", Enter and "b".
bool decode_key_escapes(const std::string& text, std::vector<std::string>& keys, std::string& error) {
  keys.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.emplace_back(1, text[i]);
      continue;
    }
    // Steps onto the letter after the backslash; from here on text[i] is that letter.
    if (++i == text.size()) {
      error = "a lone backslash at the end";
      return false;
    }
    const auto* single = std::find_if(std::begin(SINGLE_ESCAPES), std::end(SINGLE_ESCAPES),
                                      [&](const SingleEscape& e) { return e.letter == text[i]; });
    if (single != std::end(SINGLE_ESCAPES)) {
      keys.emplace_back(single->key);
      continue;
    }
    if (text[i] != '{') {
      error = std::string("unknown escape \\") + text[i];
      return false;
    }
    const size_t close = text.find('}', i);
    const std::string name = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
    if (!is_named_key(name)) {
      error = "unknown key \\{" + (close == std::string::npos ? text.substr(i + 1) : name + "}");
      return false;
    }
    keys.push_back(name);
    // Left on the closing brace, which the loop's own increment then passes.
    i = close;
  }
  return true;
}

std::vector<std::string> keys_from_file_bytes(const std::string& bytes) {
  std::vector<std::string> keys;
  keys.reserve(bytes.size());
  // The count-and-character constructor makes a string of exactly one byte, so even a zero byte
  // becomes a key of length one.
  for (char c : bytes) keys.emplace_back(1, c == '\n' ? '\r' : c);
  return keys;
}

}  // namespace hosts
