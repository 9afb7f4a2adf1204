// Subject 2, the LM curve: its derivation and its shift, run stage by stage
// on the headless console, checked from the trace and the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"
#include "support/session.h"

using testing_support::Bench;
using testing_support::num;
using testing_support::ops;
using testing_support::printed;
using testing_support::TraceLine;
using testing_support::whole;

namespace {

// The worked example: YE = 283.19, RE = 9.4167, S1 = 0.52969, S2 = 8.4956.
void worked_example(Bench& b, float count, float demo_flag) {
  b.set_model(60, 235, 0.5f, 550, 0.7f, 200);
  kit::Program& P = b.P();
  P.ctl.NO = 2;
  P.ctl.COUNT = count;
  P.ctl.DEMO_FLAG = demo_flag;
}

struct Point {
  float income, rate;
};
// Markers as model points of the four-quadrant diagram.
std::vector<Point> markers(Bench& b, const std::vector<TraceLine>& trace, int color) {
  const model::Scale& s = b.P().scale;
  std::vector<Point> v;
  for (const auto& c : ops(trace, "circle")) {
    EXPECT_EQ(whole(c, "r"), 2);
    if (whole(c, "c") == color) v.push_back({(num(c, "x") - s.PX) / s.S1, (s.PY - num(c, "y")) / s.S2});
  }
  return v;
}

// The dotted segments of one colour (an LM curve), as model points.
std::vector<Point> curve(Bench& b, const std::vector<TraceLine>& trace, int color) {
  const model::Scale& s = b.P().scale;
  std::vector<Point> v;
  for (const auto& l : ops(trace, "line")) {
    if (l.at("dotted") != "true" || whole(l, "c") != color) continue;
    if (v.empty()) v.push_back({(num(l, "x1") - s.PX) / s.S1, (s.PY - num(l, "y1")) / s.S2});
    v.push_back({(num(l, "x2") - s.PX) / s.S1, (s.PY - num(l, "y2")) / s.S2});
  }
  return v;
}

void expect_points(const std::vector<Point>& got, const std::vector<Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].income, want[i].income, 0.05) << "point " << i;
    EXPECT_NEAR(got[i].rate, want[i].rate, 0.001) << "point " << i;
  }
}

// A row printed as several items, one after the other.
bool printed_items(const std::vector<TraceLine>& trace, int col, int row,
                   const std::vector<std::string>& items, int fg) {
  const auto prints = ops(trace, "print");
  for (size_t i = 0; i + items.size() <= prints.size(); ++i) {
    bool all = true;
    int c = col;
    for (size_t k = 0; k < items.size() && all; ++k) {
      const auto& p = prints[i + k];
      all =
          whole(p, "col") == c && whole(p, "row") == row && p.at("text") == items[k] && whole(p, "fg") == fg;
      c += static_cast<int>(items[k].size());
    }
    if (all) return true;
  }
  return false;
}

// The first stage of the worked example, run for each test of the suite.
class LmDerive : public ::testing::Test {
 protected:
  void SetUp() override {
    worked_example(b, 1, model::DEMO_FIXED);
    ASSERT_EQ(b.run(diagrams::LM_DERIVE), -1);
    trace = b.trace();
  }
  Bench b{"    "};  // one key after each of the four rates, no more
  kit::Program& P = b.P();
  std::vector<TraceLine> trace;
};

}  // namespace

TEST_F(LmDerive, WorkedExampleRatesMarkersAndCurve) {
  EXPECT_EQ(ops(trace, "key").size(), 4u);
  expect_points(markers(b, trace, P.col.G_GREEN),
                {{344.5f, 19.833f}, {327.3f, 15.125f}, {294.4f, 10.417f}, {207.3f, 5.708f}});
  // The LM curve from the rate axis at D/M up to where it would leave the
  // top of the canvas, short of 0.99*M/C = 396.
  const auto lm = curve(b, trace, P.col.G_GREEN);
  ASSERT_FALSE(lm.empty());
  EXPECT_NEAR(lm.front().income, 0, 1e-4);
  EXPECT_NEAR(lm.front().rate, 2.75, 1e-3);
  EXPECT_NEAR(lm.back().income, 356.4, 0.05);
  EXPECT_NEAR(lm.back().rate, 25.23, 0.01);
  for (const auto& p : lm) EXPECT_NEAR(p.rate, model::LM(P.model, p.income), 1e-3);

  // The caption stands before the first segment of the curve.
  size_t caption = 0, first_segment = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    const auto& t = trace[i];
    if (!caption && t.at("op") == "print" && t.at("text") == "LM curve") caption = i;
    if (!first_segment && t.at("op") == "line" && t.at("dotted") == "true") first_segment = i;
  }
  EXPECT_TRUE(printed(trace, 44, 11, "LM curve", P.col.GREEN));
  EXPECT_LT(caption, first_segment);
  EXPECT_EQ(P.con.foreground(), P.col.GREEN);
  EXPECT_EQ(P.model.G, 0);
  EXPECT_EQ(P.model.MG, 0);
}

TEST_F(LmDerive, TextsWhereTheyBelong) {
  const int green = P.col.GREEN, black = P.col.BLACK;
  struct Text {
    int col, row;
    const char* text;
    int fg;
  };
  const Text texts[] = {
      {53, 1, "Derivation of LM curve  ", green},
      {53, 2, "from money demand L1, L2", green},
      {53, 3, "and auxiliary curves.   ", green},
      {31, 2, "r(%)", black},
      {68, 13, "Y", black},  // column 67.5: halves round up, right of the axis end
      {1, 13, "L2", black},
      {31, 21, "L1", black},
      {0, 5, "Speculative demand for money", black},
      {0, 20, "Money supply=Money demand", black},
      {0, 21, "M =L1(Y) + L2(r)", black},
      {50, 19, "Transaction demand", black},
      {50, 20, "for money", black},
  };
  for (const auto& t : texts) EXPECT_TRUE(printed(trace, t.col, t.row, t.text, t.fg)) << t.text;
  EXPECT_EQ(b.row(6), "L2(r)= 550 /r");
  EXPECT_EQ(b.row(21).substr(50), "L1(Y)= 0.5 Y");
}

TEST_F(LmDerive, PathsMeetTheirCurves) {
  const model::Model& m = P.model;
  const model::Scale& s = P.scale;

  // The three curves the paths are traced through.
  std::vector<TraceLine> red, purple, money;
  for (const auto& l : ops(trace, "line")) {
    if (whole(l, "c") == P.col.G_RED) red.push_back(l);
    if (whole(l, "c") == P.col.G_PURPLE) purple.push_back(l);
    if (whole(l, "c") == P.col.G_GREEN && l.at("dotted") == "false") money.push_back(l);
  }
  ASSERT_FALSE(red.empty());
  // L2 from 4*RE + 1 down to the left edge of the canvas, never past it.
  EXPECT_NEAR((s.PY - num(red.front(), "y1")) / s.S2, 4 * m.RE + 1, 1e-3);
  EXPECT_GE(num(red.back(), "x2"), 0);
  EXPECT_LT(num(red.back(), "x2"), P.geo.Z1);
  EXPECT_GT(s.S1 * model::L2(m, P.dia.RR), s.PX);  // the rate that ended it
  for (const auto& l : red) EXPECT_EQ(l.at("dotted"), "false");
  // L1 solid, no further than LL below the axis.
  ASSERT_FALSE(purple.empty());
  for (const auto& l : purple) EXPECT_LE(num(l, "y2") - s.PY, s.LL);
  // The money-supply line from all of M held on the left to all of M below.
  ASSERT_EQ(money.size(), 1u);
  EXPECT_FLOAT_EQ(num(money[0], "x1"), s.PX - s.S1 * m.M);
  EXPECT_FLOAT_EQ(num(money[0], "y1"), s.PY);
  EXPECT_FLOAT_EQ(num(money[0], "x2"), s.PX);
  EXPECT_FLOAT_EQ(num(money[0], "y2"), s.PY + s.S1 * m.M);

  // Split the dots into the four paths at the markers.
  std::vector<std::vector<Point>> paths(1);
  std::vector<float> rates;
  for (const auto& t : trace) {
    if (t.at("op") == "point") {
      EXPECT_EQ(whole(t, "c"), P.col.G_GREEN);
      paths.back().push_back({num(t, "x"), num(t, "y")});
    }
    if (t.at("op") == "circle") {
      rates.push_back((s.PY - num(t, "y")) / s.S2);
      paths.emplace_back();
    }
  }
  paths.pop_back();
  ASSERT_EQ(paths.size(), 4u);
  for (size_t k = 0; k < paths.size(); ++k) {
    const auto& path = paths[k];
    EXPECT_GE(path.size(), 7u * 50);
    float left = 1e9f, low = -1e9f, right_at_low = -1e9f;
    for (const auto& p : path) left = std::min(left, p.income);
    for (const auto& p : path) low = std::max(low, p.rate);
    for (const auto& p : path)
      if (p.rate > low - 0.5f) right_at_low = std::max(right_at_low, p.income);
    // Leg 1 ends on the speculative-demand curve.
    EXPECT_NEAR(left, s.PX - s.S1 * model::L2(m, rates[k]), 0.01) << k;
    // The lowest dots lie on the money-supply line (x + y constant along it)
    // and, at their right end, on the transactions-demand line.
    EXPECT_NEAR(left - low, s.PX - s.PY - s.S1 * m.M, 0.01) << k;
    EXPECT_NEAR(low - s.PY, m.C * (right_at_low - s.PX), 0.05) << k;
  }
}

TEST(LmShift, DemonstrationWorkedExample) {
  Bench b("      ");  // six rates
  worked_example(b, 2, model::DEMO_FIXED);
  kit::Program& P = b.P();
  ASSERT_EQ(b.run(diagrams::LM_SHIFT), -1);
  const auto trace = b.trace();
  EXPECT_EQ(P.model.MG, 50);
  expect_points(markers(b, trace, P.col.G_BLUE), {{441.6f, 18.833f},
                                                  {429.9f, 15.694f},
                                                  {412.4f, 12.556f},
                                                  {383.2f, 9.417f},
                                                  {324.8f, 6.278f},
                                                  {149.6f, 3.139f}});
  for (const auto& p : ops(trace, "point")) EXPECT_EQ(whole(p, "c"), P.col.G_CYAN);
  const auto lm = curve(b, trace, P.col.G_BLUE);
  ASSERT_FALSE(lm.empty());
  EXPECT_NEAR(lm.front().income, 0, 1e-4);
  EXPECT_NEAR(lm.front().rate, 2.2, 1e-3);
  EXPECT_NEAR(lm.back().income, 455.4, 0.05);
  for (const auto& p : lm) EXPECT_NEAR(p.rate, model::LM(P.model, p.income), 1e-3);
  // The blue money-supply line for M + MG, outside the old one.
  const model::Scale& s = P.scale;
  bool money = false;
  for (const auto& l : ops(trace, "line"))
    money |= whole(l, "c") == P.col.G_BLUE && l.at("dotted") == "false" &&
             num(l, "x1") == s.PX - s.S1 * 250 && num(l, "y2") == s.PY + s.S1 * 250;
  EXPECT_TRUE(money);

  const int red = P.col.RED, blue = P.col.BLUE, green = P.col.GREEN;
  EXPECT_TRUE(printed(trace, 53, 1, "Derivation of LM curve  ", green));
  EXPECT_TRUE(printed(trace, 53, 2, "and effect on LM curve  ", blue));
  EXPECT_TRUE(printed(trace, 53, 3, "caused by increase of   ", blue));
  EXPECT_TRUE(printed(trace, 53, 5, "(Shift in LM curve)     ", red));
  EXPECT_EQ(b.row(4).substr(53), "moeny supply (MG = 50 )");
  EXPECT_TRUE(printed(trace, 44, 12, "New LM curve", blue));
}

TEST(LmCurveLabels, CaptionAroundEitherOrigin) {
  struct Case {
    float no, px, py, count, mg;
    int col, row;  // -1: no caption
    const char* text;
  };
  const Case cases[] = {
      {2, 220, 220, 1, 0, 44, 11, "LM curve"},       {2, 220, 220, 2, 50, 44, 12, "New LM curve"},
      {2, 220, 220, 2, -50, 44, 10, "New LM curve"}, {2, 220, 220, 2, 0, -1, -1, ""},
      {3, 40, 320, 1, 0, 9, 17, "LM curve"},         {4, 40, 320, 2, 50, 9, 18, "New LM curve"},
      {4, 40, 320, 2, -50, 9, 16, "New LM curve"},
  };
  for (const auto& c : cases) {
    Bench b;
    worked_example(b, c.count, model::DEMO_FIXED);
    kit::Program& P = b.P();
    P.ctl.NO = c.no;
    P.scale.PX = c.px;
    P.scale.PY = c.py;
    P.model.MG = c.mg;
    ASSERT_EQ(b.run(diagrams::CURVE_LABELS_LM), -1);
    const auto trace = b.trace();
    const auto prints = ops(trace, "print");
    const std::string label = "NO " + std::to_string(c.no) + " MG " + std::to_string(c.mg);
    if (c.row < 0) {
      EXPECT_TRUE(prints.empty()) << label;
    } else {
      ASSERT_EQ(prints.size(), 1u) << label;
      EXPECT_EQ(whole(prints[0], "col"), c.col) << label;
      EXPECT_EQ(whole(prints[0], "row"), c.row) << label;
      EXPECT_EQ(prints[0].at("text"), c.text) << label;
      EXPECT_EQ(whole(prints[0], "fg"), c.count == 1 ? P.col.GREEN : P.col.BLUE) << label;
    }
    // The curve starts on the rate axis of the origin in force.
    const auto lines = ops(trace, "line");
    ASSERT_FALSE(lines.empty()) << label;
    EXPECT_EQ(num(lines[0], "x1"), c.px) << label;
    EXPECT_NEAR(num(lines[0], "y1"), c.py - P.scale.S2 * 550 / (200 + c.mg), 1e-3) << label;
    EXPECT_EQ(whole(lines[0], "c"), c.count == 1 ? P.col.G_GREEN : P.col.G_BLUE) << label;
  }
}

TEST(LmCurveLabels, NeverWiderThanTheIsLmDiagram) {
  // With a larger income scale the curve would run 396 pixels wide; it stops
  // at 320, while its top end (rate 13.75 at income 320) is on the canvas.
  Bench b;
  worked_example(b, 1, model::DEMO_FIXED);
  kit::Program& P = b.P();
  P.ctl.NO = 3;
  P.scale.PX = 40;
  P.scale.PY = 320;
  P.scale.S1 = 1;
  ASSERT_EQ(b.run(diagrams::CURVE_LABELS_LM), -1);
  float right = 0;
  for (const auto& l : ops(b.trace(), "line")) right = std::max(right, num(l, "x2"));
  EXPECT_LE(right, 40 + 320);
  EXPECT_GT(right, 40 + 320 - 3.3f);
}

TEST(PlotPathLm, ShortcutOnlyWhereNoMoneyIsLeft) {
  // At D/M = 2.75 the speculative demand takes all of M: leg 1 and the
  // marker on the rate axis. One step above it the path is traced in full.
  for (const float rate : {2.75f, std::nextafter(2.75f, 3.0f)}) {
    Bench b;
    worked_example(b, 1, model::DEMO_FIXED);
    kit::Program& P = b.P();
    ASSERT_EQ(b.run([rate](kit::Program& P) { diagrams::PLOT_PATH_LM(P, rate); }), -1);
    const auto trace = b.trace();
    const auto points = ops(trace, "point");
    const auto circles = ops(trace, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(num(circles[0], "x"), P.scale.PX, 1e-3);
    EXPECT_FLOAT_EQ(num(circles[0], "y"), P.scale.PY - P.scale.S2 * rate);
    if (rate == 2.75f) {
      EXPECT_EQ(num(circles[0], "x"), P.scale.PX);  // at income 0 itself
      EXPECT_EQ(points.size(), 51u);
      for (const auto& p : points) EXPECT_FLOAT_EQ(num(p, "y"), P.scale.PY - P.scale.S2 * rate);
    } else {
      EXPECT_GE(points.size(), 7u * 50);
    }
  }
}

TEST(PlotPathLm, PathsOffTheUsualPlaces) {
  {
    // A rate below D/M: money is lacking, leg 3 runs up, and the path ends
    // left of the rate axis, where its marker goes.
    Bench b;
    worked_example(b, 2, model::DEMO_FIXED);
    kit::Program& P = b.P();
    ASSERT_EQ(b.run([](kit::Program& P) { diagrams::PLOT_PATH_LM(P, 2); }), -1);
    const auto trace = b.trace();
    const auto circles = ops(trace, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(num(circles[0], "x"), P.scale.PX - P.scale.S1 * 150, 1e-3);  // income (200 - 275)/0.5
    EXPECT_EQ(whole(circles[0], "c"), P.col.G_BLUE);
    bool above = false;
    for (const auto& p : ops(trace, "point")) {
      EXPECT_EQ(whole(p, "c"), P.col.G_CYAN);
      above |= std::fabs(num(p, "x") - (P.scale.PX - P.scale.S1 * 275)) < 0.01f && num(p, "y") < P.scale.PY &&
               num(p, "y") > P.scale.PY - P.scale.S2 * 2 + 1;
    }
    EXPECT_TRUE(above);
  }
  {
    // An income right of W1: no dot there, the marker at its true place.
    Bench b;
    worked_example(b, 1, model::DEMO_FIXED);
    kit::Program& P = b.P();
    P.scale.S1 = 1.5f;
    ASSERT_EQ(b.run([](kit::Program& P) { diagrams::PLOT_PATH_LM(P, 19.833f); }), -1);
    const auto trace = b.trace();
    float right = 0;
    for (const auto& p : ops(trace, "point")) right = std::max(right, num(p, "x"));
    EXPECT_LT(right, P.geo.W1);
    EXPECT_GT(right, P.geo.W1 - 8);  // leg 7 ran up to the limit
    const auto circles = ops(trace, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(num(circles[0], "x"), 220 + 1.5f * (200 - 550 / 19.833f) / 0.5f, 1e-2);
  }
}

TEST(AskMg, BoundsAndRefusals) {
  struct Case {
    const char* keys;
    float mg;
    size_t beeps;
  };
  // With M = 200 the range is -100 to 240, bounds included; a change within
  // 0.001 of nothing is refused, 0.001 itself passes.
  const Case cases[] = {
      {"-100\r ", -100, 0},
      {"240\r ", 240, 0},
      {"-100.5\r240.5\r0\r0.0005\r-0.0005\r-0.001\r ", -0.001f, 5},
      {"0.001\r ", 0.001f, 0},
  };
  for (const auto& c : cases) {
    Bench b(c.keys);
    worked_example(b, 2, model::DEMO_MANUAL);
    kit::Program& P = b.P();
    P.con.set_color(P.col.RED);
    ASSERT_EQ(b.run(diagrams::ASK_MG), -1) << c.keys;  // one key for the prompt after the value
    const auto trace = b.trace();
    EXPECT_EQ(P.model.MG, c.mg) << c.keys;
    EXPECT_EQ(P.dia.MG_MIN, -100);
    EXPECT_NEAR(P.dia.MG_MAX, 240, 1e-4);
    // WAIT_KEY beeps once more.
    EXPECT_EQ(ops(trace, "beep").size(), c.beeps + 1) << c.keys;
    EXPECT_EQ(ops(trace, "input").size(), c.beeps + 1) << c.keys;
    // Each attempt at column 60 of row 21, on a field blanked first.
    size_t fields = 0;
    for (const auto& p : ops(trace, "print"))
      fields += whole(p, "col") == 60 && whole(p, "row") == 21 && p.at("text") == std::string(20, ' ');
    EXPECT_EQ(fields, c.beeps + 1) << c.keys;
    EXPECT_TRUE(printed(trace, 0, 20, "Please input a number for increase of money supply(MG)", P.col.RED));
    EXPECT_TRUE(
        printed_items(trace, 0, 21, {"more than ", "-100 ", " and less than ", " 240 ", "."}, P.col.RED));
    EXPECT_TRUE(printed(trace, 60, 21, "MG =", P.col.RED));
    // The rows are blank again.
    EXPECT_EQ(b.row(20), "");
    EXPECT_EQ(b.row(21), "");
  }
}

TEST(LmShift, ManualInputBlanksItsRowsNegativeChangeInside) {
  // Derivation, then a manual shift with MG = -50: five rates above
  // D/(M + MG) = 3.67.
  Bench b(std::string(4, ' ') + "-50\r " + std::string(5, ' '));
  worked_example(b, 1, model::DEMO_MANUAL);
  kit::Program& P = b.P();
  ASSERT_EQ(b.run(diagrams::LM_DERIVE), -1);
  const size_t before = b.trace().size();
  P.ctl.COUNT = 2;
  P.con.set_color(P.col.RED);  // as the main loop's key wait leaves it
  ASSERT_EQ(b.run(diagrams::LM_SHIFT), -1);
  const auto all = b.trace();
  const std::vector<TraceLine> trace(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(P.model.MG, -50);
  EXPECT_EQ(markers(b, trace, P.col.G_BLUE).size(), 5u);
  // Rows 20 and 21 hold only the money-supply caption, reprinted in red:
  // "for money", "L1(Y)= 0.5 Y" and the axis label "L1" are gone.
  EXPECT_EQ(b.row(20), "Money supply=Money demand");
  EXPECT_EQ(b.row(21), "M =L1(Y) + L2(r)");
  EXPECT_EQ(b.con().cell_color(0, 20), P.col.RED);
  EXPECT_TRUE(printed(trace, 44, 10, "New LM curve", P.col.BLUE));
  // The blue money-supply line inside the green one.
  const model::Scale& s = P.scale;
  bool inside = false;
  for (const auto& l : ops(trace, "line"))
    inside |= whole(l, "c") == P.col.G_BLUE && l.at("dotted") == "false" &&
              num(l, "x1") == s.PX - s.S1 * 150 && num(l, "y2") == s.PY + s.S1 * 150;
  EXPECT_TRUE(inside);
}

TEST(LmShift, DemonstrationKeepsTheFirstStageCaptions) {
  Bench b(std::string(4 + 6, ' '));
  worked_example(b, 1, model::DEMO_FIXED);
  kit::Program& P = b.P();
  ASSERT_EQ(b.run(diagrams::LM_DERIVE), -1);
  P.ctl.COUNT = 2;
  P.con.set_color(P.col.RED);
  ASSERT_EQ(b.run(diagrams::LM_SHIFT), -1);
  EXPECT_EQ(b.row(20).substr(50), "for money");
  EXPECT_EQ(b.row(21).substr(31, 2), "L1");
  EXPECT_EQ(b.row(21).substr(50), "L1(Y)= 0.5 Y");
  EXPECT_EQ(b.con().cell_color(0, 20), P.col.RED);  // the caption again, in red

  // On the finished picture both stages' markers show in their colours, the
  // first stage's solid money-supply line and the axes are still there.
  const console::Frame& f = b.con().frame();
  const auto trace = b.trace();
  int seen = 0;
  for (const auto& c : ops(trace, "circle")) {
    const int x = static_cast<int>(std::lround(num(c, "x"))), y = static_cast<int>(std::lround(num(c, "y")));
    EXPECT_EQ(f.at(x, y), whole(c, "c")) << x << "," << y;
    ++seen;
  }
  EXPECT_EQ(seen, 10);
  const model::Scale& s = P.scale;
  const float half = s.S1 * 200 / 2;
  EXPECT_EQ(f.at(static_cast<int>(std::lround(s.PX - half)), static_cast<int>(std::lround(s.PY + half))),
            P.col.G_GREEN);
  const float half_new = s.S1 * 250 / 2;
  EXPECT_EQ(
      f.at(static_cast<int>(std::lround(s.PX - half_new)), static_cast<int>(std::lround(s.PY + half_new))),
      P.col.G_BLUE);
  EXPECT_EQ(f.at(500, 220), P.col.G_BLACK);
  EXPECT_EQ(f.at(220, 370), P.col.G_BLACK);
}

TEST(Subject2, BothStagesInTheMainLoop) {
  // A demonstration of subject 2 from the menus to the exit question; spare
  // spaces go to the exit question and the main menu, which ignores them.
  const auto r = testing_support::run_session("N12" + std::string(20, ' ') + "0");
  EXPECT_EQ(r.status, 0);
  int green = 0, blue = 0;
  for (const auto& c : r.ops("circle")) {
    green += whole(c, "c") == 9;
    blue += whole(c, "c") == 3;
  }
  EXPECT_GE(green, 2);
  EXPECT_GE(blue, 3);
  bool asked = false;
  for (const auto& p : r.ops("print")) asked |= p.at("text") == "Do you exit from the program ? (Y or N)";
  EXPECT_TRUE(asked);
}

// A huge money supply makes RE tiny, and the sweep from 2 RE + 1 down in
// steps of RE / 2 would ask for thousands of key presses (M = 1e7: 28,585),
// nearly all for rates above the canvas. Such a sweep traces only the rates
// that the picture shows; each of them ends on the LM curve.
TEST(LmRateSweep, HugeMoneySupplyAsksForAFewKeysOnly) {
  for (const float M : {1e6f, 1e7f, 1e9f}) {
    SCOPED_TRACE(M);
    Bench b(std::string(40, ' '));
    b.set_model(50, 250, 0.4f, 200, 0.8f, M);
    kit::Program& P = b.P();
    P.ctl.NO = 2;
    P.ctl.COUNT = 1;
    ASSERT_EQ(b.run(diagrams::LM_DERIVE), -1);  // done within the 40 keys
    const auto trace = b.trace();
    const auto circles = ops(trace, "circle");
    EXPECT_GE(circles.size(), 3u);
    EXPECT_EQ(ops(trace, "key").size(), circles.size());
    for (const auto& c : circles) {
      EXPECT_GE(num(c, "y"), 0);
      const float Y = (num(c, "x") - P.scale.PX) / P.scale.S1, r = (P.scale.PY - num(c, "y")) / P.scale.S2;
      EXPECT_NEAR(model::LM(P.model, Y), r, 1e-3f * r + 1e-3f * P.model.RE);
    }
  }
}
