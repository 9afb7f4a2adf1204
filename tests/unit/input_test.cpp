// Typed numbers: what input_number stores, refuses and echoes.
#include <gtest/gtest.h>

#include <cmath>

#include "support/session.h"

using testing_support::Bench;

namespace {
struct Typed {
  float value = -12345;
  int beeps = 0;
  std::string echo;  // row 5 from the prompt's end
};

Typed type(const std::string& keys, int column = 10) {
  Bench b(keys);
  Typed t;
  b.con().locate(static_cast<float>(column), 5);
  const int status = b.run([&](app::Program& P) { P.con.input_number("X =", t.value); });
  EXPECT_EQ(status, -1) << keys;  // the input completed
  for (const auto& l : b.trace()) t.beeps += l.at("op") == "beep";
  for (int c = column + 5; c < 80; ++c) t.echo += b.con().cell_char(c, 5);  // after "X =? "
  t.echo.erase(t.echo.find_last_not_of(' ') + 1);
  return t;
}
}  // namespace

TEST(InputNumber, RefusesWhatIsNoFloatAndKeepsReading) {
  // Each bad entry is followed by a good one, which must be what is stored.
  const struct {
    const char* keys;
    int beeps;
  } cases[] = {
      {"\\r7\\r", 1},    {"abc\\r7\\r", 4},  {"-\\r7\\r", 1},      {".\\r7\\r", 1},
      {"+.\\r7\\r", 1},  {"1e39\\r7\\r", 1}, {"-1e39\\r7\\r", 1},  {"nan\\r7\\r", 4},
      {"inf\\r7\\r", 4}, {"1e\\r7\\r", 1},   {"\\r\\r\\r7\\r", 3}, {"7\\r", 0},
  };
  for (const auto& c : cases) {
    const Typed t = type(c.keys);
    EXPECT_EQ(t.value, 7) << c.keys;
    EXPECT_EQ(t.beeps, c.beeps) << c.keys;
    EXPECT_EQ(t.echo, "7") << c.keys;  // refused text is cleared from the screen
  }
}

TEST(InputNumber, TakesOnlyKeysThatBuildANumberAndBeepsForEveryOther) {
  // Each key that cannot join the number sounds once, so the echo is what
  // was taken and every key left out was heard.
  const struct {
    const char* keys;
    float value;
    int beeps;
  } cases[] = {
      {"12\\b3\\r", 13, 0},      {"-2.5\\r", -2.5f, 0},    {"1e3\\r", 1000, 0},    {"2E-1\\r", 0.2f, 0},
      {"3.4e38\\r", 3.4e38f, 0}, {"1e-50\\r", 0, 0},       {"1.2.3\\r", 1.23f, 1}, {"5-\\r", 5, 1},
      {"\\b\\b4\\r", 4, 2},      {"x1y2\\e\\t\\r", 12, 4}, {"2e3.5\\r", 2e35f, 1}, {"2,5\\r", 25, 1},
      {"1OO\\r", 1, 2},          {"1-2\\r", 12, 1},        {"1e3e3\\r", 1e33f, 1},
  };
  for (const auto& c : cases) {
    const Typed t = type(c.keys);
    EXPECT_EQ(t.value, c.value) << c.keys;
    EXPECT_EQ(t.beeps, c.beeps) << c.keys;
  }
}

TEST(InputNumber, EchoStopsBeforeTheLastColumnAndTheRestIsHeard) {
  // From column 70, "X =? " takes 70-74: digits fit on 75 to 78 only; each
  // of the other sixteen beeps.
  const Typed t = type(std::string(20, '9') + "\\r", 70);
  EXPECT_EQ(t.echo, "9999");
  EXPECT_EQ(t.value, 9999);
  EXPECT_EQ(t.beeps, 16);
}

TEST(InputNumber, KeysRunningOutMidInputStopWithThree) {
  Bench b("12");
  float v = 0;
  EXPECT_EQ(b.run([&](app::Program& P) { P.con.input_number("", v); }), 3);
  EXPECT_EQ(v, 0);
}

TEST(TextGrid, WritesStopAtTheLastRowAndColumn) {
  // A prompt on the last row echoes there; one below it (the cursor after a
  // line break on row 23) still reads the number but writes nothing: before
  // the grid had one checked writer, that echo ran past the grid's end.
  const struct {
    int row;
    const char* row23;  // the last row of the grid afterwards
  } cases[] = {{23, "          X =? 42"}, {24, ""}};
  for (const auto& c : cases) {
    Bench b("42\\r");
    float v = 0;
    b.con().locate(10, static_cast<float>(c.row));
    EXPECT_EQ(b.run([&](app::Program& P) { P.con.input_number("X =", v); }), -1) << c.row;
    EXPECT_EQ(v, 42) << c.row;
    EXPECT_EQ(b.row(23), c.row23) << c.row;
  }

  // Text at the last cell lands there and is cut after it.
  Bench b;
  b.con().set_color(b.P().col.RED);
  b.con().locate(79, 23);
  b.con().print_text({"AB"}, console::Mark::STAY);
  EXPECT_EQ(b.con().cell_char(79, 23), 'A');
  EXPECT_EQ(b.con().cell_color(79, 23), b.P().col.RED);
  EXPECT_EQ(b.row(23), std::string(79, ' ') + "A");
  EXPECT_EQ(b.con().screen_text().size(), 23u + 80u + 1u);  // 23 empty rows, then the last
}
