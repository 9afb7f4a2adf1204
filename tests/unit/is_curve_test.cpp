// The IS stages on a bench: the traced rates, the markers, the captions, the
// cut at the right limit and the input of G.
#include "diagrams/is_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"
#include "support/session.h"

using testing_support::Bench;
using testing_support::count_op;
using testing_support::find_print;
using testing_support::num;
using testing_support::printed;
using testing_support::TraceLine;

namespace {

struct Params {
  float A, B, C, D, MPC, M;
};
// A text the screen must show at a cell, in a colour.
struct Text {
  int col, row, fg;
  const char* text;
};
// Sets whose equilibrium rate comes out exactly (YE = 300, 200, 200).
constexpr Params RE12{54, 252, 0.5f, 600, 0.75f, 200};
constexpr Params RE4{50, 200, 0.25f, 600, 0.5f, 200};
constexpr Params RE6{58, 252, 0.5f, 600, 0.5f, 200};

void setup(Bench& b, const Params& p, float count, float no = 1, float demo = model::DEMO_FIXED) {
  b.set_model(p.A, p.B, p.C, p.D, p.MPC, p.M);
  b.P().ctl.COUNT = count;
  b.P().ctl.NO = no;
  b.P().ctl.DEMO_FLAG = demo;
}

int color(const TraceLine& t) { return std::stoi(t.at("c")); }

// The trace cut at every key: one piece per traced path, the rest after.
struct Piece {
  std::vector<TraceLine> points, circles, lines, prints;
};
std::vector<Piece> pieces(const std::vector<TraceLine>& trace) {
  std::vector<Piece> out(1);
  for (const auto& t : trace) {
    const std::string& op = t.at("op");
    if (op == "key") out.emplace_back();
    if (op == "point") out.back().points.push_back(t);
    if (op == "circle") out.back().circles.push_back(t);
    if (op == "line") out.back().lines.push_back(t);
    if (op == "print") out.back().prints.push_back(t);
  }
  return out;
}

}  // namespace

// Each stage traces its falling rates, one path and key prompt per rate;
// every path starts on the rate axis at its rate and ends in a circle on the
// curve, or without one when the point lies right of the axis's end.
TEST(IsStages, TracedRatesAndMarkers) {
  struct Case {
    const char* name;
    Params p;
    bool shift;
    std::vector<float> rates;
  };
  const Case cases[] = {
      {"derive RE=12", RE12, false, {25, 19, 13, 7}},
      {"derive RE=4", RE4, false, {9, 7, 5, 3, 1}},
      {"shift RE=6", RE6, true, {12, 10, 8, 6, 4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(std::string(c.rates.size(), ' '));
    setup(b, c.p, c.shift ? 2 : 1);
    ASSERT_EQ(b.run(c.shift ? diagrams::IS_SHIFT : diagrams::IS_DERIVE), -1);
    const kit::Program& P = b.P();
    EXPECT_EQ(P.model.G, c.shift ? 20 : 0);
    const int dots = c.shift ? P.col.G_CYAN : P.col.G_GREEN;
    const int ring = c.shift ? P.col.G_BLUE : P.col.G_RED;
    const auto trace = b.trace();
    const auto parts = pieces(trace);
    ASSERT_EQ(parts.size(), c.rates.size() + 1);
    EXPECT_TRUE(parts.back().points.empty());
    for (size_t i = 0; i < c.rates.size(); ++i) {
      const float r = c.rates[i];
      SCOPED_TRACE(r);
      const Piece& path = parts[i];
      ASSERT_FALSE(path.points.empty());
      EXPECT_EQ(num(path.points[0], "x"), P.scale.PX);
      EXPECT_EQ(num(path.points[0], "y"), P.scale.PY - P.scale.S2 * r);
      for (const auto& d : path.points) {
        EXPECT_EQ(color(d), dots);
        EXPECT_LT(num(d, "x"), P.geo.W1);
      }
      const float x = P.scale.PX + P.scale.S1 * model::YS(P.model, model::I(P.model, r));
      if (x <= P.geo.W1) {
        ASSERT_EQ(path.circles.size(), 1u);
        EXPECT_EQ(num(path.circles[0], "x"), x);
        EXPECT_EQ(num(path.circles[0], "y"), P.scale.PY - P.scale.S2 * r);
        EXPECT_EQ(num(path.circles[0], "r"), 2);
        EXPECT_EQ(color(path.circles[0]), ring);
      } else {
        EXPECT_TRUE(path.circles.empty());
      }
    }
    // The curve follows the last path; the first stage's in red, the new one
    // in blue with its caption above the old one (G = 20).
    const Piece& last = parts.back();
    ASSERT_FALSE(last.lines.empty());
    for (const auto& l : last.lines) {
      EXPECT_EQ(color(l), c.shift ? P.col.G_BLUE : P.col.G_RED);
      EXPECT_EQ(l.at("dotted"), "true");
    }
    if (c.shift)
      EXPECT_NE(find_print(trace, 50, 7, "New IS curve"), nullptr);
    else
      EXPECT_NE(find_print(trace, 50, 8, "IS curve"), nullptr);
    EXPECT_EQ(b.con().foreground(), c.shift ? P.col.BLUE : P.col.RED);
  }
}

// RE = 4, rate 1: the point lies at x = 595. Leg 4 (at y = 370) stops at the
// last dot left of 540, legs 5 and 6 draw nothing, leg 7 (at y = 200) runs
// from the rate axis to the limit, and there is no circle.
TEST(IsStages, PathCutAtTheRightLimit) {
  Bench b;
  setup(b, RE4, 1);
  kit::Program& P = b.P();
  b.run([](kit::Program& P) { diagrams::PLOT_PATH(P, 1); });
  const auto parts = pieces(b.trace());
  const auto& pts = parts[0].points;
  EXPECT_TRUE(parts[0].circles.empty());
  std::vector<float> leg4, leg7;
  for (const auto& d : pts) {
    if (num(d, "y") == 370) leg4.push_back(num(d, "x"));
    if (num(d, "y") == 200 && num(d, "x") > P.scale.PX) leg7.push_back(num(d, "x"));
    EXPECT_LT(num(d, "x"), P.geo.W1);
  }
  // Leg 4 steps 14 units (10.5 pixels) from x = 70, leg 7 10 units (7.5).
  ASSERT_EQ(leg4.size(), 45u);
  EXPECT_EQ(leg4.back(), 532);
  ASSERT_EQ(leg7.size(), 42u);  // right of the axis
  EXPECT_EQ(leg7.back(), 535);
}

// The marker test is x <= W1 while the legs stop at x >= W1: a point exactly
// on the limit gets its circle but no dot there.
TEST(IsStages, MarkerOnTheLimitIsDrawn) {
  for (float w1 : {370.0f, 369.99f}) {
    Bench b;
    setup(b, RE4, 1);
    kit::Program& P = b.P();
    P.geo.W1 = w1;  // the equilibrium point lies at x = 370
    b.run([](kit::Program& P) { diagrams::PLOT_PATH(P, P.model.RE); });
    const auto parts = pieces(b.trace());
    for (const auto& d : parts[0].points) EXPECT_LT(num(d, "x"), w1);
    EXPECT_EQ(parts[0].circles.size(), w1 == 370 ? 1u : 0u) << w1;
  }
}

// When the first rate's investment already lies left of the canvas nothing
// is traced and no key is asked for: the curve follows the frame at once.
TEST(IsStages, NoPathWhenTheFirstRateIsOffTheCanvas) {
  Bench b;  // no keys: a key prompt would stop the run
  setup(b, RE12, 1);
  b.P().scale.S1 = 100;
  ASSERT_EQ(b.run(diagrams::IS_DERIVE), -1);
  const auto trace = b.trace();
  EXPECT_EQ(count_op(trace, "point"), 0);
  EXPECT_EQ(count_op(trace, "circle"), 0);
  EXPECT_NE(find_print(trace, 50, 8, "IS curve"), nullptr);
}

// The first stage's frame: titles, labels, captions and the three relations.
TEST(IsStages, DerivationFrame) {
  Bench b("    ");
  setup(b, RE12, 1);
  ASSERT_EQ(b.run(diagrams::IS_DERIVE), -1);
  const kit::Program& P = b.P();
  const auto trace = b.trace();
  const Text texts[] = {
      {53, 1, P.col.RED, "Derivation of IS curve  "},
      {53, 2, P.col.RED, "from Investment,Saving, "},
      {53, 3, P.col.RED, "and auxiliary curves.   "},
      {28, 1, P.col.BLACK, "r(%)"},  // halves round up
      {68, 12, P.col.BLACK, "Y"},
      {1, 12, P.col.BLACK, "I"},
      {26, 21, P.col.BLACK, "S"},
      {4, 9, P.col.BLUE, "Investment function"},
      {4, 10, P.col.BLUE, "I(r)="},
      {9, 10, P.col.BLUE, " 252 "},
      {14, 10, P.col.BLUE, "/r"},
      {50, 19, P.col.PURPLE, "Saving function"},
      {50, 20, P.col.PURPLE, "S(Y)="},
      {55, 20, P.col.PURPLE, "0.250"},  // MPC = 0.75
      {60, 20, P.col.PURPLE, "Y-"},
      {62, 20, P.col.PURPLE, " 54 "},
      {5, 17, P.col.PURPLE, "Investment=Saving"},
      {5, 18, P.col.PURPLE, "I(r)=S(Y)"},
      {50, 8, P.col.RED, "IS curve"},
  };
  for (const auto& t : texts) EXPECT_TRUE(printed(trace, t.col, t.row, t.text, t.fg)) << t.text;
  // Lines: the two axes and the 45-degree line solid black, the saving
  // function solid purple from Y = A/(1-MPC)+1 to 2 YE, the investment
  // function dotted in colour 1 (gray), never left of the canvas.
  int axes = 0, aux = 0, saving = 0, investment = 0;
  float saving_end = 0;
  for (const auto& l : trace) {
    if (l.at("op") != "line") continue;
    const float x1 = num(l, "x1"), y1 = num(l, "y1"), x2 = num(l, "x2"), y2 = num(l, "y2");
    if (color(l) == P.col.G_BLACK) {
      EXPECT_EQ(l.at("dotted"), "false");
      if (x1 == 220 && y1 == 220 && x2 == 60 && y2 == 380) ++aux;
      if ((x1 == 40 && y1 == 220 && x2 == 540 && y2 == 220) ||
          (x1 == 220 && y1 == 10 && x2 == 220 && y2 == 380))
        ++axes;
    }
    if (color(l) == P.col.G_PURPLE) {
      EXPECT_EQ(l.at("dotted"), "false");
      if (saving++ == 0) {
        EXPECT_EQ(x1, P.scale.PX + P.scale.S1 * (54 / 0.25f + 1));
      }
      saving_end = x2;
    }
    if (color(l) == 1) {
      EXPECT_EQ(l.at("dotted"), "true");
      EXPECT_GE(x2, 0);
      EXPECT_LE(x2, P.scale.PX);
      ++investment;
    }
  }
  EXPECT_EQ(axes, 2);
  EXPECT_EQ(aux, 1);
  EXPECT_EQ(saving, 51);
  EXPECT_NEAR(saving_end, 520, 0.01);
  EXPECT_GT(investment, 10);
}

// Colour 1 shows gray: the first stage's investment function is gray on the
// canvas, the shifted one blue; circles and the curve keep their colours
// under the captions printed later.
TEST(IsStages, CanvasColours) {
  Bench b("            ");
  setup(b, RE6, 1);
  b.run(diagrams::IS_DERIVE);
  b.P().ctl.COUNT = 2;
  b.run(diagrams::IS_SHIFT);
  const console::Frame& f = b.con().frame();
  const kit::Program& P = b.P();
  // Investment at r = 9 (y = 100, a row no path runs along): I = 28,
  // x = 199 in the first stage, 15 further left (G = 20) in the second;
  // the lines are dotted, so look along a short stretch.
  auto seen = [&](int x0, int x1, int y, int c) {
    for (int x = x0; x <= x1; ++x)
      for (int dy = -1; dy <= 1; ++dy)
        if (f.at(x, y + dy) == c) return true;
    return false;
  };
  EXPECT_TRUE(seen(196, 202, 100, P.col.G_GRAY));
  EXPECT_FALSE(seen(196, 202, 100, P.col.G_BLUE));
  EXPECT_TRUE(seen(181, 187, 100, P.col.G_BLUE));
  // The first stage's red circle at r = 7 (x = 361), the second's blue one
  // at r = 6, Y* = YS(I(6) + 20) = 240 units (x = 400).
  EXPECT_TRUE(seen(357, 365, 127, P.col.G_RED));
  EXPECT_TRUE(seen(396, 404, 140, P.col.G_BLUE));
}

// The caption's place for every subject, stage and sign of G.
TEST(IsCurveLabels, CaptionPlaces) {
  struct Case {
    float no, count, G;
    int col, row;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {1, 1, 0, 50, 8, "IS curve", true},       {2, 2, 5, 50, 7, "New IS curve", false},
      {1, 2, -5, 50, 9, "New IS curve", false}, {3, 1, 0, 35, 15, "IS curve", true},
      {3, 2, 5, 35, 14, "New IS curve", false}, {4, 2, -5, 35, 16, "New IS curve", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Bench b;
    setup(b, RE12, c.count, c.no);
    b.P().model.G = c.G;
    b.run(diagrams::CURVE_LABELS);
    const auto trace = b.trace();
    const auto prints = pieces(trace)[0].prints;
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].at("text"), c.text);
    EXPECT_EQ(std::stoi(prints[0].at("col")), c.col);
    EXPECT_EQ(std::stoi(prints[0].at("row")), c.row);
    EXPECT_EQ(std::stoi(prints[0].at("fg")), c.red ? b.P().col.RED : b.P().col.BLUE);
    EXPECT_EQ(b.P().geo.LYY, 0);
  }
}

// The curve: consecutive dotted segments on IS2, none with an end above the
// canvas, at most 320 pixels right of the origin, starting right of the
// asymptote.
TEST(IsCurveLabels, CurveStaysOnTheCanvasAndWithinItsWidth) {
  for (const Params& p : {RE12, RE4, RE6}) {
    Bench b;
    setup(b, p, 1);
    b.run(diagrams::CURVE_LABELS);
    const kit::Program& P = b.P();
    const auto lines = pieces(b.trace())[0].lines;
    ASSERT_GT(lines.size(), 20u);
    EXPECT_LE(lines.size(), 101u);
    const float asymptote = P.scale.PX + P.scale.S1 * (p.A / (1 - p.MPC));
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_GE(num(lines[i], "y1"), 0);
      EXPECT_GE(num(lines[i], "y2"), 0);
      EXPECT_GT(num(lines[i], "x1"), asymptote);
      EXPECT_LE(num(lines[i], "x2"), P.scale.PX + 320.01f);
      if (i > 0) {
        EXPECT_EQ(num(lines[i], "x1"), num(lines[i - 1], "x2"));
      }
    }
    // These sets all reach the cap: the curve runs to x = 540, or one
    // step (3.2 pixels) short where the rounding drops the last value.
    EXPECT_GT(num(lines.back(), "x2"), 540 - 3.21f);
  }
}

// A negative G shifts the points left of the old curve.
TEST(IsStages, NegativeChangeMovesPointsLeft) {
  // Type -10 (range -16.8 to 71), then the key prompt, then six paths.
  Bench typed("-10\\r       ");
  setup(typed, RE6, 2, 1, 2);
  ASSERT_EQ(typed.run(diagrams::IS_SHIFT), -1);
  const kit::Program& P = typed.P();
  EXPECT_EQ(P.model.G, -10);
  const auto trace = typed.trace();
  EXPECT_NE(find_print(trace, 50, 9, "New IS curve"), nullptr);
  EXPECT_NE(find_print(trace, 73, 4, "-10 "), nullptr);
  model::Model old = P.model;
  old.G = 0;
  int circles = 0;
  for (const auto& c : trace) {
    if (c.at("op") != "circle") continue;
    ++circles;
    const float r = (P.scale.PY - num(c, "y")) / P.scale.S2;
    EXPECT_LT(num(c, "x"), P.scale.PX + P.scale.S1 * model::YS(old, model::I(old, r)) - 5);
  }
  EXPECT_EQ(circles, 6);
}

// The shift's titles, and in a demonstration no question at all.
TEST(IsStages, ShiftTitles) {
  Bench b("      ");
  setup(b, RE6, 2);
  ASSERT_EQ(b.run(diagrams::IS_SHIFT), -1);
  const kit::Program& P = b.P();
  const auto trace = b.trace();
  EXPECT_EQ(count_op(trace, "input"), 0);
  const Text texts[] = {
      {53, 1, P.col.RED, "Derivation of IS curve  "},
      {53, 2, P.col.BLUE, "and effect on IS curve  "},
      {53, 3, P.col.BLUE, "caused by the government"},
      {53, 4, P.col.BLUE, "expediture change(G="},
      {73, 4, P.col.BLUE, " 20 "},
      {77, 4, P.col.BLUE, ")."},
      {53, 5, P.col.RED, "(Shifting in IS curve)  "},
      {4, 9, P.col.BLUE, "Investment function"},
  };
  for (const auto& t : texts) EXPECT_TRUE(printed(trace, t.col, t.row, t.text, t.fg)) << t.text;
  int blue_investment = 0;
  for (const auto& l : trace)
    if (l.at("op") == "line" && color(l) == P.col.G_BLUE && num(l, "x2") < P.scale.PX) ++blue_investment;
  EXPECT_GT(blue_investment, 10);
}

// A typed change longer than the title row's room is rounded to it, small
// ones too, and the row's closing text stays.
TEST(ShiftTitles, TypedChangeRoundedToTheRoomOfItsRow) {
  const struct {
    const char* keys;
    const char* row4;
  } cases[] = {
      {"N2160\\r240\\r0.8\\r       12.3456789\\r ", "expediture change(G= 12 )."},
      {"N2160\\r240\\r0.8\\r       20\\r ", "expediture change(G= 20 )."},
      {"N2160\\r240\\r0.8\\r       -0.00123456\\r ", "expediture change(G=-.001)."},
      {"N2160\\r240\\r0.8\\r       0.00123\\r ", "expediture change(G= .001)."},
      {"N220.5\\r500\\r250\\r      -42.8571472\\r ", "moeny supply (MG =-42.857 )"},
      {"N220.5\\r500\\r250\\r      -40\\r ", "moeny supply (MG =-40 )"},
  };
  for (const auto& c : cases) {
    const auto r = testing_support::run_session(c.keys);
    EXPECT_EQ(r.row(4).substr(53), c.row4) << c.keys;
  }
}

// ASK_G: the range for RE = 6 is -16.8 to 71. Out of range, 0 and 0.0005
// are refused with a beep and asked again at (60, 21); the bounds, -0.001
// and 0.001 pass.
TEST(AskG, BoundsRefusalsAndPrompt) {
  struct Case {
    const char* keys;
    int refused;
    float accepted;
  };
  const Case cases[] = {
      {"0\\r0.0005\\r-16.9\\r71.1\\r71\\r ", 4, 71},
      {"-16.8\\r ", 0, -16.8f},
      {"-0.0005\\r-0.001\\r ", 1, -0.001f},
      {"0.001\\r ", 0, 0.001f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Bench b(c.keys);
    setup(b, RE6, 2, 1, model::DEMO_MANUAL);
    b.P().con.set_color(b.P().col.RED);
    const model::GRange g = model::typed_g_range(b.P().model);
    EXPECT_FLOAT_EQ(g.G_MIN, -16.8f);
    EXPECT_FLOAT_EQ(g.G_MAX, 71);
    ASSERT_EQ(b.run(diagrams::ASK_G), -1);
    const kit::Program& P = b.P();
    EXPECT_EQ(P.model.G, c.accepted);
    const auto trace = b.trace();
    // One prompt per try, each after a blanking from column 60; a beep
    // between a refused input and the next prompt; the key prompt's beep
    // after the accepted one.
    int prompts = 0, beeps_before_last = 0, inputs = 0;
    for (const auto& t : trace) {
      if (t.at("op") == "print" && t.at("text") == "G =") {
        ++prompts;
        EXPECT_EQ(t.at("col"), "60");
        EXPECT_EQ(t.at("row"), "21");
        EXPECT_EQ(std::stoi(t.at("fg")), P.col.RED);
      }
      if (t.at("op") == "input") ++inputs;
      if (t.at("op") == "beep" && inputs <= c.refused) ++beeps_before_last;
    }
    EXPECT_EQ(prompts, c.refused + 1);
    EXPECT_EQ(beeps_before_last, c.refused);
    EXPECT_NE(find_print(trace, 0, 20, "Please input a number for government expenditure G"), nullptr);
    EXPECT_NE(find_print(trace, 0, 21, "more than "), nullptr);
    EXPECT_NE(find_print(trace, 10, 21, "-16.8 "), nullptr);
    EXPECT_NE(find_print(trace, 16, 21, "and less than "), nullptr);
    EXPECT_NE(find_print(trace, 30, 21, " 71 "), nullptr);
    EXPECT_NE(find_print(trace, 34, 21, "."), nullptr);
  }
}

// The manual shift blanks rows 20 to 22 and, once G is in, rows 20 and 21:
// the saving caption's second row and the label "S" go, its first row stays.
// Bounds that print with seven digits read back a rounding beyond their
// exact values (-21.3423462 shows as -21.34235, 78.3558655 as 78.35587);
// typed as shown, they pass.
TEST(AskG, BoundsTypedAsPrintedPass) {
  const Params set{50, 221, 0.4f, 543, 0.4f, 200};
  for (const char* typed : {"-21.34235", "78.35587"}) {
    SCOPED_TRACE(typed);
    Bench b(std::string(typed) + "\\r ");
    setup(b, set, 2, 1, model::DEMO_MANUAL);
    ASSERT_EQ(b.run(diagrams::ASK_G), -1);
    EXPECT_EQ(b.P().model.G, std::stof(typed));
    EXPECT_EQ(count_op(b.trace(), "beep"), 1);  // the key prompt's only
    EXPECT_NE(find_print(b.trace(), 10, 21, "-21.34235 "), nullptr);
  }
}

TEST(AskG, RowsBlankedByTheManualInput) {
  Bench b(
      "     "
      "10\\r "
      "      ");
  setup(b, RE6, 1, 1, model::DEMO_MANUAL);
  ASSERT_EQ(b.run(diagrams::IS_DERIVE), -1);
  b.P().ctl.COUNT = 2;
  ASSERT_EQ(b.run(diagrams::IS_SHIFT), -1);
  const std::string screen = b.con().screen_text();
  auto row = [&](int r) {
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  };
  EXPECT_EQ(row(19), std::string(50, ' ') + "Saving function");
  EXPECT_EQ(row(20), "");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "");
  const auto trace = b.trace();
  const std::string blank(79, ' ');
  for (int r : {20, 21, 22}) EXPECT_NE(find_print(trace, 0, r, blank), nullptr) << r;
}

// At the edge of the drawable sets the whole range of a change can lie
// within 0.001 of zero; the refusal of small changes would then leave
// nothing to type and ask for ever, so any value of the range is taken.
// G: an economy where M is barely above the bound; MG: a tiny money supply
// (a manual IS-LM set with a tiny A allows one).
TEST(ChangeDialogues, RangeTooNarrowForTheZeroTestStillEnds) {
  const struct {
    const char* name;
    const char* keys;
    Params set;
    void (*dialogue)(kit::Program&);
    float typed;
  } cases[] = {
      {"G", "0\\r ", {1, 1, 0.5f, 1, 0.5f, 1.000001f}, diagrams::ASK_G, 0},
      {"MG", "0.00001\\r ", {0.000001f, 240, 0.5f, 550, 0.7f, 0.00001f}, diagrams::ASK_MG, 0.00001f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b(c.keys);
    b.set_model(c.set.A, c.set.B, c.set.C, c.set.D, c.set.MPC, c.set.M);
    kit::Program& P = b.P();
    P.ctl.NO = c.dialogue == diagrams::ASK_G ? model::NO_IS_SHIFT : model::NO_LM_SHIFT;
    P.ctl.COUNT = 2, P.ctl.DEMO_FLAG = model::DEMO_MANUAL;
    const model::GRange g = model::typed_g_range(P.model);
    ASSERT_EQ(b.run(c.dialogue), -1);
    const float low = c.dialogue == diagrams::ASK_G ? g.G_MIN : P.dia.MG_MIN;
    const float high = c.dialogue == diagrams::ASK_G ? g.G_MAX : P.dia.MG_MAX;
    EXPECT_GT(low, -0.001f);
    EXPECT_LT(high, 0.001f);
    EXPECT_EQ(c.dialogue == diagrams::ASK_G ? P.model.G : P.model.MG, c.typed);
    EXPECT_EQ(count_op(b.trace(), "input"), 1);
    EXPECT_EQ(count_op(b.trace(), "beep"), 1);  // the key prompt's only
  }
}
