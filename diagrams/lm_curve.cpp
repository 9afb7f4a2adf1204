// Subject 2: the LM curve derived from the money market on the four-quadrant
// diagram, then shifted by a change of the money supply.
#include "diagrams/describe.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"
#include "kit/frame.h"

namespace diagrams {

namespace {

using kit::Colors;

// 24 characters each, so that the shift's title covers them exactly.
const kit::TextLine LM_TITLE_LINES[] = {
    {1, 53, &Colors::GREEN, "Derivation of LM curve  "},
    {2, 53, &Colors::GREEN, "from money demand L1, L2"},
    {3, 53, &Colors::GREEN, "and auxiliary curves.   "},
};

const kit::TextLine LM_SHIFT_TITLE_LINES[] = {
    {1, 53, &Colors::GREEN, "Derivation of LM curve  "},
    {2, 53, &Colors::BLUE, "and effect on LM curve  "},
    {3, 53, &Colors::BLUE, "caused by increase of   "},
};

void LM_TITLE(kit::Program& P) {
  P.geo.CX = 53;
  P.geo.LY = 0;
  kit::print_lines(P, LM_TITLE_LINES);
}

void LM_SHIFT_TITLE(kit::Program& P) {
  P.geo.CX = 53;
  P.geo.LY = 0;
  shift_title(P, LM_SHIFT_TITLE_LINES, "moeny supply (MG =", P.model.MG, ")", "(Shift in LM curve)     ");
}

void LM_AXIS_LABELS(kit::Program& P) {
  using kit::placed_line;
  kit::Geometry& g = P.geo;
  g.CX = g.W1 / g.X_SIZE;
  g.LY = P.scale.PY / g.Y_SIZE;
  kit::print_lines(P, {
                          placed_line(g.LY - 12, g.CX / 2 - 3, &Colors::BLACK, "r(%)"),
                          placed_line(g.LY - 1, g.CX, &Colors::BLACK, "Y"),
                          placed_line(g.LY - 1, 1, &Colors::BLACK, "L2"),
                          placed_line(g.LY + 7, g.CX / 2 - 3, &Colors::BLACK, "L1"),
                      });
}

// L2 = D/r in the upper left, from a rate far above the equilibrium down
// to where it leaves the canvas on the left.
void SPECULATIVE_CURVE(kit::Program& P) {
  using kit::COLOR_IN_FORCE, kit::number_cell, kit::text_cell;
  const model::Model& m = P.model;
  P.geo.CX = 0;
  P.geo.LY = 0;
  kit::print_lines(P, {{5, COLOR_IN_FORCE, "Speculative demand for money"},
                       {6, COLOR_IN_FORCE, {text_cell("L2(r)="), number_cell(m.D), text_cell("/r")}}});
  quadrant_2_curve(P, m, model::L2, P.col.G_RED, false);
}

// L1 = C*Y in the lower right, down to LL pixels below the axis at most.
void TRANSACTION_CURVE(kit::Program& P) {
  using kit::COLOR_IN_FORCE, kit::number_cell, kit::text_cell;
  const model::Model& m = P.model;
  P.geo.CX = 50;
  P.geo.LY = 0;
  kit::print_lines(P, {{19, 50, COLOR_IN_FORCE, "Transaction demand"},
                       {20, 50, COLOR_IN_FORCE, "for money"},
                       {21, 50, COLOR_IN_FORCE, {text_cell("L1(Y)="), number_cell(m.C), text_cell("Y")}}});
  quadrant_4_curve(P, m, 1, model::L1, P.scale.LL);
}

}  // namespace

void LM_DERIVE(kit::Program& P) {
  model::Model& m = P.model;
  P.con.clear_screen();
  m.G = 0;
  m.MG = 0;
  LM_TITLE(P);
  DRAW_AXES(P);
  LM_AXIS_LABELS(P);
  SPECULATIVE_CURVE(P);
  TRANSACTION_CURVE(P);
  MONEY_SUPPLY_LINE(P);
  const float RR_END = m.D / m.M;
  trace_rates(P, 2 * m.RE + 1, RR_END, -m.RE / 2, model::L2, PLOT_PATH_LM);
  if (P.ctl.to_menu) return;
  CURVE_LABELS_LM(P);
  describe_lm_derive(P);
}

void LM_SHIFT(kit::Program& P) {
  model::Model& m = P.model;
  choose_mg(P);
  if (P.ctl.to_menu) return;
  MONEY_SUPPLY_LINE(P);
  LM_SHIFT_TITLE(P);
  const float RR_END = m.D / (m.M + m.MG);
  trace_rates(P, 2 * m.RE, RR_END, -m.RE / 3, model::L2, PLOT_PATH_LM);
  if (P.ctl.to_menu) return;
  CURVE_LABELS_LM(P);
  describe_lm_shift(P);
}

}  // namespace diagrams
