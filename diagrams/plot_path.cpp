// The IS diagram's axis labels, the seven legs of every traced path, and the
// traced path of one IS point.
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"

namespace diagrams {

void IS_AXIS_LABELS(kit::Program& P) {
  using kit::Colors, kit::placed_line;
  const kit::Geometry& g = P.geo;
  kit::print_lines(P, {placed_line(1, P.scale.PX / g.X_SIZE, &Colors::BLACK, "r(%)"),
                       placed_line(g.Z2 / g.Y_SIZE - 8, g.W1 / g.X_SIZE, &Colors::BLACK, "Y"),
                       placed_line(g.Z2 / g.Y_SIZE - 8, g.Z1 / g.X_SIZE - 4, &Colors::BLACK, "I"),
                       placed_line(g.Z2 / g.Y_SIZE + 1, P.scale.PX / g.X_SIZE - 2, &Colors::BLACK, "S")});
}

void path_leg_1(kit::Program& P, float rate, float left, int color) { TRACE_H(P, 0, left, rate, color); }

void path_legs_2_to_7(kit::Program& P, float rate, float left, Leg3 leg_3, float depth, float income,
                      int color) {
  const model::Scale& s = P.scale;
  // Quadrant 2: down to the horizontal axis.
  const float below = TRACE_V(P, left, rate, 0, color);
  // Quadrant 3: on down, on the money scale, to the relation there.
  TRACE_DIAG(P, left, leg_3 == Leg3::FROM_LEG_2 ? below : 0, depth, color);
  // Across to quadrant 4 at the same height, on the rate scale.
  TRACE_H(P, left, income, depth * s.S1 / s.S2, color);
  // Quadrant 4 up to the axis, quadrant 1 up to the rate.
  TRACE_DIAG(P, income, depth, 0, color);
  TRACE_V(P, income, 0, rate, color);
  // From the rate axis right to the income found.
  TRACE_H(P, 0, income, rate, color);
}

void PLOT_PATH(kit::Program& P, float rate) {
  kit::Diagram& d = P.dia;
  const float count = P.ctl.COUNT;
  const float inv = model::I(P.model, rate);
  const float income = model::YS(P.model, inv);

  if (count == 1) d.G_COL = P.col.G_GREEN;
  if (count == 2) d.G_COL = P.col.G_CYAN;
  // To the investment function; down from where leg 2 stopped to the
  // 45-degree line, where saving equals the investment; to the saving
  // function at the income whose saving that is.
  path_leg_1(P, rate, -inv, d.G_COL);
  path_legs_2_to_7(P, rate, -inv, Leg3::FROM_LEG_2, -inv, income, d.G_COL);

  const float x = P.scale.PX + P.scale.S1 * income;
  if (x <= P.geo.W1) {
    const bool even = static_cast<int>(count) % 2 == 0;
    P.con.draw_circle(x, P.scale.PY - P.scale.S2 * rate, 2, even ? P.col.G_BLUE : P.col.G_RED);
  }
}

}  // namespace diagrams
