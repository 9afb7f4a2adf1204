#include "console/trace.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using console::json_quote;

// Every trace line must stay UTF-8 whatever the bytes: a keys file may hold
// any byte as a key, while a folder's name in UTF-8 must stand unchanged.
TEST(Trace, QuotedTextIsAlwaysUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"G =", "\"G =\""},
      {"\"\\", "\"\\\"\\\\\""},
      {"\r\n\b\t\x1b\x7f", "\"\\r\\n\\b\\t\\u001b\\u007f\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},                  // é, whole
      {"\xe2\x82\xac", "\"\xe2\x82\xac\""},          // €
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // a four-byte character
      {"\xc3", "\"\\u00c3\""},                       // é's first byte alone: one key
      {"\xff", "\"\\u00ff\""},
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // overlong "/"
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // past U+10FFFF
      {"a\xe2\x82", "\"a\\u00e2\\u0082\""},                      // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(json_quote(c.in), c.out) << c.out;
}

namespace {
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t bits_of(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

float float_of(std::uint32_t b) {
  float v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

std::string temp_path(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/tavimo-trace-test-" + std::to_string(::getpid()) + name;
}
}  // namespace

// Each number reads back as the very float that was traced, in the fewest
// digits that do so; a value JSON cannot hold is null.
TEST(Trace, NumbersRestoreTheFloatExactly) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -320.0f,
                          0.1f,
                          219.670547f,
                          1.0f / 3.0f,
                          16777217.0f,
                          2e7f,
                          0.00001f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::nextafter(1.0f, 2.0f)};
  const std::string path = temp_path("-numbers");
  {
    console::Trace t(path);
    ASSERT_TRUE(t.ok());
    // Each value twice: the second is the one the trace keeps formatted.
    for (float v : values) t.op("point").field("x", v).field("y", v).end();
    t.op("point").field("x", std::numeric_limits<float>::infinity()).field("y", std::nanf("")).end();
    ASSERT_TRUE(t.close());
  }
  std::istringstream lines(read_all(path));
  std::remove(path.c_str());
  std::string line;
  for (float v : values) {
    ASSERT_TRUE(std::getline(lines, line));
    const std::string prefix = "{\"op\":\"point\",\"x\":";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    const size_t comma = line.find(",\"y\":", prefix.size());
    ASSERT_NE(comma, std::string::npos) << line;
    const std::string number = line.substr(prefix.size(), comma - prefix.size());
    EXPECT_EQ(line.substr(comma + 5, line.size() - comma - 6), number) << line;
    const float back = std::strtof(number.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << number;
    EXPECT_EQ(line.back(), '}');
    char nine[32];
    std::snprintf(nine, sizeof nine, "%.9g", static_cast<double>(v));
    EXPECT_LE(number.size(), std::string(nine).size()) << number << " is longer than " << nine;
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "{\"op\":\"point\",\"x\":null,\"y\":null}");
  EXPECT_FALSE(std::getline(lines, line));
}

// The trace's own formatter gives std::to_chars's digits for every float:
// a sample from every binade around the range it takes, and each of the
// values where it hands over or a bound is special.
TEST(Trace, ShortestDigitsAreTheLibrarys) {
  const auto check = [](float v) {
    char ours[32], theirs[32];
    const size_t n = console::shortest_digits(ours, v);
    const size_t m = static_cast<size_t>(std::to_chars(theirs, theirs + sizeof theirs, v).ptr - theirs);
    ASSERT_EQ(std::string(ours, n), std::string(theirs, m)) << "bits " << std::hex << bits_of(v);
  };
  for (std::uint32_t bits = 0x39800000; bits < 0x46800000; bits += 997) {  // 2^-12 to 2^14
    check(float_of(bits));
    check(-float_of(bits));
  }
  for (const float edge : {0.001f, 10000.0f, 9999.999f, 0.5f, 1.0f, 8.0f, 1024.0f, 0.125f, 100.0f, 1000.0f}) {
    for (float v = edge, i = 0; i < 8; ++i) v = std::nextafter(v, 0.0f), check(v);
    for (float v = edge, i = 0; i < 8; ++i) check(v), v = std::nextafter(v, 1e30f);
  }
}

// Lines are buffered: a flush hands every finished line to the file, and a
// line far longer than the buffer comes out whole.
TEST(Trace, FlushedLinesAreInTheFileAndLongLinesWhole) {
  const std::string path = temp_path("-flush");
  console::Trace t(path);
  ASSERT_TRUE(t.ok());
  t.op("key").field("key", std::string("N")).end();
  std::string expected = "{\"op\":\"key\",\"key\":\"N\"}\n";
  t.flush();
  EXPECT_EQ(read_all(path), expected);
  const std::string long_text(100000, 'x');
  t.op("print").field("col", 0).field("text", long_text).field("fg", 1).end();
  expected += "{\"op\":\"print\",\"col\":0,\"text\":\"" + long_text + "\",\"fg\":1}\n";
  for (int i = 0; i < 5000; ++i) {
    t.op("circle").field("r", i).field("box", i % 2 == 0).null_field("file").end();
    expected += "{\"op\":\"circle\",\"r\":" + std::to_string(i) +
                ",\"box\":" + (i % 2 == 0 ? "true" : "false") + ",\"file\":null}\n";
  }
  ASSERT_TRUE(t.close());
  EXPECT_EQ(read_all(path), expected);
  std::remove(path.c_str());
}

namespace {
// Older files a trace is written over: longer than the new trace, and not
// it, one of them a trace itself (which begins as every trace does).
const char* const OLDER[] = {"x", "{\"op\":\"seed\",\"n\":-7}\n"};
void write_older(const std::string& path, const std::string& unit) {
  std::ofstream older(path, std::ios::binary);
  for (size_t n = 0; n < 200000; n += unit.size()) older << unit;
}
std::string seed_line(int i) { return "{\"op\":\"seed\",\"n\":" + std::to_string(i) + "}\n"; }
}  // namespace

// A trace written over an older, longer file is that trace alone, and an
// empty one leaves the file empty; nothing of the older file remains. A
// flush on the way leaves the lines so far alone in it too.
TEST(Trace, ReplacesAnOlderFileWhole) {
  const std::string path = temp_path("-older");
  for (const char* unit : OLDER)
    for (const int lines : {0, 1, 300, 5000}) {
      write_older(path, unit);
      console::Trace t(path);
      ASSERT_TRUE(t.ok());
      std::string expected;
      for (int i = 0; i < lines; ++i) {
        t.op("seed").field("n", i).end();
        expected += seed_line(i);
        if (i == lines / 2) {
          t.flush();
          EXPECT_EQ(read_all(path), expected) << lines << " lines, flushed at " << i;
        }
      }
      ASSERT_TRUE(t.close());
      EXPECT_EQ(read_all(path), expected) << lines << " lines over " << unit;
    }
  std::remove(path.c_str());
}

// A run that never reaches its end (killed) over an older, longer file,
// from before its first line to after some pieces of lines have gone out:
// the file holds a prefix of the new trace, and nothing of the older one.
TEST(Trace, AnUnfinishedTraceIsAPrefixOfItsLines) {
  const std::string path = temp_path("-unfinished");
  std::string lines;
  for (int i = 0; i < 9000; ++i) lines += seed_line(i);
  for (const char* unit : OLDER)
    for (const int written : {0, 3000, 9000}) {  // 3000 lines: more than one piece out
      write_older(path, unit);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        console::Trace t(path);
        for (int i = 0; i < written; ++i) t.op("seed").field("n", i).end();
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      const std::string file = read_all(path);
      const auto differs = std::mismatch(file.begin(), file.end(), lines.begin(), lines.end()).first;
      EXPECT_TRUE(differs == file.end())
          << written << " lines over " << unit << ": the file of " << file.size()
          << " bytes differs from byte " << differs - file.begin();
      if (written > 0) {
        EXPECT_GT(file.size(), 32768u) << written << " lines over " << unit;
        EXPECT_EQ(file.back(), '\n') << written << " lines over " << unit;
      }
    }
  std::remove(path.c_str());
}

namespace {
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) v.push_back(line);
  return v;
}

// Each "same" line replaced by the operations it repeats.
std::vector<std::string> expanded(const std::vector<std::string>& lines) {
  std::vector<std::string> ops;
  for (const std::string& line : lines) {
    long from = 0, n = 0;
    if (std::sscanf(line.c_str(), "{\"op\":\"same\",\"from\":%ld,\"n\":%ld}", &from, &n) != 2) {
      ops.push_back(line);
      continue;
    }
    EXPECT_GE(n, 1) << line;
    if (from < 1 || from > static_cast<long>(ops.size())) {
      ADD_FAILURE() << "from an operation not yet written: " << line;
      break;
    }
    // One operation is repeated only where its own line is the longer.
    if (n == 1) {
      EXPECT_GT(ops[static_cast<size_t>(from - 1)].size(), line.size()) << line;
    }
    for (long k = from - 1; k < from - 1 + n; ++k) ops.push_back(ops[static_cast<size_t>(k)]);
  }
  return ops;
}
}  // namespace

// Screens drawn again from a few operations, with clears, keys, flushes
// and stretches drawn fresh among them, for longer than the history the
// trace looks back on: the trace read with its "same" lines expanded is
// the trace of every operation, and a third as long or less. The reference
// trace ends each operation's run at once with a marker, so it writes
// every operation as itself, but for a print, line or circle that repeats
// one drawn lately: a "same" line of one.
TEST(Trace, RepeatedDrawingReadsBackAsEveryOperation) {
  const std::string path = temp_path("-same"), literal = temp_path("-literal");
  std::mt19937 random(7);
  {
    console::Trace t(path), r(literal);
    ASSERT_TRUE(t.ok() && r.ok());
    // Half of them a row long, so the ring of kept texts goes round; one
    // longer than a row, never kept.
    const std::string texts[] = {"G =", std::string(80, 'x'), std::string(80, 'y'), "r(%)",
                                 std::string(81, 'z')};
    std::vector<console::DrawnOp> screen;
    // Every kind, each differing in each of its fields from others (now and
    // then a colour past 255, never kept).
    const auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 200; ++i) {
      console::DrawnOp op;
      switch (random() % 6) {
        case 0:
          op = console::DrawnOp(console::DrawnOp::COLOR, any(8));
          break;
        case 1:
          op = console::DrawnOp(console::DrawnOp::COLOR_BG, any(2), any(2));
          break;
        case 2: {
          op = console::DrawnOp(console::DrawnOp::PRINT, any(3), 4 + any(2), 1 + any(2));
          const std::string& s = texts[random() % 40 == 0 ? 4 : random() % 4];
          op.length = static_cast<std::uint32_t>(s.size());
          op.text = s.data();
          break;
        }
        case 3:
          op = console::DrawnOp(console::DrawnOp::CIRCLE, any(2), 0, 0, 1, 2, static_cast<float>(any(3)));
          break;
        case 4:
          op = console::DrawnOp(console::DrawnOp::POINT, random() % 40 == 0 ? 300 : any(2), 0, 0,
                                static_cast<float>(any(3)), 2);
          break;
        default:
          op = console::DrawnOp(console::DrawnOp::LINE, 3, any(2), any(2),
                                static_cast<float>(random() % 5) * 0.5f, 2, 3, static_cast<float>(any(2)));
      }
      screen.push_back(op);
    }
    for (int pass = 0; pass < 300; ++pass) {
      t.op("clear").end();
      r.op("clear").end();
      // Now and then a stretch drawn fresh, which the trace stops looking
      // at until the next clear.
      for (int i = 0; pass % 40 == 0 && i < 300; ++i) {
        console::DrawnOp a(console::DrawnOp::POINT, 1, 0, 0, static_cast<float>(pass * 1000 + i), 5), b = a;
        t.draw(a);
        r.draw(b);
        r.op("end").end();
      }
      // Mostly the screen before, from a random point, with a few changes.
      for (size_t i = random() % 20; i < screen.size(); ++i) {
        if (random() % 50 == 0) screen[i].v[0] += 1;
        console::DrawnOp a = screen[i], b = screen[i];
        t.draw(a);
        r.draw(b);
        r.op("end").end();
        if (random() % 500 == 0) t.flush();
      }
      t.op("key").field("key", std::string("Right")).end();
      r.op("key").field("key", std::string("Right")).end();
    }
    ASSERT_TRUE(t.close() && r.close());
  }
  const std::vector<std::string> written = lines_of(read_all(path));
  std::vector<std::string> every;
  for (const std::string& line : expanded(lines_of(read_all(literal))))
    if (line != "{\"op\":\"end\"}") every.push_back(line);
  EXPECT_EQ(expanded(written), every);
  EXPECT_LT(written.size() * 3, every.size());
  std::remove(path.c_str());
  std::remove(literal.c_str());
}

// A print's text is looked at eight characters at a time for what must be
// quoted: each such character, and its plain neighbours, at every place of
// texts of every length about those eight, is written as json_quote has it.
TEST(Trace, PrintedTextIsQuotedWherePlainTextEnds) {
  const std::string path = temp_path("-print");
  const char marks[] = {'\x01', '\x1f', ' ', '!',    '"',    '#',    '[',
                        '\\',   ']',    '~', '\x7f', '\x80', '\xc3', '\xff'};
  std::vector<std::string> texts, expected;
  for (size_t n = 1; n <= 19; ++n)
    for (size_t at = 0; at < n; ++at)
      for (char mark : marks) {
        std::string text(n, 'a');
        text[at] = mark;
        texts.push_back(text);
      }
  {
    console::Trace t(path);
    ASSERT_TRUE(t.ok());
    for (size_t i = 0; i < texts.size(); ++i) {
      console::DrawnOp op(console::DrawnOp::PRINT, static_cast<int>(i % 80), static_cast<int>(i / 80 % 25),
                          1);
      op.length = static_cast<std::uint32_t>(texts[i].size());
      op.text = texts[i].data();
      t.draw(op);
      expected.push_back("{\"op\":\"print\",\"col\":" + std::to_string(i % 80) + ",\"row\":" +
                         std::to_string(i / 80 % 25) + ",\"fg\":1,\"text\":" + json_quote(texts[i]) + "}");
    }
    ASSERT_TRUE(t.close());
  }
  EXPECT_EQ(lines_of(read_all(path)), expected);
  std::remove(path.c_str());
}
