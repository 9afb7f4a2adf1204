// The change of government expenditure G: the dialogue that asks for it,
// and the choice between it and the demonstrations' fixed change.
#include "diagrams/quadrant.h"
#include "kit/frame.h"

namespace diagrams {

void ASK_G(kit::Program& P) {
  model::Model& m = P.model;
  const model::GRange g = model::typed_g_range(m);
  const float G_MIN = g.G_MIN, G_MAX = g.G_MAX;

  kit::clear_row(P, 0, 20);
  kit::clear_row(P, 0, 21);
  kit::clear_row(P, 0, 22);
  using kit::number_cell, kit::text_cell;
  ask_change(P, "G", "Please input a number for government expenditure G",
             {text_cell("more than "), number_cell(G_MIN), text_cell("and less than "), number_cell(G_MAX),
              text_cell(".")},
             "G =", m.G, G_MIN, G_MAX);
  if (P.ctl.to_menu) return;
  kit::clear_row(P, 0, 20);
  kit::clear_row(P, 0, 21);
}

void choose_g(kit::Program& P) {
  if (P.ctl.DEMO_FLAG == model::DEMO_FIXED)
    P.model.G = model::DEMO_G;
  else
    ASK_G(P);
}

}  // namespace diagrams
