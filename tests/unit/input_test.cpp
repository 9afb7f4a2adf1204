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
      {"\\r7\\r", 1},     {"abc\\r7\\r", 1}, {"-\\r7\\r", 1},     {".\\r7\\r", 1},  {"+.\\r7\\r", 1},
      {"1e39\\r7\\r", 1}, {"-1e39\\r7\\r", 1}, {"nan\\r7\\r", 1}, {"inf\\r7\\r", 1}, {"1e\\r7\\r", 1},
      {"\\r\\r\\r7\\r", 3}, {"7\\r", 0},
  };
  for (const auto& c : cases) {
    const Typed t = type(c.keys);
    EXPECT_EQ(t.value, 7) << c.keys;
    EXPECT_EQ(t.beeps, c.beeps) << c.keys;
    EXPECT_EQ(t.echo, "7") << c.keys;  // refused text is cleared from the screen
  }
}

TEST(InputNumber, TakesOnlyKeysThatBuildANumber) {
  const struct {
    const char* keys;
    float value;
  } cases[] = {
      {"12\\b3\\r", 13},   {"-2.5\\r", -2.5f},   {"1.2.3\\r", 1.23f}, {"5-\\r", 5},
      {"1e3\\r", 1000},   {"2E-1\\r", 0.2f},    {"3.4e38\\r", 3.4e38f}, {"\\b\\b4\\r", 4},
      {"x1y2\\e\\t\\r", 12}, {"1e-50\\r", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(type(c.keys).value, c.value) << c.keys;
}

TEST(InputNumber, EchoStopsBeforeTheLastColumn) {
  // From column 70, "X =? " takes 70-74: digits fit on 75 to 78 only.
  const Typed t = type(std::string(20, '9') + "\\r", 70);
  EXPECT_EQ(t.echo.size(), 4u);
  EXPECT_EQ(t.value, 9999);
}

TEST(InputNumber, KeysRunningOutMidInputStopWithThree) {
  Bench b("12");
  float v = 0;
  EXPECT_EQ(b.run([&](app::Program& P) { P.con.input_number("", v); }), 3);
  EXPECT_EQ(v, 0);
}
