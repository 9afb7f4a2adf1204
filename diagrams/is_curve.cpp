// The IS subject: the derivation of the IS curve from investment, saving
// and the 45-degree line, and its shift by a change of government
// expenditure.
#include "diagrams/is_curve.h"

#include <limits>

#include "diagrams/describe.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"

namespace diagrams {

namespace {
using kit::TextLine;
using C = kit::Colors;

// The first three title rows have the same width in both stages, so the
// second stage's titles overwrite the first's exactly.
const TextLine IS_TITLE_LINES[] = {
    {1, 53, &C::RED, "Derivation of IS curve  "},
    {2, 53, &C::RED, "from Investment,Saving, "},
    {3, 53, &C::RED, "and auxiliary curves.   "},
};

const TextLine IS_SHIFT_TITLE_LINES[] = {
    {1, 53, &C::RED, "Derivation of IS curve  "},
    {2, 53, &C::BLUE, "and effect on IS curve  "},
    {3, 53, &C::BLUE, "caused by the government"},
};

const TextLine AUX_LINES[] = {
    {17, 5, &C::PURPLE, "Investment=Saving"},
    {18, 5, &C::PURPLE, "I(r)=S(Y)"},
};
}  // namespace

void IS_TITLE(kit::Program& P) { kit::print_lines(P, IS_TITLE_LINES); }

void DRAW_INVESTMENT(kit::Program& P) {
  // The text colour BLUE, taken as a drawing colour, is gray: the first
  // stage's investment function stays in the background, the shifted one
  // stands out in blue.
  draw_investment(P, P.model, P.ctl.COUNT == 2 ? P.col.G_BLUE : P.col.BLUE);
}

void draw_investment(kit::Program& P, const model::Model& m, int color) {
  using kit::number_cell, kit::text_cell;
  kit::print_lines(P, {{9, 4, &C::BLUE, "Investment function"},
                       {10, 4, &C::BLUE, {text_cell("I(r)="), number_cell(m.B), text_cell("/r")}}});
  quadrant_2_curve(P, m, model::I, color, true);
}

void DRAW_SAVING(kit::Program& P) {
  using kit::number_cell, kit::picture_cell, kit::text_cell;
  const model::Model& m = P.model;
  kit::print_lines(
      P, {{19, 50, &C::PURPLE, "Saving function"},
          {20,
           50,
           &C::PURPLE,
           {text_cell("S(Y)="), picture_cell("#.###", 1 - m.MPC), text_cell("Y-"), number_cell(m.A)}}});
  // From just right of zero saving, the whole way to twice the equilibrium
  // income.
  quadrant_4_curve(P, m, m.A / (1 - m.MPC) + 1, model::S, std::numeric_limits<float>::infinity());
}

void DRAW_AUX_LINE(kit::Program& P) {
  kit::print_lines(P, AUX_LINES);
  const model::Scale& s = P.scale;
  P.con.draw_line(s.PX, s.PY, s.PX - s.LL, s.PY + s.LL, P.col.G_BLACK, false, false);
}

void IS_DERIVE(kit::Program& P) {
  model::Model& m = P.model;
  P.con.clear_screen();
  m.G = 0;
  m.MG = 0;
  IS_TITLE(P);
  DRAW_AXES(P);
  IS_AXIS_LABELS(P);
  DRAW_INVESTMENT(P);
  DRAW_SAVING(P);
  DRAW_AUX_LINE(P);
  trace_rates(P, 2 * m.RE + 1, m.RE / 10, -m.RE / 2, model::I, PLOT_PATH);
  if (P.ctl.to_menu) return;
  CURVE_LABELS(P);
  describe_is_derive(P);
}

void IS_SHIFT_TITLE(kit::Program& P) {
  shift_title(P, IS_SHIFT_TITLE_LINES, "expediture change(G=", P.model.G, ").", "(Shifting in IS curve)  ");
}

void IS_SHIFT(kit::Program& P) {
  model::Model& m = P.model;
  choose_g(P);
  if (P.ctl.to_menu) return;
  DRAW_INVESTMENT(P);
  IS_SHIFT_TITLE(P);
  trace_rates(P, 2 * m.RE, m.RE / 10, -m.RE / 3, model::I, PLOT_PATH);
  if (P.ctl.to_menu) return;
  CURVE_LABELS(P);
  describe_is_shift(P);
}

}  // namespace diagrams
