#include "diagrams/quadrant.h"

#include "app/frame.h"

namespace diagrams {

void DRAW_AXES(app::Program& P) {
  const app::Geometry& g = P.geo;
  const model::Scale& s = P.scale;
  P.con.draw_line(g.Z1, s.PY, g.W1, s.PY, P.col.G_BLACK, false, false);
  P.con.draw_line(s.PX, g.W2, s.PX, g.CZ2, P.col.G_BLACK, false, false);
}

namespace {
// One leg: for every value, stop at the right limit, else pause and dot.
template <class Y>
void LEG(app::Program& P, float& var, float start, float end, float step, Y dot_y) {
  app::Diagram& d = P.dia;
  SWEEP(var, start, end, step, [&] {
    const float x = P.scale.PX + P.scale.S1 * d.HH;
    if (x >= P.geo.W1) return false;
    app::PAUSE(P);
    P.con.plot_point(x, dot_y(), d.G_COL);
    return true;
  });
}
}  // namespace

void TRACE_H(app::Program& P) {
  app::Diagram& d = P.dia;
  LEG(P, d.HH, d.H_START, d.H_END, d.H_STEP, [&] { return P.scale.PY - P.scale.S2 * d.VV; });
}

void TRACE_V(app::Program& P) {
  app::Diagram& d = P.dia;
  LEG(P, d.VV, d.V_START, d.V_END, d.V_STEP, [&] { return P.scale.PY - P.scale.S2 * d.VV; });
}

void TRACE_DIAG(app::Program& P) {
  app::Diagram& d = P.dia;
  LEG(P, d.VV, d.V_START, d.V_END, d.V_STEP, [&] { return P.scale.PY - P.scale.S1 * d.VV; });
}

}  // namespace diagrams
