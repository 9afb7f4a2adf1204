/*
 * Pins down how the console turns floats into text and text into floats, down to the last space.
 * Most tests walk a table of inputs and expected results and print the input on a failure, so a
 * broken row can be found by its value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/console.h"

using console::format_number;
using console::format_picture;
using console::parse_number;

TEST(NumberFormat, PlainNumbers) {
  // A number that is not negative has a space where the minus would stand, and a space follows
  // every number. Seven significant digits are kept: 1234567 prints whole, while 12345678 goes to
  // an exponent as 1.234568E+07.
  const struct {
    float v;
    const char* out;
  } cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {20.0f, " 20 "},
      {-100.0f, "-100 "},
      {0.2f, " 0.2 "},
      {352.17f, " 352.17 "},
      {110.0000076f, " 110 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.00001f, " 1E-05 "},
      {-0.5f, "-0.5 "},
      {std::numeric_limits<float>::infinity(), " Inf "},
      {std::nanf(""), " NaN "},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.v), c.out) << c.v;
}

TEST(NumberFormat, Pictures) {
  // The result is as long as its picture. -0.5 in "#.##" gives up its leading zero to fit the
  // sign; -12.5 in "##.##" would need six places, so five stars fill the field.
  const struct {
    const char* picture;
    float v;
    const char* out;
  } cases[] = {
      {"####.##", 283.19f, " 283.19"}, {"##.##", 9.4167f, " 9.42"}, {"#.##", 0.123f, "0.12"},
      {"#.###", 0.123f, "0.123"},      {"#.###", 0.2f, "0.200"},    {"##.###", 1.947f, " 1.947"},
      {"##.###", -0.063f, "-0.063"},   {"#.##", -0.5f, "-.50"},     {"##.##", -12.5f, "*****"},
      {"#.##", -0.001f, "0.00"},       {"###.##", 1e30f, "******"}, {"####.##", NAN, "*******"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_picture(c.picture, c.v), c.out) << c.picture << " " << c.v;
}

TEST(NumberFormat, RoundedToTheRoomItHas) {
  // The width counts the sign place and the trailing space: " 12.346 " fills 8, but " 12.3 " would
  // need 6, so width 5 gets " 12 ".
  const struct {
    float value;
    int width;
    const char* text;
  } cases[] = {
      {12.3456789f, 5, " 12 "},
      {12.3456789f, 8, " 12.346 "},
      {-42.8571472f, 8, "-42.857 "},
      {20, 5, " 20 "},
      {-1.2345678e7f, 12, "-1.2346E+07 "},
      {0.5f, 2, ".5"},
      {12.3456789f, 40, " 12.34568 "},
      // One digit still too long: the row's closing text keeps its place.
      {-0.00123456f, 5, "-.001"},
      {0.00123f, 5, " .001"},
      {0.00123f, 4, ".001"},
      {-0.00123456f, 6, "-0.001"},
      {-1.2345678e7f, 5, "-1E7"},
      {2.5e-6f, 5, " 2E-6"},
  };
  for (const auto& c : cases) EXPECT_EQ(console::format_number_within(c.value, c.width), c.text) << c.value;
}

TEST(NumberParse, AcceptsNumbersAndRefusesTheRest) {
  const char* good[] = {"0", "20", "-100", "+3", "0.5", ".5", "5.", "1e3", "-2.5E-2", "3.4e38"};
  for (const char* t : good) {
    float v = -999;
    EXPECT_TRUE(parse_number(t, v)) << t;
    EXPECT_TRUE(std::isfinite(v));
  }
  const char* bad[] = {"",    "-",     ".",   "+.",  "e5",   "1e",    "1e+",
                       "abc", "1.2.3", "nan", "inf", "1e39", "-1e39", "1 2"};
  for (const char* t : bad) {
    // The 7 shows that a refused text leaves the caller's value untouched.
    float v = 7;
    EXPECT_FALSE(parse_number(t, v)) << t;
    EXPECT_EQ(v, 7) << t;
  }
}

TEST(NumberParse, ShortestNumberAtLeastABound) {
  // The length is in typed characters: for 1.086419e7, 1e7 is too low, so 2e7 gives 3.
  const struct {
    float bound;
    int length;
  } cases[] = {
      {140.25f, 3},       // 141
      {110.0000076f, 3},  // 111
      {2.75e-6f, 1},      // 1
      {0, 1},             // 0
      {9, 1},             // 9
      {9.5f, 2},          // 10
      {1.086419e7f, 3},   // 2e7
      {3e38f, 4},         // 3e38, the bound's own float
      {3.3e38f, 6},       // 3.3e38 (4e38 is beyond a float)
  };
  for (const auto& c : cases) EXPECT_EQ(console::shortest_at_least(c.bound), c.length) << c.bound;
  EXPECT_EQ(console::shortest_at_least(std::numeric_limits<float>::infinity()), -1);
}

TEST(NumberParse, TextSlicesAndLeadingNumbers) {
  EXPECT_EQ(console::number_from_text("10:30:15"), 10);
  EXPECT_EQ(console::number_from_text("x"), 0);
  EXPECT_EQ(console::number_from_text("7"), 7);
  EXPECT_EQ(console::left("10:30:15", 2), "10");
  // Positions count from 1, so 4 is the first digit after the colon.
  EXPECT_EQ(console::mid("10:30:15", 4, 2), "30");
  EXPECT_EQ(console::right("10:30:15", 2), "15");
  EXPECT_EQ(console::mid("ab", 5, 2), "");
  EXPECT_EQ(console::round_cell(27.5f), 28);
  EXPECT_EQ(console::round_cell(-0.375f), 0);
  EXPECT_EQ(console::round_cell(13.75f), 14);
}
