// Where the parameters come from: the seed, the random draw, the manual
// input screen with its data panel, and the main loop's repetitions.
#include "parameters/parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/session.h"

using testing_support::Bench;
using testing_support::count_boxes;
using testing_support::count_op;
using testing_support::run_session;
using testing_support::SessionOptions;
using testing_support::SessionResult;
using testing_support::TraceLine;

namespace {

// The prints at column 25 and the inputs, in order: "c13" a row cleared,
// "t13" text on row 13, "in" a number read.
std::vector<std::string> prompt_ops(const std::vector<TraceLine>& trace) {
  std::vector<std::string> v;
  for (const auto& t : trace) {
    if (t.at("op") == "input") v.push_back("in");
    if (t.at("op") != "print" || t.at("col") != "25") continue;
    const bool blank = t.at("text").find_first_not_of(' ') == std::string::npos;
    if (blank) {
      EXPECT_EQ(t.at("text").size(), 54u);
    }
    v.push_back((blank ? "c" : "t") + t.at("row"));
  }
  return v;
}

// The panel's part of a screen row: columns 0 to 23.
std::string panel(const SessionResult& r, int row) {
  std::string s = r.row(row).substr(0, 24);
  return s.erase(s.find_last_not_of(' ') + 1);
}

std::string panel_row(const char* label, float v) {
  std::string s = std::string(" ") + label + console::format_number(v);
  return s.erase(s.find_last_not_of(' ') + 1);
}

void expect_panel(const SessionResult& r, const model::Model& m) {
  EXPECT_EQ(panel(r, 13), " Data for given IS");
  EXPECT_EQ(panel(r, 14), " curve and LM curve");
  EXPECT_EQ(panel(r, 15), panel_row(" A   =", m.A));
  EXPECT_EQ(panel(r, 16), panel_row(" B   =", m.B));
  EXPECT_EQ(panel(r, 17), panel_row(" MPC =", m.MPC));
  EXPECT_EQ(panel(r, 18), "");
  EXPECT_EQ(panel(r, 19), panel_row(" C   =", m.C));
  EXPECT_EQ(panel(r, 20), panel_row(" D   =", m.D));
  EXPECT_EQ(panel(r, 21), panel_row(" M   =", m.M));
}

model::Model model_of(float A, float B, float C, float D, float MPC, float M) {
  model::Model m;
  m.A = A, m.B = B, m.C = C, m.D = D, m.MPC = MPC, m.M = M;
  return m;
}

// The first set a clock reading gives, drawn on a bench.
model::Model first_draw(const std::string& clock) {
  Bench b("", clock);
  parameters::SEED_RANDOM(b.P());
  parameters::RANDOM_PARAMETERS(b.P());
  return b.P().model;
}

const char* const CLOCK = "10:30:15";

}  // namespace

TEST(Seed, FromTheClock) {
  const struct {
    const char* clock;
    const char* seed;
  } cases[] = {
      {"10:30:15", "750"}, {"12:00:59", "0"}, {"00:00:00", "0"}, {"23:59:59", "4838"}, {"01:02:03", "8"}};
  for (const auto& c : cases) {
    Bench b("", c.clock);
    parameters::SEED_RANDOM(b.P());
    const auto t = b.trace();
    ASSERT_EQ(count_op(t, "seed"), 1) << c.clock;
    for (const auto& l : t) {
      if (l.at("op") == "seed") {
        EXPECT_EQ(l.at("n"), c.seed) << c.clock;
      }
    }
  }
}

TEST(Draw, FormulasAtChosenNumbers) {
  const float top = 1.0f - 1.0f / 16777216.0f;  // the largest number below 1
  const struct {
    std::vector<float> r;
    float A, B, C, D, MPC;
  } cases[] = {
      // MPC 0 and 0.3 are drawn again; 0.4 and 0.9 themselves are kept.
      {{0, 0, 0, 0, 0, 0.39f, 0.45f}, 50, 250, 0.4f, 600, 0.4f},
      {{top, top, top, top, top}, 69, 221, 0.5f, 501, 0.9f},
      {{0.5f, 0.5f, 0.5f, 0.5f, 0.95f}, 60, 235, 0.5f, 550, 0.9f},
      {{0.12f, 0.9f, 0.49f, 0.999f, 0.2f, 0.7f}, 52, 223, 0.4f, 501, 0.7f},
  };
  for (const auto& c : cases) {
    size_t i = 0;
    model::Model m;
    parameters::draw_parameters(m, [&] { return i < c.r.size() ? c.r[i++] : 0.5f; });
    EXPECT_EQ(i, c.r.size());
    EXPECT_EQ(m.A, c.A);
    EXPECT_EQ(m.B, c.B);
    EXPECT_EQ(m.C, c.C);
    EXPECT_EQ(m.D, c.D);
    EXPECT_EQ(m.MPC, c.MPC);
    EXPECT_EQ(m.M, 200);
  }
}

TEST(Draw, SameSeedSameSetAndEveryValueInItsRange) {
  Bench b;
  kit::Program& P = b.P();
  const model::Model first = first_draw(CLOCK);
  P.con.random_seed(750);
  parameters::RANDOM_PARAMETERS(P);
  EXPECT_EQ(P.model.A, first.A);
  EXPECT_EQ(P.model.B, first.B);
  EXPECT_EQ(P.model.C, first.C);
  EXPECT_EQ(P.model.D, first.D);
  EXPECT_EQ(P.model.MPC, first.MPC);
  const float mpcs[] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  for (int seed = 0; seed < 3000; ++seed) {
    P.con.random_seed(static_cast<float>(seed));
    for (int k = 0; k < 3; ++k) {
      parameters::RANDOM_PARAMETERS(P);
      const model::Model& m = P.model;
      EXPECT_TRUE(m.A >= 50 && m.A <= 69 && m.A == std::floor(m.A)) << m.A;
      EXPECT_TRUE(m.B >= 221 && m.B <= 250 && m.B == std::floor(m.B)) << m.B;
      EXPECT_TRUE(m.C == 0.4f || m.C == 0.5f) << m.C;
      EXPECT_TRUE(m.D >= 501 && m.D <= 600 && m.D == std::floor(m.D)) << m.D;
      EXPECT_NE(std::find(std::begin(mpcs), std::end(mpcs), m.MPC), std::end(mpcs)) << m.MPC;
      EXPECT_EQ(m.M, 200);
    }
  }
}

TEST(ManualInput, RangesWithTheirSinglePrecisionBounds) {
  // IS-LM case: all six are asked. Each row types refused values into one
  // prompt before the accepted one; the others get plain values.
  const char* plain[] = {"60", "240", "0.8", "0.5", "550", "1e4"};
  const struct {
    int field;
    std::vector<const char*> refused;
    const char* accepted;
    float value;
  } cases[] = {
      {0, {"0", "-5"}, "60", 60},     {1, {"0"}, "1e-3", 1e-3f},          {2, {"0.05", "0.96"}, "0.1", 0.1f},
      {2, {"0.951"}, "0.95", 0.95f},  {3, {"0.85", "0.19"}, "0.2", 0.2f}, {3, {}, "0.8", 0.8f},
      {4, {"0", "-550"}, "550", 550},
  };
  for (const auto& c : cases) {
    std::string keys;
    for (int f = 0; f < 6; ++f) {
      if (f == c.field) {
        for (const char* r : c.refused) keys += std::string(r) + "\\r";
        keys += std::string(c.accepted) + "\\r";
      } else {
        keys += std::string(plain[f]) + "\\r";
      }
    }
    Bench b(keys + " ");
    b.P().ctl.NO = 3;
    bool complete = false;
    EXPECT_EQ(b.run([&](kit::Program& P) { complete = parameters::MANUAL_PARAMETERS(P); }), -1) << c.accepted;
    EXPECT_TRUE(complete);
    const auto t = b.trace();
    EXPECT_EQ(count_op(t, "input"), 6 + static_cast<int>(c.refused.size())) << c.accepted;
    EXPECT_EQ(count_op(t, "beep"), 1 + static_cast<int>(c.refused.size())) << c.accepted;  // and WAIT_KEY's
    const model::Model& m = b.P().model;
    const float values[] = {m.A, m.B, m.MPC, m.C, m.D, m.M};
    EXPECT_EQ(values[c.field], c.value) << c.accepted;
  }
}

TEST(ManualInput, MoneySupplyBoundInTheLmCase) {
  // M_MIN = 1.1 * 0.4 * 50 / 0.2 lies just above 110 in single precision
  // and prints as 110: 110 itself is refused, 110.01 accepted.
  Bench b("0.4\\r550\\r110\\r110.01\\r ");
  b.P().ctl.NO = 2;
  b.run([](kit::Program& P) { parameters::MANUAL_PARAMETERS(P); });
  const model::Model& m = b.P().model;
  EXPECT_GT(m.M_MIN, 110.0f);
  EXPECT_LT(m.M_MIN, 110.01f);
  EXPECT_EQ(m.M, 110.01f);
  EXPECT_EQ(count_op(b.trace(), "beep"), 2);  // 110, and the key prompt
  std::istringstream screen(b.con().screen_text());
  std::string row;
  for (int r = 0; r <= 21; ++r) std::getline(screen, row);
  EXPECT_EQ(row.substr(25), "Please input a number for M more than  110 .? 110.01");
}

TEST(ManualScreen, EachSubject) {
  const struct {
    int no;
    const char* typed;
    model::Model shown;  // the fixed values over the clock's draw
    std::vector<std::string> prompts;
  } cases[] = {
      {1,
       "60\\r240\\r0.8\\r",
       model_of(0, 0, 0.4f, 200, 0, 300),
       {"c13", "t13", "in", "c14", "t14", "in", "c15", "c16", "t15", "t16", "in"}},
      {2,
       "0.4\\r550\\r200\\r",
       model_of(50, 250, 0, 0, 0.8f, 0),
       {"c19", "t18", "t19", "in", "c20", "t20", "in", "c21", "t21", "in"}},
      {3, "60\\r240\\r0.8\\r0.5\\r550\\r200\\r", model::Model(), {"c13", "t13", "in",  "c14", "t14", "in",
                                                                  "c15", "c16", "t15", "t16", "in",  "c19",
                                                                  "t18", "t19", "in",  "c20", "t20", "in",
                                                                  "c21", "t21", "in"}},
      {4, "60\\r240\\r0.8\\r0.5\\r550\\r200\\r", model::Model(), {"c13", "t13", "in",  "c14", "t14", "in",
                                                                  "c15", "c16", "t15", "t16", "in",  "c19",
                                                                  "t18", "t19", "in",  "c20", "t20", "in",
                                                                  "c21", "t21", "in"}},
  };
  // The clock's first draw is drawable (MPC 0.5), so it is the one shown.
  const model::Model drawn = first_draw(CLOCK);
  ASSERT_NE(drawn.MPC, 0.9f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.no);
    const SessionResult r = run_session("N2" + std::to_string(c.no) + c.typed);
    EXPECT_EQ(r.status, 3);  // waiting at the key prompt of the screen
    model::Model shown = drawn;
    if (c.no == 1) shown.C = c.shown.C, shown.D = c.shown.D, shown.M = c.shown.M;
    if (c.no == 2) shown.A = c.shown.A, shown.B = c.shown.B, shown.MPC = c.shown.MPC;
    // The panel keeps the values it was drawn with.
    expect_panel(r, shown);
    EXPECT_EQ(prompt_ops(r.trace), c.prompts);
    EXPECT_EQ(r.row(22), "          Please press any key('P' or 'p' for Hardcopy) when ready ...");
    EXPECT_EQ(r.row(3), "This edition: version 1.0 of 2026-12-18, Linux and browsers");  // under PAGE_HEADER
    EXPECT_EQ(count_boxes(r.trace, 0, 234, 152, 396), 1);
  }
  const SessionResult is = run_session("N2160\\r240\\r0.8\\r");
  EXPECT_EQ(is.row(15).substr(25), "Please input a number for MPC more than 0.1");
  EXPECT_EQ(is.row(16).substr(25), "and less than 0.95 .? 0.8");
}

TEST(ManualScreen, RefusedValueBeepsAndIsAskedAgain) {
  const SessionResult r = run_session("N21-1\\r60\\r");
  const auto& t = r.trace;
  size_t first = 0;
  while (t[first].at("op") != "input") ++first;
  EXPECT_EQ(t[first].at("value"), "-1");
  EXPECT_EQ(t[first + 1].at("op"), "beep");
  EXPECT_EQ(t[first + 2].at("op"), "refused");
  EXPECT_EQ(t[first + 2].at("reason"), "A must be more than 0");
  EXPECT_EQ(t[first + 3].at("op"), "print");
  EXPECT_EQ(t[first + 3].at("row"), "13");
  EXPECT_EQ(t[first + 3].at("text"), std::string(54, ' '));
  EXPECT_EQ(t[first + 4].at("text"), "Please input a positive number for A.");
  EXPECT_EQ(t[first + 5].at("text"), "? ");
  EXPECT_EQ(t[first + 6].at("op"), "input");
  EXPECT_EQ(t[first + 6].at("value"), "60");
  EXPECT_EQ(r.row(13).substr(25), "Please input a positive number for A.? 60");
  EXPECT_EQ(r.row(14).substr(25), "Please input a positive number for B.?");
}

TEST(ManualScreen, SetThatCannotBeDrawnStartsTheScreenAgain) {
  const struct {
    const char* why;
    const char* keys;
    model::Model shown;
    int beeps;  // the refusal's, and the key prompt's where the screen ends in one
    const char* reason;
  } cases[] = {
      // (1 - 0.8) * 300 = 60 is below C * A = 80: RE < 0.
      {"IS case A 200, MPC 0.8", "N21200\\r240\\r0.8\\r ", model_of(200, 240, 0.4f, 200, 0.8f, 300), 2,
       "No equilibrium with Y and r above 0: type the parameters again"},
      // (1 - 0.9) * 300 = C * A = 30: the saving is zero, a sliver of
      // rounding in single precision.
      {"IS case A 75, MPC 0.9", "N2175\\r250\\r0.9\\r ", model_of(75, 250, 0.4f, 200, 0.9f, 300), 2,
       "No equilibrium with Y and r above 0: type the parameters again"},
      // M_MIN is beyond the largest float: no M can be typed.
      {"IS-LM case A 3e38", "N233e38\\r240\\r0.8\\r0.5\\r550\\r", model_of(3e38f, 240, 0.5f, 550, 0.8f, 200),
       1, "No money supply M is large enough: type the parameters again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const SessionResult r = run_session(c.keys);
    EXPECT_EQ(r.status, 3);
    // The second screen waits for A, its panel showing the typed values.
    int panels = 0;
    for (const auto& l : r.ops("print")) panels += l.at("text") == "Data for given IS";
    EXPECT_EQ(panels, 2);
    expect_panel(r, c.shown);
    EXPECT_EQ(r.row(13).substr(25), "Please input a positive number for A.?");  // trailing blank trimmed
    // No message on the screen between the end of the first screen and
    // the start of the second: the refusal's reason is shown beside it.
    size_t last_input = 0, clear = 0;
    for (size_t i = 0; i < r.trace.size(); ++i) {
      if (r.trace[i].at("op") == "input") last_input = i;
      if (r.trace[i].at("op") == "clear") clear = i;
    }
    for (size_t i = last_input + 1; i < clear; ++i) {
      const auto& l = r.trace[i];
      EXPECT_TRUE(l.at("op") != "print" || l.at("text").find_first_not_of(' ') == std::string::npos ||
                  l.at("text").find("Please press any key") == 0)
          << l.at("text");
    }
    EXPECT_EQ(count_op(r.trace, "beep"), c.beeps);
    const auto refused = r.ops("refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].at("reason"), c.reason);
  }
}

TEST(ManualScreen, LongBoundLeavesTheNumberToTheRowBelow) {
  // M_MIN = 1.1 * 0.8 * 1234567 / 0.1 prints as " 1.086419E+07 ", which
  // leaves one column on row 21; the number goes to row 23, below the key
  // prompt's row, so it stays in sight while the prompt waits.
  const SessionResult r = run_session("N231234567\\r240\\r0.9\\r0.8\\r550\\r2e7");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.row(21).substr(25), "Please input a number for M more than  1.086419E+07 .");
  EXPECT_EQ(r.row(23), std::string(25, ' ') + "? 2e7");
  const SessionResult done = run_session("N231234567\\r240\\r0.9\\r0.8\\r550\\r2e7\\r");
  const auto inputs = done.ops("input");
  ASSERT_EQ(inputs.size(), 6u);
  EXPECT_EQ(std::stof(inputs.back().at("value")), 2e7f);
  EXPECT_EQ(done.row(22), "          Please press any key('P' or 'p' for Hardcopy) when ready ...");
  EXPECT_EQ(done.row(23), std::string(25, ' ') + "? 2e7");
}

TEST(ManualScreen, MoneySupplyIsTypedWhereItsNumberFits) {
  // M stays after its prompt on row 21 when the row leaves room for a
  // number one place longer than the bound's whole part, four places at
  // least, with two decimals: "1000.00" for 603.6584, which leaves three
  // columns there, as do 55.00001 and 2.75E-06; 140.25 leaves five. Else it
  // is typed on row 23, the whole number kept.
  const struct {
    const char* keys;
    const char* bound;
    const char* typed;
    bool row21;
  } cases[] = {
      {"N2390\\r262\\r0.918\\r0.5\\r1157.3\\r1000\\r", "603.6584", "1000", false},
      {"N220.2\\r1676\\r56.4\\r", "55.00001", "56.4", false},
      {"N2351\\r240\\r0.8\\r0.5\\r550\\r141.25\\r", "140.25", "141.25", false},
      {"N230.000001\\r240\\r0.8\\r0.5\\r550\\r0.01\\r", "2.75E-06", "0.01", false},
      {"N220.4\\r550\\r1000.25\\r", "110", "1000.25", true},
      {"N2360\\r240\\r0.8\\r0.5\\r550\\r1650.25\\r", "165", "1650.25", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const SessionResult r = run_session(c.keys);
    const std::string prompt = std::string("Please input a number for M more than  ") + c.bound + " .";
    EXPECT_EQ(r.row(21).substr(25), prompt + (c.row21 ? std::string("? ") + c.typed : ""));
    EXPECT_EQ(r.row(23), c.row21 ? "" : std::string(25, ' ') + "? " + c.typed);
    const auto inputs = r.ops("input");
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.back().at("value"), c.typed);
    EXPECT_EQ(r.ops("beep").size(), 1u);  // the key prompt's, no refusal
  }
}

// Every clock's demonstration of subjects 3 and 4 shows a sound shift: the
// new equilibrium finite, marked (its rate within -0.4 RE to 3.6 RE), and
// moving the way the tour says (G = 20 raises Y and r; MG = 50 raises Y and
// lowers r). The seed is m * (h + s): one clock reading for each seed.
TEST(MainLoop, DemonstrationShiftIsSoundAtEveryClock) {
  std::vector<std::string> clocks(4839);
  for (int h = 0; h < 24; ++h)
    for (int m = 0; m < 60; ++m)
      for (int s = 0; s < 60; ++s) {
        std::string& c = clocks[static_cast<size_t>(m * (h + s))];
        if (!c.empty()) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
        c = buf;
      }
  int seeds = 0;
  for (const std::string& clock : clocks) {
    if (clock.empty()) continue;
    ++seeds;
    for (int no : {3, 4}) {
      Bench b("", clock);
      kit::Program& P = b.P();
      P.ctl.DEMO_FLAG = model::DEMO_FIXED;
      P.ctl.NO = static_cast<float>(no);
      app::parameter_set(P);
      model::Model m = P.model;
      if (no == 3) m.G = model::DEMO_G;
      if (no == 4) m.MG = model::DEMO_MG;
      const float Y = model::YE(m, m.G, m.MG);
      m.MG = 0;  // the IS curve, shifted by G or not, gives the rate
      const float r = model::IS2(m, Y);
      const float change = no == 3 ? model::DEMO_G : model::DEMO_MG;
      ASSERT_TRUE(std::isfinite(Y) && std::isfinite(r)) << clock << " subject " << no;
      EXPECT_GE(r, -0.4f * m.RE) << clock << " subject " << no;
      EXPECT_LE(r, 3.6f * m.RE) << clock << " subject " << no;
      EXPECT_GT((Y - m.YE) / change, 0) << clock << " subject " << no;
      const float rise = (r - m.RE) / change;
      EXPECT_TRUE(no == 3 ? rise > 0 : rise < 0) << clock << " subject " << no << ": " << rise;
    }
  }
  EXPECT_EQ(seeds, 1765);
}

TEST(MainLoop, RejectedFirstDrawIsDrawnAgainWithoutReseeding) {
  // A clock reading whose first draw is rejected: seed n at "hh:01:ss" with
  // h + s = n.
  int seed = 0;
  model::Model second;
  for (int n = 1; n <= 82 && seed == 0; ++n) {
    Bench b;
    b.P().con.random_seed(static_cast<float>(n));
    parameters::RANDOM_PARAMETERS(b.P());
    model::COMPUTE_EQUILIBRIUM(b.P().model);
    if (model::equilibrium_drawable(b.P().model)) continue;
    seed = n;
    parameters::RANDOM_PARAMETERS(b.P());
    second = b.P().model;
  }
  ASSERT_NE(seed, 0);
  const int h = seed < 23 ? seed : 23;
  char clock[40];
  std::snprintf(clock, sizeof clock, "%02d:01:%02d", h, seed - h);
  SessionOptions o;
  o.clock = clock;
  // A manual demonstration shows the accepted draw in its panel.
  const SessionResult r = run_session("N23", o);
  EXPECT_EQ(r.status, 3);
  const auto seeds = r.ops("seed");
  ASSERT_EQ(seeds.size(), 1u);
  EXPECT_EQ(seeds[0].at("n"), std::to_string(seed));
  expect_panel(r, second);
}

TEST(MainLoop, EachSubjectReachesItsFirstStage) {
  for (const char* keys :
       {"N11", "N12", "N13", "N14", "N2160\\r240\\r0.8\\r ", "N220.4\\r550\\r200\\r ",
        "N2360\\r240\\r0.8\\r0.5\\r550\\r200\\r ", "N2460\\r240\\r0.8\\r0.5\\r550\\r200\\r ",
        // A small but real saving (8.3e-5, RE about 2.3e6) is drawn.
        "N2174.9999\\r250\\r0.9\\r "}) {
    SCOPED_TRACE(keys);
    const SessionResult r = run_session(keys);
    // Waiting at the key prompt that follows the first stage, one seed drawn.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.row(22), "          Please press any key('P' or 'p' for Hardcopy) when ready ...");
    EXPECT_EQ(r.ops("seed").size(), 1u);
    EXPECT_EQ(r.ops("seed")[0].at("n"), "750");
    int screens = 0;
    for (const auto& l : r.ops("print")) screens += l.at("text") == "Data for given IS";
    EXPECT_EQ(screens, keys[1] == '2' ? 1 : 0);
  }
}
