// The IS curve's caption and the IS curve of the current G, on the
// four-quadrant diagram and on the IS-LM diagram.
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "model/model.h"

namespace diagrams {

using kit::Colors;

void CURVE_LABELS(kit::Program& P) {
  const Caption caption = stage_caption(P);
  is_curve(P, P.model, stage_curve_color(P, caption, P.col.G_RED), caption, stage_layout(P));
}

float is_curve(kit::Program& P, const model::Model& m, int color, Caption caption, Layout layout) {
  console::Console& con = P.con;
  kit::Diagram& d = P.dia;
  kit::Geometry& g = P.geo;
  const model::Scale& s = P.scale;

  // The four-quadrant diagrams keep the caption right of quadrant 1's
  // middle; the IS-LM diagram has it lower and further left.
  float column = 50;
  g.LYY = 0;
  if (layout == Layout::IS_LM) {
    column = 35;
    g.LYY = 7;
  }
  if (caption == Caption::FIRST) {
    kit::print_lines(P, {kit::placed_line(8 + g.LYY, column, &Colors::RED, "IS curve")});
    g.LYY = 0;
  }
  // A new curve to the right gets its caption above the old one, a new
  // curve to the left below it.
  if (caption == Caption::NEW && m.G > 0) {
    kit::print_lines(P, {kit::placed_line(7 + g.LYY, column, &Colors::BLUE, "New IS curve")});
    g.LYY = 0;
  }
  if (caption == Caption::NEW && m.G < 0) {
    kit::print_lines(P, {kit::placed_line(9 + g.LYY, column, &Colors::BLUE, "New IS curve")});
    g.LYY = 0;
  }

  // From just right of the asymptote down to a tenth of the equilibrium
  // rate, at most 320 pixels wide.
  d.Y_START = (m.A + m.G) / (1 - m.MPC) + 1;
  d.Y_END = model::YS(m, model::I(m, m.RE / 10));
  if (s.S1 * d.Y_END > g.CZ1 - g.Z1) d.Y_END = (g.CZ1 - g.Z1) / s.S1;
  d.Y_STEP = (d.Y_END - d.Y_START) / 100;
  d.Y0 = d.Y_START;
  sweep(d.YY, d.Y_START, d.Y_END, d.Y_STEP, [&] {
    kit::PAUSE(P);
    const float r0 = model::IS2(m, d.Y0), r1 = model::IS2(m, d.YY);
    // A segment with an end above the canvas is left out, and so is one
    // with an end at or left of the asymptote (a rate that is not a
    // positive number: the start, where A + G is too large for the step
    // of 1 to leave the asymptote in single precision).
    if (r0 > 0 && r1 > 0 && s.S2 * r0 <= s.PY && s.S2 * r1 <= s.PY)
      con.draw_line(s.PX + s.S1 * d.Y0, s.PY - s.S2 * r0, s.PX + s.S1 * d.YY, s.PY - s.S2 * r1, color, false,
                    true);
    d.Y0 = d.YY;
    return true;
  });
  return d.Y0;
}

}  // namespace diagrams
