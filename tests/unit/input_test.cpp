// Typed numbers: what input_number stores, refuses and echoes.
#include <gtest/gtest.h>

#include <cmath>

#include "support/session.h"

using testing_support::Bench;

namespace {
struct Typed {
  float value = -12345;
  int beeps = 0;
  std::string reasons;  // of the refusals, in order, each after a "|"
  std::string echo;     // row 5 from the prompt's end
};

Typed type(const std::string& keys, int column = 10) {
  Bench b(keys);
  Typed t;
  b.con().locate(static_cast<float>(column), 5);
  const int status = b.run([&](kit::Program& P) { P.con.input_number("X =", t.value); });
  EXPECT_EQ(status, -1) << keys;  // the input completed
  const auto trace = b.trace();
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].at("op") != "beep") continue;
    ++t.beeps;
    // Every beep of the number input is a refusal, its reason right after.
    EXPECT_LT(i + 1, trace.size()) << keys;
    if (i + 1 < trace.size() && trace[i + 1].at("op") == "refused")
      t.reasons += "|" + trace[i + 1].at("reason");
  }
  for (int c = column + 5; c < 80; ++c) t.echo += b.con().cell_char(c, 5);  // after "X =? "
  t.echo.erase(t.echo.find_last_not_of(' ') + 1);
  return t;
}
}  // namespace

TEST(InputNumber, RefusesWhatIsNoFloatAndKeepsReading) {
  // Each bad entry is followed by a good one, which must be what is stored.
  // Each refusal says why, in the order of the beeps.
  const char* const NOT_PART = "' is not part of a number";
  const std::string empty = "|Type a number, then Enter";
  const struct {
    const char* keys;
    std::string reasons;
  } cases[] = {
      {"\\r7\\r", empty},
      {"abc\\r7\\r", std::string("|'a") + NOT_PART + "|'b" + NOT_PART + "|'c" + NOT_PART + empty},
      {"-\\r7\\r", "|\"-\" is not a number: it has no digit"},
      {".\\r7\\r", "|\".\" is not a number: it has no digit"},
      {"+.\\r7\\r", "|\"+.\" is not a number: it has no digit"},
      {"1e39\\r7\\r", "|\"1e39\" is too large: a number goes up to about 3.4E+38"},
      {"-1e39\\r7\\r", "|\"-1e39\" is too large: a number goes up to about 3.4E+38"},
      {"nan\\r7\\r", std::string("|'n") + NOT_PART + "|'a" + NOT_PART + "|'n" + NOT_PART + empty},
      {"1e\\r7\\r", "|\"1e\" is not a number: E needs digits after it"},
      {"1e+\\r7\\r", "|\"1e+\" is not a number: E needs digits after it"},
      {"\\r\\r\\r7\\r", empty + empty + empty},
      {"7\\r", ""},
  };
  for (const auto& c : cases) {
    const Typed t = type(c.keys);
    EXPECT_EQ(t.value, 7) << c.keys;
    EXPECT_EQ(t.reasons, c.reasons) << c.keys;
    EXPECT_EQ(t.echo, "7") << c.keys;  // refused text is cleared from the screen
  }
}

TEST(InputNumber, TakesOnlyKeysThatBuildANumberAndBeepsForEveryOther) {
  // Each key that cannot join the number sounds once, so the echo is what
  // was taken and every key left out was heard.
  const struct {
    const char* keys;
    float value;
    const char* reasons;
  } cases[] = {
      {"12\\b3\\r", 13, ""},
      {"-2.5\\r", -2.5f, ""},
      {"1e3\\r", 1000, ""},
      {"2E-1\\r", 0.2f, ""},
      {"3.4e38\\r", 3.4e38f, ""},
      {"1e-50\\r", 0, ""},
      {"1.2.3\\r", 1.23f, "|A number has one decimal point"},
      {"5-\\r", 5, "|A sign goes first, or right after E"},
      {"\\b\\b4\\r", 4, "|Nothing typed to take back|Nothing typed to take back"},
      {"x1y2\\t\\r", 12,
       "|'x' is not part of a number|'y' is not part of a number|Tab does not type a number"},
      {"2e3.5\\r", 2e35f, "|The exponent after E takes no point"},
      {"2,5\\r", 25, "|',' is not part of a number"},
      {"e1\\r", 1, "|E comes after a digit"},
      {"1OO\\r", 1, "|'O' is not part of a number|'O' is not part of a number"},
      {"1-2\\r", 12, "|A sign goes first, or right after E"},
      {"1e3e3\\r", 1e33f, "|A number has one E"},
  };
  for (const auto& c : cases) {
    const Typed t = type(c.keys);
    EXPECT_EQ(t.value, c.value) << c.keys;
    EXPECT_EQ(t.reasons, c.reasons) << c.keys;
  }
}

TEST(InputNumber, EchoStopsBeforeTheLastColumnAndTheRestIsHeard) {
  // From column 70, "X =? " takes 70-74: digits fit on 75 to 78 only; each
  // of the other sixteen beeps.
  const Typed t = type(std::string(20, '9') + "\\r", 70);
  EXPECT_EQ(t.echo, "9999");
  EXPECT_EQ(t.value, 9999);
  EXPECT_EQ(t.beeps, 16);
  EXPECT_EQ(t.reasons.rfind("|No room for more digits on this row", 0), 0u);
}

TEST(InputNumber, EscapeLeavesWithTheValueAsItWas) {
  // Amid typing or at once: the input ends unfinished, the key is traced
  // as a key and the variable keeps its value.
  for (const char* keys : {"\\e", "12\\e", "1x\\e"}) {
    Bench b(keys);
    float v = 5;
    bool taken = true;
    EXPECT_EQ(b.run([&](kit::Program& P) { taken = P.con.input_number("X =", v); }), -1) << keys;
    EXPECT_FALSE(taken) << keys;
    EXPECT_EQ(v, 5) << keys;
    const auto trace = b.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().at("op"), "key") << keys;
    EXPECT_EQ(trace.back().at("key"), "\x1b") << keys;
    EXPECT_EQ(testing_support::count_op(trace, "input"), 0) << keys;
  }
}

TEST(InputNumber, KeysRunningOutMidInputStopWithThree) {
  Bench b("12");
  float v = 0;
  EXPECT_EQ(b.run([&](kit::Program& P) { P.con.input_number("", v); }), 3);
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
    EXPECT_EQ(b.run([&](kit::Program& P) { P.con.input_number("X =", v); }), -1) << c.row;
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
