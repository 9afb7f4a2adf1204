// The change of government expenditure G: the dialogue that asks for it,
// and the choice between it and the demonstrations' fixed change.
#include "diagrams/quadrant.h"
#include "kit/frame.h"

namespace diagrams {

void ASK_G(app::Program& P) {
  model::Model& m = P.model;
  const model::GRange g = model::typed_g_range(m);
  const float G_MIN = g.G_MIN, G_MAX = g.G_MAX;

  app::CLEAR_ROW(P, 0, 20);
  app::CLEAR_ROW(P, 0, 21);
  app::CLEAR_ROW(P, 0, 22);
  ASK_CHANGE(P, "G", "Please input a number for government expenditure G",
             {"more than ", G_MIN, "and less than ", G_MAX, "."}, "G =", m.G, G_MIN, G_MAX);
  if (P.ctl.to_menu) return;
  app::CLEAR_ROW(P, 0, 20);
  app::CLEAR_ROW(P, 0, 21);
}

void CHOOSE_G(app::Program& P) {
  if (P.ctl.DEMO_FLAG == model::DEMO_FIXED)
    P.model.G = model::DEMO_G;
  else
    ASK_G(P);
}

}  // namespace diagrams
