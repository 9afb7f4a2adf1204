#include "explore/economy.h"

#include <cmath>

#include "console/console.h"

namespace explore {

namespace {
const ParameterInfo TABLE[PARAMETERS] = {
    {"A", &model::Model::A, 1, 1, 10},      {"B", &model::Model::B, 1, 1, 10},
    {"MPC", &model::Model::MPC, 100, 1, 5}, {"C", &model::Model::C, 100, 1, 5},
    {"D", &model::Model::D, 1, 5, 50},      {"M", &model::Model::M, 1, 10, 50},
    {"G", &model::Model::G, 1, 5, 20},
};

std::string number(float v) { return console::plain_number(v); }
}  // namespace

const ParameterInfo& info(int parameter) { return TABLE[parameter]; }

Equilibrium equilibrium(const model::Model& m) {
  Equilibrium e;
  e.Y = model::YE(m, m.G, 0);
  e.r = model::IS2(m, e.Y);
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

void g_range(const model::Model& m, float& g_min, float& g_max) {
  // The bounds of ASK_G that keep the equilibrium: below G_1 the new income
  // would not be positive, above G_3 the IS asymptote would reach the LM
  // one. ASK_G's tighter bounds keep the second stage's picture on its
  // first stage's scale; here the scale follows, so a demonstration's
  // G = 20 is always taken where it can be drawn.
  g_min = -(m.B * m.M + m.D * m.A) / m.D;
  g_max = ((1 - m.MPC) * m.M - m.C * m.A) / m.C;
}

float m_min(const model::Model& m) { return 1.1f * m.C * (m.A + m.G) / (1.0f - m.MPC); }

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
      if (v < bound && v < old) return "M must be at least " + number(bound) + " here (1.1 C(A+G)/(1-MPC))";
      break;
    }
    case P_G: {
      float lo, hi;
      g_range(to, lo, hi);
      if ((v < lo && v < old) || (v > hi && v > old))
        return "G must be at least " + number(lo) + " and at most " + number(hi) + " here";
      break;
    }
    default:
      break;
  }
  // The curves must meet at a finite rate: the IS asymptote left of the
  // LM one.
  if (!((1 - to.MPC) * to.M > to.C * (to.A + to.G))) return "IS and LM would meet only at infinity";
  model::Model e = to;
  settle(e);
  // The drawable test reads G as the change in force.
  if (!model::equilibrium_drawable(e)) return "No equilibrium with Y and r above 0";
  return "";
}

Changes changes(const model::Model& reference, const model::Model& now) {
  Changes c;
  const Equilibrium a = equilibrium(reference), b = equilibrium(now);
  c.dY = b.Y - a.Y;
  c.dr = b.r - a.r;
  for (int p = 0; p < PARAMETERS; ++p) {
    if (reference.*TABLE[p].field == now.*TABLE[p].field) continue;
    c.changed = c.changed == -1 ? p : -2;
  }
  if (c.changed >= 0) c.dX = now.*TABLE[c.changed].field - reference.*TABLE[c.changed].field;
  if (c.changed == P_G) {
    // At an unchanged rate investment is unchanged, so income rises by
    // the simple multiplier 1/(1 - MPC) times G; the higher rate takes part
    // of it back.
    c.simple = c.dX / (1 - now.MPC);
    c.crowded_out = c.simple - c.dY;
  }
  return c;
}

std::string extreme_note(const model::Model& m) {
  // The share of a fiscal expansion that the rate's rise crowds out,
  // BC / (D(1 - MPC) + BC): near 0 where LM is flat (or IS steep), near 1
  // where LM is steep (or IS flat).
  const float bc = m.B * m.C;
  const float share = bc / (m.D * (1 - m.MPC) + bc);
  if (share < 0.1f) return "LM nearly flat against IS: monetary policy is weak, fiscal strong";
  if (share > 0.9f) return "LM nearly vertical against IS: fiscal policy is crowded out";
  return "";
}

}  // namespace explore
