// The trace: one JSON line per console operation, for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace console {

// A drawing operation as the trace keeps it, to know it again when it is
// drawn again: its kind, its whole numbers (colours, cells, a line's box
// and dotted), its coordinates and a print's text.
struct DrawnOp {
  enum Kind : std::int32_t { OTHER, COLOR, COLOR_BG, PRINT, LINE, CIRCLE, POINT };
  DrawnOp() = default;
  DrawnOp(Kind k, std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, float x1 = 0, float y1 = 0,
          float x2 = 0, float y2 = 0)
      : kind(k), n{a, b, c}, v{x1, y1, x2, y2} {}
  Kind kind = OTHER;
  std::int32_t n[3] = {};
  float v[4] = {};
  std::uint32_t hash = 0;  // set by the trace
  std::uint32_t length = 0;
  const char* text = nullptr;  // a print's `length` characters
};

// Every line of a trace begins with these bytes.
constexpr char LINE_START[] = "{\"op\":\"";
constexpr size_t LINE_START_BYTES = sizeof LINE_START - 1;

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
  // A screen is drawn again and again, mostly as before (the explore mode
  // redraws all of it for each key, the tour goes back and forth): a run
  // of drawing operations that repeats one drawn lately is written as one
  // "same" line, "from" the number of the run's first operation (the
  // trace's first operation is 1, a "same" line counts as its "n").
  void draw(DrawnOp& op) {
    if (looking_) {
      look(op);
    } else {
      write_op(op);
      ++count_;
    }
  }

 private:
  static constexpr size_t HISTORY = 1 << 12;  // the operations a run may repeat, the latest
  static constexpr size_t HEADS = 1 << 11;    // hash buckets of those
  static constexpr int CANDIDATES = 4;        // looked at for a run's start
  template <size_t N>
  Line start(const char (&name)[N]);
  // Any other operation ends a run and takes its number.
  void other_op() {
    if (run_n_ > 0) end_run();
    if (looking_)
      remember(DrawnOp{});
    else
      ++count_;
  }
  void look(DrawnOp& op);
  void end_window();
  void remember(const DrawnOp& op);
  // The operations are kept in the order they come, those the trace looks
  // at only (a demonstration's stages are mostly not looked at), so a run
  // touches no more memory than it keeps. place_ counts them: the one
  // kept as place p is in slot p % HISTORY until HISTORY more are kept,
  // and by then its number is too old to be repeated. Each takes 32 bytes
  // (a screen drawn fresh touches half the pages it would as a DrawnOp):
  // a print's col, row, fg and where its text is in texts_, a colour's fg
  // and bg, or a drawing's coordinates; then its kind, box and dotted (a
  // bit each), its text's length and its colour (0 to 15).
  struct Kept {
    std::uint32_t w[4] = {};
    std::uint8_t kind = DrawnOp::OTHER, flags = 0, length = 0, c = 0;
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // its number (runs are looked for below 2^31)
    std::uint32_t before = 0;  // 1 + the place of the one before it in its bucket
  };
  // A run of one drawing is written as itself where its line is the
  // shorter: a colour's or a point's can be; a print's, a line's or a
  // circle's (47, 74 and 39 bytes at the least) never is beside a "same"
  // line (37 at the most).
  static bool shorter_as_itself(const Kept& k) {
    return k.kind == DrawnOp::COLOR || k.kind == DrawnOp::COLOR_BG || k.kind == DrawnOp::POINT;
  }
  // op as it is kept but for its hash, number, bucket and text's place.
  static Kept packed(const DrawnOp& op);
  DrawnOp unpacked(const Kept& k) const;
  // Whether a kept operation is key, the packed op whose text is `text`.
  bool same_content(const Kept& a, const Kept& key, const char* text) const;
  // remember's body, inline in look; a text of the ring equal to op's may
  // be given to keep instead of a copy (its place, or TEXTS for none).
  void keep(const DrawnOp& op, const Kept& key, std::uint32_t same_text = TEXTS);
  void end_run();
  void write_op(const DrawnOp& op);
  // The latest kept operation equal to op that a run may repeat, or none.
  struct Found {
    bool found;
    std::uint64_t number, place;
  };
  Found find(const DrawnOp& op, const Kept& key) const;

  const Kept& kept(std::uint64_t place) const { return ring_[place % HISTORY]; }
  // A screen drawn fresh (a demonstration's stage is one screen of
  // thousands of operations, none repeated) is not kept: after WINDOW
  // drawing operations with fewer than MIN_HITS repeated, the trace stops
  // looking until the next clear.
  static constexpr std::uint32_t WINDOW = 256, MIN_HITS = 8;
  bool looking_ = true;
  std::uint32_t window_ops_ = 0, window_hits_ = 0;
  // Prints' texts follow each other in one ring of characters, each kept
  // whole; a text is at most a row long, so the ring holds those of the
  // latest HISTORY operations and more.
  static constexpr size_t TEXT_ROW = 80, TEXTS = 1 << 19;
  static_assert(TEXTS >= (HISTORY + 2) * TEXT_ROW,
                "the texts of HISTORY operations, and a row left at the end");
  // An operation that repeats a kept one keeps that one's text rather than
  // a copy (the ring then hardly moves while screens are drawn again),
  // where the text is young enough to outlast it: the ring moves on by at
  // most (HISTORY + 1) rows while an operation is kept, so every kept
  // text is less than TEXTS old.
  static constexpr size_t SHARED_AGE = TEXTS - (HISTORY + 2) * TEXT_ROW;
  size_t text_age(std::uint32_t text) const { return (texts_at_ - text) & (TEXTS - 1); }
  // Allocated whole at once and never moved, so the memory taken is only
  // what is written.
  std::vector<Kept> ring_;                 // the latest kept operations, by place modulo HISTORY
  std::unique_ptr<char[]> texts_;          // TEXTS characters
  std::uint64_t texts_at_ = 0;             // where the next text goes, from the start
  std::unique_ptr<std::uint32_t[]> head_;  // for each bucket, 1 + the place of its latest operation
  // A bit for each bucket that has had one: the few lines of these stay in
  // the cache where the table of heads does not (a demonstration's screen
  // is drawn after a clear of the whole picture), so most look-ups of a
  // screen drawn fresh read no head.
  std::uint64_t used_[HEADS / 64] = {};
  std::uint64_t count_ = 0;                 // operations so far, numbered from 0 here
  std::uint64_t place_ = 0;                 // operations kept so far
  std::uint64_t run_from_ = 0, run_n_ = 0;  // the run being repeated
  std::uint64_t run_place_ = 0;             // where it was kept

  static constexpr size_t FLUSH_AT = 1 << 15;
  static constexpr size_t ROOM = 64;      // a key and a number always fit
  static constexpr size_t OP_ROOM = 256;  // a drawing operation's line but its text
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
  // Each writes at `at`, which has room (ROOM), and returns where it ends.
  template <size_t N>
  static char* put(char* at, const char (&s)[N]) {
    std::memcpy(at, s, N - 1);
    return at + N - 1;
  }
  static char* put_whole(char* at, int v) {
    if (v >= 0 && v < 100) {  // cells, colours and rows: from the table
      std::memcpy(at, PAIRS + 2 * v + (v < 10), 2);
      return at + 1 + (v >= 10);
    }
    return put_large_number(at, v);
  }
  static char* put_bool(char* at, bool v) {
    std::memcpy(at, v ? "true" : "false", 5);
    return at + 5 - v;
  }
  // A number met lately is copied as it was formatted (an empty entry has
  // length 0, so no NaN's bits can take it for a number).
  char* put_number(char* at, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Cached& c = cache_[(bits * 2654435761u) >> (32 - CACHE_BITS)];
    if (c.bits == bits && c.length > 0) {
      std::memcpy(at, c.text, sizeof c.text);  // all of it: one move
      return at + c.length;
    }
    return put_new_number(at, v, c);
  }
  static char* put_new_number(char* at, float v, Cached& c);
  static char* put_large_number(char* at, int v);
  // Makes its own room, and leaves room for the line's end after it.
  char* put_text(char* at, const char* s, size_t n);
  // A finished line ends at `at`.
  void end_line(char* at) {
    at_ = at;
    if (at_ - buf_.data() >= static_cast<std::ptrdiff_t>(FLUSH_AT)) write_out();
  }
  // Hands the buffer to the file.
  void write_out();

  Cached cache_[1 << CACHE_BITS];

  int fd_;
  bool failed_ = false;        // a write failed (a full disk, a closed pipe)
  std::uint64_t written_ = 0;  // the trace's bytes in the file
  std::uint64_t older_ = 0;  // an older trace's first bytes kept (0 or LINE_START_BYTES) while longer than it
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
    at_ = put_whole(key(name, N - 1), v);
    return *this;
  }
  template <size_t N>
  Line& field(const char (&name)[N], float v) {
    at_ = t_.put_number(key(name, N - 1), v);
    return *this;
  }
  template <size_t N>
  Line& field(const char (&name)[N], bool v) {
    at_ = put_bool(key(name, N - 1), v);
    return *this;
  }
  template <size_t N>
  Line& field(const char (&name)[N], const std::string& v) {
    at_ = t_.put_text(key(name, N - 1), v.data(), v.size());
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
  if (N == 6 && std::memcmp(name, "clear", 5) == 0) {
    looking_ = true;
    window_ops_ = window_hits_ = 0;
  }
  other_op();
  return start(name);
}

template <size_t N>
Trace::Line Trace::start(const char (&name)[N]) {
  char* p = room(at_, LINE_START_BYTES + N + 1);
  std::memcpy(p, LINE_START, LINE_START_BYTES);
  std::memcpy(p + LINE_START_BYTES, name, N - 1);
  p[LINE_START_BYTES + N - 1] = '"';
  return Line(*this, p + LINE_START_BYTES + N);
}

std::string json_quote(const std::string& s);

// Writes the shortest digits that read back as v, as std::to_chars does, to
// out, which has room for 32; returns their count. v is finite.
size_t shortest_digits(char* out, float v);

}  // namespace console
