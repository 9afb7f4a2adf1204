#include "console/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {
// How much of the regular file at path (as fstat gave it, st) a new trace
// may keep: the bytes every trace begins with, where it begins with them,
// or none.
std::uint64_t kept_start(const std::string& path, const struct stat& st) {
  if (static_cast<std::uint64_t>(st.st_size) < LINE_START_BYTES) return 0;
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return 0;
  struct stat same;
  char first[LINE_START_BYTES];
  const bool kept = ::fstat(in, &same) == 0 && same.st_dev == st.st_dev && same.st_ino == st.st_ino &&
                    ::pread(in, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
                    std::memcmp(first, LINE_START, sizeof first) == 0;
  ::close(in);
  return kept ? LINE_START_BYTES : 0;
}
}  // namespace

// An existing file is cut at once, so that it holds nothing but a prefix of
// the new trace from then on: a run killed midway (SIGKILL, a crash) leaves
// whole lines of its own trace and nothing of the older one. An older trace
// is cut to the bytes every trace begins with rather than to nothing: ext4
// writes a file cut to nothing out to disk as it is closed, and the next
// run's cut then waits for that (together a quarter of a demonstration's
// run). A pipe, a FIFO or a device is written as it comes.
Trace::Trace(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)),
      buf_(FLUSH_AT + 4096),
      at_(buf_.data()),
      end_(buf_.data() + buf_.size()) {
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    const std::uint64_t keep = kept_start(path, st);
    if (static_cast<std::uint64_t>(st.st_size) > keep && ::ftruncate(fd_, static_cast<off_t>(keep)) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    older_ = keep;
  }
}

Trace::~Trace() { close(); }

// Each piece ends with a whole line.
void Trace::write_out() {
  size_t left = static_cast<size_t>(at_ - buf_.data());
  if (fd_ < 0 || failed_ || left == 0) {
    at_ = buf_.data();
    return;
  }
  const char* p = buf_.data();
  at_ = buf_.data();
  written_ += left;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// The first bytes kept of an older trace go only where this one is shorter.
void Trace::flush() {
  if (run_n_ > 0) end_run();
  write_out();
  if (written_ < older_ && !failed_) {
    if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) failed_ = true;
    older_ = written_;
  }
}

char* Trace::grow(char* at, size_t n) {
  const auto used = static_cast<size_t>(at - buf_.data());
  const auto line = static_cast<size_t>(at_ - buf_.data());
  buf_.resize(used + n + FLUSH_AT);
  at_ = buf_.data() + line;
  end_ = buf_.data() + buf_.size();
  return buf_.data() + used;
}

bool Trace::close() {
  if (fd_ < 0) return true;
  flush();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return !failed_ && closed;
}

namespace {

std::uint32_t hash_of(const DrawnOp& op) {
  std::uint32_t v[4];
  std::memcpy(v, op.v, sizeof v);
  std::uint32_t h = (static_cast<std::uint32_t>(op.kind) | static_cast<std::uint32_t>(op.n[0]) << 4 |
                     static_cast<std::uint32_t>(op.n[1]) << 12 | static_cast<std::uint32_t>(op.n[2]) << 20) *
                    0x9e3779b1u;
  h ^= v[0] * 0x165667b1u ^ v[1] * 0xd3a2646cu ^ v[2] * 0xfd7046c5u ^ v[3] * 0xb55a4f09u;
  if (op.length > 0) {
    // Its first eight characters, the first in the lowest byte.
    std::uint64_t t = 0;
    if (op.length >= 8)
      std::memcpy(&t, op.text, 8);
    else
      for (std::uint32_t i = 0; i < op.length; ++i)
        t |= std::uint64_t{static_cast<unsigned char>(op.text[i])} << (8 * i);
    h ^= static_cast<std::uint32_t>((t ^ op.length) * 0x9e3779b97f4a7c15u >> 32);
  }
  return h ^ (h >> 15);
}

}  // namespace

[[gnu::always_inline]] inline Trace::Kept Trace::packed(const DrawnOp& op) {
  static_assert(sizeof(Kept) == 32, "a kept operation is 32 bytes");
  static_assert(sizeof op.v == sizeof(Kept::w) && sizeof op.n < sizeof(Kept::w), "four words");
  Kept k;
  // Lines, circles and points by their coordinates, the others by their
  // numbers.
  const bool drawn = op.kind >= DrawnOp::LINE;
  if (drawn) {
    std::memcpy(k.w, op.v, sizeof op.v);
    k.c = static_cast<std::uint8_t>(op.n[0]);
    k.flags = static_cast<std::uint8_t>((op.n[1] != 0) | (op.n[2] != 0) << 1);
  } else {
    std::memcpy(k.w, op.n, sizeof op.n);
  }
  k.length = static_cast<std::uint8_t>(op.length);
  // Not kept, so never repeated: a text longer than a row (the console
  // prints none) and a colour past 255 (the console's are 0 to 15).
  const bool keepable = op.length <= (op.kind == DrawnOp::PRINT ? TEXT_ROW : 0) &&
                        (!drawn || static_cast<std::uint32_t>(op.n[0]) <= 255);
  k.kind = static_cast<std::uint8_t>(keepable ? op.kind : DrawnOp::OTHER);
  return k;
}

DrawnOp Trace::unpacked(const Kept& k) const {
  DrawnOp op;
  op.kind = static_cast<DrawnOp::Kind>(k.kind);
  if (k.kind >= DrawnOp::LINE) {  // as packed() keeps them
    std::memcpy(op.v, k.w, sizeof op.v);
    op.n[0] = k.c;
    op.n[1] = k.flags & 1;
    op.n[2] = k.flags >> 1;
  } else {
    std::memcpy(op.n, k.w, sizeof op.n);
  }
  op.length = k.length;
  if (k.length > 0) op.text = texts_.get() + k.w[3];
  return op;
}

// The first three words, the kind, bits, length and colour at once; then
// the text or the fourth word.
[[gnu::always_inline]] inline bool Trace::same_content(const Kept& a, const Kept& key,
                                                       const char* text) const {
  static_assert(offsetof(Kept, kind) == 16, "kind, bits, length and colour after the words");
  std::uint32_t at, bt;
  std::memcpy(&at, &a.kind, 4);
  std::memcpy(&bt, &key.kind, 4);
  if (a.kind == DrawnOp::OTHER || at != bt || std::memcmp(a.w, key.w, 12) != 0) return false;
  if (a.kind == DrawnOp::PRINT)
    return a.length == 0 || std::memcmp(texts_.get() + a.w[3], text, a.length) == 0;
  return a.w[3] == key.w[3];
}

[[gnu::always_inline]] inline void Trace::keep(const DrawnOp& op, const Kept& key, std::uint32_t same_text) {
  if (!head_) {
    head_ = std::make_unique<std::uint32_t[]>(HEADS);
    ring_.reserve(HISTORY);
  }
  if (ring_.size() < HISTORY) ring_.emplace_back();
  Kept& k = ring_[place_ % HISTORY];
  k = key;
  k.hash = op.hash;
  k.number = static_cast<std::uint32_t>(count_);
  if (k.kind == DrawnOp::PRINT && k.length > 0) {
    if (same_text < TEXTS) {
      k.w[3] = same_text;
    } else {
      if (!texts_) texts_.reset(new char[TEXTS]);
      // Whole: a text that would pass the ring's end starts it again.
      if (texts_at_ % TEXTS + op.length > TEXTS) texts_at_ += TEXTS - texts_at_ % TEXTS;
      k.w[3] = static_cast<std::uint32_t>(texts_at_ % TEXTS);
      std::memcpy(texts_.get() + k.w[3], op.text, op.length);
      texts_at_ += op.length;
    }
  }
  if (k.kind != DrawnOp::OTHER) {
    const std::uint32_t bucket = op.hash & (HEADS - 1);
    used_[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
    std::uint32_t& head = head_[bucket];
    k.before = head;
    head = static_cast<std::uint32_t>(place_ + 1);
  }
  ++place_;
  ++count_;
}

void Trace::remember(const DrawnOp& op) { keep(op, packed(op)); }

void Trace::look(DrawnOp& op) {
  const Kept key = packed(op);
  if (run_n_ > 0) {
    // The run goes on while the operation after its last one was kept
    // next (none came between that were not looked at) and is this one,
    // whose hash is then that one's.
    const std::uint64_t place = run_place_ + run_n_;
    const Kept& k = kept(place);
    if (place < place_ && k.number == static_cast<std::uint32_t>(run_from_ + run_n_) &&
        same_content(k, key, op.text)) {
      op.hash = k.hash;
      ++run_n_;
      keep(op, key, k.length > 0 && text_age(k.w[3]) <= SHARED_AGE ? k.w[3] : std::uint32_t{TEXTS});
      ++window_hits_;
      if (++window_ops_ == WINDOW) end_window();
      return;
    }
    end_run();
  }
  op.hash = hash_of(op);
  // Numbers as JSON's whole numbers that every reader takes: below 2^31.
  const Found f = count_ < INT_MAX - HISTORY ? find(op, key) : Found{false, 0, 0};
  if (f.found) {
    run_from_ = f.number;
    run_place_ = f.place;
    run_n_ = 1;
  } else {
    write_op(op);
  }
  keep(op, key);
  window_hits_ += f.found;
  if (++window_ops_ == WINDOW) end_window();
}

void Trace::end_window() {
  if (window_hits_ < MIN_HITS) {
    if (run_n_ > 0) end_run();
    looking_ = false;
  }
  window_ops_ = window_hits_ = 0;
}

Trace::Found Trace::find(const DrawnOp& op, const Kept& key) const {
  const std::uint32_t bucket = op.hash & (HEADS - 1);
  if ((used_[bucket / 64] >> (bucket % 64) & 1) == 0) return {false, 0, 0};
  std::uint32_t p = head_[bucket];
  // Those kept HISTORY places ago or more are older than HISTORY numbers
  // (places and numbers are below 2^31 here).
  for (int k = 0; k < CANDIDATES && p > 0 && place_ - (p - 1) <= HISTORY; ++k) {
    const Kept& c = kept(p - 1);
    if (count_ - c.number >= HISTORY) break;
    if (c.hash == op.hash && same_content(c, key, op.text)) return {true, c.number, p - 1};
    p = c.before;
  }
  return {false, 0, 0};
}

void Trace::end_run() {
  if (run_n_ == 1 && shorter_as_itself(kept(run_place_))) {
    write_op(unpacked(kept(run_place_)));
  } else {
    start("same").field("from", static_cast<int>(run_from_ + 1)).field("n", static_cast<int>(run_n_)).end();
  }
  run_n_ = 0;
}

// Each kind's line as its fixed pieces and its values, with room made once.
void Trace::write_op(const DrawnOp& op) {
  char* p = room(at_, OP_ROOM);
  switch (op.kind) {
    case DrawnOp::COLOR:
      p = put_whole(put(p, "{\"op\":\"color\",\"fg\":"), op.n[0]);
      break;
    case DrawnOp::COLOR_BG:
      p = put_whole(put(p, "{\"op\":\"color\",\"fg\":"), op.n[0]);
      p = put_whole(put(p, ",\"bg\":"), op.n[1]);
      break;
    case DrawnOp::PRINT:
      p = put_whole(put(p, "{\"op\":\"print\",\"col\":"), op.n[0]);
      p = put_whole(put(p, ",\"row\":"), op.n[1]);
      p = put_whole(put(p, ",\"fg\":"), op.n[2]);
      p = put_text(put(p, ",\"text\":"), op.text, op.length);
      break;
    case DrawnOp::LINE:
      p = put_number(put(p, "{\"op\":\"line\",\"x1\":"), op.v[0]);
      p = put_number(put(p, ",\"y1\":"), op.v[1]);
      p = put_number(put(p, ",\"x2\":"), op.v[2]);
      p = put_number(put(p, ",\"y2\":"), op.v[3]);
      p = put_whole(put(p, ",\"c\":"), op.n[0]);
      p = put_bool(put(p, ",\"box\":"), op.n[1] != 0);
      p = put_bool(put(p, ",\"dotted\":"), op.n[2] != 0);
      break;
    case DrawnOp::CIRCLE:
      p = put_number(put(p, "{\"op\":\"circle\",\"x\":"), op.v[0]);
      p = put_number(put(p, ",\"y\":"), op.v[1]);
      p = put_number(put(p, ",\"r\":"), op.v[2]);
      p = put_whole(put(p, ",\"c\":"), op.n[0]);
      break;
    case DrawnOp::POINT:
      p = put_number(put(p, "{\"op\":\"point\",\"x\":"), op.v[0]);
      p = put_number(put(p, ",\"y\":"), op.v[1]);
      p = put_whole(put(p, ",\"c\":"), op.n[0]);
      break;
    case DrawnOp::OTHER:
      return;
  }
  end_line(put(p, "}\n"));
}

namespace {
constexpr std::uint64_t POWERS_OF_TEN[] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};

// Whether p decimals are enough for |v| = m / 2^k: the decimal number with p
// decimals nearest to |v| is closer to it than half the gap to the next
// float, so it reads back as v. That leaves out a reader's finer points
// (bounds that round to v, the narrower gap below a power of two), which
// change no float of the range below: for every one of them this gives
// the library's digits.
[[gnu::always_inline]] inline bool enough(std::uint64_t m, int k, int p) {
  const std::uint64_t one = std::uint64_t{1} << k;
  const std::uint64_t r = (m * POWERS_OF_TEN[p]) & (one - 1);  // |v| * 10^p * 2^k, below 2^51
  return (2 * r < POWERS_OF_TEN[p]) | (2 * (one - r) < POWERS_OF_TEN[p]);
}

// That nearest number, times 10^p; a tie goes to the even one.
[[gnu::always_inline]] inline std::uint64_t nearest(std::uint64_t m, int k, int p) {
  const std::uint64_t x = m * POWERS_OF_TEN[p];
  const std::uint64_t r = x & ((std::uint64_t{1} << k) - 1);
  const std::uint64_t half = std::uint64_t{1} << (k - 1);
  return (x >> k) + ((r > half) | ((r == half) & (x >> k)));
}

// The eight decimal digits of n < 10^8 as characters, the first in the
// lowest byte: split in halves, quarters and single digits side by side in
// one register (each step's multiply divides every part at once).
[[gnu::always_inline]] inline std::uint64_t eight_digits(std::uint64_t n) {
  std::uint64_t y = (n / 10000) | ((n % 10000) << 32);
  std::uint64_t z = ((y * 10486) >> 20) & 0x0000007f0000007fu;  // each part / 100
  y = z | ((y - z * 100) << 16);
  z = ((y * 103) >> 10) & 0x000f000f000f000fu;  // each part / 10
  y = z | ((y - z * 10) << 8);
  return y | 0x3030303030303030u;
}

// The digits before the point of each binade from 1 to 2^14 (the one of
// its least number), and the m from which it has one more (2^24: never).
struct Binade {
  int before;
  std::uint32_t more;
};
constexpr std::uint32_t NEVER = 1u << 24;
constexpr Binade BINADES[] = {{1, NEVER}, {1, NEVER},      {1, NEVER}, {1, 10u << 20}, {2, NEVER},
                              {2, NEVER}, {2, 100u << 17}, {3, NEVER}, {3, NEVER},     {3, 1000u << 14},
                              {4, NEVER}, {4, NEVER},      {4, NEVER}, {4, NEVER}};

// A number's text in two registers, the first character in the lowest
// byte. It goes to the buffer and to the cache as it is: put together in
// memory and read back, it would make each load wait on the smaller stores
// it spans.
struct Text {
  std::uint64_t lo = 0, hi = 0;
  size_t length = 0;
};

// A trace's numbers are nearly all pixel coordinates and economic values
// between 1 and 10000, where the fixed form is the shorter one. There the
// shortest digits are found in integers, several times quicker than the
// library's general formatter: |v| is m / 2^k, and from decimals enough for
// eight significant digits (or nine, always enough for a float), one fewer
// at a time while the nearest such number still reads back as v.
// False when v is outside that range.
[[gnu::always_inline]] inline bool shortest_fixed(float v, Text& t) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint32_t biased = (bits >> 23) & 0xff;
  if (biased < 127 || biased > 140) return false;  // outside 1 <= |v| < 2^14
  const std::uint64_t m = (bits & 0x7fffff) | 0x800000;
  if (biased == 140 && m >= 0x9c4000) return false;  // 10000 and above
  const int k = 150 - static_cast<int>(biased);      // |v| = m / 2^k, 10 <= k <= 23
  const Binade& b = BINADES[biased - 127];
  const int before = b.before + (m >= b.more);  // digits before the point
  int p = 8 - before;
  if (!enough(m, k, p)) {
    ++p;  // nine always serve
  } else {
    while (p > 0 && enough(m, k, p - 1)) --p;
  }
  const std::uint64_t n = nearest(m, k, p);
  // n's digits: before + p, or one more where n rounded up to a power of
  // ten; those before the point go to head, the decimals to tail.
  int count = before + p;
  count += n >= POWERS_OF_TEN[count];
  if (count > 9) return false;  // no float of the range rounds up to 10000
  const int ahead = count - p;  // 1 to 4
  const std::uint64_t ahead_mask = (std::uint64_t{1} << (8 * ahead)) - 1;
  std::uint64_t head, tail;
  if (count <= 8) {
    const std::uint64_t digits = eight_digits(n) >> (8 * (8 - count));
    head = digits & ahead_mask;
    tail = digits >> (8 * ahead);
  } else {
    const std::uint64_t first = n / 100000000;
    const std::uint64_t rest = eight_digits(n - first * 100000000);
    head = (('0' + first) | rest << 8) & ahead_mask;
    tail = rest >> (8 * (ahead - 1));
  }
  size_t length = static_cast<size_t>(ahead);
  if (bits >> 31) {
    head = head << 8 | '-';
    ++length;
  }
  if (p > 0) head |= std::uint64_t{'.'} << (8 * length++);
  t.lo = head | tail << (8 * length);            // tail is 0 when p is 0
  t.hi = p > 0 ? tail >> (64 - 8 * length) : 0;  // length is 2 to 6 here
  t.length = length + static_cast<size_t>(p);
  return true;
}

// Any other finite number, by the library.
size_t shortest_general(char* out, float v) {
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

}  // namespace

size_t shortest_digits(char* out, float v) {
  Text t;
  if (!shortest_fixed(v, t)) return shortest_general(out, v);
  std::memcpy(out, &t.lo, 8);
  std::memcpy(out + 8, &t.hi, 8);
  return t.length;
}

char* Trace::put_large_number(char* at, int v) { return std::to_chars(at, at + ROOM, v).ptr; }

// The shortest digits that read back as the same float, so every value is
// exact; JSON has no infinity or NaN, so those are written as null.
char* Trace::put_new_number(char* at, float v, Cached& c) {
  Text t;
  if (shortest_fixed(v, t)) {
    std::memcpy(at, &t.lo, 8);
    std::memcpy(at + 8, &t.hi, 8);
    std::memcpy(c.text, &t.lo, 8);
    std::memcpy(c.text + 8, &t.hi, 8);
  } else if (std::isfinite(v)) {
    t.length = shortest_general(at, v);
    std::memcpy(c.text, at, sizeof c.text);
  } else {
    std::memcpy(at, "null", 4);
    return at + 4;
  }
  std::memcpy(&c.bits, &v, sizeof c.bits);
  c.length = static_cast<std::uint8_t>(t.length);
  return at + t.length;
}

namespace {
// Whether any of the eight characters in w is one JSON text cannot hold as
// it is (a control character, a quote, a backslash) or is not ASCII: each
// test marks such a byte's top bit, and none marks a byte that is not such
// unless one below it is.
[[gnu::always_inline]] inline bool needs_quoting(std::uint64_t w) {
  constexpr std::uint64_t ONES = 0x0101010101010101u, TOPS = 0x8080808080808080u;
  const auto below = [&](std::uint64_t x, std::uint64_t n) { return (x - ONES * n) & ~x & TOPS; };
  const std::uint64_t above_7e = ((w + ONES) | w) & TOPS;
  return (below(w, 0x20) | above_7e | below(w ^ (ONES * '"'), 1) | below(w ^ (ONES * '\\'), 1)) != 0;
}
}  // namespace

char* Trace::put_text(char* at, const char* s, size_t n) {
  // Most text is printable ASCII with nothing to escape: as it is, looked
  // at eight characters at a time.
  bool plain = true;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s + i, 8);
    plain &= !needs_quoting(w);
  }
  if (i < n) {
    std::uint64_t w = 0x6161616161616161u;  // the rest, after it "a"s
    std::memcpy(&w, s + i, n - i);
    plain &= !needs_quoting(w);
  }
  if (plain) {
    char* p = room(at, n + ROOM);
    p[0] = '"';
    std::memcpy(p + 1, s, n);
    p[n + 1] = '"';
    return p + n + 2;
  }
  const std::string quoted = json_quote(std::string(s, n));
  char* p = room(at, quoted.size() + ROOM);
  std::memcpy(p, quoted.data(), quoted.size());
  return p + quoted.size();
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
