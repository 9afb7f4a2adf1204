#include "explore/explore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "diagrams/describe.h"
#include "diagrams/diagrams.h"
#include "diagrams/is_curve.h"
#include "diagrams/is_lm.h"
#include "diagrams/quadrant.h"
#include "explore/economy.h"
#include "kit/frame.h"

namespace explore {

namespace {

using diagrams::Caption;
using diagrams::Layout;
using kit::Colors;
using kit::number_cell;
using kit::picture_cell;
using kit::text_cell;
using kit::TextLine;

enum class View { IS_LM, IS_QUADRANTS, LM_QUADRANTS, AD };

struct State {
  explicit State(console::Console& con) : P(con) {}
  kit::Program P;
  model::Model now, reference;
  int selected = P_A;
  bool typing = false;
  std::string typed;
  View view = View::IS_LM;
  std::string refused;  // the reason of the last refusal, until the next key
  bool asking = false;  // Escape asked whether to leave: the next key answers
};

// The economy of subject 3's demonstration at the same clock (or, unseeded,
// the generator's next such draw), so that G = 20 gives that
// demonstration's new equilibrium.
void draw_economy(State& s, bool seed) {
  kit::Program& P = s.P;
  diagrams::draw_demonstration_set(P, seed, true, model::NO_IS_SHIFT);
  s.now = P.model;
  settle(s.now);
  s.reference = s.now;
}

bool changed(const State& s) { return changes(s.reference, s.now).changed != -1; }

// The scale of the reference equilibrium, as DIAGRAM_SCALE makes it, widened
// where the present one would leave the diagram: `width` pixels for income
// (and, on the four-quadrant view, for the saving at it), `height` for the
// rate.
void fit_scale(State& s, float width, float height) {
  model::Scale& sc = s.P.scale;
  const model::Model& a = s.reference;
  const model::Model& b = s.now;
  sc.S1 = 150.0f / a.YE;
  sc.S2 = 80.0f / a.RE;
  for (const model::Model* m : {&a, &b}) {
    if (sc.S1 * m->YE > width) sc.S1 = width / m->YE;
    if (sc.S2 * m->RE > height) sc.S2 = height / m->RE;
  }
  sc.LL = 160.0f;
}

// The views draw with the routines of the demonstrations, on the equivalent
// model of the taxes and the price level: the reference's curves faint gray
// and without captions.
void faint_curves_is_lm(State& s) {
  kit::Program& P = s.P;
  const model::Model r = model::equivalent(s.reference);
  const int faint = P.col.G_D_WHITE;
  diagrams::is_curve(P, r, faint, Caption::NONE, Layout::IS_LM);
  diagrams::lm_curve(P, r, faint, Caption::NONE, Layout::IS_LM);
  diagrams::guide_lines(P, s.reference.YE, s.reference.RE, faint);
}

// Rows at `column`, each fitted to the room up to the last column: every
// value the mode accepts is shown, rounded where it must be.
void print_rows(kit::Program& P, int column, std::vector<TextLine> rows) {
  for (TextLine& r : rows) {
    r = diagrams::fit_row(r, console::COLUMNS - column);
    r.column = column;
  }
  kit::print_lines(P, rows);
}

void print_row(kit::Program& P, int column, const TextLine& row) { print_rows(P, column, {row}); }

// One parameter row of `room` columns: the selection mark, the name, the
// value or what is being typed. Where the panel's room is short (beside
// the four quadrants) a long value drops the name's padding before it is
// rounded, and a long typed text shows its end, where the typing goes on.
TextLine parameter_row(const State& s, int p, int row, int room) {
  const ParameterInfo& pi = info(p);
  std::string name = pi.name;
  name.resize(3, ' ');
  const bool here = p == s.selected;
  int Colors::*color = here ? &Colors::BLUE : &Colors::BLACK;
  const std::string mark = here ? ">" : " ";
  if (here && s.typing) {
    const std::string typed = s.typed + "_";
    if (static_cast<int>(mark.size() + name.size() + 4 + typed.size()) <= room)
      return {row, color, {text_cell(mark), text_cell(name), text_cell(" =? "), text_cell(typed)}};
    const std::string head = mark + pi.name + "=?";
    const size_t keep = static_cast<size_t>(std::max(0, room - static_cast<int>(head.size())));
    return {row,
            color,
            {text_cell(head), text_cell(typed.substr(typed.size() > keep ? typed.size() - keep : 0))}};
  }
  const float v = s.now.*pi.field;
  if (static_cast<int>(mark.size() + name.size() + 2 + console::format_number(v).size()) <= room)
    return {row, color, {text_cell(mark), text_cell(name), text_cell(" ="), number_cell(v)}};
  return diagrams::fit_row({row, color, {text_cell(mark + pi.name + "="), number_cell(v)}}, room);
}

void parameters_panel(State& s, int column, int first_row) {
  const int room = console::COLUMNS - column;
  for (int p = 0; p < PARAMETERS; ++p) print_row(s.P, column, parameter_row(s, p, first_row + p, room));
}

// The changes since the reference: of Y and r, their ratios to the one
// parameter changed (or to G and T changed alike), and for a fiscal change
// the crowding-out split; for a policy mix the fiscal change alone beside.
void changes_panel(State& s) {
  kit::Program& P = s.P;
  if (!changed(s)) {
    print_row(P, 50, {12, &Colors::BLACK, "Space keeps this as reference"});
    return;
  }
  const Changes c = changes(s.reference, s.now);
  std::vector<TextLine> rows = {
      diagrams::coordinates_row(12, &Colors::BLACK, "before  (", s.reference.YE, s.reference.RE),
      {13,
       &Colors::BLACK,
       {text_cell("@Y ="), picture_cell("####.##", c.dY), text_cell("  @r ="),
        picture_cell("###.###", c.dr)}},
  };
  if (c.fiscal && c.mix) {
    // A policy mix: what the fiscal change would give with the reference's
    // M, and what the change of M adds to it.
    rows.push_back(
        {14, &Colors::BLACK, {text_cell("@Y fiscal alone ="), picture_cell("####.##", c.fiscal_alone)}});
    rows.push_back({15,
                    &Colors::BLACK,
                    {text_cell("@Y added by M   ="), picture_cell("####.##", c.dY - c.fiscal_alone)}});
  } else if (c.balanced) {
    rows.push_back(diagrams::ratio_row(14, "@Y/@G (@G=@T) = ", c.dY / c.dX));
    rows.push_back(diagrams::ratio_row(15, "@r/@G (@G=@T) = ", c.dr / c.dX));
  } else if (c.changed >= 0) {
    const std::string x = info(c.changed).name;
    rows.push_back(diagrams::ratio_row(14, ("@Y/@" + x + " = ").c_str(), c.dY / c.dX));
    rows.push_back(diagrams::ratio_row(15, ("@r/@" + x + " = ").c_str(), c.dr / c.dX));
  } else {
    rows.push_back({14, &Colors::BLACK, "(several parameters changed)"});
  }
  if (c.fiscal) {
    // The split of the multiplier: the change of Y at the old rate
    // (@G/(1-MPC), -MPC @T/(1-MPC), @G itself when balanced), less what
    // the rate's move takes back. After a contraction the rate falls and
    // gives part of the fall in income back: crowded in.
    const bool cut = c.simple < 0;
    rows.push_back(
        {16, &Colors::PURPLE, {text_cell("@Y at the old r ="), picture_cell("####.##", c.simple)}});
    rows.push_back({17,
                    &Colors::PURPLE,
                    {text_cell(cut ? "crowded in      =" : "crowded out     ="),
                     picture_cell("####.##", cut ? -c.crowded_out : c.crowded_out)}});
  }
  print_rows(P, 50, rows);
}

void message_rows(State& s) {
  kit::Program& P = s.P;
  const std::string note = extreme_note(s.now);
  if (!note.empty()) print_row(P, 0, {20, &Colors::PURPLE, note});
  if (!s.refused.empty()) print_row(P, 0, {21, &Colors::RED, "Refused: " + s.refused});
  if (s.asking) print_row(P, 0, {21, &Colors::RED, "Leave the explore mode? Y: leave, any other key: stay"});
  print_row(
      P, 0,
      {22, &Colors::BLACK, "Up/Down Tab: choose  Left/Right -/+: change  Shift: more  digits Enter: set"});
  print_row(P, 0, {23, &Colors::BLACK, "Space: reference  H: hold r  R: new  V: view  P: copy  Esc: leave"});
}

void draw_is_lm(State& s) {
  kit::Program& P = s.P;
  diagrams::IS_LM_AXES(P);
  fit_scale(s, 290, 280);
  P.scale.PX = P.geo.Z1, P.scale.PY = P.geo.Z2;
  if (changed(s)) faint_curves_is_lm(s);
  const model::Model m = model::equivalent(s.now);
  diagrams::is_curve(P, m, P.col.G_RED, Caption::FIRST, Layout::IS_LM);
  diagrams::lm_curve(P, m, P.col.G_GREEN, Caption::FIRST, Layout::IS_LM);
  diagrams::mark_equilibrium(P, m);

  print_row(P, 50, {0, &Colors::RED, "< Explore the IS-LM model >"});
  parameters_panel(s, 50, 1);
  print_rows(P, 50, {diagrams::coordinates_row(10, &Colors::GREEN, "(Y*,r*)=(", m.YE, m.RE)});
  changes_panel(s);
  // The curves as drawn: A + G - MPC T and the real money supply M / P.
  print_rows(P, 50,
             {diagrams::is_equation(18, m.A + m.G, m, m.YE, 3), diagrams::lm_equation(19, m.M, m, m.YE)});
}

// The traced path of the equilibrium rate through the four quadrants: from
// the rate axis to the amount (investment or speculative demand), down to
// the 45-degree or money-supply line, across to saving or transactions
// demand, up to the equilibrium income and back to the rate.
void quadrant_path(kit::Program& P, float left, float depth, float Y, float r, int color) {
  const model::Scale& sc = P.scale;
  const float x0 = sc.PX - sc.S1 * left, y0 = sc.PY - sc.S2 * r;
  const float y1 = sc.PY + sc.S1 * depth, x1 = sc.PX + sc.S1 * Y;
  P.con.draw_line(sc.PX, y0, x0, y0, color, false, true);
  P.con.draw_line(x0, y0, x0, y1, color, false, true);
  P.con.draw_line(x0, y1, x1, y1, color, false, true);
  P.con.draw_line(x1, y1, x1, y0, color, false, true);
  P.con.draw_line(x1, y0, sc.PX, y0, color, false, true);
}

void quadrants_setup(State& s) {
  kit::Program& P = s.P;
  P.con.clear_screen();
  // Quadrant 2 and 4 amounts share S1 with income: keep them on the canvas.
  fit_scale(s, 290, 190);
  for (const model::Model* economy : {&s.reference, &s.now}) {
    const model::Model m = model::equivalent(*economy);
    const float amount = std::fmax(model::I(m, m.RE), model::L2(m, m.RE));
    if (P.scale.S1 * amount > 200) P.scale.S1 = 200 / amount;
  }
  P.scale.PX = 220, P.scale.PY = 220;
  diagrams::DRAW_AXES(P);
}

void quadrants_panel(State& s, const char* title) {
  kit::Program& P = s.P;
  print_row(P, 50, {0, &Colors::RED, title});
  parameters_panel(s, 68, 2);
  std::vector<TextLine> rows = {{13, &Colors::GREEN, {text_cell("Y*="), picture_cell("####.##", s.now.YE)}},
                                {14, &Colors::GREEN, {text_cell("r*="), picture_cell("###.##", s.now.RE)}}};
  if (changed(s)) {
    rows.push_back({16, &Colors::BLACK, "before:"});
    rows.push_back({17, &Colors::BLACK, {text_cell("Y ="), picture_cell("####.##", s.reference.YE)}});
    rows.push_back({18, &Colors::BLACK, {text_cell("r ="), picture_cell("###.##", s.reference.RE)}});
  }
  print_rows(P, 68, rows);
}

void draw_is_quadrants(State& s) {
  kit::Program& P = s.P;
  quadrants_setup(s);
  const int faint = P.col.G_D_WHITE;
  const float inf = std::numeric_limits<float>::infinity();
  if (changed(s)) {
    const model::Model r = model::equivalent(s.reference);
    diagrams::quadrant_2_curve(P, r, model::I, faint, true);
    diagrams::quadrant_4_curve(P, r, r.A / (1 - r.MPC) + 1, model::S, inf, faint);
    diagrams::is_curve(P, r, faint, Caption::NONE, Layout::QUADRANTS);
    quadrant_path(P, model::I(r, r.RE), model::I(r, r.RE), r.YE, r.RE, faint);
  }
  const model::Model m = model::equivalent(s.now);
  diagrams::IS_AXIS_LABELS(P);
  diagrams::draw_investment(P, m, P.col.G_BLUE);  // in blue, as a shifted one stands out
  diagrams::quadrant_4_curve(P, m, m.A / (1 - m.MPC) + 1, model::S, inf, P.col.G_PURPLE);
  diagrams::DRAW_AUX_LINE(P);
  diagrams::is_curve(P, m, P.col.G_RED, Caption::FIRST, Layout::QUADRANTS);
  quadrant_path(P, model::I(m, m.RE), model::I(m, m.RE), m.YE, m.RE, P.col.G_GREEN);
  P.con.draw_circle(P.scale.PX + P.scale.S1 * m.YE, P.scale.PY - P.scale.S2 * m.RE, 2, P.col.G_RED);
  kit::print_lines(P, {{19, 50, &Colors::PURPLE, "Saving S(Y)"}});
  quadrants_panel(s, "IS curve from I and S");
}

void draw_lm_quadrants(State& s) {
  kit::Program& P = s.P;
  quadrants_setup(s);
  const int faint = P.col.G_D_WHITE;
  const model::Scale& sc = P.scale;
  auto money_line = [&](const model::Model& m, int color) {
    P.con.draw_line(sc.PX - sc.S1 * m.M, sc.PY, sc.PX, sc.PY + sc.S1 * m.M, color, false, false);
  };
  if (changed(s)) {
    const model::Model r = model::equivalent(s.reference);
    diagrams::quadrant_2_curve(P, r, model::L2, faint, false);
    diagrams::quadrant_4_curve(P, r, 1, model::L1, sc.LL, faint);
    money_line(r, faint);
    diagrams::lm_curve(P, r, faint, Caption::NONE, Layout::QUADRANTS);
    quadrant_path(P, model::L2(r, r.RE), model::L1(r, r.YE), r.YE, r.RE, faint);
  }
  const model::Model m = model::equivalent(s.now);
  diagrams::quadrant_2_curve(P, m, model::L2, P.col.G_RED, false);
  diagrams::quadrant_4_curve(P, m, 1, model::L1, sc.LL, P.col.G_PURPLE);
  money_line(m, P.col.G_GREEN);
  diagrams::lm_curve(P, m, P.col.G_GREEN, Caption::FIRST, Layout::QUADRANTS);
  quadrant_path(P, model::L2(m, m.RE), model::L1(m, m.YE), m.YE, m.RE, P.col.G_CYAN);
  P.con.draw_circle(sc.PX + sc.S1 * m.YE, sc.PY - sc.S2 * m.RE, 2, P.col.G_BLUE);
  kit::print_lines(P, {{1, 27, &Colors::BLACK, "r(%)"},
                       {11, 1, &Colors::BLACK, "L2"},
                       {11, 67, &Colors::BLACK, "Y"},
                       {19, 24, &Colors::BLACK, "L1"},
                       {3, 1, &Colors::RED, "L2(r)=D/r"},
                       // The line holds the real money supply once the price level moved.
                       {19, 1, &Colors::GREEN, s.now.P == 1 ? "M=L1+L2" : "M/P=L1+L2"},
                       {19, 50, &Colors::PURPLE, "L1(Y)=CY"}});
  quadrants_panel(s, "LM curve from L1, L2, M");
}

// The AD curve derived from IS-LM: the IS-LM diagram above, around
// (Z1, AD_TOP); the (Y, P) plane below it on the same income scale, around
// (Z1, AD_BOTTOM). The price level moves the LM curve through M / P; each
// equilibrium income is carried down to its price level, as the
// demonstrations trace a curve's points, and the AD curve joins them.
constexpr float AD_TOP = 160, AD_BOTTOM = 300;
// The traced price levels, as shares of the present one: from high to low,
// the present among them.
constexpr float AD_PRICES[] = {1.5f, 1.25f, 1, 0.75f, 0.5f};

Equilibrium at_price(const model::Model& m, float price) {
  model::Model x = m;
  x.P = price;
  return equilibrium(x);
}

// The AD curve of m, dotted, SP pixels to a unit of the price level: the price level from the top of its axis
// down in a hundred steps while the income stays left of the axis's end; a price level whose curves meet at
// no positive rate (or at none) is left out. Returns the pixel where it begins, for its caption.
std::pair<float, float> ad_curve(kit::Program& P, const model::Model& m, float SP, int color) {
  const model::Scale& sc = P.scale;
  const float top = (AD_BOTTOM - 2 * P.geo.W2 - AD_TOP) / SP;
  float price = 0, x0 = 0, y0 = 0;
  bool joined = false;
  std::pair<float, float> first(-1, -1);
  diagrams::sweep(price, top, top / 100, (top / 100 - top) / 100, [&] {
    const Equilibrium e = at_price(m, price);
    const float x = P.geo.Z1 + sc.S1 * e.Y, y = AD_BOTTOM - SP * price;
    if (x > P.geo.CZ1) return false;
    const bool drawable = e.r > 0 && std::isfinite(e.r) && std::isfinite(x);
    if (drawable && joined) P.con.draw_line(x0, y0, x, y, color, false, true);
    if (drawable && first.first < 0) first = {x, y};
    joined = drawable;
    x0 = x, y0 = y;
    return true;
  });
  return first;
}

// Text rows by the canvas's row pitch, so that labels sit at the axes.
float row_at(float y) { return y / console::ROW_PITCH; }

void ad_axes(kit::Program& P) {
  const kit::Geometry& g = P.geo;
  console::Console& con = P.con;
  con.clear_screen();
  const float p_top = AD_TOP + 2 * g.W2;
  con.draw_line(g.Z1, g.W2, g.Z1, AD_TOP, P.col.G_BLACK, false, false);
  con.draw_line(g.Z1, p_top, g.Z1, AD_BOTTOM, P.col.G_BLACK, false, false);
  for (const float y : {AD_TOP, AD_BOTTOM}) con.draw_line(g.Z1, y, g.CZ1, y, P.col.G_BLACK, false, false);
  using kit::placed_line;
  const float column = g.Z1 / g.X_SIZE - 2, end = g.CZ1 / g.X_SIZE - 1;
  kit::print_lines(P, {placed_line(0, column, &Colors::BLACK, "r(%)"),
                       placed_line(row_at(AD_TOP), end, &Colors::BLACK, "Y"),
                       placed_line(row_at(AD_TOP), column, &Colors::BLACK, "O"),
                       placed_line(row_at(p_top), column, &Colors::BLACK, "P"),
                       placed_line(row_at(AD_BOTTOM), end, &Colors::BLACK, "Y"),
                       placed_line(row_at(AD_BOTTOM), column, &Colors::BLACK, "O")});
}

// A curve's caption just right of the point (x, y), in the text colour given.
void caption(kit::Program& P, float x, float y, int Colors::*color, const char* text) {
  kit::print_lines(
      P, {kit::placed_line(std::round(row_at(y) - 0.5f), std::round(x / P.geo.X_SIZE) + 1, color, text)});
}

void draw_ad(State& s) {
  kit::Program& P = s.P;
  model::Scale& sc = P.scale;
  const kit::Geometry& g = P.geo;
  ad_axes(P);
  // The reference's scales, widened where the present would leave the
  // room: income as on the IS-LM diagram, up to 250 pixels; the rate at
  // three quarters of that diagram's scale, in about half its height, up to
  // 130 pixels; the price level 60 pixels a unit of the reference's, up to
  // 110.
  fit_scale(s, 250, 130);
  sc.S2 = sc.S2 * 0.75f;
  if (sc.S2 * s.now.RE > 130) sc.S2 = 130 / s.now.RE;
  float SP = 60 / s.reference.P;
  if (SP * s.now.P > 110) SP = 110 / s.now.P;
  sc.PX = g.Z1, sc.PY = AD_TOP;
  const int faint = P.col.G_D_WHITE;
  if (changed(s)) {
    // The reference: its IS and LM curves above, its AD curve and its
    // point below, in faint gray.
    const model::Model r = model::equivalent(s.reference);
    diagrams::is_curve(P, r, faint, Caption::NONE, Layout::IS_LM);
    diagrams::lm_curve(P, r, faint, Caption::NONE, Layout::IS_LM);
    ad_curve(P, s.reference, SP, faint);
    P.con.draw_circle(g.Z1 + sc.S1 * s.reference.YE, AD_BOTTOM - SP * s.reference.P, 2, faint);
  }
  // The IS curve, which the price level leaves where it is.
  const model::Model m = model::equivalent(s.now);
  const float is_end = diagrams::is_curve(P, m, P.col.G_RED, Caption::NONE, Layout::IS_LM);
  caption(P, g.Z1 + sc.S1 * is_end, AD_TOP - sc.S2 * model::IS2(m, is_end), &Colors::RED, "IS");
  // One LM curve and one traced point for each price level.
  for (const float share : AD_PRICES) {
    const float price = s.now.P * share;
    const bool present = share == 1;
    model::Model x = s.now;
    x.P = price;
    settle(x);
    if (!(x.RE > 0) || !std::isfinite(x.RE)) continue;
    const model::Model e = model::equivalent(x);
    const float lm_end =
        diagrams::lm_curve(P, e, present ? P.col.G_GREEN : P.col.G_D_GREEN, Caption::NONE, Layout::IS_LM);
    if (present)
      caption(P, g.Z1 + sc.S1 * lm_end, AD_TOP - sc.S2 * model::LM(e, lm_end), &Colors::GREEN, "LM");
    const float x1 = g.Z1 + sc.S1 * x.YE, y1 = AD_TOP - sc.S2 * x.RE;
    if (x1 > g.CZ1 || y1 < g.W2) continue;
    const int marker = present ? P.col.G_RED : P.col.G_BLUE;
    P.con.draw_circle(x1, y1, 2, marker);
    // Down from the equilibrium to its price level in the plane below,
    // and from the price axis across to it, on the rate scale of the
    // diagram above.
    const float y2 = AD_BOTTOM - SP * price;
    const int dots = present ? P.col.G_GREEN : P.col.G_CYAN;
    const float depth = (AD_TOP - y2) / sc.S2;
    diagrams::TRACE_V(P, x.YE, x.RE, depth, dots);
    diagrams::TRACE_H(P, 0, x.YE, depth, dots);
    P.con.draw_circle(x1, y2, 2, marker);
  }
  const auto top = ad_curve(P, s.now, SP, P.col.G_BLUE);
  if (top.first >= 0) caption(P, top.first, top.second, &Colors::BLUE, "AD");

  print_row(P, 50, {0, &Colors::RED, "< AD curve from IS-LM >"});
  parameters_panel(s, 50, 1);
  print_rows(P, 50, {diagrams::coordinates_row(10, &Colors::GREEN, "(Y*,r*)=(", s.now.YE, s.now.RE)});
  // The price level moves the economy along its AD curve; every other
  // parameter shifts the curve, by the change of Y at the present P.
  const Changes c = changes(s.reference, s.now);
  if (c.changed == P_P)
    print_row(P, 50, {11, &Colors::BLUE, "a move along the AD curve"});
  else if (c.changed != -1 && s.reference.P == s.now.P)
    print_row(P, 50, {11, &Colors::BLUE, {text_cell("AD shift at this P ="), picture_cell("####.##", c.dY)}});
  changes_panel(s);
  // Y = B (M / P) / den + D (A + G - MPC T) / den: a hyperbola in P.
  const float den = m.D * (1 - m.MPC) + m.B * m.C;
  print_rows(P, 50,
             {{18,
               &Colors::BLUE,
               {text_cell("AD: Y ="), picture_cell("#####.#", m.B * s.now.M / den), text_cell("/P +"),
                picture_cell("####.#", m.D * (m.A + m.G) / den)}},
              diagrams::lm_equation(19, m.M, m, m.YE)});
}

// What the picture shows.
void describe(State& s) {
  const model::Model &m = s.now, &r = s.reference;
  const std::string at = "Y = " + diagrams::amount(m.YE) + ", r = " + diagrams::amount(m.RE) + " %";
  using diagrams::curve_moved, diagrams::is_income, diagrams::lm_income;
  const std::string is_moved = curve_moved("IS", is_income(r, r.RE), is_income(m, r.RE), "its reference");
  const std::string lm_moved = curve_moved("LM", lm_income(r, r.RE), lm_income(m, r.RE), "its reference");
  const std::string was =
      changed(s) ? " (the faint gray curves are the reference, at Y = " + diagrams::amount(r.YE) +
                       ", r = " + diagrams::amount(r.RE) + " %)"
                 : "";
  std::string sentence;
  if (s.view == View::IS_LM)
    sentence =
        "The IS curve, in red, falls and the LM curve, in green, rises; they cross at the equilibrium " + at +
        was + is_moved + lm_moved + ".";
  if (s.view == View::IS_QUADRANTS)
    sentence =
        "The IS curve's four quadrants: investment in blue (upper left), the line where investment equals "
        "saving (lower left), saving in purple (lower right) and the IS curve in red, through " +
        at + was + is_moved + ".";
  if (s.view == View::LM_QUADRANTS)
    sentence =
        "The LM curve's four quadrants: the speculative demand for money (upper left), the money supply line "
        "(lower left), the transactions demand (lower right) and the LM curve in green, through " +
        at + was + lm_moved + ".";
  if (s.view == View::AD)
    sentence =
        "The AD curve, in blue, falls from left to right in the lower diagram: at each of five price levels "
        "the LM curve above (green) crosses the IS curve (red) at an income carried down to that price "
        "level; the present equilibrium is " +
        at + " at P = " + diagrams::amount(m.P) + was + is_moved + lm_moved + ".";
  s.P.con.describe(sentence);
}

void redraw(State& s) {
  if (s.view == View::IS_LM) draw_is_lm(s);
  if (s.view == View::IS_QUADRANTS) draw_is_quadrants(s);
  if (s.view == View::LM_QUADRANTS) draw_lm_quadrants(s);
  if (s.view == View::AD) draw_ad(s);
  message_rows(s);
  describe(s);
}

// A refusal: the beep, and its reason beside the picture and on row 21.
void refuse(State& s, const std::string& why) {
  s.refused = why;
  s.P.con.refuse(why);
}

// Sets the selected parameter to v, or refuses with a beep and the reason.
void change_to(State& s, float v) {
  model::Model next = s.now;
  next.*info(s.selected).field = v;
  const std::string why = refusal(s.now, next, s.selected);
  if (!why.empty()) {
    refuse(s, why);
    return;
  }
  settle(next);
  s.now = next;
}

bool typing_key(State& s, const std::string& key) {
  if (key.size() != 1) return false;
  const char c = key[0];
  std::string& t = s.typed;
  const bool has_exp = t.find_first_of("eE") != std::string::npos;
  if (c >= '0' && c <= '9') {
    if (t.size() < 12)
      t += c;
    else
      refuse(s, "No room for more digits: 12 keys at most");
  } else if (c == '.') {
    if (t.find('.') == std::string::npos && !has_exp)
      t += c;
    else
      refuse(s, has_exp ? "The exponent after E takes no point" : "A number has one decimal point");
  } else if (c == 'e' || c == 'E') {
    if (!has_exp && t.find_first_of("0123456789") != std::string::npos)
      t += 'e';
    else
      refuse(s, has_exp ? "A number has one E" : "E comes after a digit");
  } else if (c == '-' || c == '+') {
    // After the exponent's e a sign belongs to it; elsewhere '-' turns the
    // number negative and '+' positive again.
    if (!t.empty() && t.back() == 'e')
      t += c;
    else if (c == '-' && (t.empty() || t[0] != '-'))
      t.insert(0, 1, '-');
    else if (c == '+' && !t.empty() && t[0] == '-')
      t.erase(0, 1);
  } else if (c == '\b' || c == 0x7f) {
    if (!t.empty()) t.pop_back();
    if (t.empty() || t == "-") s.typing = false, t.clear();
  } else if (c == '\r' || c == '\n') {
    float v;
    s.typing = false;
    if (console::parse_number(t, v))
      change_to(s, v);
    else
      refuse(s, console::why_not_number(t));
    t.clear();
  } else if (c == '\x1b') {
    s.typing = false;
    t.clear();
  } else {
    return false;
  }
  return true;
}

void select(State& s, int by) { s.selected = ((s.selected + by) % PARAMETERS + PARAMETERS) % PARAMETERS; }

// An accommodating central bank: M set so that the rate stays at the
// reference's after a change of G or T.
void hold_rate(State& s) {
  if (!changes(s.reference, s.now).fiscal) {
    refuse(s, "H holds r only after a change of G or T");
    return;
  }
  s.selected = P_M;
  change_to(s, accommodating_m(s.now, s.reference.RE));
}

void step(State& s, float direction, bool large) {
  const ParameterInfo& pi = info(s.selected);
  change_to(s, stepped(s.now, s.selected, direction * (large ? pi.big_step : pi.step)));
}

// The reason for a key the mode does not take.
std::string not_taken(const std::string& key) {
  const std::string name = key == "\r"                                        ? "Enter"
                           : key == "\b"                                      ? "Backspace"
                           : key.size() == 1 && (key[0] < 32 || key[0] > 126) ? "That key"
                           : key.size() == 1                                  ? "'" + key + "'"
                                                                              : key;
  return name + " does nothing here: the keys are on the last two rows";
}

// One key; false when it ends the mode.
bool handle(State& s, const std::string& key) {
  s.refused.clear();
  if (s.asking) {
    s.asking = false;
    return !(key == "Y" || key == "y");
  }
  if (s.typing && typing_key(s, key)) return true;
  s.typing = false;
  s.typed.clear();
  if (key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.')) {
    s.typing = true;
    s.typed = key;
    return true;
  }
  if (key == "Up")
    select(s, -1);
  else if (key == "Down" || key == "\t")
    select(s, 1);
  else if (key == "S-Up" || key == "Home")
    s.selected = 0;
  else if (key == "S-Down" || key == "End")
    s.selected = P_G;
  else if (key == "Left" || key == "-")
    step(s, -1, false);
  else if (key == "Right" || key == "+" || key == "=")
    step(s, 1, false);
  else if (key == "S-Left" || key == "PageDown" || key == "_")
    step(s, -1, true);
  else if (key == "S-Right" || key == "PageUp")
    step(s, 1, true);
  else if (key == " ")
    s.reference = s.now;
  else if (key == "H" || key == "h")
    hold_rate(s);
  else if (key == "R" || key == "r")
    draw_economy(s, false), s.selected = P_A;
  else if (key == "V" || key == "v")
    s.view = s.view == View::IS_LM          ? View::IS_QUADRANTS
             : s.view == View::IS_QUADRANTS ? View::LM_QUADRANTS
             : s.view == View::LM_QUADRANTS ? View::AD
                                            : View::IS_LM;
  else if (key == "\x1b")
    s.asking = true;
  else
    refuse(s, not_taken(key));
  return true;
}

}  // namespace

model::Model economy(console::Console& con, bool seed) {
  State s(con);
  draw_economy(s, seed);
  return s.now;
}

void set_up_screen(kit::Program& P) {
  kit::COLOR_TABLE(P);
  P.con.set_color(P.col.WHITE, P.col.G_WHITE);
  kit::set_titles(P);
  P.geo.GSC_1 = P.geo.GSC_2 = 1;
  kit::SCREEN_SETUP(P);
}

void explore_mode(console::Console& con) {
  State s(con);
  set_up_screen(s.P);
  // Redrawn at once, never animated; the pace and the keys are given back
  // when the mode is left.
  const float speed = con.speed();
  con.set_speed(0);
  con.take_named_keys(true);
  con.set_key_wait(console::KeyWait::EXPLORE);
  draw_economy(s, true);
  for (;;) {
    redraw(s);
    const std::string key = con.wait_key();
    if (!s.asking && (key == "P" || key == "p")) {
      // The copy shows the screen the student sees.
      con.hardcopy();
      continue;
    }
    if (!handle(s, key)) break;
  }
  con.set_speed(speed);
  con.take_named_keys(false);
  con.set_key_wait(console::KeyWait::KEY);
}

}  // namespace explore
