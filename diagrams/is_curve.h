// The pieces of the IS stages: the titles and the three relations of the
// four-quadrant goods-market diagram.
#pragma once

#include "kit/program.h"

namespace diagrams {

void IS_TITLE(kit::Program& P);
void IS_SHIFT_TITLE(kit::Program& P);
// Investment in quadrant 2: gray on the first stage, blue on the second.
void DRAW_INVESTMENT(kit::Program& P);
// The investment function of `m` with its caption, the curve in `color`.
void draw_investment(kit::Program& P, const model::Model& m, int color);
void DRAW_SAVING(kit::Program& P);
void DRAW_AUX_LINE(kit::Program& P);

}  // namespace diagrams
