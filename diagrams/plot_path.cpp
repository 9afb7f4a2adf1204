// The IS diagram's axis labels, the seven legs of every traced path, and the
// traced path of one IS point.
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"

namespace diagrams {

void IS_AXIS_LABELS(kit::Program& P) {
  console::Console& con = P.con;
  const kit::Geometry& g = P.geo;
  con.set_color(P.col.BLACK);
  con.locate(P.scale.PX / g.X_SIZE, 1);
  con.print_text({"r(%)"});
  con.locate(g.W1 / g.X_SIZE, g.Z2 / g.Y_SIZE - 8);
  con.print_text({"Y"});
  con.locate(g.Z1 / g.X_SIZE - 4, g.Z2 / g.Y_SIZE - 8);
  con.print_text({"I"});
  con.locate(P.scale.PX / g.X_SIZE - 2, g.Z2 / g.Y_SIZE + 1);
  con.print_text({"S"});
}

namespace {
// Each leg is fifty steps from its start to its end.
void h_leg(kit::Program& P, float from, float to) {
  kit::Diagram& d = P.dia;
  d.H_START = from;
  d.H_END = to;
  d.H_STEP = (d.H_END - d.H_START) / 50;
  TRACE_H(P);
}

void v_leg(kit::Program& P, float from, float to, void (*trace)(kit::Program&)) {
  kit::Diagram& d = P.dia;
  d.V_START = from;
  d.V_END = to;
  d.V_STEP = (d.V_END - d.V_START) / 50;
  trace(P);
}
}  // namespace

void path_leg_1(kit::Program& P, float left) {
  kit::Diagram& d = P.dia;
  d.VV = d.RR;
  d.VV_R = d.RR;
  h_leg(P, 0, left);
  d.HH = left;
}

void path_legs_2_to_7(kit::Program& P, float left, Leg3 leg_3, float depth, float income) {
  kit::Diagram& d = P.dia;
  // Quadrant 2: down to the horizontal axis.
  v_leg(P, d.RR, 0, TRACE_V);
  // Quadrant 3: on down, on the money scale, to the relation there.
  d.HH = left;
  v_leg(P, leg_3 == Leg3::FROM_LEG_2 ? d.VV : 0, depth, TRACE_DIAG);
  // Across to quadrant 4 at the same height, on the rate scale.
  d.VV = depth * P.scale.S1 / P.scale.S2;
  h_leg(P, left, income);
  // Quadrant 4 up to the axis, quadrant 1 up to the rate.
  d.HH = income;
  v_leg(P, depth, 0, TRACE_DIAG);
  d.HH = income;
  v_leg(P, 0, d.RR, TRACE_V);
  // From the rate axis right to the income found.
  d.VV = d.RR;
  h_leg(P, 0, income);
}

void PLOT_PATH(kit::Program& P) {
  kit::Diagram& d = P.dia;
  const float count = P.ctl.COUNT;
  const float inv = model::I(P.model, d.RR);
  const float income = model::YS(P.model, inv);

  if (count == 1) d.G_COL = P.col.G_GREEN;
  if (count == 2) d.G_COL = P.col.G_CYAN;
  // To the investment function; down from where leg 2 stopped to the
  // 45-degree line, where saving equals the investment; to the saving
  // function at the income whose saving that is.
  path_leg_1(P, -inv);
  path_legs_2_to_7(P, -inv, Leg3::FROM_LEG_2, -inv, income);

  const float x = P.scale.PX + P.scale.S1 * income;
  if (x <= P.geo.W1) {
    const bool even = static_cast<int>(count) % 2 == 0;
    P.con.draw_circle(x, P.scale.PY - P.scale.S2 * d.VV_R, 2, even ? P.col.G_BLUE : P.col.G_RED);
  }
}

}  // namespace diagrams
