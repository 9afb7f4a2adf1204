// The LM routines that the LM stages share with the IS-LM stages: one traced
// rate, the LM curve with its caption, the money-supply line and the input
// of the money-supply change.
#include "diagrams/quadrant.h"
#include "kit/frame.h"

namespace diagrams {

using kit::Colors;

void PLOT_PATH_LM(kit::Program& P, float rate) {
  const model::Model& m = P.model;
  const model::Scale& s = P.scale;
  const bool first = P.ctl.COUNT == 1;
  const int color = first ? P.col.G_GREEN : P.col.G_CYAN;
  P.dia.G_COL = color;
  // From the rate axis left to the speculative demand at this rate.
  const float left = -model::L2(m, rate);
  path_leg_1(P, rate, left, color);
  // Where the speculative demand takes the whole money supply nothing is
  // left for transactions, so the path ends at income 0. Its legs 3, 5 and 7
  // would have no length and legs 2, 4 and 6 would only retrace the axes, so
  // the marker goes straight onto the rate axis, where the full path would
  // put it. At every other rate some money is left (or lacking) and the path
  // is traced in full: down from the axis to the money-supply line (the
  // depth is the money left for transactions), right to the transactions
  // demand that takes exactly that money.
  float income = 0;
  if (model::MM(m, -left) != 0) {
    const float depth = -model::MM(m, -left);
    income = model::YL1(m, -depth);
    path_legs_2_to_7(P, rate, left, Leg3::FROM_AXIS, depth, income, color);
  }
  // The marker has no right-edge test: it shows where the point truly lies.
  P.con.draw_circle(s.PX + s.S1 * income, s.PY - s.S2 * rate, 2, first ? P.col.G_GREEN : P.col.G_BLUE);
}

void CURVE_LABELS_LM(kit::Program& P) {
  const Caption caption = stage_caption(P);
  lm_curve(P, P.model, stage_curve_color(P, caption, P.col.G_GREEN), caption, stage_layout(P));
}

float lm_curve(kit::Program& P, const model::Model& m, int color, Caption caption, Layout layout) {
  kit::Diagram& d = P.dia;
  kit::Geometry& g = P.geo;
  const model::Scale& s = P.scale;
  g.CX = layout == Layout::QUADRANTS ? 50 : 15;
  const float row = s.PY / g.Y_SIZE;
  if (caption == Caption::FIRST) {
    kit::print_lines(P, {kit::placed_line(row - 3, g.CX - 6, &Colors::GREEN, "LM curve")});
  }
  if (caption == Caption::NEW && m.MG > 0) {
    kit::print_lines(P, {kit::placed_line(row - 2, g.CX - 6, &Colors::BLUE, "New LM curve")});
  }
  if (caption == Caption::NEW && m.MG < 0) {
    kit::print_lines(P, {kit::placed_line(row - 4, g.CX - 6, &Colors::BLUE, "New LM curve")});
  }
  // Just short of the income at which transactions take the whole money
  // supply, and at most as wide as the IS-LM diagram allows.
  const float width = g.CZ1 - g.Z1;
  d.Y_START = 0;
  d.Y_END = 0.99f * ((m.M + m.MG) / m.C);
  if (s.S1 * d.Y_END > width) d.Y_END = width / s.S1;
  d.Y_STEP = (d.Y_END - d.Y_START) / 100;
  d.Y0 = d.Y_START;
  sweep(d.YY, d.Y_START, d.Y_END, d.Y_STEP, [&] {
    kit::PAUSE(P);
    const float r0 = model::LM(m, d.Y0), r = model::LM(m, d.YY);
    if (s.S1 * d.YY > width || s.S2 * r0 > s.PY || s.S2 * r > s.PY) return false;
    P.con.draw_line(s.PX + s.S1 * d.Y0, s.PY - s.S2 * r0, s.PX + s.S1 * d.YY, s.PY - s.S2 * r, color, false,
                    true);
    d.Y0 = d.YY;
    return true;
  });
  return d.Y0;
}

void MONEY_SUPPLY_LINE(kit::Program& P) {
  const model::Scale& s = P.scale;
  P.geo.CX = 0;
  P.geo.LY = 0;
  kit::print_lines(P, {{20, kit::COLOR_IN_FORCE, "Money supply=Money demand"},
                       {21, kit::COLOR_IN_FORCE, "M =L1(Y) + L2(r)"}});
  const float XX = P.model.M + P.model.MG;
  const int COL_M = P.ctl.COUNT == 1 ? P.col.G_GREEN : P.col.G_BLUE;
  // From all of it held as speculative money to all of it held for
  // transactions: a 45-degree line, both lower axes being on the money scale.
  P.con.draw_line(s.PX - s.S1 * XX, s.PY, s.PX, s.PY + s.S1 * XX, COL_M, false, false);
}

void ASK_MG(kit::Program& P) {
  kit::Diagram& d = P.dia;
  kit::Geometry& g = P.geo;
  model::Model& m = P.model;
  d.MG_MIN = -0.5f * m.M;
  d.MG_MAX = 1.2f * m.M;
  g.CX = 0;
  g.LY = 0;
  kit::clear_row(P, g.CX, g.LY + 20);
  kit::clear_row(P, g.CX, g.LY + 21);
  using kit::number_cell, kit::text_cell;
  ask_change(P, "MG", "Please input a number for increase of money supply(MG)",
             {text_cell("more than "), number_cell(d.MG_MIN), text_cell(" and less than "),
              number_cell(d.MG_MAX), text_cell(".")},
             "MG =", m.MG, d.MG_MIN, d.MG_MAX);
  if (P.ctl.to_menu) return;
  g.CX = 0;
  g.LY = 0;
  kit::clear_row(P, g.CX, g.LY + 20);
  kit::clear_row(P, g.CX, g.LY + 21);
}

void choose_mg(kit::Program& P) {
  if (P.ctl.DEMO_FLAG == model::DEMO_FIXED)
    P.model.MG = model::DEMO_MG;
  else
    ASK_MG(P);
}

}  // namespace diagrams
