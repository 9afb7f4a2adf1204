// The practice mode: the right answer of every kind of question against the
// closed form of the model in double precision, for economies with a usual,
// a nearly flat and a nearly vertical LM curve; the feedback's words for
// fixed rounds; the rounds it draws; and whole sessions through the trace
// that scripts read.
#include "practice/practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "explore/economy.h"
#include "hosts/common/backends.h"
#include "practice/rounds.h"
#include "support/session.h"

using testing_support::json_strings;
using testing_support::num;
using testing_support::parse_trace_line;
using testing_support::SessionOptions;
using testing_support::SessionResult;
using testing_support::TraceLine;

namespace {

struct Economy {
  const char* name;
  float A, B, MPC, C, D, M;
};
// A usual draw, high and low MPC, and the drawn one made nearly flat
// (D = 12 BC/(1-MPC)) and nearly vertical (D = BC/(12(1-MPC))) with M
// keeping the equilibrium.
const Economy ECONOMIES[] = {
    {"usual", 54, 241, 0.5f, 0.4f, 548, 200},     {"high MPC", 60, 230, 0.8f, 0.5f, 520, 200},
    {"low MPC", 65, 225, 0.4f, 0.6f, 580, 200},   {"flat LM", 54, 241, 0.5f, 0.4f, 2314, 574},
    {"vertical LM", 54, 241, 0.5f, 0.4f, 16, 87},
};

model::Model settled(const Economy& e) {
  model::Model m;
  m.A = e.A, m.B = e.B, m.MPC = e.MPC, m.C = e.C, m.D = e.D, m.M = e.M;
  explore::settle(m);
  return m;
}

// A round of one change, as make_round builds it.
practice::Round round_of(const model::Model& before, int parameter, float amount) {
  practice::Round r;
  r.before = before;
  r.after = before;
  r.after.*explore::info(parameter).field += amount;
  explore::settle(r.after);
  r.parameter = parameter;
  r.amount = amount;
  r.asks = {practice::CURVE, practice::Y, practice::R, practice::I};
  if (practice::fiscal(parameter)) r.asks.push_back(practice::SHARE);
  return r;
}

// The model solved by hand: with u = 1/r and consumption MPC (Y - T) + A,
// IS is (1-MPC)Y - (A + G - MPC T) = B u and LM is M/P - C Y = D u, two
// linear equations.
struct Solved {
  double Y, u;
};
struct Params {
  double A, B, MPC, C, D, M, G, T, P;
  double spending() const { return A + G - MPC * T; }
  double money() const { return M / P; }
};
Params params(const model::Model& m) { return {m.A, m.B, m.MPC, m.C, m.D, m.M, m.G, m.T, m.P}; }
Solved solve(const Params& p) {
  const double Y = (p.B * p.money() + p.D * p.spending()) / (p.D * (1 - p.MPC) + p.B * p.C);
  return {Y, (p.money() - p.C * Y) / p.D};
}
int direction(double d) { return d >= 0.005 ? 0 : d <= -0.005 ? 1 : 2; }

// The right choice's code by the closed form.
std::string expected(const Params& a, const Params& b, int asks) {
  const Solved s = solve(a), t = solve(b);
  const char* const DIRECTION[] = {"up", "down", "same"};
  switch (asks) {
    case practice::CURVE: {
      const double is = (b.spending() + b.B * s.u) / (1 - b.MPC) - (a.spending() + a.B * s.u) / (1 - a.MPC);
      const double lm = (b.money() - b.D * s.u) / b.C - (a.money() - a.D * s.u) / a.C;
      const bool moves_is = std::fabs(is) > 1e-9, moves_lm = std::fabs(lm) > 1e-9;
      if (moves_is && moves_lm) return "both";
      if (moves_is) return is > 0 ? "IS+" : "IS-";
      if (moves_lm) return lm > 0 ? "LM+" : "LM-";
      return "none";
    }
    case practice::Y:
      return DIRECTION[direction(t.Y - s.Y)];
    case practice::R:
      return DIRECTION[direction(1 / t.u - 1 / s.u)];
    case practice::I:
      return DIRECTION[direction(b.B * t.u - a.B * s.u)];
    default: {
      // Of a change of G or T: the share BC / (D(1-MPC) + BC), whatever
      // its size.
      const double share = b.B * b.C / (b.D * (1 - b.MPC) + b.B * b.C);
      const char* const BANDS[] = {"0-25", "25-50", "50-75", "75-100"};
      return BANDS[std::min(3, static_cast<int>(share * 4))];
    }
  }
}

// Every parameter up and down, by steps of the sizes a round uses.
struct ChangeCase {
  int parameter;
  float amount;
};
std::vector<ChangeCase> changes_of(const model::Model& m) {
  std::vector<ChangeCase> v;
  for (const float sign : {1.0f, -1.0f}) {
    v.push_back({explore::P_G, 20 * sign});
    v.push_back({explore::P_M, 50 * sign});
    v.push_back({explore::P_A, 10 * sign});
    v.push_back({explore::P_MPC, 0.05f * sign});
    v.push_back({explore::P_B, 20 * sign});
    v.push_back({explore::P_C, 0.1f * sign});
    v.push_back({explore::P_D, std::round(0.2f * m.D) * sign});
    v.push_back({explore::P_T, 20 * sign});
    v.push_back({explore::P_P, 0.1f * sign});
  }
  return v;
}

TEST(PracticeAnswers, EveryKindAgreesWithTheClosedForm) {
  std::set<int> share_bands;
  for (const Economy& e : ECONOMIES) {
    const model::Model before = settled(e);
    ASSERT_TRUE(model::equilibrium_drawable(before)) << e.name;
    for (const ChangeCase& c : changes_of(before)) {
      const practice::Round r = round_of(before, c.parameter, c.amount);
      const std::string what =
          std::string(e.name) + ", " + explore::info(c.parameter).name + " by " + std::to_string(c.amount);
      if (!explore::refusal(r.before, r.after, c.parameter).empty()) {
        // A round never makes such a change; the usual economy takes all.
        EXPECT_STRNE(e.name, "usual") << what;
        continue;
      }
      for (const int asks : r.asks) {
        const int got = practice::correct(r, asks);
        EXPECT_EQ(practice::choices(asks)[got].code, expected(params(r.before), params(r.after), asks))
            << what << ", " << practice::asks_code(asks);
        if (asks == practice::SHARE) share_bands.insert(got);
      }
    }
  }
  // The flat and the vertical LM make the bands differ: little crowding
  // out against nearly all.
  EXPECT_TRUE(share_bands.count(0) && share_bands.count(3));
}

TEST(PracticeAnswers, TheCasesSetTheSlopeAndKeepTheEquilibrium) {
  const model::Model drawn = settled(ECONOMIES[0]);
  const struct {
    practice::Case c;
    float share;
  } cases[] = {{practice::Case::FLAT_LM, 1.0f / 13}, {practice::Case::STEEP_LM, 12.0f / 13}};
  for (const auto& c : cases) {
    model::Model m;
    ASSERT_TRUE(practice::economy_of_case(drawn, c.c, m));
    EXPECT_NEAR(m.YE, drawn.YE, 0.01f * drawn.YE);
    EXPECT_NEAR(m.RE, drawn.RE, 0.02f * drawn.RE);
    const practice::Outcome o = practice::outcome(round_of(m, explore::P_G, 20));
    EXPECT_NEAR(o.share, c.share, 0.02f);
  }
}

// The feedback of fixed rounds, word for word: the chain with its numbers,
// and the line for a misconception the answers show.
TEST(PracticeFeedback, TheChainOfFixedRounds) {
  const model::Model usual = settled(ECONOMIES[0]);
  const struct {
    int parameter;
    float amount;
    const char* change;
    std::vector<std::string> chain;
  } cases[] = {
      {explore::P_G,
       20,
       "The government spends more: G rises from 0 to 20.",
       {"G rose 20, IS moves right: at the old r Y rises 40.00 (1/(1-MPC) = 2.00).",
        "Money demand C Y rises with Y, M stays: r rose 0.54, from 4.72 to 5.26.",
        "Investment B/r fell 5.21 as r rose: 10.41 (26 %) crowded out, Y rose 29.59."}},
      {explore::P_G,
       -20,
       "The government spends less: G falls from 0 to -20.",
       {"G fell 20, IS moves left: at the old r Y falls 40.00 (1/(1-MPC) = 2.00).",
        "Money demand C Y falls with Y, M stays: r fell 0.44, from 4.72 to 4.29.",
        "Investment B/r rose 5.21 as r fell: 10.41 (26 %) crowded in, Y fell 29.59."}},
      {explore::P_M,
       50,
       "The central bank adds money: M rises from 200 to 250.",
       {"M rose 50, LM moves right: at the old r, M is demanded at a Y 125.00 higher.",
        "At the old Y money is left over, so r fell 1.14, from 4.72 to 3.58.",
        "Investment B/r rose 16.27; times 1/(1-MPC) = 2.00, Y rose 32.53, to 242.55."}},
      {explore::P_C,
       0.1f,
       "Each unit of income needs more money: C rises from 0.4 to 0.5 (L1 = C Y).",
       {"C rose 0.1, LM moves left: at the old r, M is demanded at a Y 42.00 lower.",
        "At the old Y money is short, so r rose 0.68, from 4.72 to 5.40.",
        "Investment B/r fell 6.42; times 1/(1-MPC) = 2.00, Y fell 12.83, to 197.19."}},
      {explore::P_T,
       20,
       "The government taxes more: T rises from 0 to 20 (lump sum).",
       {"T rose 20, IS moves left: at the old r Y falls 20.00 (MPC/(1-MPC) = 1.00).",
        "Money demand C Y falls with Y, M stays: r fell 0.23, from 4.72 to 4.50.",
        "Investment B/r rose 2.60 as r fell: 5.21 (26 %) crowded in, Y fell 14.79."}},
      {explore::P_P,
       0.1f,
       "Prices rise: P rises from 1 to 1.1 (real money M/P).",
       {"P rose 0.1, LM moves left: at the old r, M/P is demanded at a Y 45.45 lower.",
        "At the old Y money is short, so r rose 0.62, from 4.72 to 5.34.",
        "Investment B/r fell 5.91; times 1/(1-MPC) = 2.00, Y fell 11.83, to 198.19."}},
      {explore::P_MPC,
       0.05f,
       "Households spend more of each extra income: MPC rises from 0.5 to 0.55.",
       {"MPC rose 0.05, IS moves right: at the old r Y rises 23.34 (1/(1-MPC) = 2.22).",
        "Money demand C Y rises with Y, M stays: r rose 0.29, from 4.72 to 5.01.",
        "Investment B/r fell 2.95 as r rose, taking back 6.56: Y rose 16.78 in all."}},
  };
  for (const auto& c : cases) {
    const practice::Round r = round_of(usual, c.parameter, c.amount);
    EXPECT_EQ(practice::change_text(r), c.change);
    EXPECT_EQ(practice::chain(r), c.chain) << c.change;
  }
}

TEST(PracticeFeedback, OneLineForTheMisconceptionShown) {
  const model::Model usual = settled(ECONOMIES[0]);
  const practice::Round g = round_of(usual, explore::P_G, 20), m = round_of(usual, explore::P_M, 50),
                        d = round_of(usual, explore::P_D, 100), p = round_of(usual, explore::P_P, 0.1f),
                        t = round_of(usual, explore::P_T, 20);
  const int skip = -1;
  const struct {
    const practice::Round* round;
    std::vector<int> answers;  // curve, Y, r, I (, share)
    const char* line;
  } cases[] = {
      {&g, {0, 0, 0, 1, 1}, ""},  // all right
      {&g, {0, 0, 1, 1, 1}, "r rises: a higher Y raises the demand for money C Y, and M has not changed."},
      {&g, {0, 0, 0, 0, 1}, "Investment I = B/r depends on r alone: it falls as r rises, though Y rose."},
      {&g, {0, 0, 0, 1, 3}, "Crowding out depends on the slopes: little if LM is flat, nearly all if steep."},
      {&g, {0, 0, 0, 1, 2}, ""},  // one band off: no line
      {&g, {4, 0, 1, 1, 1}, "A curve shifts only when its own terms change; a change of r moves along it."},
      {&g, {skip, skip, skip, skip, skip}, ""},
      {&m, {0, 0, 1, 0}, "M moves the LM curve only: Y changes because r changes investment B/r."},
      {&d, {2, 1, 0, 1}, "A larger C or D raises money demand at every Y and r: LM moves left."},
      {&t, {0, 1, 1, 0, 1}, "Higher taxes T cut spending by MPC T at every income: IS moves left."},
      {&p, {2, 1, 0, 1}, "Higher prices leave less real money M/P for the same M: LM moves left."},
  };
  for (const auto& c : cases) {
    const std::string line = practice::misconception(*c.round, c.answers);
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), 80u);
  }
}

// A fixed stream of numbers in [0, 1), as the console's generator gives.
struct Numbers {
  std::uint64_t state;
  float operator()() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<float>(state >> 40) / 16777216.0f;
  }
};

TEST(PracticeRounds, DrawnRoundsCanBeExploredAndFitTheScreen) {
  std::set<practice::Case> cases;
  std::set<int> parameters;
  for (const Economy& e : ECONOMIES) {
    if (e.D != 548 && e.D != 520 && e.D != 580) continue;  // the drawn ones
    const model::Model drawn = settled(e);
    Numbers random{static_cast<std::uint64_t>(e.D)};
    for (int n = 0; n < 200; ++n) {
      const practice::Round r = practice::make_round(drawn, std::ref(random));
      cases.insert(r.economy_case);
      parameters.insert(r.parameter);
      EXPECT_EQ(explore::refusal(r.before, r.after, r.parameter), "");
      EXPECT_NE(r.amount, 0);
      std::vector<std::string> lines = practice::chain(r);
      lines.push_back(practice::change_text(r));
      lines.push_back(practice::case_text(r));
      // Every wrong answer alone, for the misconception lines.
      for (size_t q = 0; q < r.asks.size(); ++q)
        for (size_t a = 0; a < practice::choices(r.asks[q]).size(); ++a) {
          std::vector<int> answers(r.asks.size(), -1);
          answers[q] = static_cast<int>(a);
          lines.push_back(practice::misconception(r, answers));
        }
      for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
    }
  }
  EXPECT_EQ(cases.size(), 3u);
  EXPECT_EQ(parameters.size(), 9u);
}

SessionResult practice_session(const std::string& keys, const std::string& clock = "10:30:15") {
  SessionOptions o;
  o.clock = clock;
  o.practice = true;
  return testing_support::run_session(keys, o);
}

Params traced_params(const TraceLine& q, bool after) {
  TraceLine p = parse_trace_line(q.at("params"));
  if (after)
    for (const auto& [name, amount] : parse_trace_line(q.at("change")))
      p[name] = std::to_string(std::stof(p[name]) + std::stof(amount));
  return {num(p, "A"), num(p, "B"), num(p, "MPC"), num(p, "C"), num(p, "D"),
          num(p, "M"), num(p, "G"), num(p, "T"),   num(p, "P")};
}

// What a script reading the trace sees: each question, its answer next,
// and the right answer following from the economy and the change it names.
TEST(PracticeSession, TheTraceRecordsEveryQuestionAndAnswer) {
  const struct {
    const char* clock;
    const char* keys;
    int left_open;  // questions left by R or Escape
    size_t refused;
  } cases[] = {
      {"10:30:15", "1S121P\\r3214\\e\\e", 1, 1},     // a skip, P at the reveal, 4 no direction
      {"08:15:00", "R9x2\\r11\\e\\r1\\e\\e", 3, 3},  // a fresh economy, keys no question takes
      // B, M, M: four questions each, the fifth key refused at the reveal.
      {"13:47:59", "11111\\r22222\\r33333\\r\\e\\e", 1, 3},
  };
  const int KIND[] = {practice::CURVE, practice::Y, practice::R, practice::I, practice::SHARE};
  for (const auto& c : cases) {
    const SessionResult r = practice_session(c.keys, c.clock);
    EXPECT_EQ(r.status, 0) << c.clock;
    const TraceLine* question = nullptr;
    int left_open = 0;
    for (const TraceLine& t : r.trace) {
      if (t.at("op") == "key" && (t.at("key") == "R" || t.at("key") == "\x1b") && question) {
        // R draws a fresh economy, Escape ends: the question stays unanswered.
        question = nullptr;
        ++left_open;
      } else if (t.at("op") == "question") {
        EXPECT_EQ(question, nullptr) << "a question before the last one's answer";
        question = &t;
        const std::vector<std::string> choices = json_strings(t.at("choices"));
        const int correct = std::stoi(t.at("correct"));
        ASSERT_LT(static_cast<size_t>(correct), choices.size());
        int kind = 0;
        while (practice::asks_code(KIND[kind]) != t.at("asks")) ++kind;
        EXPECT_EQ(choices[static_cast<size_t>(correct)],
                  expected(traced_params(t, false), traced_params(t, true), KIND[kind]))
            << c.clock << " " << t.at("asks") << " " << t.at("params") << " " << t.at("change");
      } else if (t.at("op") == "answer") {
        ASSERT_NE(question, nullptr) << "an answer with no question";
        const bool skipped = t.at("choice") == "null";
        EXPECT_EQ(t.at("right"), !skipped && t.at("choice") == question->at("correct") ? "true" : "false");
        question = nullptr;
      }
    }
    EXPECT_EQ(left_open, c.left_open) << c.clock;
    // A key that nothing takes beeps and says why, naming the key.
    for (size_t i = 2; i < r.trace.size(); ++i) {
      if (r.trace[i].at("op") != "refused") continue;
      EXPECT_EQ(r.trace[i - 1].at("op"), "beep");
      ASSERT_EQ(r.trace[i - 2].at("op"), "key");
      const std::string k = r.trace[i - 2].at("key"), reason = r.trace[i].at("reason");
      EXPECT_EQ(reason.rfind(k == "\r" ? "Enter" : "'" + k + "'", 0), 0u) << reason;
    }
    EXPECT_EQ(r.ops("refused").size(), c.refused) << c.clock;
    bool summary = false;
    for (const TraceLine& p : r.ops("print")) summary |= p.at("text") == "< Practice: your session >";
    EXPECT_TRUE(summary) << c.clock;
  }
}

TEST(PracticeSession, TheSummaryCountsByKind) {
  // The first round at 10:30:15: G up with a nearly flat LM, so curve IS+,
  // Y up, r up, I down, share 0-25: right, skipped, right, wrong, right.
  const SessionResult r = practice_session("1S131\\e");
  EXPECT_NE(r.screen.find("Rounds played: 1"), std::string::npos);
  EXPECT_NE(r.screen.find("Curve moved     1 of 1 right"), std::string::npos) << r.screen;
  EXPECT_NE(r.screen.find("Income Y        0 of 1 right  (1 skipped)"), std::string::npos);
  EXPECT_NE(r.screen.find("Investment I    0 of 1 right"), std::string::npos);
  EXPECT_NE(r.screen.find("All questions   3 of 5 right"), std::string::npos);
  EXPECT_EQ(r.ops("hardcopy").size(), 0u);
}

// The mode returns to its caller, which may be a menu: the pace and the
// kind of key wait it set are the caller's again.
TEST(PracticeSession, ReturnsToItsCaller) {
  hosts::HeadlessConfig config;
  std::string error;
  ASSERT_TRUE(hosts::decode_key_escapes("1\\e\\e", config.keys, error));
  config.clock = "10:30:15";
  auto backend = hosts::make_headless_backend(config);
  console::Options o;
  o.speed = 1;
  console::Console con(*backend, o);
  practice::practice_mode(con);
  EXPECT_EQ(con.speed(), 1);
  EXPECT_EQ(con.key_wait(), console::KeyWait::KEY);
}

}  // namespace
