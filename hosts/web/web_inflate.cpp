#include "hosts/web/web_inflate.h"

namespace hosts {

namespace {

constexpr int MAX_BITS = 15;
// Codes up to this length are found by one look-up; longer ones, rare, are
// decoded a bit at a time.
constexpr int FAST_BITS = 10;

// The stream's bits, least significant first, in a 64-bit buffer topped up
// to at least 56 bits at a time; past the stream's end it reads zeros, and
// `within` tells whether more was taken than the stream holds.
class Bits {
 public:
  Bits(const std::uint8_t* in, int size) : in_(in), size_(size) {}

  void fill() {
    if (pos_ <= size_ - 8) {
      // Eight bytes at once; those that do not fit now come again next time.
      std::uint64_t next;
      __builtin_memcpy(&next, in_ + pos_, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      next = __builtin_bswap64(next);
#endif
      buffer_ |= next << count_;
      pos_ += (63 - count_) >> 3;
      count_ |= 56;
      return;
    }
    for (; count_ <= 56; count_ += 8, ++pos_)
      buffer_ |= std::uint64_t{pos_ < size_ ? in_[pos_] : 0u} << count_;
  }
  // The next n bits (at most 32) once fill() has made them available.
  std::uint32_t bits(int n) const {
    return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
  }
  void drop(int n) {
    buffer_ >>= n;
    count_ -= n;
  }
  std::uint32_t take(int n) {
    if (count_ < n) fill();
    const std::uint32_t v = bits(n);
    drop(n);
    return v;
  }
  int available() const { return count_; }
  void to_byte() { drop(count_ & 7); }
  bool within() const { return static_cast<std::int64_t>(pos_) * 8 - count_ <= std::int64_t{size_} * 8; }

 private:
  const std::uint8_t* in_;
  int size_;
  int pos_ = 0;
  std::uint64_t buffer_ = 0;
  int count_ = 0;
};

// A canonical Huffman code: a table for the short codes, each entry the
// symbol times 16 plus the code's length (0: a longer code), and the counts
// and symbols in code order for the long ones.
struct Code {
  std::uint16_t fast[1 << FAST_BITS];
  std::uint16_t count[MAX_BITS + 1];
  std::uint16_t symbol[288];
};

// False for lengths that give more codes than there are bit strings.
bool build(Code& code, const std::uint8_t* lengths, int n) {
  for (int len = 0; len <= MAX_BITS; ++len) code.count[len] = 0;
  for (int i = 0; i < n; ++i) ++code.count[lengths[i]];
  code.count[0] = 0;
  int left = 1;
  for (int len = 1; len <= MAX_BITS; ++len) {
    left = left * 2 - code.count[len];
    if (left < 0) return false;
  }
  int offset[MAX_BITS + 2] = {0, 0};
  for (int len = 1; len <= MAX_BITS; ++len) offset[len + 1] = offset[len] + code.count[len];
  for (int i = 0; i < n; ++i)
    if (lengths[i]) code.symbol[offset[lengths[i]]++] = static_cast<std::uint16_t>(i);
  for (std::uint16_t& entry : code.fast) entry = 0;
  int next = 0, index = 0;
  for (int len = 1; len <= FAST_BITS; ++len, next <<= 1) {
    for (int k = 0; k < code.count[len]; ++k, ++next) {
      // The table is indexed by the stream's bits, which come first bit first.
      int reversed = 0;
      for (int b = 0; b < len; ++b) reversed |= ((next >> b) & 1) << (len - 1 - b);
      const auto entry = static_cast<std::uint16_t>(code.symbol[index++] << 4 | len);
      for (int i = reversed; i < (1 << FAST_BITS); i += 1 << len) code.fast[i] = entry;
    }
  }
  return true;
}

// The next symbol, or -1 for bits that are no code; the caller has made
// MAX_BITS bits available.
int decode(Bits& bits, const Code& code) {
  const std::uint16_t entry = code.fast[bits.bits(FAST_BITS)];
  if (entry) {
    bits.drop(entry & 15);
    return entry >> 4;
  }
  const std::uint32_t next = bits.bits(MAX_BITS);
  int value = 0, first = 0, index = 0;
  for (int len = 1; len <= MAX_BITS; ++len) {
    value |= (next >> (len - 1)) & 1;
    const int count = code.count[len];
    if (value - first < count) {
      bits.drop(len);
      return code.symbol[index + value - first];
    }
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return -1;
}

constexpr std::uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
 public:
  Inflater(const std::uint8_t* in, int in_size, std::uint8_t* out, int out_size)
      : bits_(in, in_size), out_(out), size_(out_size) {}

  int run() {
    for (bool last = false; !last;) {
      last = bits_.take(1) != 0;
      const std::uint32_t type = bits_.take(2);
      const bool ok = type == 0   ? stored()
                      : type == 1 ? fixed() && codes()
                                  : type == 2 && dynamic() && codes();
      if (!ok || !bits_.within()) return -1;
    }
    return n_;
  }

 private:
  bool stored() {
    bits_.to_byte();
    const std::uint32_t length = bits_.take(16);
    if ((bits_.take(16) ^ 0xffff) != length || static_cast<int>(length) > size_ - n_) return false;
    for (std::uint32_t i = 0; i < length; ++i) out_[n_++] = static_cast<std::uint8_t>(bits_.take(8));
    return true;
  }

  bool fixed() {
    std::uint8_t lengths[288 + 30];
    for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    for (int i = 288; i < 288 + 30; ++i) lengths[i] = 5;
    return build(literals_, lengths, 288) && build(distances_, lengths + 288, 30);
  }

  bool dynamic() {
    const int literals = static_cast<int>(bits_.take(5)) + 257;
    const int distances = static_cast<int>(bits_.take(5)) + 1;
    const int code_lengths = static_cast<int>(bits_.take(4)) + 4;
    if (literals > 286 || distances > 30) return false;
    static constexpr std::uint8_t ORDER[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::uint8_t lengths[286 + 30] = {};
    for (int i = 0; i < code_lengths; ++i) lengths[ORDER[i]] = static_cast<std::uint8_t>(bits_.take(3));
    if (!build(literals_, lengths, 19)) return false;
    const int total = literals + distances;
    for (int i = 0; i < total;) {
      if (bits_.available() < MAX_BITS + 7) bits_.fill();
      const int symbol = decode(bits_, literals_);
      if (symbol < 0) return false;
      if (symbol < 16) {
        lengths[i++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t value = 0;
      int repeat;
      if (symbol == 16) {
        if (i == 0) return false;
        value = lengths[i - 1];
        repeat = 3 + static_cast<int>(bits_.take(2));
      } else if (symbol == 17) {
        repeat = 3 + static_cast<int>(bits_.take(3));
      } else {
        repeat = 11 + static_cast<int>(bits_.take(7));
      }
      if (repeat > total - i) return false;
      while (repeat--) lengths[i++] = value;
    }
    // A block without its end code could never end.
    if (lengths[256] == 0) return false;
    return build(literals_, lengths, literals) && build(distances_, lengths + literals, distances);
  }

  // The copies of the stream's and the output's state are the loop's own:
  // a byte written through out_ could otherwise be taken for a change of
  // either, to be read back from memory after every byte.
  bool codes() {
    Bits bits = bits_;
    int n = n_;
    const bool ok = codes(bits, n, out_, size_);
    bits_ = bits;
    n_ = n;
    return ok;
  }

  bool codes(Bits& bits, int& n, std::uint8_t* const out, const int size) const {
    for (;;) {
      // Enough for a length and its distance: two codes and their extra bits.
      if (bits.available() < 2 * (MAX_BITS + 13)) bits.fill();
      int symbol = decode(bits, literals_);
      if (symbol < 256) {
        if (symbol < 0 || n == size) return false;
        out[n++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      if (symbol == 256) return true;
      symbol -= 257;
      if (symbol >= 29) return false;
      const int length = LENGTH_BASE[symbol] + static_cast<int>(bits.bits(LENGTH_EXTRA[symbol]));
      bits.drop(LENGTH_EXTRA[symbol]);
      const int d = decode(bits, distances_);
      if (d < 0 || d >= 30) return false;
      const int distance = DISTANCE_BASE[d] + static_cast<int>(bits.bits(DISTANCE_EXTRA[d]));
      bits.drop(DISTANCE_EXTRA[d]);
      if (distance > n || length > size - n) return false;
      std::uint8_t* to = out + n;
      const std::uint8_t* from = to - distance;
      n += length;
      if (distance >= 8 && size - n >= 8) {
        // Eight bytes at a time, each from bytes already written; the last
        // may run past the copy, into room that the stream fills later.
        for (int k = 0; k < length; k += 8) __builtin_memcpy(to + k, from + k, 8);
      } else {
        // A byte at a time: a copy may repeat what it writes.
        for (int k = 0; k < length; ++k) to[k] = from[k];
      }
    }
  }

  Bits bits_;
  std::uint8_t* out_;
  int size_;
  int n_ = 0;
  Code literals_, distances_;
};

}  // namespace

int inflate_raw(const std::uint8_t* in, int in_size, std::uint8_t* out, int out_size) {
  if (!in || !out || in_size < 0 || out_size < 0) return -1;
  Inflater inflater(in, in_size, out, out_size);
  return inflater.run();
}

}  // namespace hosts

#ifdef __EMSCRIPTEN__
// The module's functions for the page (web/page.js), which has no allocator
// of its own: `room` grows the memory by `bytes` and returns where the new
// room begins.
extern "C" {
__attribute__((export_name("room"))) std::uint8_t* tavimo_room(int bytes) {
  const auto pages = static_cast<int>(__builtin_wasm_memory_size(0));
  if (__builtin_wasm_memory_grow(0, (bytes + 65535) / 65536) < 0) return nullptr;
  return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(pages) * 65536);
}
__attribute__((export_name("inflate"))) int tavimo_inflate(const std::uint8_t* in, int in_size,
                                                           std::uint8_t* out, int out_size) {
  return hosts::inflate_raw(in, in_size, out, out_size);
}
}
#endif
