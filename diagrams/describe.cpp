/*
 * Turns the model's numbers into English sentences and hands them to the console's describe. The
 * stage functions read the parameters and equilibrium in P.model, work out incomes before and
 * after a change where one is told, and put the text together from shared helpers. They change
 * nothing in the model, and the two IS-LM shift sentences also need the new equilibrium already
 * stored in P.dia.
 */
#include "diagrams/describe.h"

#include <cstdio>

namespace diagrams {

std::string amount(float value) {
  // The largest float takes 39 digits; with sign, point, two decimals and the final null that is
  // 44 bytes, so 48 hold any value.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  std::string s = buf;
  // 12.50 becomes "12.5" and 20.00 becomes "20". Infinity and NaN print without a point and stay
  // as they are.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative such as -0.001 is rounded to "-0.00" and stripped to "-0".
  return s == "-0" ? "0" : s;
}

// Equal incomes give "nowhere", and so does a NaN, since both comparisons are then false.
const char* moved_way(float Y0, float Y1) { return Y1 > Y0 ? "right" : Y1 < Y0 ? "left" : "nowhere"; }

float is_income(const model::Model& m, float r) {
  const model::Model x = model::equivalent(m);
  return model::YS(x, model::I(x, r));
}

// Follows the diagram's path: speculative demand at r, then the money supply line, then the income
// from transactions demand.
float lm_income(const model::Model& m, float r) {
  const model::Model x = model::equivalent(m);
  return model::YL1(x, model::MM(x, model::L2(x, r)));
}

std::string curve_moved(const char* curve, float Y0, float Y1, const char* from) {
  // An exact comparison: a move too small to show in two decimals still counts.
  if (Y0 == Y1) return "";
  return std::string("; the ") + curve + " curve moved " + moved_way(Y0, Y1) + (*from ? " of " : "") + from;
}

namespace {

// The sign goes into the verb and the amount is printed positive: -20 gives "fell by 20".
std::string change_words(const char* what, float change) {
  return std::string(what) + (change >= 0 ? " rose by " : " fell by ") +
         amount(change >= 0 ? change : -change);
}

std::string point(float Y, float r) { return "Y = " + amount(Y) + ", r = " + amount(r) + " %"; }

}  // namespace

std::string equilibrium_moved(const char* curve, const char* what, float change, float Y0, float r0, float Y1,
                              float r1) {
  // The direction follows the sign of the change, not a comparison of Y0 with Y1.
  return std::string("The new ") + curve + " curve is drawn in blue, moved " +
         (change >= 0 ? "right" : "left") + " as " + change_words(what, change) +
         "; the equilibrium moved from " + point(Y0, r0) + " to " + point(Y1, r1) + ".";
}

void describe_is_derive(kit::Program& P) {
  const model::Model& m = P.model;
  P.con.describe(
      "The IS curve is drawn in red in the upper right quadrant, falling from left to right, traced from "
      "the investment function (upper left), the line where investment equals saving (lower left) and "
      "the saving function (lower right); it passes through Y = " +
      amount(m.YE) + " at r = " + amount(m.RE) + " %.");
}

void describe_is_shift(kit::Program& P) {
  const model::Model& m = P.model;
  // A copy with G at zero stands for the red curve, so P.model stays untouched.
  model::Model before = m;
  before.G = 0;
  // Both incomes are taken at the same rate, the equilibrium before the change, so their
  // difference is the curve's sideways shift.
  const float Y0 = model::YS(before, model::I(before, m.RE)), Y1 = model::YS(m, model::I(m, m.RE));
  P.con.describe("The new IS curve is drawn in blue, moved " + std::string(moved_way(Y0, Y1)) +
                 " of the red one as " + change_words("government expenditure", m.G) +
                 ", and the investment function with it; at r = " + amount(m.RE) +
                 " % the goods market now clears at Y = " + amount(Y1) + " instead of " + amount(Y0) + ".");
}

void describe_lm_derive(kit::Program& P) {
  const model::Model& m = P.model;
  P.con.describe(
      "The LM curve is drawn in green in the upper right quadrant, rising from left to right, traced from "
      "the speculative demand for money (upper left), the money supply line (lower left) and the "
      "transactions demand for money (lower right); it passes through Y = " +
      amount(m.YE) + " at r = " + amount(m.RE) + " %.");
}

void describe_lm_shift(kit::Program& P) {
  const model::Model& m = P.model;
  model::Model before = m;
  before.MG = 0;
  const float Y0 = model::YL1(before, model::MM(before, model::L2(before, m.RE)));
  const float Y1 = model::YL1(m, model::MM(m, model::L2(m, m.RE)));
  P.con.describe("The new LM curve is drawn in blue, moved " + std::string(moved_way(Y0, Y1)) +
                 " of the green one as " + change_words("the money supply", m.MG) +
                 ", and the money supply line with it; at r = " + amount(m.RE) +
                 " % the money market now clears at Y = " + amount(Y1) + " instead of " + amount(Y0) + ".");
}

void describe_is_lm(kit::Program& P) {
  const model::Model& m = P.model;
  P.con.describe(
      "The IS curve, in red, falls from left to right and the LM curve, in green, rises; they cross at "
      "the equilibrium " +
      point(m.YE, m.RE) + ".");
}

// m still holds the old equilibrium; P.dia holds the new one.
void describe_is_lm_is_shift(kit::Program& P) {
  const model::Model& m = P.model;
  P.con.describe(equilibrium_moved("IS", "government expenditure", m.G, m.YE, m.RE, P.dia.YE_I, P.dia.RE_I));
}

void describe_is_lm_lm_shift(kit::Program& P) {
  const model::Model& m = P.model;
  P.con.describe(equilibrium_moved("LM", "the money supply", m.MG, m.YE, m.RE, P.dia.YE_M, P.dia.RE_M));
}

}  // namespace diagrams
