#include "model/model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace model {

float S(const Model& m, float Y) { return (1.0f - m.MPC) * Y - m.A; }
float I(const Model& m, float R) { return m.B / R + m.G; }
float YS(const Model& m, float S) { return (S + m.A) / (1.0f - m.MPC); }
float YL1(const Model& m, float L1) { return L1 / m.C; }
float L1(const Model& m, float Y) { return m.C * Y; }
float L2(const Model& m, float R) { return m.D / R; }
float IS2(const Model& m, float Y) { return m.B / ((1.0f - m.MPC) * Y - m.A - m.G); }
float LM(const Model& m, float Y) { return m.D / ((m.M + m.MG) - m.C * Y); }
float MM(const Model& m, float L2) { return (m.M + m.MG) - L2; }
float YE(const Model& m, float G, float MG) {
  return (m.B * (m.M + MG) + m.D * (m.A + G)) / (m.D * (1.0f - m.MPC) + m.B * m.C);
}

Model equivalent(const Model& m) {
  Model e = m;
  e.G = m.G - m.MPC * m.T;
  e.M = (m.M + m.MG) / m.P;
  e.MG = 0;
  e.T = 0;
  e.P = 1;
  return e;
}

float is_rate(const Model& m, float Y) { return IS2(equivalent(m), Y); }
float lm_rate(const Model& m, float Y) { return LM(equivalent(m), Y); }
float equilibrium_income(const Model& m, float G, float MG) {
  Model e = m;
  e.G = G, e.MG = MG;
  e = equivalent(e);
  return YE(e, e.G, 0);
}

void COMPUTE_EQUILIBRIUM(Model& m) {
  m.G = 0;
  m.MG = 0;
  m.YE = YE(m, m.G, m.MG);
  m.RE = IS2(m, m.YE);
}

bool saving_positive(const Model& m) {
  // The saving at the equilibrium is B (k M - C a) / (D k + B C), with k =
  // 1 - MPC, a = A + G and M + MG as money: its sign is that of k M - C a.
  // Every parameter stands for any number that rounds to it (a typed 0.9
  // is 0.89999998), so the difference must exceed what half a unit in the
  // last place of each can move it, and what rounding its own products and
  // difference can; otherwise the saving may be zero, and RE a sliver of
  // rounding (the boundary draw A = 50, C = 0.4, MPC = 0.9 with M = 200).
  const auto half_ulp = [](float x) {
    const float a = std::fabs(x);
    return 0.5f * (std::nextafter(a, std::numeric_limits<float>::infinity()) - a);
  };
  const float k = 1.0f - m.MPC, a = m.A + m.G, money = m.M + m.MG;
  const float p = k * money, q = m.C * a;
  const float dk = half_ulp(m.MPC) + half_ulp(k), da = half_ulp(m.A) + half_ulp(m.G) + half_ulp(a),
              dm = half_ulp(m.M) + half_ulp(m.MG) + half_ulp(money);
  const float moved =
      std::fabs(money) * dk + std::fabs(k) * dm + std::fabs(m.C) * da + std::fabs(a) * half_ulp(m.C);
  const float rounding = half_ulp(p) + half_ulp(q) + half_ulp(p - q);
  // A margin for the rounding of this reckoning itself.
  return p - q > 1.001f * (moved + rounding);
}

bool equilibrium_drawable(const Model& m) {
  // A zero YE or RE passes the sign test but leaves an infinite scale; so does
  // a value too small for 150 / YE or 80 / RE to stay finite.
  if (!(m.YE > 0 && m.RE > 0) || !std::isfinite(m.YE) || !std::isfinite(m.RE)) return false;
  Scale s;
  DIAGRAM_SCALE(m, 1, 1, s);
  if (!std::isfinite(s.S1) || !std::isfinite(s.S2)) return false;
  // A saving that is real, however small, is drawn however large its RE:
  // keeping a large RE on the canvas is the drawing's business.
  return saving_positive(m) && consequences_finite(m);
}

bool consequences_finite(const Model& m) {
  const auto finite = [](std::initializer_list<float> values) {
    for (float v : values)
      if (!std::isfinite(v)) return false;
    return true;
  };
  Scale s;
  DIAGRAM_SCALE(m, 1, 1, s);
  const float one_mpc = 1.0f - m.MPC;
  // The sweeps and curve ends of the stages, with G = MG = 0.
  Model x = m;
  x.G = 0, x.MG = 0;
  if (!finite({4 * m.RE + 1, 2 * m.RE + 1, s.S2 * (4 * m.RE + 1), 2 * m.YE, s.S1 * (2 * m.YE),
               m.A / one_mpc + 1, YS(x, I(x, m.RE / 10)), 0.99f * (m.M / m.C), m.D / m.M, s.S1 * m.M}))
    return false;
  // A change of government expenditure: its range, its ends and the
  // demonstration's, and what each puts on the screen.
  const GRange g = typed_g_range(x);
  if (!finite({g.G_1, g.G_2, g.G_3, g.G_4})) return false;
  for (const float G : {g.G_MIN, g.G_MAX, DEMO_G}) {
    x.G = G;
    const float Y = YE(m, G, 0);
    if (!finite({m.A + G, Y, s.S1 * Y, (m.A + G) / one_mpc + 1, YS(x, I(x, m.RE / 10))})) return false;
  }
  // A change of the money supply, likewise.
  x.G = 0;
  for (const float MG : {-0.5f * m.M, 1.2f * m.M, DEMO_MG}) {
    const float money = m.M + MG, Y = YE(m, 0, MG);
    if (!finite({MG, money, s.S1 * money, m.D / money, 0.99f * (money / m.C), Y, s.S1 * Y})) return false;
  }
  return true;
}

void DIAGRAM_SCALE(const Model& m, float GSC_1, float GSC_2, Scale& s) {
  s.S1 = 150.0f * GSC_1 / m.YE;
  s.S2 = 80.0f * GSC_2 / m.RE;
  s.PX = 220.0f * GSC_1;
  s.PY = 220.0f * GSC_2;
  s.LL = 160.0f * GSC_1;
}

GRange typed_g_range(const Model& m) {
  GRange g;
  const float money = m.M + m.MG;
  g.G_1 = -(m.B * money + m.D * m.A) / m.D;
  g.G_2 = -m.B / (2.5f * m.RE);
  g.G_MIN = std::max(g.G_1, g.G_2);
  g.G_3 = ((1 - m.MPC) * money - m.C * m.A) / m.C;
  g.G_4 = (1 - m.MPC) * 1.5f * m.YE - m.A - m.B / (2 * m.RE);
  g.G_MAX = std::min(g.G_3, g.G_4);
  return g;
}

bool demonstration_change_fits(const Model& m, float no) {
  if (no == NO_IS_SHIFT) {
    const GRange g = typed_g_range(m);
    return g.G_MIN <= DEMO_G && DEMO_G <= g.G_MAX;
  }
  if (no == NO_LM_SHIFT) return -0.5f * m.M <= DEMO_MG && DEMO_MG <= 1.2f * m.M;
  return true;
}

}  // namespace model
