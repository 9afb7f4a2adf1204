#include "explore/economy.h"

#include <cmath>
#include <limits>

#include "console/console.h"

namespace explore {

namespace {
const ParameterInfo TABLE[PARAMETERS] = {
    {"A", &model::Model::A, 1, 1, 10},      {"B", &model::Model::B, 1, 1, 10},
    {"MPC", &model::Model::MPC, 100, 1, 5}, {"C", &model::Model::C, 100, 1, 5},
    {"D", &model::Model::D, 1, 5, 50},      {"M", &model::Model::M, 1, 10, 50},
    {"G", &model::Model::G, 1, 5, 20},      {"T", &model::Model::T, 1, 5, 20},
    {"P", &model::Model::P, 100, 5, 25},
};

std::string number(float v) { return console::plain_number(v); }
}  // namespace

const ParameterInfo& info(int parameter) { return TABLE[parameter]; }

Equilibrium equilibrium(const model::Model& m) {
  Equilibrium e;
  e.Y = model::equilibrium_income(m, m.G, 0);
  e.r = model::is_rate(m, e.Y);
  return e;
}

void settle(model::Model& m) {
  m.MG = 0;
  const Equilibrium e = equilibrium(m);
  m.YE = e.Y;
  m.RE = e.r;
}

float stepped(const model::Model& m, int parameter, float units) {
  const ParameterInfo& p = TABLE[parameter];
  const float k = std::round(m.*p.field * p.grid);
  return (k + units) / p.grid;
}

namespace {
// The bounds of ASK_G that keep the equilibrium, for G net of the taxes'
// share of consumption and with the real money supply: below the first the
// new income would not be positive, above the second the IS asymptote would
// reach the LM one. ASK_G's tighter bounds keep the second stage's picture
// on its first stage's scale; here the scale follows, so a demonstration's
// G = 20 is always taken where it can be drawn.
void net_range(const model::Model& m, float& lo, float& hi) {
  const model::Model e = model::equivalent(m);
  lo = -(e.B * e.M + e.D * e.A) / e.D;
  hi = ((1 - e.MPC) * e.M - e.C * e.A) / e.C;
}

// 1.1 C (A + G - MPC T) / (1 - MPC): the least real money supply.
float real_m_min(const model::Model& m) {
  const model::Model e = model::equivalent(m);
  return 1.1f * e.C * (e.A + e.G) / (1.0f - e.MPC);
}
}  // namespace

void equilibrium_g_range(const model::Model& m, float& g_min, float& g_max) {
  net_range(m, g_min, g_max);
  const float taken = m.MPC * m.T;
  g_min = g_min + taken;
  g_max = g_max + taken;
}

void t_range(const model::Model& m, float& t_min, float& t_max) {
  float lo, hi;
  net_range(m, lo, hi);
  t_min = (m.G - hi) / m.MPC;
  t_max = (m.G - lo) / m.MPC;
}

float m_min(const model::Model& m) { return real_m_min(m) * m.P; }

float p_max(const model::Model& m) {
  const float bound = real_m_min(m);
  return bound > 0 ? m.M / bound : std::numeric_limits<float>::infinity();
}

namespace {
// "NAME must be at least LO and at most HI here", without a bound that is
// not finite (a price level with no ceiling, say), so no "Inf" is said.
std::string range_refusal(const std::string& name, float lo, float hi) {
  std::string text = name + " must be";
  if (std::isfinite(lo)) text += " at least " + number(lo);
  if (std::isfinite(lo) && std::isfinite(hi)) text += " and";
  if (std::isfinite(hi)) text += " at most " + number(hi);
  return text + " here";
}
}  // namespace

std::string refusal(const model::Model& from, const model::Model& to, int changed) {
  const float v = to.*TABLE[changed].field;
  const float old = from.*TABLE[changed].field;
  const std::string name = TABLE[changed].name;
  if (!std::isfinite(v)) return name + " must be a finite number";
  switch (changed) {
    case P_A:
    case P_B:
    case P_D:
      if (!(v > 0)) return name + " must be more than 0";
      break;
    case P_MPC:
      if (!(v >= 0.1f && v <= 0.95f)) return "MPC must be at least 0.1 and at most 0.95";
      break;
    case P_C:
      if (!(v >= 0.2f && v <= 0.8f)) return "C must be at least 0.2 and at most 0.8";
      break;
    case P_M: {
      const float bound = m_min(to);
      const bool plain = to.T == 0 && to.P == 1;
      if (v < bound && v < old)
        return "M must be at least " + number(bound) +
               (plain ? " here (1.1 C(A+G)/(1-MPC))" : " here (1.1 P C(A+G-MPC T)/(1-MPC))");
      break;
    }
    case P_G: {
      float lo, hi;
      equilibrium_g_range(to, lo, hi);
      if ((v < lo && v < old) || (v > hi && v > old)) return range_refusal("G", lo, hi);
      break;
    }
    case P_T: {
      float lo, hi;
      t_range(to, lo, hi);
      if ((v < lo && v < old) || (v > hi && v > old)) return range_refusal("T", lo, hi);
      break;
    }
    case P_P: {
      const float hi = p_max(to);
      if ((v < P_MIN && v < old) || (v > hi && v > old)) return range_refusal("P", P_MIN, hi);
      break;
    }
    default:
      break;
  }
  // The curves must meet at a finite rate: the IS asymptote left of the
  // LM one, the saving at the equilibrium positive.
  if (!model::saving_positive(model::equivalent(to))) return "IS and LM would meet only at infinity";
  model::Model e = to;
  settle(e);
  // The drawable test reads G as the change in force.
  if (!model::equilibrium_drawable(model::equivalent(e))) return "No equilibrium with Y and r above 0";
  return "";
}

Changes changes(const model::Model& reference, const model::Model& now) {
  Changes c;
  const Equilibrium a = equilibrium(reference), b = equilibrium(now);
  c.dY = b.Y - a.Y;
  c.dr = b.r - a.r;
  bool differs[PARAMETERS] = {};
  bool others = false;
  for (int p = 0; p < PARAMETERS; ++p) {
    if (reference.*TABLE[p].field == now.*TABLE[p].field) continue;
    differs[p] = true;
    others |= p != P_G && p != P_T && p != P_M;
    c.changed = c.changed == -1 ? p : -2;
  }
  if (c.changed >= 0) c.dX = now.*TABLE[c.changed].field - reference.*TABLE[c.changed].field;
  c.fiscal = !others && (differs[P_G] || differs[P_T]);
  if (!c.fiscal) return c;
  // At an unchanged rate investment is unchanged, so income moves by the
  // simple multiplier 1/(1 - MPC) times G and by -MPC/(1 - MPC) times T;
  // the rate's change takes part of it back.
  const float dG = now.G - reference.G, dT = now.T - reference.T;
  c.balanced = differs[P_G] && differs[P_T] && !differs[P_M] && dG == dT;
  if (c.balanced) {
    // G and T together: 1/(1 - MPC) - MPC/(1 - MPC) is 1, the change itself.
    c.dX = dG;
    c.simple = dG;
  } else {
    c.simple = (dG - now.MPC * dT) / (1 - now.MPC);
  }
  c.crowded_out = c.simple - c.dY;
  c.mix = differs[P_M];
  if (c.mix) {
    model::Model alone = now;
    alone.M = reference.M;
    c.fiscal_alone = equilibrium(alone).Y - a.Y;
  }
  return c;
}

float accommodating_m(const model::Model& m, float rate) {
  const model::Model e = model::equivalent(m);
  const float Y = model::YS(e, model::I(e, rate));
  return (model::L1(e, Y) + model::L2(e, rate)) * m.P;
}

std::string extreme_note(const model::Model& m) {
  // The share of a fiscal expansion that the rate's change crowds out,
  // BC / (D(1 - MPC) + BC). At the equilibrium the LM curve's slope is
  // C r^2 / D and the IS curve's -(1 - MPC) r^2 / B, so the share is s/(1 + s)
  // of their ratio s = BC / (D(1 - MPC)): near 0 where LM is flat against
  // IS, near 1 where it is steep. It is also what a unit of money moves Y
  // by, B/(D(1 - MPC) + BC), against the quantity theory's 1/C, so it names
  // both policies' ranges. Neither T nor P enters it.
  const float bc = m.B * m.C;
  const float share = bc / (m.D * (1 - m.MPC) + bc);
  if (share < 0.1f) return "LM nearly flat: a liquidity-trap-like range, monetary policy barely moves Y";
  if (share > 0.9f) return "LM nearly vertical: the classical range, fiscal policy crowds out nearly all";
  return "";
}

}  // namespace explore
