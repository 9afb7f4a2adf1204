// The pieces of the IS-LM diagram that other stages draw with: the axes,
// the curves' equations, the equilibrium's number pictures and guides, and
// the panel rows they are printed in.
#pragma once

#include <string>
#include <vector>

#include "kit/frame.h"

namespace diagrams {

// One item of a panel row: a text, a plain number, or a number in a picture.
struct Cell {
  enum Kind { TEXT, NUMBER, PICTURE } kind;
  std::string text;  // the text, or the picture
  float value;
};
inline Cell text_cell(const char* text) { return {Cell::TEXT, text, 0}; }
inline Cell number_cell(float value) { return {Cell::NUMBER, "", value}; }
inline Cell picture_cell(const char* picture, float value) { return {Cell::PICTURE, picture, value}; }

struct Row {
  float row;
  int kit::Colors::*color;
  std::vector<Cell> cells;
};

// Prints rows at column CX, rows LY + n, setting the colour at the first row
// and wherever it changes; each row's last item ends its line.
void print_panel(kit::Program& P, const std::vector<Row>& rows);
// The IS curve as it is drawn, r = B/((1 - MPC)Y - a), and the LM curve
// r = D/(money - CY), on a panel row from column 50: each number with the
// digits the row has room for and the equation needs to give the curve's
// rate at `income`, the equilibrium printed beside it, to the printed digits;
// 1 - MPC takes `decimals` where they do (subject 3's first row two, the
// others three) and more only where the rate needs them.
Row is_equation(float row, float a, const model::Model& m, float income, int decimals);
Row lm_equation(float row, float money, const model::Model& m, float income);
// An equilibrium: `label` is "(Y*,r*)=(" or "(Y',r')=(".
Row coordinates_row(float row, int kit::Colors::*color, const char* label, float Y, float r);
// How far the equilibrium moved per unit of the change: "@Y/@G = " and so on.
Row ratio_row(float row, const char* label, float ratio);

// The row as it fits in `room` columns: a picture its value overflows is
// widened into the room the row leaves, as a plain number rounded to it, and
// where the row is still too long its plain numbers are rounded to fit.
Row fit_row(const Row& row, int room);

// Clears the screen; the axes and axis labels of the IS-LM diagram.
void IS_LM_AXES(kit::Program& P);
// Dotted guide lines from the point (Y, r) down to the income axis and left
// to the rate axis, around the IS-LM diagram's origin (Z1, Z2).
void guide_lines(kit::Program& P, float Y, float r, int color);
// The guides and labels Y*, r* of the model's equilibrium YE, RE.
void MARK_EQUILIBRIUM(kit::Program& P);
// The same for the equilibrium of `m`.
void mark_equilibrium(kit::Program& P, const model::Model& m);

}  // namespace diagrams
