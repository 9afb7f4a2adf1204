// The explore mode, driven by key scripts as a student would drive it:
// every parameter both ways, the refusals at the range edges, the changes
// panel against the model functions, the views, reset, hardcopy and end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "explore/economy.h"
#include "model/model.h"
#include "support/session.h"

using testing_support::count_op;
using testing_support::num;
using testing_support::SessionOptions;
using testing_support::SessionResult;
using testing_support::TraceLine;

namespace {

const char* const NAMES[] = {"A", "B", "MPC", "C", "D", "M", "G", "T", "P"};
const int PARAMETERS = 9;
float model::Model::*const FIELDS[] = {&model::Model::A, &model::Model::B, &model::Model::MPC,
                                       &model::Model::C, &model::Model::D, &model::Model::M,
                                       &model::Model::G, &model::Model::T, &model::Model::P};

SessionResult explore(const std::string& keys, const std::string& clock = "10:30:15") {
  SessionOptions o;
  o.clock = clock;
  o.explore = true;
  return testing_support::run_session(keys, o);
}

// The value shown on the panel row of parameter p ("B   = 241").
float shown(const SessionResult& r, int p) {
  const std::string row = r.row(1 + p);
  return console::number_from_text(row.substr(row.find('=') + 1));
}

model::Model shown_model(const SessionResult& r) {
  model::Model m;
  for (int p = 0; p < PARAMETERS; ++p) m.*FIELDS[p] = shown(r, p);
  return m;
}

// The keys that select parameter p from A.
std::string select(int p) {
  std::string k;
  for (int i = 0; i < p; ++i) k += "\\{Down}";
  return k;
}

// The "(Y*,r*)=(...)" text of the IS-LM screens for an equilibrium.
std::string coordinates(const char* label, float Y, float r) {
  return label + console::format_picture("####.##", Y) + "," + console::format_picture("##.##", r) + ")";
}

std::string tail(const std::string& row, size_t from = 50) {
  return row.size() > from ? row.substr(from) : "";
}

// The operations `op` of the last picture: after the last clear.
std::vector<TraceLine> last_frame(const SessionResult& r, const std::string& op) {
  std::vector<TraceLine> v;
  for (const TraceLine& t : r.trace) {
    if (t.at("op") == "clear") v.clear();
    if (t.at("op") == op) v.push_back(t);
  }
  return v;
}

int faint_lines(const SessionResult& r) {
  int n = 0;
  for (const TraceLine& t : last_frame(r, "line")) n += t.at("c") == "14";
  return n;
}

TEST(Explore, StartsFromTheDemonstrationEconomyAndMatchesSubjectsThreeAndFour) {
  // 00:01:05 and 00:00:00: subject 3 goes on to the next draw there, its
  // first one giving no sound shift for G = 20.
  for (const char* clock :
       {"10:30:15", "08:00:00", "23:59:59", "12:34:56", "17:00:42", "00:01:05", "00:00:00"}) {
    SCOPED_TRACE(clock);
    // Subject 3's new equilibrium after G = 20, subject 4's after MG = 50.
    const SessionResult s3 = testing_support::run_session("N13x", {clock, ""});
    const SessionResult s4 = testing_support::run_session("N14x", {clock, ""});
    const SessionResult g = explore(select(6) + "20\\r", clock);
    const SessionResult m = explore(select(5) + "250\\r", clock);
    const std::string new_g = tail(s3.row(15)), new_m = tail(s4.row(15));
    ASSERT_EQ(new_g.substr(0, 9), "(Y',r')=(");
    EXPECT_EQ(count_op(g.trace, "beep"), 0);
    // Subject 4 shares subject 3's economy wherever that one is its own
    // first draw too.
    if (tail(s3.row(13)) == tail(s4.row(13))) {
      EXPECT_EQ(tail(m.row(10)).substr(9), new_m.substr(9));
    }
    EXPECT_EQ(tail(g.row(10)).substr(9), new_g.substr(9));
    // The ratios as the IS-LM screens print them.
    EXPECT_EQ(tail(g.row(14)), "@Y/@G = " + tail(s3.row(18)).substr(8));
    EXPECT_EQ(tail(g.row(15)), "@r/@G = " + tail(s3.row(19)).substr(8));
    // The start: the demonstration's first equilibrium, M = 200, G = 0.
    const SessionResult start = explore("", clock);
    EXPECT_EQ(tail(start.row(10)), tail(s3.row(13)));
    EXPECT_EQ(shown(start, 5), 200);
    EXPECT_EQ(shown(start, 6), 0);
  }
}

TEST(Explore, EveryParameterStepsBothWaysAndTheEquilibriumFollows) {
  const model::Model start = shown_model(explore(""));
  // Small and large steps, up and down, as the grid of each parameter has
  // them: A, B 1 and 10; MPC, C 0.01 and 0.05; D 5 and 50; M 10 and 50;
  // G, T 5 and 20; P 0.05 and 0.25.
  const float small[] = {1, 1, 0.01f, 0.01f, 5, 10, 5, 5, 0.05f};
  const float large[] = {10, 10, 0.05f, 0.05f, 50, 50, 20, 20, 0.25f};
  struct Way {
    const char* keys;
    int size;  // 1 small, 2 large
    float sign;
  };
  const Way ways[] = {{"\\{Right}", 1, 1},  {"\\{Left}", 1, -1},    {"+", 1, 1},
                      {"-", 1, -1},         {"\\{S-Right}", 2, 1},  {"\\{S-Left}", 2, -1},
                      {"\\{PageUp}", 2, 1}, {"\\{PageDown}", 2, -1}};
  for (int p = 0; p < PARAMETERS; ++p) {
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(NAMES[p]) + " " + w.keys);
      const SessionResult r = explore(select(p) + w.keys);
      EXPECT_EQ(r.status, 3);
      model::Model want = start;
      float model::Model::*const* fields = FIELDS;
      const float by = (w.size == 1 ? small : large)[p] * w.sign;
      const model::Model got = shown_model(r);
      EXPECT_NEAR(got.*fields[p], start.*fields[p] + by, 1e-5f);
      if (count_op(r.trace, "beep") != 0) {
        // Refused: nothing changed, and the reason is on the screen.
        EXPECT_EQ(got.*fields[p], start.*fields[p]);
        EXPECT_EQ(r.row(21).substr(0, 9), "Refused: ");
        continue;
      }
      want.*fields[p] = got.*fields[p];
      // The short decimal it is, not a float's tail.
      EXPECT_LE(tail(r.row(1 + p), 56).size(), 6u) << r.row(1 + p);
      const float Y = model::equilibrium_income(want, want.G, 0), rate = model::is_rate(want, Y);
      EXPECT_EQ(tail(r.row(10)), coordinates("(Y*,r*)=(", Y, rate));
      EXPECT_EQ(r.row(1 + p)[50], '>');
    }
  }
}

TEST(Explore, RefusesEveryRangeEdgeWithABeepAndItsReason) {
  struct Case {
    int p;
    const char* keys;  // typed after selecting p
    const char* reason;
  };
  const Case cases[] = {
      {0, "0\\r", "A must be more than 0"},
      {1, "0\\r", "B must be more than 0"},
      {4, "0\\r", "D must be more than 0"},
      {2, "0.96\\r", "MPC must be at least 0.1 and at most 0.95"},
      {2, "0.09\\r", "MPC must be at least 0.1 and at most 0.95"},
      {2, "0.95\\r\\{Right}", "MPC must be at least 0.1 and at most 0.95"},  // after M = 1000 (below)
      {2, "0.1\\r\\{Left}", "MPC must be at least 0.1 and at most 0.95"},
      {3, "0.81\\r", "C must be at least 0.2 and at most 0.8"},
      {3, "0.8\\r\\{Right}", "C must be at least 0.2 and at most 0.8"},
      {3, "0.2\\r\\{Left}", "C must be at least 0.2 and at most 0.8"},
      {5, "10\\r", "M must be at least "},
      {6, "1e6\\r", "G must be at least "},
      {6, "1e6-\\r", "G must be at least "},
      {7, "1e6\\r", "T must be at least "},
      {7, "1e6-\\r", "T must be at least "},
      {8, "0.05\\r", "P must be at least 0.1 and at most "},
      {8, "50\\r", "P must be at least 0.1 and at most "},
      {8, "0\\r", "P must be at least 0.1 and at most "},
      {0, "H", "H holds r only after a change of G or T"},  // nothing fiscal to accommodate
      {0, "1e38\\r", ""},  // drawable or not, a huge A never breaks the picture
      {1, "1.5.\\r", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NAMES[c.p]) + " " + c.keys);
    // A money supply large enough for MPC 0.95 to be drawable.
    const std::string first = c.p == 2 ? select(5) + "1000\\r\\{Home}" : "";
    const SessionResult before = explore(first + select(c.p));
    const SessionResult r = explore(first + select(c.p) + c.keys);
    if (*c.reason == 0) {
      EXPECT_EQ(r.status, 3);
      continue;
    }
    EXPECT_EQ(count_op(r.trace, "beep"), 1);
    EXPECT_EQ(r.row(21).substr(0, 9 + std::string(c.reason).size()), std::string("Refused: ") + c.reason);
    // The same reason is traced (and shown beside the picture) in full.
    const auto refused = r.ops("refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ("Refused: " + refused[0].at("reason"), r.row(21));
    // Only the stepped case moved before its refusal.
    if (std::string(c.keys).find('{') == std::string::npos) {
      EXPECT_EQ(shown(r, c.p), shown(before, c.p));
    }
  }
  // The next key clears the reason.
  const SessionResult r = explore("0\\r\\{Down}");
  EXPECT_EQ(r.row(21), "");
}

TEST(Explore, AnEquilibriumThatCannotBeDrawnIsRefused) {
  // A saving that vanishes at the equilibrium: the curves meet only at
  // infinity, raising MPC to 0.95 with a large A gets there.
  const SessionResult r = explore("500\\r\\{Down}\\{Down}0.95\\r");
  EXPECT_GE(count_op(r.trace, "beep"), 1);
  EXPECT_NE(r.row(21).find("Refused: "), std::string::npos);
  const model::Model m = shown_model(r);
  float Y = model::YE(m, m.G, 0);
  EXPECT_GT(Y, 0);
  EXPECT_GT(model::IS2(m, Y), 0);
}

TEST(Explore, ChangesPanelAndCrowdingOutAgainstTheModel) {
  // A rise in G: the rate's rise crowds out part of the simple multiplier's
  // rise; a cut: the rate's fall crowds part of the fall back in.
  const struct {
    const char* typed;
    float G;
    const char* split;
  } cases[] = {{"20", 20, "crowded out     ="}, {"20-", -20, "crowded in      ="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const SessionResult r = explore(select(6) + c.typed + "\\r");
    const model::Model m = shown_model(r);
    ASSERT_EQ(m.G, c.G);
    model::Model ref = m;
    ref.G = 0;
    const float Y0 = model::YE(ref, 0, 0), r0 = model::IS2(ref, Y0);
    const float Y1 = model::YE(m, c.G, 0), r1 = model::IS2(m, Y1);
    EXPECT_EQ(tail(r.row(12)), coordinates("before  (", Y0, r0));
    EXPECT_EQ(tail(r.row(13)), "@Y =" + console::format_picture("####.##", Y1 - Y0) +
                                   "  @r =" + console::format_picture("###.###", r1 - r0));
    // The fiscal multiplier D/(D(1-MPC)+BC), to the printed digits.
    const float multiplier = m.D / (m.D * (1 - m.MPC) + m.B * m.C);
    EXPECT_EQ(tail(r.row(14)), "@Y/@G = " + console::format_picture("##.###", multiplier));
    // At the old rate income would move by G/(1-MPC); the share
    // BC/(D(1-MPC)+BC) of that the rate's move takes back.
    const float simple = c.G / (1 - m.MPC);
    const float back = std::fabs(simple) * m.B * m.C / (m.D * (1 - m.MPC) + m.B * m.C);
    EXPECT_EQ(tail(r.row(16)), "@Y at the old r =" + console::format_picture("####.##", simple));
    EXPECT_EQ(tail(r.row(17)), c.split + console::format_picture("####.##", back));
  }
  const SessionResult r = explore(select(6) + "20\\r");
  // The reference stays in faint gray (G_D_WHITE), the present curves red and green.
  EXPECT_GT(faint_lines(r), 50);
  // A change of D moves LM: its reference is gray too, and nothing is drawn
  // in the second stage's blue.
  const SessionResult d = explore(select(4) + "300\\r");
  EXPECT_GT(faint_lines(d), 100);
  for (const TraceLine& t : last_frame(d, "line")) EXPECT_NE(t.at("c"), "3");
  // H after the change of G: M is chosen to hold the reference's rate, and
  // Y rises by the whole simple multiplier.
  const SessionResult held = explore(select(6) + "20\\rH");
  EXPECT_EQ(count_op(held.trace, "beep"), 0);
  EXPECT_EQ(tail(held.row(10)).substr(17), tail(r.row(12)).substr(17));  // the rate
  EXPECT_EQ(tail(held.row(16)), tail(r.row(16)));
  EXPECT_EQ(tail(held.row(17)), "crowded out     =   0.00");
  EXPECT_EQ(tail(held.row(14)).substr(17), tail(r.row(13)).substr(4, 7));  // the change of G alone
  EXPECT_EQ(held.row(6)[50], '>');
  // Two parameters changed: no ratio, a note instead; Space makes the present
  // the reference and clears the panel.
  const SessionResult two = explore(select(6) + "20\\r\\{Up}\\{Up}\\{Right}");
  EXPECT_EQ(tail(two.row(14)), "(several parameters changed)");
  const SessionResult kept = explore(select(6) + "20\\r ");
  EXPECT_EQ(tail(kept.row(12)), "Space keeps this as reference");
  EXPECT_EQ(faint_lines(kept), 0);
  EXPECT_EQ(tail(kept.row(10)), tail(r.row(10)));
}

TEST(Explore, AnIsCurveFromAHugeAutonomousSpendingDrawsNothingInfinite) {
  // A of 1E+08: one step right of the asymptote is lost in single
  // precision, so the curve's first point is the asymptote itself.
  const SessionResult r = explore("\\{Down}\\{S-Down}1e-38\\r\\{Up}99999999\\r\\{Home}\\{Home}99999999\\r");
  EXPECT_EQ(r.row(1).substr(50), ">A   = 1E+08");
  for (const TraceLine& t : r.ops("line"))
    for (const char* k : {"x1", "y1", "x2", "y2"}) ASSERT_NE(t.at(k), "null") << k;
}

TEST(Explore, EveryAcceptedValueIsShown) {
  // G just below the bound where the curves would meet only at infinity:
  // the rate runs to tens of thousands, beyond the pictures' width. A long
  // typed M beside the four quadrants, whose panel has twelve columns.
  model::Model start = shown_model(explore(""));
  float lo, hi;
  explore::equilibrium_g_range(start, lo, hi);
  char g[32];
  std::snprintf(g, sizeof g, "%.2f", std::floor(hi * 100 - 1) / 100);
  const struct {
    std::string keys;
    int column, row;  // where the rate is printed
  } cases[] = {
      {select(6) + g + "\\r", 50, 10},       {select(6) + g + "\\rv", 68, 14},
      {select(6) + g + "\\rvv", 68, 14},     {select(6) + g + "\\rvvv", 50, 10},
      {select(5) + "12345.678\\rv", 68, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const SessionResult r = explore(c.keys);
    ASSERT_EQ(count_op(r.trace, "beep"), 0);
    for (int row = 0; row < 20; ++row) EXPECT_EQ(r.row(row).find("***"), std::string::npos) << r.row(row);
    // The rate as shown, against the model's, to the digits shown.
    model::Model m = start;
    if (c.keys.find("12345") != std::string::npos)
      m.M = 12345.678f;
    else
      m.G = console::number_from_text(g);
    const float Y = model::YE(m, m.G, 0), rate = model::IS2(m, Y);
    const std::string text = r.row(c.row).substr(static_cast<size_t>(c.column));
    const float shown_rate =
        console::number_from_text(text.substr(text.rfind(c.column == 50 ? ',' : '=') + 1));
    EXPECT_NEAR(shown_rate, rate, 0.01f + rate * 1e-6f) << text;
    // Beside the quadrants, M keeps its row's room and its value rounded.
    if (c.column == 68) {
      EXPECT_EQ(tail(r.row(7), 68).substr(1, 3), m.M == 200 ? "M  " : "M= ");
    }
  }
}

// The multipliers and splits of a change of taxes, a balanced-budget change,
// an accommodated fiscal change and a change of the price level, against
// the closed forms in double precision: with den = D(1 - MPC) + BC,
// @Y/@G = D/den, @Y/@T = -MPC D/den, @Y/@M = B/(P den); at the old rate Y
// moves by @G/(1 - MPC) - MPC @T/(1 - MPC) (@G itself when @G = @T), and
// what the rate's change takes back is BC/den of that.
TEST(Explore, MultipliersAndSplitsAgainstTheClosedForms) {
  const struct {
    float A, B, C, D, MPC, M, G, T, P;
  } economies[] = {
      {60, 235, 0.5f, 550, 0.7f, 200, 0, 0, 1},      {54, 241, 0.4f, 548, 0.5f, 200, 0, 0, 1},
      {60, 240, 0.5f, 550, 0.8f, 300, 10, 20, 1},    {50, 250, 0.4f, 200, 0.8f, 300, 0, -10, 1.2f},
      {65, 230, 0.4f, 580, 0.6f, 200, 5, 15, 0.85f},
  };
  const struct {
    const char* what;
    float dG, dT, dP;
    bool hold;  // then M set to hold the reference's rate
  } changes[] = {{"tax rise", 0, 20, 0, false},     {"tax cut", 0, -15, 0, false},
                 {"balanced", 20, 20, 0, false},    {"balanced cut", -10, -10, 0, false},
                 {"G, r held", 20, 0, 0, true},     {"T, r held", 0, -20, 0, true},
                 {"price level", 0, 0, 0.1f, false}};
  for (const auto& e : economies) {
    for (const auto& c : changes) {
      SCOPED_TRACE(testing::Message() << c.what << ", MPC " << e.MPC << ", T " << e.T << ", P " << e.P);
      model::Model ref;
      ref.A = e.A, ref.B = e.B, ref.C = e.C, ref.D = e.D, ref.MPC = e.MPC, ref.M = e.M;
      ref.G = e.G, ref.T = e.T, ref.P = e.P;
      explore::settle(ref);
      model::Model now = ref;
      now.G = ref.G + c.dG, now.T = ref.T + c.dT, now.P = ref.P + c.dP;
      if (c.hold) now.M = explore::accommodating_m(now, ref.RE);
      explore::settle(now);
      const explore::Changes got = explore::changes(ref, now);

      const double mpc = e.MPC, den = double(e.D) * (1 - mpc) + double(e.B) * e.C;
      auto income = [&](double G, double T, double M, double P) {
        return (e.B * M / P + e.D * (e.A + G - mpc * T)) / den;
      };
      auto rate = [&](double Y, double M, double P) { return e.D / (M / P - e.C * Y); };
      const double Y0 = income(ref.G, ref.T, ref.M, ref.P), r0 = rate(Y0, ref.M, ref.P);
      const double Y1 = income(now.G, now.T, now.M, now.P), r1 = rate(Y1, now.M, now.P);
      EXPECT_NEAR(got.dY, Y1 - Y0, 2e-4 * Y0);
      EXPECT_NEAR(got.dr, r1 - r0, 2e-3 * r0);
      if (c.dP != 0) {
        // A move along the AD curve: no fiscal split.
        EXPECT_EQ(got.changed, explore::P_P);
        EXPECT_FALSE(got.fiscal);
        EXPECT_NEAR(got.dY / got.dX, -e.B * ref.M / (den * ref.P * now.P), 2e-3 * Y0);
        continue;
      }
      ASSERT_TRUE(got.fiscal);
      const double simple = c.dG == c.dT ? c.dG : (c.dG - mpc * c.dT) / (1 - mpc);
      EXPECT_NEAR(got.simple, simple, 1e-4 * std::fabs(simple));
      EXPECT_EQ(got.balanced, c.dG == c.dT && !c.hold);
      EXPECT_EQ(got.mix, c.hold);
      if (c.hold) {
        // The rate stays, so Y moves by the whole simple multiplier and
        // nothing is crowded out; the fiscal change alone keeps its split.
        EXPECT_NEAR(got.dr, 0, 1e-4 * r0);
        EXPECT_NEAR(got.dY, simple, 1e-3 * std::fabs(simple));
        EXPECT_NEAR(got.crowded_out, 0, 1e-3 * std::fabs(simple));
        const double alone = income(now.G, now.T, ref.M, ref.P) - Y0;
        EXPECT_NEAR(got.fiscal_alone, alone, 2e-4 * Y0);
        EXPECT_NEAR(alone, simple * e.D * (1 - mpc) / den, 1e-9 * Y0);
        continue;
      }
      const double share = e.B * e.C / den;
      EXPECT_NEAR(got.crowded_out, simple * share, 2e-4 * Y0);
      const double per_unit = c.dG == c.dT ? e.D * (1 - mpc) / den : -mpc * e.D / den;
      EXPECT_NEAR(got.dY / got.dX, per_unit, 1e-3 * std::fabs(per_unit));
      EXPECT_EQ(got.changed, c.dG == c.dT ? -2 : explore::P_T);
    }
  }
}

TEST(Explore, TypingEditsAndCancels) {
  struct Case {
    const char* keys;
    float value;  // of A
    int beeps;    // a Backspace with nothing left to take back is refused
  };
  const Case cases[] = {
      {"12\\b5\\r", 15, 0}, {"7.5\\r", 7.5f, 0}, {"1e2\\r", 100, 0}, {"80\\e", -1, 0}, {"8\\b\\b9\\r", 9, 1}};
  const float start = shown(explore(""), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const SessionResult r = explore(c.keys);
    EXPECT_EQ(shown(r, 0), c.value < 0 ? start : c.value);
    EXPECT_EQ(count_op(r.trace, "beep"), c.beeps);
  }
  // While typing, the row shows the text; '-' turns it negative (G).
  EXPECT_EQ(tail(explore("12").row(1)), ">A   =? 12_");
  EXPECT_EQ(shown(explore(select(6) + "5-\\r"), 6), -5);
}

TEST(Explore, DerivedViewsDrawThePresentAndTheReference) {
  struct Case {
    const char* keys;
    const char* title;
  };
  const Case cases[] = {{"v", "IS curve from I and S"},
                        {"vv", "LM curve from L1, L2, M"},
                        {"vvv", "< AD curve from IS-LM >"},
                        {"vvvv", "< Explore the IS-LM model >"},
                        {"V", "IS curve from I and S"}};
  for (const Case& c : cases) {
    for (const char* change : {"", "\\{End}20\\r"}) {
      SCOPED_TRACE(std::string(c.keys) + change);
      const SessionResult r = explore(std::string(change) + c.keys);
      EXPECT_EQ(tail(r.row(0)), c.title);
      EXPECT_EQ(faint_lines(r) > 0, *change != 0);
    }
  }
  // The marked point of the four-quadrant view is the equilibrium, on the
  // scale of the demonstrations: 150 pixels right and 80 up from (220, 220).
  const SessionResult r = explore("v");
  const auto circles = last_frame(r, "circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(num(circles[0], "x"), 370, 0.01);
  EXPECT_NEAR(num(circles[0], "y"), 140, 0.01);

  // Once P moved, the money-supply line holds the real money supply.
  EXPECT_EQ(explore("vv").row(19).substr(0, 9), " M=L1+L2 ");
  EXPECT_EQ(explore("\\{End}\\{Down}\\{Down}\\{Right}vv").row(19).substr(0, 10), " M/P=L1+L2");

  // The AD view: each traced equilibrium above is carried straight down to
  // its price level below, the present one (red) among them; as P falls
  // the income rises, by Y = B M/(P den) + D(A + G - MPC T)/den.
  for (const char* keys : {"vvv", "vvv\\{End}\\{Down}20\\r", "vvv\\{End}\\{Down}\\{Down}\\{S-Right}"}) {
    SCOPED_TRACE(keys);
    const SessionResult ad = explore(keys);
    const model::Model m = shown_model(ad);
    std::vector<TraceLine> above, below;
    for (const TraceLine& t : last_frame(ad, "circle")) {
      if (t.at("c") == "14") continue;  // the reference's point, in gray
      (num(t, "y") < 160 ? above : below).push_back(t);
    }
    ASSERT_EQ(above.size(), below.size());
    ASSERT_GE(above.size(), 3u);
    const float den = m.D * (1 - m.MPC) + m.B * m.C;
    float last_x = 0;
    int present = 0;
    for (size_t k = 0; k < above.size(); ++k) {
      EXPECT_EQ(num(above[k], "x"), num(below[k], "x"));
      EXPECT_EQ(above[k].at("c"), below[k].at("c"));
      EXPECT_GT(num(below[k], "x"), last_x);
      EXPECT_GT(num(below[k], "y"), k == 0 ? 0 : num(below[k - 1], "y"));
      last_x = static_cast<float>(num(below[k], "x"));
      if (above[k].at("c") == "5") {
        ++present;
        // The present equilibrium's income, on the panel and on the curve.
        const float Y = m.B * m.M / (m.P * den) + m.D * (m.A + m.G - m.MPC * m.T) / den;
        EXPECT_EQ(tail(ad.row(10)).substr(0, 17), coordinates("(Y*,r*)=(", Y, 0).substr(0, 17));
      }
    }
    EXPECT_EQ(present, 1);
  }
  // P moves along the curve; T (as G, M and the rest) shifts it, by the
  // change of Y at the present P.
  EXPECT_EQ(tail(explore("vvv\\{End}\\{Down}\\{Down}\\{Right}").row(11)), "a move along the AD curve");
  const SessionResult taxed = explore("vvv\\{End}\\{Down}20\\r");
  EXPECT_EQ(tail(taxed.row(11)), "AD shift at this P =" + tail(taxed.row(13)).substr(4, 7));
}

TEST(Explore, ResetHardcopyAndEnd) {
  const SessionResult start = explore("");
  // R: the generator's next economy, with no new seed and no reference.
  const SessionResult fresh = explore("\\{End}20\\rR");
  EXPECT_EQ(count_op(fresh.trace, "seed"), 1);
  EXPECT_EQ(shown(fresh, 6), 0);
  EXPECT_EQ(fresh.row(7)[50], ' ');
  EXPECT_EQ(fresh.row(1)[50], '>');
  EXPECT_NE(tail(fresh.row(10)), tail(start.row(10)));
  EXPECT_EQ(tail(fresh.row(12)), "Space keeps this as reference");
  // P: one copy of the screen as shown, and the mode goes on.
  const SessionResult copy = explore("\\{Right}p");
  ASSERT_EQ(copy.hardcopies.size(), 1u);
  EXPECT_EQ(count_op(copy.trace, "hardcopy"), 1);
  EXPECT_EQ(copy.status, 3);
  // Escape asks on row 21 before it leaves; Y leaves, which ends a run
  // started in the mode, from typing too (the first Escape drops the
  // typing); any other key stays, and is taken for nothing else.
  const char* const QUESTION = "Leave the explore mode? Y: leave, any other key: stay";
  for (const char* keys : {"\\eY", "\\{Right}v\\ey", "12\\e\\eY"}) {
    SCOPED_TRACE(keys);
    const std::string asked(keys, std::string(keys).size() - 1);
    EXPECT_EQ(explore(asked).row(21), QUESTION);
    const SessionResult end = explore(keys);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.trace.back().at("op"), "end");
    EXPECT_EQ(end.screen, std::string(24, '\n'));
  }
  for (const char* keys : {"\\en", "\\e\\e", "\\ep", "\\e\\{Right}"}) {
    SCOPED_TRACE(keys);
    const SessionResult stay = explore(keys);
    EXPECT_EQ(stay.status, 3);
    EXPECT_EQ(stay.row(21), "");
    EXPECT_EQ(stay.row(1), start.row(1));
    EXPECT_EQ(stay.hardcopies.size(), 0u);
    EXPECT_EQ(count_op(stay.trace, "beep"), 0);
  }
}

TEST(Explore, ARangeWithoutACeilingIsRefusedWithoutOne) {
  // Taxes above the autonomous spending leave the price level no ceiling:
  // a P below its floor is refused naming the floor alone, never "Inf".
  model::Model from;
  from.A = 50, from.B = 241, from.C = 0.4f, from.D = 548, from.MPC = 0.5f, from.M = 200, from.T = 200;
  from.P = explore::P_MIN;
  model::Model to = from;
  to.P = 0.05f;
  EXPECT_EQ(explore::refusal(from, to, explore::P_P), "P must be at least 0.1 here");
}

TEST(Explore, ExtremeCasesNamedAtAShareOfATenthAndNineTenths) {
  // B = 250, C = 0.5, MPC = 0.5: the crowded-out share BC / (D(1 - MPC) + BC)
  // is 0.1 at D = 2250 and 0.9 at D = 27.8.
  struct Case {
    float D;
    const char* named;  // a word of the row, or "" for none
  };
  for (const Case& c :
       {Case{2300, "liquidity-trap-like"}, Case{2200, ""}, Case{29, ""}, Case{27, "classical"}}) {
    model::Model m;
    m.A = 50, m.B = 250, m.C = 0.5f, m.D = c.D, m.MPC = 0.5f, m.M = 300;
    const std::string note = explore::extreme_note(m);
    if (*c.named)
      EXPECT_NE(note.find(c.named), std::string::npos) << "D = " << c.D << ": " << note;
    else
      EXPECT_EQ(note, "") << "D = " << c.D;
  }
}

TEST(Explore, ExtremeButDrawableCasesAreNamed) {
  // A flat LM (money demand very sensitive to the rate) and a steep one.
  const SessionResult flat = explore(select(4) + "1e5\\r");
  EXPECT_EQ(count_op(flat.trace, "beep"), 0);
  EXPECT_NE(flat.row(20).find("liquidity-trap-like range, monetary policy barely moves Y"), std::string::npos)
      << flat.row(20);
  const SessionResult steep = explore(select(4) + "1\\r");
  EXPECT_EQ(count_op(steep.trace, "beep"), 0);
  EXPECT_NE(steep.row(20).find("classical range, fiscal policy crowds out nearly all"), std::string::npos)
      << steep.row(20);
  EXPECT_EQ(explore("").row(20), "");
  // Both draw inside the canvas: the equilibrium guides end on the axes.
  for (const SessionResult* r : {&flat, &steep})
    for (const TraceLine& t : r->ops("line"))
      if (t.at("c") == "9" && t.at("dotted") == "true") {
        EXPECT_TRUE(std::isfinite(num(t, "x1")) && std::isfinite(num(t, "y1")));
      }
}

TEST(Explore, NamedKeysAreIgnoredOutsideTheMode) {
  // The menus and the number input see no named key: the session is the one
  // without them, and the trace has no key line for them.
  const SessionResult plain = testing_support::run_session("N0");
  const SessionResult named = testing_support::run_session("\\{Up}N\\{End}\\{S-Left}0\\{Home}");
  EXPECT_EQ(named.status, plain.status);
  EXPECT_EQ(named.trace, plain.trace);
  // In the mode they are keys and traced by name.
  const SessionResult r = explore("\\{S-Down}\\{PageUp}");
  std::vector<std::string> keys;
  for (const TraceLine& t : r.ops("key")) keys.push_back(t.at("key"));
  EXPECT_EQ(keys, (std::vector<std::string>{"S-Down", "PageUp"}));
}

}  // namespace

namespace {

// Random key sessions, weighted toward the mode's keys: whatever a student
// presses, every picture keeps an economy whose equilibrium can be drawn,
// with every parameter in its range or where the start left it.
TEST(Explore, RandomSessionsKeepTheEconomyDrawable) {
  const char* const KEYS[] = {"\\{Up}",     "\\{Down}",    "\\{Left}",   "\\{Right}",
                              "\\{S-Left}", "\\{S-Right}", "\\{PageUp}", "\\{PageDown}",
                              "\\{Home}",   "\\{End}",     "\\t",        "-",
                              "+",          " ",           "R",          "v",
                              "0",          "1",           "5",          "9",
                              ".",          "e",           "\\r",        "\\b",
                              "\\e",        "x",           "H"};
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state >> 33);
  };
  for (int session = 0; session < 50; ++session) {
    std::string keys;
    const int n = 20 + static_cast<int>(next() % 60);
    for (int k = 0; k < n; ++k) {
      const unsigned pick = next() % (sizeof KEYS / sizeof *KEYS);
      // Escape ends the mode: rarely, so sessions run long.
      if (std::string(KEYS[pick]) == "\\e" && next() % 8 != 0) continue;
      keys += KEYS[pick];
    }
    SCOPED_TRACE(keys);
    const SessionResult r =
        explore(keys, "1" + std::to_string(session % 10) + ":3" + std::to_string(session % 6) + ":15");
    ASSERT_TRUE(r.status == 0 || r.status == 3);
    if (r.status == 0) continue;
    // The last picture: the IS-LM diagram's rows, or a four-quadrant view's.
    const bool is_lm = tail(r.row(0)) == "< Explore the IS-LM model >";
    if (!is_lm) continue;
    bool typing = false;
    for (int p = 0; p < PARAMETERS; ++p) typing |= r.row(1 + p).find("=?") != std::string::npos;
    if (typing) continue;
    const model::Model m = shown_model(r);
    EXPECT_GT(m.A, 0);
    EXPECT_GT(m.B, 0);
    EXPECT_GT(m.D, 0);
    EXPECT_TRUE(m.MPC >= 0.1f && m.MPC <= 0.95f) << m.MPC;
    EXPECT_TRUE(m.C >= 0.2f && m.C <= 0.8f) << m.C;
    for (const TraceLine& t : last_frame(r, "line"))
      for (const char* f : {"x1", "y1", "x2", "y2"}) EXPECT_FALSE(std::isnan(num(t, f))) << f;
  }
}

}  // namespace
