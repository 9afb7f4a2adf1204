#include "diagrams/quadrant.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kit/frame.h"

namespace diagrams {

void DRAW_AXES(kit::Program& P) {
  const kit::Geometry& g = P.geo;
  const model::Scale& s = P.scale;
  P.con.draw_line(g.Z1, s.PY, g.W1, s.PY, P.col.G_BLACK, false, false);
  P.con.draw_line(s.PX, g.W2, s.PX, g.CZ2, P.col.G_BLACK, false, false);
}

void quadrant_2_curve(kit::Program& P, const model::Model& m, Relation amount, int color, bool dotted) {
  kit::Diagram& d = P.dia;
  const model::Scale& s = P.scale;
  d.R_START = 4 * m.RE + 1;
  d.R_END = 0.0001f * m.RE;
  d.R_STEP = (d.R_END - d.R_START) / 100;
  d.R0 = d.R_START;
  sweep(d.RR, d.R_START, d.R_END, d.R_STEP, [&] {
    if (s.S1 * amount(m, d.RR) > s.PX) return false;
    P.con.draw_line(s.PX - s.S1 * amount(m, d.R0), s.PY - s.S2 * d.R0, s.PX - s.S1 * amount(m, d.RR),
                    s.PY - s.S2 * d.RR, color, false, dotted);
    d.R0 = d.RR;
    return true;
  });
}

void quadrant_4_curve(kit::Program& P, const model::Model& m, float start, Relation amount, float depth) {
  quadrant_4_curve(P, m, start, amount, depth, P.col.G_PURPLE);
}

void quadrant_4_curve(kit::Program& P, const model::Model& m, float start, Relation amount, float depth,
                      int color) {
  kit::Diagram& d = P.dia;
  const model::Scale& s = P.scale;
  d.Y_START = start;
  d.Y_END = 2 * m.YE;
  d.Y_STEP = (d.Y_END - d.Y_START) / 50;
  d.Y0 = d.Y_START;
  sweep(d.YY, d.Y_START, d.Y_END, d.Y_STEP, [&] {
    if (s.S1 * amount(m, d.YY) > depth) return false;
    P.con.draw_line(s.PX + s.S1 * d.Y0, s.PY + s.S1 * amount(m, d.Y0), s.PX + s.S1 * d.YY,
                    s.PY + s.S1 * amount(m, d.YY), color, false, false);
    d.Y0 = d.YY;
    return true;
  });
}

Caption stage_caption(const kit::Program& P) {
  return P.ctl.COUNT == 1 ? Caption::FIRST : P.ctl.COUNT == 2 ? Caption::NEW : Caption::NONE;
}

int stage_curve_color(kit::Program& P, Caption caption, int first) {
  if (caption == Caption::FIRST) P.dia.G_COL = first;
  if (caption == Caption::NEW) P.dia.G_COL = P.col.G_BLUE;
  return P.dia.G_COL;
}

Layout stage_layout(const kit::Program& P) {
  return P.ctl.NO == model::NO_IS || P.ctl.NO == model::NO_LM ? Layout::QUADRANTS : Layout::IS_LM;
}

void trace_rates(kit::Program& P, float start, float end, float step, Relation amount,
                 void (*plot)(kit::Program&, float rate)) {
  kit::Diagram& d = P.dia;
  const model::Scale& s = P.scale;
  const auto off_left = [&](float r) { return s.S1 * amount(P.model, r) > s.PX; };
  // A rate far above the equilibrium (a tiny RE, from a huge typed M) makes
  // the sweep from 2 RE + 1 down in steps of RE / 2 ask for thousands of key
  // presses, nearly all for rates above the top of the canvas, whose paths
  // and markers cannot be seen there. A sweep longer than a student can
  // press through leaves those rates out; every shorter one is traced as it
  // is, rate for rate.
  constexpr int MOST_RATES = 30;
  int rates = 0;
  float r = 0;
  sweep(r, start, end, step, [&] { return !off_left(r) && ++rates <= MOST_RATES; });
  const bool thinned = rates > MOST_RATES;
  sweep(d.RR, start, end, step, [&] {
    if (off_left(d.RR)) return false;
    if (thinned && s.PY - s.S2 * d.RR < 0) return true;
    plot(P, d.RR);
    kit::WAIT_KEY(P);
    return !P.ctl.to_menu;
  });
}

void ask_change(kit::Program& P, const char* name, const char* request, std::vector<kit::TextCell> range,
                const char* prompt, float& value, float min, float max) {
  console::Console& con = P.con;
  kit::print_lines(P, {{20, kit::COLOR_IN_FORCE, request}, {21, kit::COLOR_IN_FORCE, std::move(range)}});
  // A change within 0.001 of zero would draw the same curve again and is
  // refused; but when the whole range lies that close to zero (a parameter
  // set at the edge of the drawable ones) the refusal would leave nothing to
  // type and the student would be asked for ever, so then any value of the
  // range passes.
  const bool refuse_zero = min <= -0.001f || max >= 0.001f;
  // The bounds pass as they are printed, too: typed as shown (seven
  // digits), a bound can read back a rounding beyond its exact value.
  const float lowest = std::min(min, console::as_printed(min));
  const float highest = std::max(max, console::as_printed(max));
  for (;;) {
    con.locate(60, 21);
    con.print_text({console::Console::spaces(79)}, console::Mark::STAY);
    con.locate(60, 21);
    if (!con.input_number(prompt, value)) {
      P.ctl.to_menu = true;
      return;
    }
    if (value < lowest || value > highest) {
      con.refuse(std::string(name) + " must be at least " + console::plain_number(min) + " and at most " +
                 console::plain_number(max));
      continue;
    }
    if (refuse_zero && -0.001f < value && value < 0.001f) {
      con.refuse(std::string(name) + " must not lie between -0.001 and 0.001");
      continue;
    }
    break;
  }
  kit::WAIT_KEY(P);
}

void shift_title(kit::Program& P, const kit::TextLine (&rows)[3], const char* change, float value,
                 const char* end, const char* shifting) {
  using kit::text_cell;
  // The change rounded to the room the row leaves it, so that the row shows
  // the value (rounded) and its closing text, in the colour of the row above.
  const int room = console::COLUMNS - 53 - static_cast<int>(std::strlen(change) + std::strlen(end));
  std::vector<kit::TextLine> lines(std::begin(rows), std::end(rows));
  lines.push_back(
      {4,
       53,
       rows[2].color,
       {text_cell(change), text_cell(console::format_number_within(value, room)), text_cell(end)}});
  lines.push_back({5, 53, &kit::Colors::RED, shifting});
  kit::print_lines(P, lines);
}

namespace {
// One leg: for every value, stop at the right limit, else pause and dot at
// dot(value), a pixel (x, y).
template <class Dot>
float leg(kit::Program& P, float start, float end, int color, Dot dot) {
  float v = 0;
  sweep(v, start, end, (end - start) / 50, [&] {
    const std::pair<float, float> at = dot(v);
    if (at.first >= P.geo.W1) return false;
    kit::PAUSE(P);
    P.con.plot_point(at.first, at.second, color);
    return true;
  });
  return v;
}
}  // namespace

float TRACE_H(kit::Program& P, float start, float end, float VV, int color) {
  const model::Scale& s = P.scale;
  return leg(P, start, end, color,
             [&](float HH) { return std::make_pair(s.PX + s.S1 * HH, s.PY - s.S2 * VV); });
}

float TRACE_V(kit::Program& P, float HH, float start, float end, int color) {
  const model::Scale& s = P.scale;
  return leg(P, start, end, color,
             [&](float VV) { return std::make_pair(s.PX + s.S1 * HH, s.PY - s.S2 * VV); });
}

float TRACE_DIAG(kit::Program& P, float HH, float start, float end, int color) {
  const model::Scale& s = P.scale;
  return leg(P, start, end, color,
             [&](float VV) { return std::make_pair(s.PX + s.S1 * HH, s.PY - s.S1 * VV); });
}

}  // namespace diagrams
