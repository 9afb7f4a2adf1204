/*
 * Builds practice rounds on an IS-LM economy, then marks and explains them. make_round draws an
 * economy and one parameter change and lists the questions; outcome solves the economy before and
 * after, and correct, chain and misconception each call it afresh, so marks and feedback rest on
 * the same figures. Answers travel as positions in the lists that choices returns, which ties the
 * order of those lists to the numbers correct computes. No state is kept between calls, so the
 * Round carries everything the later steps need.
 */
#include "practice/rounds.h"

#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "diagrams/describe.h"

namespace practice {

namespace {

// Indexed by Asks, like the two tables after it: entries must keep the enum's order, and callers
// must pass a value below KINDS.
const char* const CODES[KINDS] = {"curve", "Y", "r", "I", "share"};
const char* const TEXTS[KINDS] = {
    "Which curve moves, which way?", "What happens to income Y?", "What happens to the rate r?",
    "What happens to investment I?",
    "Of the change of Y at the old r,\nhow much does the change of r\ntake back (crowding out)?"};
const char* const TITLES[KINDS] = {"Curve moved", "Income Y", "Rate r", "Investment I", "Crowding out"};

// correct returns positions in this list, 0 for IS+ up to 5 for none, and misconception tests the
// first letter of the codes, so neither order nor codes can change alone.
const std::vector<Choice> CURVE_CHOICES = {
    {"IS+", "IS moves right", "IS right"}, {"IS-", "IS moves left", "IS left"},
    {"LM+", "LM moves right", "LM right"}, {"LM-", "LM moves left", "LM left"},
    {"both", "both move", "both"},         {"none", "neither moves", "neither"},
};
// Same order as the result of direction: 0 up, 1 down, 2 same.
const std::vector<Choice> DIRECTION_CHOICES = {
    {"up", "rises", "up"}, {"down", "falls", "down"}, {"same", "stays the same", "same"}};
// Four equal quarters, so that the share times 4, rounded down, is the index.
const std::vector<Choice> SHARE_CHOICES = {
    {"0-25", "0 to 25 %", "0-25 %"},
    {"25-50", "25 to 50 %", "25-50 %"},
    {"50-75", "50 to 75 %", "50-75 %"},
    {"75-100", "75 to 100 %", "75-100 %"},
};

// The changes a round may make, each as likely as its entries: the two
// policies twice as often as a shift in behaviour. Sizes are in the
// parameter's own units.
struct ChangeKind {
  int parameter;
  // both positive: make_round picks one and draws the sign separately
  float sizes[2];
  const char* more;  // the change upwards in words
  const char* less;
  const char* tail;  // after the numbers
};
// The two entries of G share the size 20 and those of M the size 50, so these sizes come up in
// half the draws of their parameter.
const ChangeKind CHANGES[] = {
    {explore::P_G, {10, 20}, "The government spends more", "The government spends less", ""},
    {explore::P_G, {20, 30}, "The government spends more", "The government spends less", ""},
    {explore::P_M, {20, 50}, "The central bank adds money", "The central bank takes money out", ""},
    {explore::P_M, {30, 50}, "The central bank adds money", "The central bank takes money out", ""},
    {explore::P_A,
     {5, 10},
     "Households spend more at any income",
     "Households spend less at any income",
     " (autonomous)"},
    {explore::P_MPC,
     {0.05f, 0.1f},
     "Households spend more of each extra income",
     "Households spend less of each extra income",
     ""},
    {explore::P_B,
     {10, 20},
     "Firms invest more at every rate",
     "Firms invest less at every rate",
     " (I = B/r)"},
    {explore::P_C,
     {0.05f, 0.1f},
     "Each unit of income needs more money",
     "Each unit of income needs less money",
     " (L1 = C Y)"},
    {explore::P_D,
     {50, 100},
     "People hold more money at every rate",
     "People hold less money at every rate",
     " (L2 = D/r)"},
    {explore::P_T, {10, 20}, "The government taxes more", "The government taxes less", " (lump sum)"},
    {explore::P_P, {0.05f, 0.1f}, "Prices rise", "Prices fall", " (real money M/P)"},
};
constexpr int CHANGE_COUNT = sizeof CHANGES / sizeof CHANGES[0];

// Finds the wording for a parameter. The first match is enough because repeated entries of G and M
// differ in their sizes only.
const ChangeKind& kind_of(int parameter) {
  for (const ChangeKind& k : CHANGES)
    if (k.parameter == parameter) return k;
  return CHANGES[0];
}

// The value as the explore mode prints it in a sentence.
std::string number(float v) { return console::plain_number(v); }

std::string name(int parameter) { return explore::info(parameter).name; }
float value(const model::Model& m, int parameter) { return m.*explore::info(parameter).field; }

// Investment B / r: the model's I without the government's G, which the
// IS derivation adds to it.
float investment(const model::Model& m, float r) {
  model::Model x = m;
  x.G = 0;
  return model::I(x, r);
}
// Up, down or the same, as two decimals show it.
int direction(float d) { return d >= 0.005f ? 0 : d <= -0.005f ? 1 : 2; }

// Zero counts as a rise. Callers print the size through fabs, so this word alone carries the sign.
const char* rose(float d) { return d >= 0 ? "rose" : "fell"; }

}  // namespace

const char* asks_code(int asks) { return CODES[asks]; }
const char* asks_text(int asks) { return TEXTS[asks]; }
const char* asks_title(int asks) { return TITLES[asks]; }

const std::vector<Choice>& choices(int asks) {
  if (asks == CURVE) return CURVE_CHOICES;
  if (asks == SHARE) return SHARE_CHOICES;
  return DIRECTION_CHOICES;
}

bool fiscal(int parameter) { return parameter == explore::P_G || parameter == explore::P_T; }
// chain picks its IS or LM wording by this, and a parameter not listed counts as LM. Those that
// fiscal accepts must be listed here too, since the crowding-out line is written in the IS branch.
bool moves_is(int parameter) {
  return parameter == explore::P_A || parameter == explore::P_B || parameter == explore::P_MPC ||
         parameter == explore::P_G || parameter == explore::P_T;
}

std::string fixed(float v) {
  // Room for the largest float: sign, 39 digits, point, two decimals and the final zero take 44
  // characters.
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

// The drawn economy must already be settled: its YE and RE are used below, and the DRAWN case
// returns it as it is. After false, out holds a changed but unsettled economy that the caller must
// drop.
bool economy_of_case(const model::Model& drawn, Case c, model::Model& out) {
  out = drawn;
  if (c == Case::DRAWN) return true;
  // The share of a fiscal change that the rate takes back is
  // BC / (D(1 - MPC) + BC); D = k BC / (1 - MPC) makes it 1 / (k + 1). M
  // moves with D so that LM still passes through the drawn equilibrium:
  // the same point, another slope.
  const float k = c == Case::FLAT_LM ? 12.0f : 1.0f / 12.0f;
  // With B = 1000, C = 0.5 and MPC = 0.8, BC / (1 - MPC) is 2500: D becomes 30000 for the flat
  // case and 208 for the steep one.
  out.D = std::round(k * (drawn.B * drawn.C) / (1.0f - drawn.MPC));
  model::Model with_d = out;
  // LM is M = C Y + D/r, solved here for M at the drawn point. With C = 0.5, YE = 1000, RE = 10
  // and D = 30000, M is 500 + 3000 = 3500. Rounding may leave LM slightly off the point.
  with_d.M = std::round(drawn.C * drawn.YE + out.D / drawn.RE);
  out = with_d;
  if (!explore::refusal(drawn, out, explore::P_D).empty()) return false;
  explore::settle(out);
  return true;
}

// Each attempt takes four numbers from random, in the order case, change, size, sign, before
// anything can be refused. Reordering these calls would give other rounds for the same sequence of
// numbers.
Round make_round(const model::Model& drawn, const std::function<float()>& random) {
  for (;;) {
    Round r;
    const float c = random();
    r.economy_case = c < 0.5f ? Case::DRAWN : c < 0.75f ? Case::FLAT_LM : Case::STEEP_LM;
    // With 11 entries a draw of 0.5 gives 5.5, so index 5. The limit on the next line keeps the
    // index inside the table should the product reach 11.
    const int pick = static_cast<int>(std::floor(random() * static_cast<float>(CHANGE_COUNT)));
    const ChangeKind& k = CHANGES[pick < CHANGE_COUNT ? pick : CHANGE_COUNT - 1];
    const float size = k.sizes[random() < 0.5f ? 0 : 1];
    const float sign = random() < 0.5f ? 1.0f : -1.0f;
    if (!economy_of_case(drawn, r.economy_case, r.before)) continue;
    r.parameter = k.parameter;
    const explore::ParameterInfo& p = explore::info(k.parameter);
    // Start from a full copy so that before and after differ in the one parameter; the settling
    // below then brings YE and RE into line.
    r.after = r.before;
    // The size in whole grid steps: on a grid of 100 steps to the unit, 0.05 is 5 steps. Rounding
    // removes the float error of the product.
    const float units = sign * std::round(size * p.grid);
    r.after.*p.field = explore::stepped(r.before, k.parameter, units);
    if (!explore::refusal(r.before, r.after, k.parameter).empty()) continue;
    explore::settle(r.after);
    // On the parameter's grid, as the screen prints it (0.1, not the
    // difference 0.09999999 of the two values).
    r.amount = units / p.grid;
    r.asks = {CURVE, Y, R, I};
    if (fiscal(r.parameter)) r.asks.push_back(SHARE);
    return r;
  }
}

Outcome outcome(const Round& r) {
  Outcome o;
  const explore::Equilibrium a = explore::equilibrium(r.before), b = explore::equilibrium(r.after);
  o.Y0 = a.Y, o.r0 = a.r, o.Y1 = b.Y, o.r1 = b.r;
  o.I0 = investment(r.before, o.r0);
  o.I1 = investment(r.after, o.r1);
  // Each curve's income at the old rate, taxes and the price level in force.
  o.is_shift = diagrams::is_income(r.after, o.r0) - diagrams::is_income(r.before, o.r0);
  o.lm_shift = diagrams::lm_income(r.after, o.r0) - diagrams::lm_income(r.before, o.r0);
  o.multiplier = 1.0f / (1.0f - r.after.MPC);
  // An LM change leaves is_shift at zero, so the share stays 0 and nothing is divided by zero.
  if (o.is_shift != 0) {
    // If IS alone would raise Y by 50 and Y rises by 30, 20 is taken back, a share of 0.4. For a
    // fall both figures are negative and the share is again 0.4.
    o.taken_back = o.is_shift - (o.Y1 - o.Y0);
    o.share = o.taken_back / o.is_shift;
  }
  return o;
}

int correct(const Round& r, int asks) {
  const Outcome o = outcome(r);
  switch (asks) {
    case CURVE: {
      // Exact tests against zero work here because a curve whose terms did not change yields the
      // same income in both models.
      if (o.is_shift != 0 && o.lm_shift != 0) return 4;
      if (o.is_shift != 0) return o.is_shift > 0 ? 0 : 1;
      if (o.lm_shift != 0) return o.lm_shift > 0 ? 2 : 3;
      return 5;
    }
    case Y:
      return direction(o.Y1 - o.Y0);
    case R:
      // Judged by direction, so a change of r by 0.004 has "same" as its right answer.
      return direction(o.r1 - o.r0);
    case I:
      return direction(o.I1 - o.I0);
    default: {
      // A share of 0.4 gives 1.6, so band 1, 25 to 50 %. The limits below put a share of exactly 1
      // into the last band and a negative one into the first.
      const int band = static_cast<int>(std::floor(o.share * 4.0f));
      return band < 0 ? 0 : band > 3 ? 3 : band;
    }
  }
}

std::string change_text(const Round& r) {
  const ChangeKind& k = kind_of(r.parameter);
  return std::string(r.amount > 0 ? k.more : k.less) + ": " + name(r.parameter) +
         (r.amount > 0 ? " rises" : " falls") + " from " + number(value(r.before, r.parameter)) + " to " +
         number(value(r.after, r.parameter)) + k.tail + ".";
}

std::string case_text(const Round& r) {
  // D of the economy before the change, since that is what the case describes; a round that
  // changes D has another value afterwards.
  const std::string d = " (D = " + number(r.before.D) + ").";
  if (r.economy_case == Case::FLAT_LM)
    return "LM is nearly flat here: the demand for money reacts strongly to r" + d;
  if (r.economy_case == Case::STEEP_LM)
    return "LM is nearly vertical here: the demand for money hardly reacts to r" + d;
  return "";
}

std::vector<std::string> chain(const Round& r) {
  const Outcome o = outcome(r);
  const float dY = o.Y1 - o.Y0, dr = o.r1 - o.r0;
  const std::string X = name(r.parameter) + " " + rose(r.amount) + " " + number(std::fabs(r.amount));
  const std::string rate = "r " + std::string(rose(dr)) + " " + fixed(std::fabs(dr)) + ", from " +
                           fixed(o.r0) + " to " + fixed(o.r1) + ".";
  std::vector<std::string> lines;
  if (moves_is(r.parameter)) {
    // The side comes from is_shift, not from the sign of the amount: a rise in T moves IS to the
    // left.
    lines.push_back(X + ", IS moves " + (o.is_shift > 0 ? "right" : "left") + ": at the old r Y " +
                    (o.is_shift > 0 ? "rises " : "falls ") + fixed(std::fabs(o.is_shift)) +
                    // Taxes move spending by MPC T, the rest by the change.
                    (r.parameter == explore::P_T ? " (MPC/(1-MPC) = " + fixed(r.after.MPC * o.multiplier)
                                                 : " (1/(1-MPC) = " + fixed(o.multiplier)) +
                    ").");
    lines.push_back("Money demand C Y " + std::string(dY >= 0 ? "rises" : "falls") +
                    " with Y, M stays: " + rate);
    // What the rate's change does to investment at the new B.
    const float cut = investment(r.after, o.r0) - investment(r.after, o.r1);
    // cut is positive when r rose, hence the minus sign for the word. With MPC = 0.8, a cut of 20
    // times the multiplier 5 is the 100 taken back from Y.
    const std::string invest =
        "Investment B/r " + std::string(rose(-cut)) + " " + fixed(std::fabs(cut)) + " as r " + rose(dr);
    if (fiscal(r.parameter))
      lines.push_back(invest + ": " + fixed(std::fabs(o.taken_back)) + " (" +
                      number(std::round(o.share * 100)) + " %) crowded " + (o.is_shift > 0 ? "out" : "in") +
                      ", Y " + rose(dY) + " " + fixed(std::fabs(dY)) + ".");
    else
      lines.push_back(invest + ", taking back " + fixed(std::fabs(o.taken_back)) + ": Y " + rose(dY) + " " +
                      fixed(std::fabs(dY)) + " in all.");
  } else {
    lines.push_back(X + ", LM moves " + (o.lm_shift > 0 ? "right" : "left") +
                    (r.parameter == explore::P_P ? ": at the old r, M/P is demanded at a Y "
                                                 : ": at the old r, M is demanded at a Y ") +
                    fixed(std::fabs(o.lm_shift)) + (o.lm_shift > 0 ? " higher." : " lower."));
    lines.push_back(std::string("At the old Y money is ") + (o.lm_shift > 0 ? "left over" : "short") +
                    ", so " + rate);
    // B does not change in this branch, so the whole difference in investment comes from r, and
    // the multiplier turns it into the change of Y.
    const float dI = o.I1 - o.I0;
    lines.push_back("Investment B/r " + std::string(rose(dI)) + " " + fixed(std::fabs(dI)) +
                    "; times 1/(1-MPC) = " + fixed(o.multiplier) + ", Y " + rose(dY) + " " +
                    fixed(std::fabs(dY)) + ", to " + fixed(o.Y1) + ".");
  }
  return lines;
}

// Goes through the questions in order and returns the first line that fits a wrong answer. A wrong
// answer that fits no case is passed over and the next one is tried.
std::string misconception(const Round& r, const std::vector<int>& answers) {
  const Outcome o = outcome(r);
  const bool up = r.amount > 0;
  for (size_t q = 0; q < r.asks.size() && q < answers.size(); ++q) {
    const int asks = r.asks[q], a = answers[q];
    // A negative index is a skipped question and shows no misconception. Any other must be a valid
    // position in the question's choices, as it is used as an index next.
    if (a < 0 || a == correct(r, asks)) continue;
    const std::string code = choices(asks)[static_cast<size_t>(a)].code;
    if (asks == CURVE) {
      if (r.parameter == explore::P_M && (code[0] == 'I' || code == "both"))
        return "M moves the LM curve only: Y changes because r changes investment B/r.";
      // The right answer has already been passed over, so a code starting with L here means LM
      // moved to the wrong side. The T and P cases below work the same way.
      if ((r.parameter == explore::P_C || r.parameter == explore::P_D) && code[0] == 'L')
        return up ? "A larger C or D raises money demand at every Y and r: LM moves left."
                  : "A smaller C or D lowers money demand at every Y and r: LM moves right.";
      if (r.parameter == explore::P_T && code[0] == 'I')
        return up ? "Higher taxes T cut spending by MPC T at every income: IS moves left."
                  : "Lower taxes T raise spending by MPC T at every income: IS moves right.";
      if (r.parameter == explore::P_P && code[0] == 'L')
        return up ? "Higher prices leave less real money M/P for the same M: LM moves left."
                  : "Lower prices leave more real money M/P for the same M: LM moves right.";
      if (code == "both" || code == "none")
        return "A curve shifts only when its own terms change; a change of r moves along it.";
    }
    if (asks == R && moves_is(r.parameter))
      return o.r1 > o.r0 ? "r rises: a higher Y raises the demand for money C Y, and M has not changed."
                         : "r falls: a lower Y lowers the demand for money C Y, and M has not changed.";
    // Fiscal changes only: a change of B alters investment directly, so the claim that it depends
    // on r alone would not explain that round.
    if (asks == I && fiscal(r.parameter))
      return o.r1 > o.r0 ? "Investment I = B/r depends on r alone: it falls as r rises, though Y rose."
                         : "Investment I = B/r depends on r alone: it rises as r falls, though Y fell.";
    // A neighbouring band may be a mere misjudgement of size. Two bands off, such as 50 to 75 %
    // where 0 to 25 % is right, points to the slopes.
    if (asks == SHARE && std::abs(a - correct(r, asks)) >= 2)
      return "Crowding out depends on the slopes: little if LM is flat, nearly all if steep.";
  }
  return "";
}

}  // namespace practice
