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
void Trace::put_new_number(float v, Cached& c) {
  if (!std::isfinite(v)) {
    put("null", 4);
    return;
  }
  char* p = reserve(ROOM);
  const size_t n = shortest_digits(p, v);
  std::memcpy(&c.bits, &v, sizeof c.bits);
  c.length = static_cast<std::uint8_t>(n);
  std::memcpy(c.text, p, sizeof c.text);
  used_ += n;
}

namespace {
constexpr std::uint64_t POWERS_OF_TEN[] = {1,           10,           100,          1000,      10000,
                                           100000,      1000000,      10000000,     100000000, 1000000000,
                                           10000000000, 100000000000, 1000000000000};

// Whether the n / 10^p nearest to |v| = m / 2^k (a tie to the even one)
// reads back as v: closer to |v| than half the gap to the next float. That
// leaves out a reader's finer points (bounds that round to v, the narrower
// gap below a power of two), which change no float of the range below:
// for every one of them this gives the library's digits.
[[gnu::always_inline]] inline bool fits(std::uint64_t m, int k, int p, std::uint64_t& n) {
  const std::uint64_t x = m * POWERS_OF_TEN[p];  // |v| * 10^p * 2^k, below 2^62
  const std::uint64_t r = x & ((std::uint64_t{1} << k) - 1);
  const std::uint64_t half = std::uint64_t{1} << (k - 1);
  const bool up = r > half || (r == half && ((x >> k) & 1));
  n = (x >> k) + up;
  const std::uint64_t distance = up ? (std::uint64_t{1} << k) - r : r;
  return 2 * distance < POWERS_OF_TEN[p];
}

constexpr char PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The four digits of n < 10000 at out.
[[gnu::always_inline]] inline void four_digits(char* out, std::uint32_t n) {
  std::memcpy(out, PAIRS + 2 * (n / 100), 2);
  std::memcpy(out + 2, PAIRS + 2 * (n % 100), 2);
}

// A trace's numbers are nearly all pixel coordinates and economic values
// between 0.001 and 10000, where the fixed form is the shorter one. There
// the shortest digits are found in integers, a few times quicker than the
// library's general formatter: |v| is m / 2^k, and from decimals enough
// for nine significant digits (always enough for a float), one fewer at a
// time while the nearest such number still reads back as v.
// 0 when v is outside that range.
size_t shortest_fixed(char* out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint32_t biased = (bits >> 23) & 0xff;
  if (biased < 117 || biased > 140) return 0;  // outside 2^-10 <= |v| < 2^14
  const std::uint64_t m = (bits & 0x7fffff) | 0x800000;
  if (biased == 117 && m < 0x83126f) return 0;   // below 0.001, which lies between two floats
  if (biased == 140 && m >= 0x9c4000) return 0;  // 10000 and above
  const int k = 150 - static_cast<int>(biased);  // |v| = m / 2^k, 10 <= k <= 33
  // Digits before the point, or less one for each zero after it.
  const std::uint64_t whole = m >> k;
  const std::uint64_t one = std::uint64_t{1} << k;
  const int before = whole >= 1000    ? 4
                     : whole >= 100   ? 3
                     : whole >= 10    ? 2
                     : whole >= 1     ? 1
                     : m * 10 >= one  ? 0
                     : m * 100 >= one ? -1
                                      : -2;
  // Decimals for eight significant digits, what most values take; else
  // nine, which always serve.
  int p = 8 - before;
  std::uint64_t n = 0, fewer = 0;
  if (!fits(m, k, p, n)) {
    fits(m, k, ++p, n);
  } else {
    while (p > 0 && fits(m, k, p - 1, fewer)) {
      n = fewer;
      --p;
    }
  }
  // n, below 10^10, in twelve digits with zeros in front, and room behind
  // for the fixed-size copies below.
  char digits[12 + 16];
  const std::uint64_t top = n / 100000000;
  const auto low = static_cast<std::uint32_t>(n - top * 100000000);
  four_digits(digits, static_cast<std::uint32_t>(top));
  four_digits(digits + 4, low / 10000);
  four_digits(digits + 8, low % 10000);
  int count = before + p > 1 ? before + p : 1;  // digits of n, or one more
  if (n >= POWERS_OF_TEN[count]) ++count;
  if (count <= p) count = p + 1;  // "0." before a number below 1
  char* o = out;
  *o = '-';
  o += bits >> 31;
  const int ahead = count - p;  // at most 4
  std::memcpy(o, digits + 12 - count, 8);
  o[ahead] = '.';
  std::memcpy(o + ahead + 1, digits + 12 - p, 16);
  return static_cast<size_t>(o - out) + static_cast<size_t>(count) + (p > 0);
}
}  // namespace

size_t shortest_digits(char* out, float v) {
  if (const size_t n = shortest_fixed(out, v)) return n;
#if defined(__cpp_lib_to_chars)
  return static_cast<size_t>(std::to_chars(out, out + 32, v).ptr - out);
#else
  // A C++ library without floating-point to_chars (the browser's): the
  // fewest significant digits that read back as the same float.
  int n = 0;
  for (int digits = 6; digits <= 9; ++digits) {
    n = std::snprintf(out, 32, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(out, nullptr) == v) break;
  }
  return static_cast<size_t>(n);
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
