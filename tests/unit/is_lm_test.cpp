// The IS-LM stages: equilibrium, shift by government expenditure and by the
// money supply, on the worked economy A=60, B=235, C=0.5, D=550, MPC=0.7,
// M=200 unless a case says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "diagrams/diagrams.h"
#include "support/session.h"

using testing_support::Bench;
using testing_support::num;
using testing_support::TraceLine;

namespace {

constexpr int BLACK = 0, BLUE = 1, RED = 2, GREEN = 4;
constexpr int G_RED = 5, G_GREEN = 9;

struct Economy {
  float A = 60, B = 235, C = 0.5f, D = 550, MPC = 0.7f, M = 200;
};

// A bench for subject `no` with the constants start-up sets; demo is DEMO_FIXED
// or DEMO_MANUAL (its keys feed ASK_G / ASK_MG).
std::unique_ptr<Bench> make_bench(int no, int demo, const std::string& keys = "", Economy e = {}) {
  auto b = std::make_unique<Bench>(keys);
  b->set_model(e.A, e.B, e.C, e.D, e.MPC, e.M);
  kit::Control& c = b->P().ctl;
  c.NO = static_cast<float>(no);
  c.DEMO_FLAG = static_cast<float>(demo);
  return b;
}

// The first stage; returns the Stop status (-1: it returned).
int first_stage(Bench& b) {
  b.P().ctl.COUNT = 1;
  return b.run(diagrams::IS_LM_EQUILIBRIUM);
}

int second_stage(Bench& b) {
  b.P().ctl.COUNT = 2;
  return b.run(b.P().ctl.NO == 3 ? diagrams::IS_LM_IS_SHIFT : diagrams::IS_LM_LM_SHIFT);
}

// Text from (column, row) on, as long as `n` cells.
std::string cells(Bench& b, int column, int r, int n) {
  std::string s;
  for (int c = column; c < column + n; ++c) s += b.con().cell_char(c, r);
  return s;
}

// A row of the panels at column 50: its text, ended by a blank, and the
// colour of its first cell.
struct PanelRow {
  int row, colour;
  std::string text;
};

void expect_panel(Bench& b, const std::vector<PanelRow>& rows) {
  for (const auto& [r, colour, text] : rows) {
    EXPECT_EQ(cells(b, 50, r, static_cast<int>(text.size()) + 1), text + " ") << r;
    EXPECT_EQ(b.con().cell_color(50, r), colour) << r;
  }
}

std::vector<TraceLine> prints_of(Bench& b, const std::string& text) {
  std::vector<TraceLine> v;
  for (const auto& t : b.trace())
    if (t.at("op") == "print" && t.at("text") == text) v.push_back(t);
  return v;
}

// The lines of one colour from trace line `from` on (the IS curve is red
// and the LM curve green like the guide lines, so a stage's guides are
// looked for among what that stage drew).
std::vector<TraceLine> lines_in(Bench& b, int color, size_t from = 0) {
  std::vector<TraceLine> v;
  const auto trace = b.trace();
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].at("op") == "line" && trace[i].at("c") == std::to_string(color)) v.push_back(trace[i]);
  return v;
}

}  // namespace

TEST(IsLmEquilibrium, AxesLabelsAndMarkAreCommonToBothSubjects) {
  for (int no : {3, 4}) {
    SCOPED_TRACE(no);
    auto b = make_bench(no, model::DEMO_FIXED);
    ASSERT_EQ(first_stage(*b), -1);
    const kit::Program& P = b->P();
    EXPECT_EQ(P.scale.PX, 40);
    EXPECT_EQ(P.scale.PY, 320);
    // The labels at their cells, and the colour of the first cell where
    // it tells (-1: not checked).
    struct At {
      int column, row;
      std::string text;
      int colour;
    };
    const At labels[] = {
        {3, 0, "r(%)", -1},
        {44, 19, "Y", -1},
        {3, 19, "O", BLACK},
        {22, 19, "Y*", GREEN},
        {0, 13, "r*", GREEN},
        // The curves' captions stand where the IS-LM origin puts them.
        {35, 15, "IS curve", -1},
        {9, 17, "LM curve", -1},
    };
    for (const At& l : labels) {
      EXPECT_EQ(cells(*b, l.column, l.row, static_cast<int>(l.text.size())), l.text)
          << l.column << ", " << l.row;
      if (l.colour >= 0) {
        EXPECT_EQ(b->con().cell_color(l.column, l.row), l.colour) << l.column << ", " << l.row;
      }
    }
    EXPECT_EQ(b->con().foreground(), GREEN);

    // Solid black axes, and green dotted guides from the equilibrium at
    // (190, 240) down to the income axis and left to the rate axis.
    bool rate_axis = false, income_axis = false;
    for (const auto& l : lines_in(*b, 0)) {
      const bool solid = l.at("dotted") == "false";
      rate_axis |=
          solid && l.at("x1") == "40" && l.at("y1") == "10" && l.at("x2") == "40" && l.at("y2") == "320";
      income_axis |=
          solid && l.at("x1") == "40" && l.at("y1") == "320" && l.at("x2") == "360" && l.at("y2") == "320";
    }
    EXPECT_TRUE(rate_axis);
    EXPECT_TRUE(income_axis);
    const auto guides = lines_in(*b, G_GREEN);
    int found = 0;
    for (const auto& l : guides) {
      if (l.at("dotted") != "true" || std::abs(num(l, "x1") - 190) > 0.01f ||
          std::abs(num(l, "y1") - 240) > 0.01f)
        continue;
      const bool down = std::abs(num(l, "x2") - 190) < 0.01f && num(l, "y2") == 320;
      const bool left = num(l, "x2") == 40 && std::abs(num(l, "y2") - 240) < 0.01f;
      found += down + left;
    }
    EXPECT_EQ(found, 2);
  }
}

TEST(IsLmEquilibrium, LegendAndPanelDifferBetweenSubjects) {
  struct Case {
    int no;
    std::vector<std::pair<int, std::string>> rows;
    std::vector<std::pair<int, int>> colours;  // row, colour at column 50
  };
  const Case cases[] = {
      {3,
       {{1, "< IS-LM Analysis >"},
        {2, "case of shift in IS curve"},
        {3, ""},
        {4, "The old IS curve is red."},
        {5, "r =  235 /(0.30Y -  60 )"},
        {6, ""},
        {7, ""},
        {8, ""},
        {9, "The LM curve is green."},
        {10, "r = 550.00/( 200  -  0.5 Y)"},
        {12, "** Equilibrium **"},
        {13, "(Y*,r*)=( 283.19, 9.42)"}},
       {{1, RED}, {2, BLUE}, {4, RED}, {5, BLACK}, {9, GREEN}, {10, BLACK}, {12, GREEN}, {13, GREEN}}},
      {4,
       {{1, "< IS-LM Analysis >"},
        {2, "case of shift in LM curve"},
        {4, "The IS curve is red."},
        {5, "r =  235 /(0.300Y -  60 )"},
        {6, ""},
        {7, "The old LM curve is green."},
        {8, "r = 550.00/( 200  -  0.5 Y)"},
        {9, ""},
        {10, ""},
        {12, "** Equilibrium **"},
        {13, "(Y*,r*)=( 283.19, 9.42)"}},
       {{1, RED}, {2, BLUE}, {4, RED}, {5, BLACK}, {7, GREEN}, {8, BLACK}, {12, GREEN}, {13, BLACK}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    auto b = make_bench(c.no, model::DEMO_FIXED);
    ASSERT_EQ(first_stage(*b), -1);
    for (const auto& [r, text] : c.rows) {
      const std::string got = b->row(r);
      if (text.empty())
        EXPECT_LE(got.size(), 50u) << "row " << r << ": " << got;
      else
        EXPECT_EQ(got.substr(std::min<size_t>(got.size(), 50)), text) << "row " << r;
    }
    for (const auto& [r, colour] : c.colours) EXPECT_EQ(b->con().cell_color(50, r), colour) << "row " << r;
    // Read as printed, the IS equation gives r* at Y*, as the curve drawn does.
    float B = 0, slope = 0, A = 0;
    ASSERT_EQ(std::sscanf(b->row(5).substr(50).c_str(), "r = %f /(%fY - %f )", &B, &slope, &A), 3);
    EXPECT_NEAR(B / (slope * b->P().model.YE - A), b->P().model.RE, 0.01f);
    // The equilibrium in its pictures: seven and five positions, one blank
    // before each value.
    const auto yp = prints_of(*b, " 283.19");
    const auto rp = prints_of(*b, " 9.42");
    ASSERT_EQ(yp.size(), 1u);
    ASSERT_EQ(rp.size(), 1u);
    EXPECT_EQ(yp[0].at("col"), "59");
    EXPECT_EQ(rp[0].at("col"), "67");
  }
}

// Every equation row stays whole in its room and, read as printed, gives
// its curve's rate at the equilibrium printed with it, to the printed
// digits: 1 - MPC and D take the digits that needs, long numbers are
// rounded to the row; 1 - MPC takes the row's decimals (two on subject 3's
// first row, three elsewhere) or more.
TEST(IsLmPanels, EquationsStayWholeAndMeetTheirEquilibria) {
  struct Case {
    int no;
    Economy e;
    const char* change;  // the typed G or MG and the key after it
    bool meets;
  };
  const Case cases[] = {
      {3, {33, 506.3f, 0.5f, 548, 0.236f, 200}, "20\r ", true},       // 0.76 for 0.764 missed r* by 0.28
      {3, {60, 235, 0.5f, 550, 0.877f, 300}, "5\r ", true},           // 0.12 for 0.123
      {3, {60, 235, 0.5f, 550, 0.8765f, 300}, "5\r ", true},          // 1 - MPC needs four decimals
      {3, {54, 241, 0.4f, 548, 0.5f, 200}, "12.3456789\r ", true},    // A + G longer than its room
      {4, {54, 241, 0.3f, 1157.3f, 0.5f, 155.6f}, "-66.5\r ", true},  // D from 1000 up, money 89.10001
      {4, {60, 235, 0.5f, 550, 0.7f, 200}, "50\r ", true},            // the worked economy
      {4, {1234.567f, 98765.43f, 0.2345678f, 12345.67f, 0.6f, 654321.7f}, "-1234.5678\r ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.no) + " " + std::to_string(c.e.MPC) + " " + c.change);
    auto b = make_bench(c.no, model::DEMO_MANUAL, c.change, c.e);
    ASSERT_EQ(first_stage(*b), -1);
    ASSERT_EQ(second_stage(*b), -1);
    const kit::Program& P = b->P();
    const model::Model& m = P.model;
    struct Equation {
      int row;
      bool is;
      float Y, r;  // the equilibrium printed with it
    };
    std::vector<Equation> rows;
    if (c.no == 3) rows = {{5, true, m.YE, m.RE}, {7, true, P.dia.YE_I, P.dia.RE_I}, {10, false, m.YE, m.RE}};
    if (c.no == 4)
      rows = {{5, true, m.YE, m.RE}, {8, false, m.YE, m.RE}, {10, false, P.dia.YE_M, P.dia.RE_M}};
    for (const Equation& q : rows) {
      const std::string text = b->row(q.row).substr(50);
      SCOPED_TRACE(text);
      const std::string end = q.is ? ")" : "Y)";
      ASSERT_EQ(text.substr(text.size() - end.size()), end);
      float x = 0, y = 0, z = 0, rate = 0;
      if (q.is) {
        ASSERT_EQ(std::sscanf(text.c_str(), "r = %f /(%fY - %f )", &x, &y, &z), 3);
        rate = x / (y * q.Y - z);
        const std::string k = text.substr(text.find("/(") + 2, text.find("Y - ") - text.find("/(") - 2);
        EXPECT_GE(k.size() - k.find('.'), c.no == 3 && q.row == 5 ? 3u : 4u) << k;
      } else {
        ASSERT_EQ(std::sscanf(text.c_str(), "r = %f/( %f - %f Y)", &x, &y, &z), 3);
        rate = x / (y - z * q.Y);
      }
      if (c.meets) {
        EXPECT_NEAR(rate, q.r, 0.0051f + 1e-5f * q.r);
      }
    }
  }
}

TEST(IsLmIsShift, DemonstrationRaisesGByTwenty) {
  auto b = make_bench(3, model::DEMO_FIXED);
  ASSERT_EQ(first_stage(*b), -1);
  const size_t stage2 = b->trace().size();
  ASSERT_EQ(second_stage(*b), -1);
  const kit::Program& P = b->P();
  EXPECT_EQ(P.model.G, 20);
  EXPECT_EQ(P.model.MG, 0);
  EXPECT_NEAR(P.dia.YE_I, 322.12f, 0.005f);
  EXPECT_NEAR(P.dia.RE_I, 14.125f, 0.0005f);
  expect_panel(*b, {
                       {6, BLUE, "The new IS curve is blue."},
                       {7, BLACK, "r =  235 /(0.300Y -  80 )"},
                       {14, RED, "** New equilibrium **"},
                       {15, RED, "(Y',r')=( 322.12,14.12)"},
                       {16, BLUE, "Increase of government"},
                       {17, BLUE, "expenditure (G =  20 )"},
                       {18, BLACK, "@Y/@G =  1.947"},
                       {19, BLACK, "@r/@G =  0.235"},
                   });

  // The new point at x = 40 + 150 * 322.12 / 283.19 = 210.6: "Y'" on row 18
  // above "Y*", "r'" at column 3 on the row of y = 320 - 80 * 14.125 / 9.4167.
  EXPECT_EQ(cells(*b, 26, 18, 2), "Y'");
  EXPECT_EQ(cells(*b, 3, 11, 2), "r'");
  EXPECT_EQ(cells(*b, 35, 14, 12), "New IS curve");
  EXPECT_EQ(b->con().cell_color(35, 14), BLUE);
  EXPECT_EQ(b->con().cell_color(26, 18), RED);
  EXPECT_EQ(cells(*b, 22, 19, 2), "Y*");
  EXPECT_EQ(b->con().foreground(), RED);
  const auto guides = lines_in(*b, G_RED, stage2);
  ASSERT_EQ(guides.size(), 2u);
  for (const auto& l : guides) {
    EXPECT_EQ(l.at("dotted"), "true");
    EXPECT_NEAR(num(l, "x1"), 210.62f, 0.01f);
    EXPECT_NEAR(num(l, "y1"), 200.0f, 0.01f);
  }
}

TEST(IsLmIsShift, CutInGovernmentExpenditure) {
  // G = -5 typed (G_MIN is -9.98 here): caption below the first one, new
  // point left of and below the first equilibrium, both ratios positive.
  auto b = make_bench(3, model::DEMO_MANUAL, "-5\r ");
  ASSERT_EQ(first_stage(*b), -1);
  const size_t stage2 = b->trace().size();
  ASSERT_EQ(second_stage(*b), -1);
  const kit::Program& P = b->P();
  EXPECT_EQ(P.model.G, -5);
  EXPECT_EQ(cells(*b, 50, 17, 21), "expenditure (G = -5 )");
  EXPECT_EQ(cells(*b, 50, 18, 14), "@Y/@G =  1.947");
  EXPECT_EQ(cells(*b, 50, 19, 14), "@r/@G =  0.145");
  EXPECT_EQ(cells(*b, 35, 16, 12), "New IS curve");
  EXPECT_EQ(b->con().cell_color(35, 16), BLUE);
  EXPECT_EQ(cells(*b, 35, 15, 8), "IS curve");
  EXPECT_EQ(cells(*b, 35, 14, 12), std::string(12, ' '));
  EXPECT_EQ(cells(*b, 23, 18, 2), "Y'");
  EXPECT_EQ(cells(*b, 0, 13, 5), "r* r'");
  const auto guides = lines_in(*b, G_RED, stage2);
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_LT(num(guides[0], "x1"), 190);
  EXPECT_GT(num(guides[0], "y1"), 240);
}

// The same meeting at infinity through government expenditure: with a flat
// speculative demand (D = 10) the bound G_MAX is the G that moves the IS
// asymptote onto the LM asymptote, and ASK_G accepts it. The point lies far
// above the canvas, so nothing is marked; the panel still shows the values.
TEST(IsLmIsShift, CurvesMeetingAtInfinity) {
  Economy e;
  e.D = 10;
  auto b = make_bench(3, model::DEMO_MANUAL, "60\r ", e);
  ASSERT_EQ(first_stage(*b), -1);
  const size_t stage2 = b->trace().size();
  ASSERT_EQ(second_stage(*b), -1);
  EXPECT_EQ(b->P().model.G, 60);
  EXPECT_GT(b->P().dia.RE_I, 1e6f);
  EXPECT_EQ(cells(*b, 50, 15, 24), "(Y',r')=( 400.00,*****) ");
  EXPECT_EQ(cells(*b, 50, 19, 15), "@r/@G = ****** ");
  EXPECT_TRUE(lines_in(*b, G_RED, stage2).empty());
  EXPECT_TRUE(prints_of(*b, "Y'").empty());
  EXPECT_TRUE(prints_of(*b, "r'").empty());
  EXPECT_EQ(b->con().foreground(), RED);
}

TEST(IsLmLmShift, DemonstrationRaisesMoneyByFifty) {
  auto b = make_bench(4, model::DEMO_FIXED);
  ASSERT_EQ(first_stage(*b), -1);
  const size_t stage2 = b->trace().size();
  ASSERT_EQ(second_stage(*b), -1);
  const kit::Program& P = b->P();
  EXPECT_EQ(P.model.MG, 50);
  EXPECT_EQ(P.model.G, 0);
  EXPECT_NEAR(P.dia.YE_M, 324.78f, 0.005f);
  EXPECT_NEAR(P.dia.RE_M, 6.2778f, 0.0005f);
  expect_panel(*b, {
                       {9, BLUE, "The new LM curve is blue."},
                       {10, BLACK, "r = 550.00/( 250  -  0.5 Y)"},
                       {14, RED, "** New equilibrium **"},
                       {15, BLACK, "(Y',r')=( 324.78, 6.28)"},
                       {16, BLUE, "Increase of money supply"},
                       {17, BLUE, "(MG =  50 )"},
                       {18, BLACK, "@Y/@MG =  0.832"},
                       {19, BLACK, "@r/@MG = -0.063"},
                   });
  // The legend and first panel of the first stage stay.
  EXPECT_EQ(cells(*b, 50, 7, 26), "The old LM curve is green.");
  EXPECT_EQ(cells(*b, 50, 13, 23), "(Y*,r*)=( 283.19, 9.42)");

  // "Y'" on the row of "Y*", "r'" on the row of y = 320 - 80 * 6.2778 / 9.4167.
  EXPECT_EQ(cells(*b, 22, 19, 7), "Y*   Y'");
  EXPECT_EQ(cells(*b, 3, 15, 2), "r'");
  EXPECT_EQ(b->con().cell_color(27, 19), RED);
  EXPECT_EQ(cells(*b, 9, 18, 12), "New LM curve");
  EXPECT_EQ(b->con().cell_color(9, 18), BLUE);
  EXPECT_EQ(cells(*b, 9, 17, 8), "LM curve");
  EXPECT_EQ(b->con().foreground(), RED);
  EXPECT_EQ(lines_in(*b, G_RED, stage2).size(), 2u);
}

TEST(IsLmLmShift, CutInMoneySupply) {
  // MG = -10: "New LM curve" above the first caption; "Y'" lands on column
  // 23 of row 19 and covers the "*" of "Y*".
  auto b = make_bench(4, model::DEMO_MANUAL, "-10\r ");
  ASSERT_EQ(first_stage(*b), -1);
  ASSERT_EQ(second_stage(*b), -1);
  const kit::Program& P = b->P();
  EXPECT_NEAR(P.dia.YE_M, 274.87f, 0.005f);
  EXPECT_NEAR(P.dia.RE_M, 10.463f, 0.0005f);
  EXPECT_EQ(cells(*b, 50, 15, 24), "(Y',r')=( 274.87,10.46) ");
  EXPECT_EQ(cells(*b, 50, 17, 11), "(MG = -10 )");
  EXPECT_EQ(cells(*b, 9, 16, 12), "New LM curve");
  EXPECT_EQ(cells(*b, 9, 17, 8), "LM curve");
  EXPECT_EQ(cells(*b, 21, 19, 5), " YY' ");
  EXPECT_EQ(b->con().cell_color(22, 19), GREEN);
  EXPECT_EQ(b->con().cell_color(23, 19), RED);
  EXPECT_EQ(prints_of(*b, "Y'").at(0).at("col"), "23");
}

// Where M + MG reaches A*C/(1 - MPC) the new LM curve meets the IS curve
// only at infinity: the divisor of the new rate is zero (or rounding noise).
// The stage still completes: the rate shows in the pictures' overflow form,
// the guide lines are handed on finite and "r'" is left out.
TEST(IsLmLmShift, CurvesMeetingAtInfinity) {
  struct Case {
    const char* name;
    Economy e;
    const char* keys;
    const char* panel;  // row 15
    const char* ratio;  // row 18
    bool infinite;      // RE_M infinite, not merely huge
  };
  Economy exact;  // every step exact in binary: the divisor is exactly 0
  exact.MPC = 0.5f;
  exact.M = 120;
  const Case cases[] = {
      {"worked economy at MG_MIN", {}, "-100\r ", "(Y',r')=( 200.00,*****)", "@Y/@MG =  0.832", false},
      {"exact zero", exact, "-60\r ", "(Y',r')=( 120.00,*****)", "@Y/@MG =  0.599", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = make_bench(4, model::DEMO_MANUAL, c.keys, c.e);
    ASSERT_EQ(first_stage(*b), -1);
    const size_t stage2 = b->trace().size();
    ASSERT_EQ(second_stage(*b), -1);
    EXPECT_EQ(std::isinf(b->P().dia.RE_M), c.infinite);
    EXPECT_GT(std::abs(b->P().dia.RE_M), 1e6f);
    EXPECT_EQ(cells(*b, 50, 15, 24), std::string(c.panel) + " ");
    EXPECT_EQ(cells(*b, 50, 18, 16), std::string(c.ratio) + " ");
    EXPECT_EQ(cells(*b, 50, 19, 16), "@r/@MG = ****** ");
    EXPECT_TRUE(prints_of(*b, "r'").empty());
    ASSERT_EQ(prints_of(*b, "Y'").size(), 1u);
    EXPECT_EQ(prints_of(*b, "Y'")[0].at("row"), "19");
    // Guides from the point far above the canvas: the vertical one reaches
    // the income axis, the horizontal one lies wholly off the canvas.
    const auto guides = lines_in(*b, G_RED, stage2);
    ASSERT_EQ(guides.size(), 2u);
    for (const auto& l : guides) {
      ASSERT_NE(l.at("y1"), "null");
      EXPECT_LT(num(l, "y1"), -1e6f);
    }
    EXPECT_EQ(num(guides[0], "y2"), 320);
    EXPECT_EQ(b->con().foreground(), RED);
  }
}

// Through the main loop: both stages of subjects 3 and 4, demonstrated and
// typed, end at the exit question; the next pass draws around the
// four-quadrant origin again.
TEST(IsLmSessions, StagesInTheMainLoop) {
  const std::string worked = "60\\r235\\r0.7\\r0.5\\r550\\r200\\r ";
  struct Case {
    std::string keys;
    const char* shows;  // a print of the second stage
  };
  const Case cases[] = {
      {"N13 n12", "** New equilibrium **"},       {"N14 n12", "** New equilibrium **"},
      {"N23" + worked + " 20\\r n12", " 322.12"}, {"N24" + worked + " 50\\r n12", " 324.78"},
      {"N24" + worked + " -100\\r n12", "*****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = testing_support::run_session(c.keys);
    EXPECT_EQ(r.status, 3);  // waiting in the LM derivation of the next pass
    size_t exit_question = 0, last_clear = 0;
    bool shown = false;
    for (size_t i = 0; i < r.trace.size(); ++i) {
      const auto& t = r.trace[i];
      if (t.at("op") == "clear") last_clear = i;
      if (t.at("op") != "print") continue;
      if (t.at("text") == "Do you exit from the program ? (Y or N)") exit_question = i;
      shown |= exit_question == 0 && t.at("text") == c.shows;
    }
    EXPECT_TRUE(shown);
    ASSERT_GT(exit_question, 0u);
    ASSERT_GT(last_clear, exit_question);
    bool axis = false;
    for (size_t i = last_clear; i < r.trace.size(); ++i) {
      const auto& t = r.trace[i];
      axis |= t.at("op") == "line" && t.at("x1") == "220" && t.at("y1") == "10" && t.at("x2") == "220" &&
              t.at("y2") == "380";
    }
    EXPECT_TRUE(axis);
  }
}
