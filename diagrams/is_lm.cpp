// The IS-LM diagram: both curves in one quadrant around (Z1, Z2), the
// equilibrium with its legend and panel, and the shifts by government
// expenditure and by the money supply.
#include "diagrams/is_lm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "diagrams/describe.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"
#include "kit/frame.h"
#include "parameters/parameters.h"

namespace diagrams {

using kit::Colors;
using kit::picture_cell;
using kit::text_cell;
using kit::TextCell;
using kit::TextLine;

// The curves' equations as they are drawn: the IS curve r = B/((1 - MPC)Y
// - a) (B over the saving, not the saving over B, which is another curve),
// the LM curve r = D/(money - CY). Each number has a list of forms, its
// usual one first (1 - MPC to the row's decimals, D to two, the others in
// the plain format), then longer and shorter ones. The row takes the forms
// that fit its room and give the curve's rate at the equilibrium income to
// the printed digits of r*, rounding no number more than it must and
// preferring the usual forms; where no forms give the rate, those that come
// closest.
namespace {

constexpr int PANEL_ROOM = console::COLUMNS - PANEL_COLUMN;
// Half the last printed digit of the rate r* ("##.##").
constexpr float RATE_DIGIT = 0.005f;

struct Form {
  std::string text;
  float value;  // the number the text says
  int penalty;  // 0 for the usual form, more the further from it
  float loss;   // how far the text rounds the number beyond its usual form, relative to it
  bool below;   // fewer decimals than the usual form, or none: only where nothing else fits
};
using Forms = std::vector<Form>;

void add_form(Forms& forms, float v, const std::string& text, int penalty, bool rounds, bool below = false) {
  for (const Form& f : forms)
    if (f.text == text) return;
  const float said = console::number_from_text(text);
  const float loss = rounds && v != 0 ? std::fabs((said - v) / v) : 0;
  forms.push_back(
      {text, said, penalty, std::isnan(loss) ? std::numeric_limits<float>::infinity() : loss, below});
}

// The plain format, then (`all`) with fewer digits, down to what fits one
// column.
void add_plain_forms(Forms& forms, float v, int penalty, bool all) {
  const int full = static_cast<int>(console::format_number(v).size());
  for (int width = full; width >= (all ? 1 : full); --width) {
    const std::string text = console::format_number_within(v, width);
    // Without its trailing blank the number has been squeezed (".4Y"):
    // only where nothing else fits.
    add_form(forms, v, text, penalty + full - width, width < full, text.back() != ' ');
  }
}

Forms plain_forms(float v, bool all) {
  Forms forms;
  add_plain_forms(forms, v, 0, all);
  return forms;
}

// Fixed decimals: `usual` of them first, then (`all`) more in turn and
// fewer last; the whole part as wide as it needs, at least `whole` places;
// then the plain format, for numbers too large or too small for decimals.
Forms decimal_forms(float v, int usual, int whole, bool all) {
  Forms forms;
  if (std::isfinite(v) && std::fabs(v) < 1e12f) {
    const int digits =
        std::max(whole, static_cast<int>(std::floor(std::log10(std::fmax(std::fabs(v), 1.0f)))) + 1);
    auto picture = [digits](int decimals) {
      return std::string(static_cast<size_t>(digits), '#') + (decimals > 0 ? "." : "") +
             std::string(static_cast<size_t>(decimals), '#');
    };
    for (int d = usual; d <= (all ? 8 : usual); ++d)
      add_form(forms, v, console::format_picture(picture(d), v), d - usual, false);
    for (int d = usual - 1; all && d >= 0; --d)
      add_form(forms, v, console::format_picture(picture(d), v), 10 + usual - d, true, true);
  }
  if (!all && !forms.empty()) return forms;
  const size_t plain = forms.size();
  add_plain_forms(forms, v, 20, all);
  // Plain forms stand in for the decimals only where those cannot be had.
  if (plain > 0)
    for (size_t i = plain; i < forms.size(); ++i) forms[i].below = true;
  return forms;
}

// The row texts[0] x0 texts[1] x1 texts[2] x2 texts[3], one of the forms
// of each number x chosen as above: make(all) gives the usual forms of the
// numbers, or all of them, and `values` the numbers themselves;
// rate(x0, x1, x2, Y) is the curve's rate at income Y.
template <class Make, class Rate>
TextLine equation_row(int row, const char* const (&texts)[4], Make make, const float (&values)[3],
                      float income, Rate rate) {
  int fixed = 0;
  for (const char* t : texts) fixed += static_cast<int>(std::strlen(t));
  const float exact = rate(values[0], values[1], values[2], income);
  // Fitting first (the narrowest where nothing fits), with the usual
  // decimals or more; then meeting the rate, with the least rounding of any
  // one number and the forms nearest the usual ones; else the smallest miss.
  using Key = std::tuple<int, int, bool, float, float, int>;
  // The usual forms alone first: fitting and meeting the rate, nothing can
  // be better, and they are most rows.
  for (const bool all : {false, true}) {
    const std::array<Forms, 3> forms = make(all);
    Key best;
    size_t pick[3] = {0, 0, 0};
    bool none = true;
    for (size_t i = 0; i < forms[0].size(); ++i)
      for (size_t j = 0; j < forms[1].size(); ++j)
        for (size_t k = 0; k < forms[2].size(); ++k) {
          const Form &a = forms[0][i], &b = forms[1][j], &c = forms[2][k];
          const int width = fixed + static_cast<int>(a.text.size() + b.text.size() + c.text.size());
          float miss = std::fabs(rate(a.value, b.value, c.value, income) - exact);
          if (std::isnan(miss)) miss = std::numeric_limits<float>::infinity();
          const bool meets = miss <= RATE_DIGIT;
          const Key key{
              width > PANEL_ROOM ? width : 0,     a.below + b.below + c.below,      !meets, meets ? 0 : miss,
              std::max({a.loss, b.loss, c.loss}), a.penalty + b.penalty + c.penalty};
          if (none || key < best) best = key, pick[0] = i, pick[1] = j, pick[2] = k, none = false;
        }
    if (!all && best != Key{}) continue;
    std::vector<TextCell> cells;
    for (int n = 0; n < 3; ++n) {
      cells.push_back(text_cell(texts[n]));
      cells.push_back(text_cell(forms[n][pick[n]].text));
    }
    cells.push_back(text_cell(texts[3]));
    return {row, PANEL_COLUMN, &Colors::BLACK, cells};
  }
  return {row, PANEL_COLUMN, &Colors::BLACK, std::vector<TextCell>{}};
}

}  // namespace

TextLine is_equation(int row, float a, const model::Model& m, float income, int decimals) {
  const float k = 1 - m.MPC;
  return equation_row(
      row, {"r = ", "/(", "Y - ", ")"},
      [&](bool all) {
        return std::array<Forms, 3>{plain_forms(m.B, all), decimal_forms(k, decimals, 1, all),
                                    plain_forms(a, all)};
      },
      {m.B, k, a}, income, [](float B, float k, float a, float Y) { return B / (k * Y - a); });
}

TextLine lm_equation(int row, float money, const model::Model& m, float income) {
  return equation_row(
      row, {"r = ", "/(", " - ", "Y)"},
      [&](bool all) {
        return std::array<Forms, 3>{decimal_forms(m.D, 2, 3, all), plain_forms(money, all),
                                    plain_forms(m.C, all)};
      },
      {m.D, money, m.C}, income, [](float D, float money, float C, float Y) { return D / (money - C * Y); });
}

// An equilibrium: `label` is "(Y*,r*)=(" or "(Y',r')=(".
TextLine coordinates_row(int row, int Colors::*color, const char* label, float Y, float r) {
  return {row,
          PANEL_COLUMN,
          color,
          {text_cell(label), picture_cell("####.##", Y), text_cell(","), picture_cell("##.##", r),
           text_cell(")")}};
}

// How far the equilibrium moved per unit of the change: "@Y/@G = " and so on.
TextLine ratio_row(int row, const char* label, float ratio) {
  return {row, PANEL_COLUMN, &Colors::BLACK, {text_cell(label), picture_cell("##.###", ratio)}};
}

namespace {
std::string cell_text(const TextCell& c) {
  if (c.kind == TextCell::PICTURE) return console::format_picture(c.text, c.value);
  // A plain number rounded to its room carries its text.
  if (c.kind == TextCell::NUMBER) return c.text.empty() ? console::format_number(c.value) : c.text;
  return c.text;
}

int row_width(const TextLine& row) {
  int width = 0;
  for (const TextCell& c : row.cells) width += static_cast<int>(cell_text(c).size());
  return width;
}
}  // namespace

TextLine fit_row(const TextLine& row, int room) {
  TextLine fitted = row;
  for (TextCell& c : fitted.cells) {
    if (c.kind != TextCell::PICTURE || cell_text(c).find('*') == std::string::npos) continue;
    // The picture's own width and whatever the row leaves over, right-aligned
    // as the picture would be; no trailing blank, which a picture never has.
    const int width = static_cast<int>(c.text.size()) + std::max(0, room - row_width(fitted));
    std::string text = console::format_number_within(c.value, width);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (static_cast<int>(text.size()) < static_cast<int>(c.text.size()))
      text.insert(0, c.text.size() - text.size(), ' ');
    c = {TextCell::TEXT, text, 0};
  }
  // Then the longest plain number loses a digit, until the row fits or no
  // number can lose more.
  std::vector<bool> done(fitted.cells.size(), false);
  for (int over = row_width(fitted) - room; over > 0; over = row_width(fitted) - room) {
    size_t longest = fitted.cells.size();
    for (size_t i = 0; i < fitted.cells.size(); ++i) {
      const TextCell& c = fitted.cells[i];
      if (c.kind == TextCell::NUMBER && !done[i] &&
          (longest == fitted.cells.size() || cell_text(c).size() > cell_text(fitted.cells[longest]).size()))
        longest = i;
    }
    if (longest == fitted.cells.size()) break;
    TextCell& c = fitted.cells[longest];
    const size_t was = cell_text(c).size();
    // The number keeps its kind, its text the rounded form.
    c.text = console::format_number_within(c.value, static_cast<int>(was) - 1);
    if (c.text.size() >= was) done[longest] = true;
  }
  for (TextCell& c : fitted.cells)
    if (c.kind == TextCell::NUMBER && !c.text.empty()) c.kind = TextCell::TEXT;
  return fitted;
}

// A typed change between `before` and `after` on a panel row,
// rounded to the room the row leaves it.
TextCell change_cell(float value, const char* before, const char* after) {
  const int room =
      console::COLUMNS - PANEL_COLUMN - static_cast<int>(std::strlen(before) + std::strlen(after));
  return {TextCell::TEXT, console::format_number_within(value, room), 0};
}

// A label beside a point of the diagram, in the colour of its guide lines.
void put_label(kit::Program& P, float column, float row, const char* text) {
  kit::print_lines(P, {kit::placed_line(row, column, kit::COLOR_IN_FORCE, text)});
}

// A pixel y for a guide line. A rate that is not finite (the curves meeting
// nowhere, at a zero divisor) is taken as lying as far off the canvas as a
// float goes on its side, so the picture is the one a huge rate gives: the
// vertical guide runs off the canvas edge, the horizontal one is not seen.
float guide_y(float y) {
  if (std::isfinite(y)) return y;
  const float far = std::numeric_limits<float>::max();
  return std::isnan(y) ? y : (y < 0 ? -far : far);
}

// Dotted guide lines from the point (Y, r) down to the income axis and left
// to the rate axis.
void guide_lines(kit::Program& P, float Y, float r, int color) {
  const kit::Geometry& g = P.geo;
  const float x = g.Z1 + P.scale.S1 * Y;
  const float y = guide_y(g.Z2 - P.scale.S2 * r);
  P.con.draw_line(x, y, x, g.Z2, color, false, true);
  P.con.draw_line(x, y, g.Z1, y, color, false, true);
}

// Whether a new point at rate r lies in the band whose rows can carry "r'":
// y from 2 * Y_SIZE to 22 * Y_SIZE. Written as the positive test so that a
// rate that is not a number is outside.
bool in_label_band(const kit::Geometry& g, const model::Scale& s, float r) {
  const float h = s.S2 * r;
  return h + 2 * g.Y_SIZE <= g.Z2 && h + 22 * g.Y_SIZE >= g.Z2;
}
bool in_label_band(const kit::Program& P, float r) { return in_label_band(P.geo, P.scale, r); }

void centre_origin(kit::Program& P) {
  P.scale.PX = P.geo.Z1;
  P.scale.PY = P.geo.Z2;
}

void IS_LM_AXES(kit::Program& P) {
  console::Console& con = P.con;
  const kit::Geometry& g = P.geo;
  con.clear_screen();
  // The labels print in the black set before the axes are drawn.
  con.set_color(P.col.BLACK);
  con.draw_line(g.Z1, g.W2, g.Z1, g.Z2, P.col.G_BLACK, false, false);
  con.draw_line(g.Z1, g.Z2, g.CZ1, g.Z2, P.col.G_BLACK, false, false);
  using kit::COLOR_IN_FORCE, kit::placed_line;
  kit::print_lines(P, {placed_line(g.W2 / g.Y_SIZE - 1, g.Z1 / g.X_SIZE - 2, COLOR_IN_FORCE, "r(%)"),
                       placed_line(g.Z2 / g.Y_SIZE - 1, g.CZ1 / g.X_SIZE - 1, COLOR_IN_FORCE, "Y"),
                       placed_line(g.Z2 / g.Y_SIZE - 1, g.Z1 / g.X_SIZE - 2, COLOR_IN_FORCE, "O")});
}

void panel_base(kit::Program& P) {
  P.geo.CX = 50;
  P.geo.LY = 0;
}

void LEGEND_G(kit::Program& P) {
  const model::Model& m = P.model;
  panel_base(P);
  kit::print_lines(P, {
                          {1, PANEL_COLUMN, &Colors::RED, "< IS-LM Analysis >"},
                          {2, PANEL_COLUMN, &Colors::BLUE, "case of shift in IS curve"},
                          {4, PANEL_COLUMN, &Colors::RED, "The old IS curve is red."},
                          is_equation(5, m.A, m, m.YE, 2),
                          {9, PANEL_COLUMN, &Colors::GREEN, "The LM curve is green."},
                          lm_equation(10, m.M, m, m.YE),
                      });
}

// The subject-4 variants differ on purpose: 1 - MPC to three decimals (not
// two), the LM equation two rows higher (rows 9 and 10 carry the new LM
// curve later), and the equilibrium in black.
void LEGEND_MG(kit::Program& P) {
  const model::Model& m = P.model;
  panel_base(P);
  kit::print_lines(P, {
                          {1, PANEL_COLUMN, &Colors::RED, "< IS-LM Analysis >"},
                          {2, PANEL_COLUMN, &Colors::BLUE, "case of shift in LM curve"},
                          {4, PANEL_COLUMN, &Colors::RED, "The IS curve is red."},
                          is_equation(5, m.A, m, m.YE, 3),
                          {7, PANEL_COLUMN, &Colors::GREEN, "The old LM curve is green."},
                          lm_equation(8, m.M, m, m.YE),
                      });
}

void equilibrium_panel(kit::Program& P, int Colors::*coordinates) {
  panel_base(P);
  kit::print_lines(P, {
                          {12, PANEL_COLUMN, &Colors::GREEN, "** Equilibrium **"},
                          coordinates_row(13, coordinates, "(Y*,r*)=(", P.model.YE, P.model.RE),
                      });
}

void EQUILIBRIUM_PANEL_G(kit::Program& P) { equilibrium_panel(P, &Colors::GREEN); }
void EQUILIBRIUM_PANEL_MG(kit::Program& P) { equilibrium_panel(P, &Colors::BLACK); }

void MARK_EQUILIBRIUM(kit::Program& P) { mark_equilibrium(P, P.model); }

void mark_equilibrium(kit::Program& P, const model::Model& m) {
  const kit::Geometry& g = P.geo;
  P.geo.CX = 0;
  P.geo.LY = 0;
  P.con.set_color(P.col.GREEN);
  guide_lines(P, m.YE, m.RE, P.col.G_GREEN);
  using kit::COLOR_IN_FORCE, kit::placed_line;
  kit::print_lines(P,
                   {placed_line(g.LY + 19, (g.Z1 + P.scale.S1 * m.YE) / g.X_SIZE - 2, COLOR_IN_FORCE, "Y*"),
                    placed_line((g.Z2 - P.scale.S2 * m.RE) / g.Y_SIZE - 2, g.CX, COLOR_IN_FORCE, "r*")});
}

// The equilibrium of the changed economy, with the G and MG in force.
void new_equilibrium(const model::Model& m, float& Y, float& r) {
  Y = model::YE(m, m.G, m.MG);
  r = model::IS2(m, Y);
}

void new_equilibrium_g(kit::Program& P) { new_equilibrium(P.model, P.dia.YE_I, P.dia.RE_I); }

void new_equilibrium_mg(kit::Program& P) {
  P.model.G = 0;
  new_equilibrium(P.model, P.dia.YE_M, P.dia.RE_M);
}

// "r'" beside the rate axis, at the height of the new rate.
void r_prime_label(kit::Program& P, float r) {
  const kit::Geometry& g = P.geo;
  put_label(P, g.Z1 / g.X_SIZE - 2, (g.Z2 - P.scale.S2 * r) / g.Y_SIZE - 2, "r'");
}

void NEW_EQUILIBRIUM_PANEL_G(kit::Program& P) {
  const model::Model& m = P.model;
  const kit::Diagram& d = P.dia;
  panel_base(P);
  kit::print_lines(
      P, {
             {14, PANEL_COLUMN, &Colors::RED, "** New equilibrium **"},
             coordinates_row(15, &Colors::RED, "(Y',r')=(", d.YE_I, d.RE_I),
             {16, PANEL_COLUMN, &Colors::BLUE, "Increase of government"},
             {17,
              PANEL_COLUMN,
              &Colors::BLUE,
              {text_cell("expenditure (G = "), change_cell(m.G, "expenditure (G = ", ")"), text_cell(")")}},
             ratio_row(18, "@Y/@G = ", (d.YE_I - m.YE) / m.G),
             ratio_row(19, "@r/@G = ", (d.RE_I - m.RE) / m.G),
         });
}

void MARK_NEW_EQUILIBRIUM_G(kit::Program& P) {
  const kit::Geometry& g = P.geo;
  P.con.set_color(P.col.RED);
  new_equilibrium_g(P);
  const float Y = P.dia.YE_I, r = P.dia.RE_I;
  if (!in_label_band(P, r)) return;
  guide_lines(P, Y, r, P.col.G_RED);
  put_label(P, (g.Z1 + P.scale.S1 * Y) / g.X_SIZE, g.Z2 / g.Y_SIZE - 2, "Y'");
  r_prime_label(P, r);
}

void NEW_EQUILIBRIUM_PANEL_MG(kit::Program& P) {
  const model::Model& m = P.model;
  const kit::Diagram& d = P.dia;
  panel_base(P);
  kit::print_lines(P, {
                          {14, PANEL_COLUMN, &Colors::RED, "** New equilibrium **"},
                          coordinates_row(15, &Colors::BLACK, "(Y',r')=(", d.YE_M, d.RE_M),
                          {16, PANEL_COLUMN, &Colors::BLUE, "Increase of money supply"},
                          {17,
                           PANEL_COLUMN,
                           &Colors::BLUE,
                           {text_cell("(MG = "), change_cell(m.MG, "(MG = ", ")"), text_cell(")")}},
                          ratio_row(18, "@Y/@MG = ", (d.YE_M - m.YE) / m.MG),
                          ratio_row(19, "@r/@MG = ", (d.RE_M - m.RE) / m.MG),
                      });
}

// Unlike the government-expenditure case, the guide lines and "Y'" are drawn
// wherever the point lies; only "r'" needs the band.
void MARK_NEW_EQUILIBRIUM_MG(kit::Program& P) {
  const kit::Geometry& g = P.geo;
  P.con.set_color(P.col.RED);
  new_equilibrium_mg(P);
  const float Y = P.dia.YE_M, r = P.dia.RE_M;
  guide_lines(P, Y, r, P.col.G_RED);
  put_label(P, (g.Z1 + P.scale.S1 * Y) / g.X_SIZE, g.Z2 / g.Y_SIZE - 1, "Y'");
  if (in_label_band(P, r)) r_prime_label(P, r);
}

bool demonstration_shift_sound(const kit::Program& P, float no) {
  if (no != model::NO_IS_SHIFT && no != model::NO_LM_SHIFT) return true;
  if (!model::demonstration_change_fits(P.model, no)) return false;
  model::Model m = P.model;
  m.G = no == model::NO_IS_SHIFT ? model::DEMO_G : 0;
  m.MG = no == model::NO_LM_SHIFT ? model::DEMO_MG : 0;
  float Y, r;
  new_equilibrium(m, Y, r);
  model::Scale s;
  model::DIAGRAM_SCALE(m, P.geo.GSC_1, P.geo.GSC_2, s);
  return std::isfinite(Y) && in_label_band(P.geo, s, r);
}

void draw_demonstration_set(kit::Program& P, bool seed, bool demonstration, float no) {
  if (seed) parameters::SEED_RANDOM(P);
  do {
    parameters::RANDOM_PARAMETERS(P);
    model::COMPUTE_EQUILIBRIUM(P.model);
  } while (!model::equilibrium_drawable(P.model) || (demonstration && !demonstration_shift_sound(P, no)));
}

void IS_LM_EQUILIBRIUM(kit::Program& P) {
  IS_LM_AXES(P);
  if (P.ctl.NO == model::NO_IS_SHIFT) {
    LEGEND_G(P);
    EQUILIBRIUM_PANEL_G(P);
  }
  if (P.ctl.NO == model::NO_LM_SHIFT) {
    LEGEND_MG(P);
    EQUILIBRIUM_PANEL_MG(P);
  }
  centre_origin(P);
  CURVE_LABELS(P);
  centre_origin(P);
  CURVE_LABELS_LM(P);
  MARK_EQUILIBRIUM(P);
  describe_is_lm(P);
}

void IS_LM_IS_SHIFT(kit::Program& P) {
  model::Model& m = P.model;
  panel_base(P);
  choose_g(P);
  if (P.ctl.to_menu) return;
  m.MG = 0;
  new_equilibrium_g(P);
  panel_base(P);
  kit::print_lines(P, {
                          {6, PANEL_COLUMN, &Colors::BLUE, "The new IS curve is blue."},
                          is_equation(7, m.A + m.G, m, P.dia.YE_I, 3),
                      });
  centre_origin(P);
  CURVE_LABELS(P);
  NEW_EQUILIBRIUM_PANEL_G(P);
  MARK_NEW_EQUILIBRIUM_G(P);
  describe_is_lm_is_shift(P);
}

void IS_LM_LM_SHIFT(kit::Program& P) {
  model::Model& m = P.model;
  panel_base(P);
  choose_mg(P);
  if (P.ctl.to_menu) return;
  new_equilibrium_mg(P);
  panel_base(P);
  kit::print_lines(P, {
                          {9, PANEL_COLUMN, &Colors::BLUE, "The new LM curve is blue."},
                          lm_equation(10, m.M + m.MG, m, P.dia.YE_M),
                      });
  centre_origin(P);
  CURVE_LABELS_LM(P);
  NEW_EQUILIBRIUM_PANEL_MG(P);
  MARK_NEW_EQUILIBRIUM_MG(P);
  describe_is_lm_lm_shift(P);
}

}  // namespace diagrams
