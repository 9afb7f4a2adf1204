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
  explicit Trace(const std::string& path);
  ~Trace();
  bool ok() const { return fd_ >= 0; }
  // Hands what is buffered to the file, where a reader sees every line so far.
  void flush();
  // Closes the file; false when a line could not be written (a full disk).
  bool close();
  // Starts a line with its "op"; add fields, then end().
  template <size_t N>
  Trace& op(const char (&name)[N]) {
    char* p = reserve(N + 8);
    std::memcpy(p, "{\"op\":\"", 7);
    std::memcpy(p + 7, name, N - 1);
    p[N + 6] = '"';
    at_ += N + 7;
    return *this;
  }
  template <size_t N>
  Trace& field(const char (&key)[N], int v) {
    put_key(key, N - 1);
    put_number(v);
    return *this;
  }
  template <size_t N>
  Trace& field(const char (&key)[N], float v) {
    put_key(key, N - 1);
    put_number(v);
    return *this;
  }
  template <size_t N>
  Trace& field(const char (&key)[N], bool v) {
    put_key(key, N - 1);
    if (v)
      put("true", 4);
    else
      put("false", 5);
    return *this;
  }
  template <size_t N>
  Trace& field(const char (&key)[N], const std::string& v) {
    put_key(key, N - 1);
    put_text(v);
    return *this;
  }
  template <size_t N>
  Trace& null_field(const char (&key)[N]) {
    put_key(key, N - 1);
    put("null", 4);
    return *this;
  }
  void end() {
    put("}\n", 2);
    if (at_ - buf_.data() >= static_cast<std::ptrdiff_t>(FLUSH_AT)) write_out();
  }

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

  // Room for n more bytes at at_ (a line in progress may outgrow the buffer).
  char* reserve(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) grow(n);
    return at_;
  }
  void grow(size_t n);
  void put(const char* s, size_t n) {
    std::memcpy(reserve(n), s, n);
    at_ += n;
  }
  void put_key(const char* key, size_t n) {
    char* p = reserve(n + ROOM);
    p[0] = ',';
    p[1] = '"';
    std::memcpy(p + 2, key, n);
    p[n + 2] = '"';
    p[n + 3] = ':';
    at_ += n + 4;
  }
  // Cells, colours and rows are small: one or two characters from a table.
  void put_number(int v) {
    if (v >= 0 && v < 100) {
      std::memcpy(reserve(2), PAIRS + 2 * v + (v < 10), 2);
      at_ += 1 + (v >= 10);
      return;
    }
    put_large_number(v);
  }
  void put_large_number(int v);
  // A number met lately is copied as it was formatted (an empty entry has
  // length 0, so no NaN's bits can take it for a number).
  void put_number(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Cached& c = cache_[(bits * 2654435761u) >> (32 - CACHE_BITS)];
    if (c.bits == bits && c.length > 0) {
      std::memcpy(reserve(ROOM), c.text, sizeof c.text);  // all of it: one move
      at_ += c.length;
      return;
    }
    put_new_number(v, c);
  }
  void put_new_number(float v, Cached& c);
  void put_text(const std::string& s);
  // Hands the buffer to the file, which may still hold an older trace past it.
  void write_out();

  Cached cache_[1 << CACHE_BITS];

  int fd_;
  bool regular_ = false;       // a file, written at offsets and cut to its length
  bool failed_ = false;        // a write failed (a full disk, a closed pipe)
  std::uint64_t written_ = 0;  // the trace's bytes in the file
  std::uint64_t older_ = 0;    // the file's length, while an older trace goes on past them
  std::vector<char> buf_;
  char* at_;   // where the next byte goes
  char* end_;  // the end of buf_
};

std::string json_quote(const std::string& s);

// Writes the shortest digits that read back as v, as std::to_chars does, to
// out, which has room for 32; returns their count. v is finite.
size_t shortest_digits(char* out, float v);

}  // namespace console
