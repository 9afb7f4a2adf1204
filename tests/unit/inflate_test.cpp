// The browser edition's inflater against zlib's deflate: every kind of block
// zlib writes, overlapping copies, and streams that are cut short, damaged
// or would not fit, which must fail without writing past the output.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hosts/web/web_inflate.h"
#include "support/deflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_support::deflate_raw;

// Inflates into room for `room` bytes followed by a guard that must stay as
// it was; returns what inflate_raw returned.
int inflate_guarded(const Bytes& stream, int room, Bytes& out) {
  constexpr int GUARD = 64;
  out.assign(static_cast<size_t>(room) + GUARD, 0xa5);
  const int n = hosts::inflate_raw(stream.data(), static_cast<int>(stream.size()), out.data(), room);
  for (int i = room; i < room + GUARD; ++i)
    EXPECT_EQ(out[static_cast<size_t>(i)], 0xa5) << "written past the room";
  out.resize(static_cast<size_t>(room));
  return n;
}

Bytes random_bytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// Data like a program's code: short repeats at all distances among varied
// bytes, long runs of zeros, and text.
Bytes code_like(size_t n) {
  std::mt19937 rng(7);
  Bytes b;
  while (b.size() < n) {
    const unsigned pick = rng() % 4;
    if (pick == 0 && b.size() > 40000) {
      const size_t from = b.size() - 1 - rng() % 32768, len = 3 + rng() % 40;
      for (size_t i = 0; i < len; ++i) b.push_back(b[from + i]);
    } else if (pick == 1) {
      b.insert(b.end(), rng() % 300, 0);
    } else if (pick == 2) {
      const std::string text = "The IS curve shows the equilibrium of the goods market. ";
      b.insert(b.end(), text.begin(), text.end());
    } else {
      for (int i = 0; i < 20; ++i) b.push_back(static_cast<std::uint8_t>(rng() % 64));
    }
  }
  b.resize(n);
  return b;
}

// Repeats of a short pattern: copies from 1 to 7 bytes back, each
// overlapping what it writes.
Bytes periodic(size_t n, size_t period) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>('a' + i % period);
  return b;
}

const struct {
  const char* name;
  Bytes data;
} DATA[] = {
    {"empty", {}},
    {"one byte", {42}},
    {"random, stored by zlib", random_bytes(70000, 1)},
    {"zeros", Bytes(100000, 0)},
    {"period 3", periodic(5000, 3)},
    {"period 7", periodic(5000, 7)},
    {"code-like", code_like(300000)},
};

const struct {
  const char* name;
  int level;
  int strategy;
} SETTINGS[] = {
    {"stored", 0, Z_DEFAULT_STRATEGY}, {"fast", 1, Z_DEFAULT_STRATEGY},     {"best", 9, Z_DEFAULT_STRATEGY},
    {"fixed codes", 9, Z_FIXED},       {"Huffman only", 9, Z_HUFFMAN_ONLY}, {"runs", 9, Z_RLE},
};

TEST(Inflate, GivesBackWhatZlibDeflated) {
  for (const auto& d : DATA) {
    for (const auto& s : SETTINGS) {
      const Bytes stream = deflate_raw(d.data, s.level, s.strategy);
      Bytes out;
      ASSERT_EQ(inflate_guarded(stream, static_cast<int>(d.data.size()), out),
                static_cast<int>(d.data.size()))
          << d.name << ", " << s.name;
      EXPECT_TRUE(out == d.data) << d.name << ", " << s.name;
    }
  }
}

TEST(Inflate, FailsWhenTheOutputDoesNotFit) {
  for (const auto& d : DATA) {
    if (d.data.empty()) continue;
    for (const auto& s : SETTINGS) {
      const Bytes stream = deflate_raw(d.data, s.level, s.strategy);
      Bytes out;
      EXPECT_EQ(inflate_guarded(stream, static_cast<int>(d.data.size()) - 1, out), -1)
          << d.name << ", " << s.name;
    }
  }
}

TEST(Inflate, FailsOnAStreamCutShort) {
  const Bytes data = code_like(20000);
  for (const auto& s : SETTINGS) {
    const Bytes stream = deflate_raw(data, s.level, s.strategy);
    for (size_t cut = 0; cut < stream.size(); cut += 1 + cut / 8) {
      const Bytes part(stream.begin(), stream.begin() + static_cast<long>(cut));
      Bytes out;
      EXPECT_EQ(inflate_guarded(part, static_cast<int>(data.size()), out), -1)
          << s.name << ", " << cut << " bytes";
    }
  }
}

// A damaged stream may still decode to something; it never writes past
// its room and never claims more than fits.
TEST(Inflate, KeepsToItsRoomOnADamagedStream) {
  const Bytes data = code_like(40000);
  std::mt19937 rng(3);
  for (const auto& s : SETTINGS) {
    const Bytes stream = deflate_raw(data, s.level, s.strategy);
    for (int trial = 0; trial < 200; ++trial) {
      Bytes damaged = stream;
      damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
      Bytes out;
      EXPECT_LE(inflate_guarded(damaged, static_cast<int>(data.size()), out), static_cast<int>(data.size()))
          << s.name << ", trial " << trial;
    }
  }
}

TEST(Inflate, RefusesWhatIsNoStream) {
  const struct {
    const char* name;
    Bytes stream;
  } cases[] = {
      // Final block of the reserved type 3.
      {"reserved block type", {0x07}},
      // Stored block whose length and its complement disagree.
      {"stored length", {0x01, 0x05, 0x00, 0x00, 0x00}},
      // Fixed codes: a copy of 3 bytes from 1 back, before any byte.
      {"copy before the start", {0x03, 0x02, 0x00}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    Bytes out;
    EXPECT_EQ(inflate_guarded(c.stream, 100, out), -1) << c.name;
  }
}

}  // namespace
