#include "console/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

// An existing file is cut to its first byte, which the first line writes
// over, and to its length at the end, rather than to nothing: ext4 writes a
// file cut to nothing out to disk when it is closed, and the next run's cut
// then waits for that (a millisecond and more for a demonstration's trace).
Trace::Trace(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)), buf_(FLUSH_AT + 4096) {
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    regular_ = true;
    if (st.st_size > 1 && ::ftruncate(fd_, 1) != 0) failed_ = true;
  }
}

Trace::~Trace() { close(); }

void Trace::flush() {
  const char* p = buf_.data();
  size_t left = fd_ >= 0 && !failed_ ? used_ : 0;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
    written_ += static_cast<std::uint64_t>(n);
  }
  used_ = 0;
}

bool Trace::close() {
  if (fd_ < 0) return true;
  flush();
  if (regular_ && !failed_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) failed_ = true;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return !failed_ && closed;
}

void Trace::put_number(int v) {
  char* p = reserve(ROOM);
  used_ = static_cast<size_t>(std::to_chars(p, p + ROOM, v).ptr - buf_.data());
}

// The shortest digits that read back as the same float, so every value is
// exact; JSON has no infinity or NaN, so those are written as null.
void Trace::put_number(float v) {
  if (!std::isfinite(v)) {
    put("null", 4);
    return;
  }
  // A trace repeats its numbers (a path's end is the next one's start, a
  // row of points shares its y): the last few are kept, keyed by their bits.
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Cached& c = cache_[(bits * 2654435761u) >> (32 - CACHE_BITS)];
  if (c.bits == bits) {
    put(c.text, c.length);
    return;
  }
  char* p = reserve(ROOM);
#if defined(__cpp_lib_to_chars)
  const size_t n = static_cast<size_t>(std::to_chars(p, p + ROOM, v).ptr - p);
  c.bits = bits;
  c.length = static_cast<std::uint8_t>(n);
  std::memcpy(c.text, p, n);
  used_ += n;
#else
  // A C++ library without floating-point to_chars (the browser's): the
  // fewest significant digits that read back as the same float.
  int n = 0;
  for (int digits = 6; digits <= 9; ++digits) {
    n = std::snprintf(p, ROOM, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(p, nullptr) == v) break;
  }
  used_ += static_cast<size_t>(n);
#endif
}

void Trace::put_text(const std::string& s) {
  // Most text is printable ASCII with nothing to escape: as it is.
  bool plain = true;
  for (char c : s) plain &= c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  if (plain) {
    put("\"", 1);
    put(s.data(), s.size());
    put("\"", 1);
    return;
  }
  const std::string quoted = json_quote(s);
  put(quoted.data(), quoted.size());
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
size_t utf8_length(const std::string& s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
  } else if (c >= 0xe0 && c <= 0xef) {  // no overlong forms, no surrogates
    n = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {  // no overlong forms, nothing past U+10FFFF
    n = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  }
  if (n == 0 || i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = i + 2; k < i + n; ++k)
    if (at(k) < 0x80 || at(k) > 0xbf) return 0;
  return n;
}
}  // namespace

// Text that is UTF-8 (a folder's name) stands as it is; a byte that is not
// (a key from a keys file is one byte, whatever its value) is written as
// the character of that number, so every trace line stays UTF-8.
std::string json_quote(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = utf8_length(s, i);
      if (n > 0) {
        out.append(s, i, n);
        i += n - 1;
      } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r' || c == '\n' || c == '\b' || c == '\t') {
      out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\b' ? "\\b" : "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace console
