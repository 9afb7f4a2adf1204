#include "model/model.h"

#include <cmath>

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

void COMPUTE_EQUILIBRIUM(Model& m) {
  m.G = 0;
  m.MG = 0;
  m.YE = YE(m, m.G, m.MG);
  m.RE = IS2(m, m.YE);
}

bool equilibrium_drawable(const Model& m) {
  // A zero YE or RE passes the sign test but leaves an infinite scale; so does
  // a value too small for 150 / YE or 80 / RE to stay finite.
  if (!(m.YE > 0 && m.RE > 0) || !std::isfinite(m.YE) || !std::isfinite(m.RE)) return false;
  Scale s;
  DIAGRAM_SCALE(m, 1, 1, s);
  if (!std::isfinite(s.S1) || !std::isfinite(s.S2)) return false;
  // RE = B / saving at YE, and saving is the difference of two terms of the
  // size of A. Where the exact saving is zero (the boundary draw A = 50,
  // C = 0.4, MPC = 0.9 with M = 200) rounding leaves one or two ulps of those
  // terms (measured: 4e-8 to 8e-8 of them) and RE comes out huge and
  // meaningless. The least saving of any other demonstration draw is 3.7 %
  // of the terms. A relative tolerance of 1e-4 lies far from both, and a set
  // just above it still has RE within about 0.1 % of its exact value, well
  // under a pixel of the 80 pixels that RE spans on the diagram.
  const float saving = (1.0f - m.MPC) * m.YE - m.A - m.G;
  const float size = std::fabs(m.A + m.G) + std::fabs((1.0f - m.MPC) * m.YE);
  return std::fabs(saving) > 1e-4f * size;
}

void DIAGRAM_SCALE(const Model& m, float GSC_1, float GSC_2, Scale& s) {
  s.S1 = 150.0f * GSC_1 / m.YE;
  s.S2 = 80.0f * GSC_2 / m.RE;
  s.PX = 220.0f * GSC_1;
  s.PY = 220.0f * GSC_2;
  s.LL = 160.0f * GSC_1;
}

}  // namespace model
