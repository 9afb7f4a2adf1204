// The trace: one JSON line per console operation, for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace console {

// Keys and op names are string literals, so their lengths are known here;
// lines collect in one buffer that goes to the file in large pieces.
class Trace {
 public:
  class Line;
  explicit Trace(const std::string& path);
  ~Trace();
  bool ok() const { return fd_ >= 0; }
  // Hands what is buffered to the file, where a reader sees every line so far.
  void flush();
  // Closes the file; false when a line could not be written (a full disk).
  bool close();
  // Starts a line with its "op"; add fields, then end().
  template <size_t N>
  Line op(const char (&name)[N]);

 private:
  static constexpr size_t FLUSH_AT = 1 << 15;
  static constexpr size_t ROOM = 64;  // a key and a number always fit
  // "00" to "99".
  static constexpr char PAIRS[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

  // Formatted numbers by their bits, the last few.
  static constexpr int CACHE_BITS = 7;
  struct Cached {
    std::uint32_t bits = 0xffffffffu;
    std::uint8_t length = 0;
    char text[16];  // the longest float takes 15
  };

  // at, with room for n bytes after it (a line may outgrow the buffer,
  // which then moves).
  char* room(char* at, size_t n) {
    if (static_cast<size_t>(end_ - at) < n) at = grow(at, n);
    return at;
  }
  char* grow(char* at, size_t n);
  // Each writes at `at`, which has room, and returns where it ends.
  static char* put_new_number(char* at, float v, Cached& c);
  static char* put_large_number(char* at, int v);
  char* put_text(char* at, const std::string& s);
  // A finished line ends at `at`.
  void end_line(char* at) {
    at_ = at;
    if (at_ - buf_.data() >= static_cast<std::ptrdiff_t>(FLUSH_AT)) write_out();
  }
  // Hands the buffer to the file, which may still hold an older trace past it.
  void write_out();

  Cached cache_[1 << CACHE_BITS];

  int fd_;
  bool regular_ = false;       // a file, written at offsets and cut to its length
  bool failed_ = false;        // a write failed (a full disk, a closed pipe)
  std::uint64_t written_ = 0;  // the trace's bytes in the file
  std::uint64_t older_ = 0;    // the file's length, while an older trace goes on past them
  std::vector<char> buf_;
  char* at_;   // where the next line goes
  char* end_;  // the end of buf_
};

// A line being written. Where it has got to is kept here rather than in
// the trace, so that it stays in a register from the first field to the
// last; the trace takes the line at end().
class Trace::Line {
 public:
  template <size_t N>
  Line& field(const char (&name)[N], int v) {
    char* p = key(name, N - 1);
    if (v >= 0 && v < 100) {  // cells, colours and rows: from the table
      std::memcpy(p, PAIRS + 2 * v + (v < 10), 2);
      at_ = p + 1 + (v >= 10);
    } else {
      at_ = put_large_number(p, v);
    }
    return *this;
  }
  // A number met lately is copied as it was formatted (an empty entry has
  // length 0, so no NaN's bits can take it for a number).
  template <size_t N>
  Line& field(const char (&name)[N], float v) {
    char* p = key(name, N - 1);
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Cached& c = t_.cache_[(bits * 2654435761u) >> (32 - CACHE_BITS)];
    if (c.bits == bits && c.length > 0) {
      std::memcpy(p, c.text, sizeof c.text);  // all of it: one move
      at_ = p + c.length;
    } else {
      at_ = put_new_number(p, v, c);
    }
    return *this;
  }
  template <size_t N>
  Line& field(const char (&name)[N], bool v) {
    char* p = key(name, N - 1);
    std::memcpy(p, v ? "true" : "false", 5);
    at_ = p + 5 - v;
    return *this;
  }
  template <size_t N>
  Line& field(const char (&name)[N], const std::string& v) {
    at_ = t_.put_text(key(name, N - 1), v);
    return *this;
  }
  // A value that is JSON text already (an object, an array).
  template <size_t N>
  Line& json_field(const char (&name)[N], const std::string& json) {
    char* p = t_.room(key(name, N - 1), json.size());
    std::memcpy(p, json.data(), json.size());
    at_ = p + json.size();
    return *this;
  }
  template <size_t N>
  Line& null_field(const char (&name)[N]) {
    char* p = key(name, N - 1);
    std::memcpy(p, "null", 4);
    at_ = p + 4;
    return *this;
  }
  void end() {
    char* p = t_.room(at_, 2);
    std::memcpy(p, "}\n", 2);
    t_.end_line(p + 2);
  }

 private:
  friend class Trace;
  Line(Trace& t, char* at) : t_(t), at_(at) {}
  // Writes ,"key": and returns where its value goes, with room for it.
  char* key(const char* name, size_t n) {
    char* p = t_.room(at_, n + ROOM);
    p[0] = ',';
    p[1] = '"';
    std::memcpy(p + 2, name, n);
    p[n + 2] = '"';
    p[n + 3] = ':';
    return p + n + 4;
  }

  Trace& t_;
  char* at_;
};

template <size_t N>
Trace::Line Trace::op(const char (&name)[N]) {
  char* p = room(at_, N + 8);
  std::memcpy(p, "{\"op\":\"", 7);
  std::memcpy(p + 7, name, N - 1);
  p[N + 6] = '"';
  return Line(*this, p + N + 7);
}

std::string json_quote(const std::string& s);

// Writes the shortest digits that read back as v, as std::to_chars does, to
// out, which has room for 32; returns their count. v is finite.
size_t shortest_digits(char* out, float v);

}  // namespace console
