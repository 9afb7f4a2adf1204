#include <gtest/gtest.h>

#include <vector>

#include "diagrams/quadrant.h"
#include "support/session.h"

using diagrams::sweep;
using testing_support::Bench;
using testing_support::num;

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

// The legs draw what they are given: origin (220, 220), 1 pixel a unit of
// income and money, 10 a unit of the rate, nothing from x = 540 (W1) on.
TEST(TraceLegs, DotsWhereTheyAreGivenAndTheValueTheyStoppedAt) {
  enum Leg { H, V, DIAG };
  const struct {
    const char* what;
    Leg leg;
    float fixed, start, end;
    size_t dots;
    float first_x, first_y, last_x, last_y, stopped;
  } cases[] = {
      {"across at rate 2", H, 2, 0, 100, 51, 220, 200, 320, 200, 102},
      {"across into the limit", H, 2, 0, 400, 40, 220, 200, 532, 200, 320},
      {"down the rate scale", V, -50, 4, 0, 51, 170, 180, 170, 220, -0.08f},
      {"down the money scale", DIAG, -50, 0, -100, 51, 170, 220, 170, 320, -102},
      {"up at the limit: nothing", V, 320, 0, 4, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Bench b;
    kit::Program& P = b.P();
    P.scale.PX = 220, P.scale.PY = 220, P.scale.S1 = 1, P.scale.S2 = 10;
    P.geo.W1 = 540;
    const size_t before = b.trace().size();
    float stopped = 0;
    b.run([&](kit::Program& P) {
      const int color = P.col.G_CYAN;
      stopped = c.leg == H   ? diagrams::TRACE_H(P, c.start, c.end, c.fixed, color)
                : c.leg == V ? diagrams::TRACE_V(P, c.fixed, c.start, c.end, color)
                             : diagrams::TRACE_DIAG(P, c.fixed, c.start, c.end, color);
    });
    const auto t = b.trace();
    std::vector<testing_support::TraceLine> dots;
    for (size_t i = before; i < t.size(); ++i)
      if (t[i].at("op") == "point") dots.push_back(t[i]);
    EXPECT_NEAR(stopped, c.stopped, 1e-4f) << c.what;
    ASSERT_EQ(dots.size(), c.dots) << c.what;
    if (dots.empty()) continue;
    EXPECT_FLOAT_EQ(num(dots.front(), "x"), c.first_x) << c.what;
    EXPECT_FLOAT_EQ(num(dots.front(), "y"), c.first_y) << c.what;
    EXPECT_FLOAT_EQ(num(dots.back(), "x"), c.last_x) << c.what;
    EXPECT_FLOAT_EQ(num(dots.back(), "y"), c.last_y) << c.what;
    for (const auto& d : dots) EXPECT_EQ(std::stoi(d.at("c")), P.col.G_CYAN) << c.what;
  }
}
