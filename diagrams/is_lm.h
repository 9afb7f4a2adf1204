// The pieces of the IS-LM diagram that other stages draw with: the axes,
// the curves' equations, the equilibrium's number pictures and guides, and
// the panel rows they are printed in (kit::TextLine, at column PANEL_COLUMN).
#pragma once

#include <string>
#include <vector>

#include "kit/frame.h"

namespace diagrams {

// The column every legend and panel row starts at.
constexpr int PANEL_COLUMN = 50;

// The IS curve as it is drawn, r = B/((1 - MPC)Y - a), and the LM curve
// r = D/(money - CY), on a panel row from column PANEL_COLUMN: each number with the
// digits the row has room for and the equation needs to give the curve's
// rate at `income`, the equilibrium printed beside it, to the printed digits;
// 1 - MPC takes `decimals` where they do (subject 3's first row two, the
// others three) and more only where the rate needs them.
kit::TextLine is_equation(int row, float a, const model::Model& m, float income, int decimals);
kit::TextLine lm_equation(int row, float money, const model::Model& m, float income);
// An equilibrium: `label` is "(Y*,r*)=(" or "(Y',r')=(".
kit::TextLine coordinates_row(int row, int kit::Colors::*color, const char* label, float Y, float r);
// How far the equilibrium moved per unit of the change: "@Y/@G = " and so on.
kit::TextLine ratio_row(int row, const char* label, float ratio);

// The row as it fits in `room` columns: a picture its value overflows is
// widened into the room the row leaves, as a plain number rounded to it, and
// where the row is still too long its plain numbers are rounded to fit.
kit::TextLine fit_row(const kit::TextLine& row, int room);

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
