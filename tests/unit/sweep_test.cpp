#include <gtest/gtest.h>

#include <vector>

#include "diagrams/quadrant.h"

using diagrams::sweep;

namespace {
std::vector<float> visit(float start, float end, float step) {
  std::vector<float> v;
  float var = 0;
  sweep(var, start, end, step, [&] {
    v.push_back(var);
    return v.size() < 100000;
  });
  return v;
}
}  // namespace

TEST(Sweep, SteppingRule) {
  EXPECT_EQ(visit(0, 1, 0.25f), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(visit(25, 1.2f, -6), (std::vector<float>{25, 19, 13, 7}));  // RE = 12
  EXPECT_EQ(visit(10, 4, -2), (std::vector<float>{10, 8, 6, 4}));       // a falling sweep reaches its end
  EXPECT_EQ(visit(5, 0, 1).size(), 1u);                                 // the first pass runs without a test
  EXPECT_EQ(visit(3, 3, 0).size(), 1u);                                 // a zero step ends after one dot
  EXPECT_EQ(visit(1e8f, 2e8f, 1).size(), 1u);  // a step that cannot move the variable
}

TEST(Sweep, LeavingEarlyKeepsTheValue) {
  float var = 0;
  int passes = 0;
  sweep(var, 10, 0, -1, [&] { return ++passes < 4; });
  EXPECT_EQ(var, 7);
  sweep(var, 0, 2, 1, [] { return true; });
  EXPECT_EQ(var, 3);  // after a sweep that ran out, the first value that failed
}
