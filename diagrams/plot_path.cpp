// The IS diagram's axis labels and the traced path of one IS point.
#include "app/frame.h"
#include "diagrams/quadrant.h"
#include "model/model.h"

namespace diagrams {

void IS_AXIS_LABELS(app::Program& P) {
  console::Console& con = P.con;
  const app::Geometry& g = P.geo;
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
void H_LEG(app::Program& P, float from, float to) {
  app::Diagram& d = P.dia;
  d.H_START = from;
  d.H_END = to;
  d.H_STEP = (d.H_END - d.H_START) / 50;
  TRACE_H(P);
}

void V_LEG(app::Program& P, float from, float to, void (*trace)(app::Program&)) {
  app::Diagram& d = P.dia;
  d.V_START = from;
  d.V_END = to;
  d.V_STEP = (d.V_END - d.V_START) / 50;
  trace(P);
}
}  // namespace

void PLOT_PATH(app::Program& P) {
  app::Diagram& d = P.dia;
  const float count = P.ctl.COUNT;
  const float inv = model::I(P.model, d.RR);
  const float income = model::YS(P.model, inv);

  if (count == 1) d.G_COL = P.col.G_GREEN;
  if (count == 2) d.G_COL = P.col.G_CYAN;
  d.VV = d.RR;
  d.VV_R = d.RR;
  // Quadrant 2: from the rate axis to the investment function, then down.
  H_LEG(P, 0, -inv);
  d.HH = -inv;
  V_LEG(P, d.RR, 0, TRACE_V);
  // Quadrant 3: on down from where leg 2 stopped to the 45-degree line.
  d.HH = -inv;
  V_LEG(P, d.VV, -inv, TRACE_DIAG);
  // Across to the saving function at the same height, on the rate scale.
  d.VV = -inv * P.scale.S1 / P.scale.S2;
  H_LEG(P, -inv, income);
  // Quadrant 4 up to the axis, quadrant 1 up to the rate.
  d.HH = income;
  V_LEG(P, -inv, 0, TRACE_DIAG);
  d.HH = income;
  V_LEG(P, 0, d.RR, TRACE_V);
  d.VV = d.RR;
  H_LEG(P, 0, income);

  const float x = P.scale.PX + P.scale.S1 * income;
  if (x <= P.geo.W1) {
    const bool even = static_cast<int>(count) % 2 == 0;
    P.con.draw_circle(x, P.scale.PY - P.scale.S2 * d.VV_R, 2, even ? P.col.G_BLUE : P.col.G_RED);
  }
}

}  // namespace diagrams
