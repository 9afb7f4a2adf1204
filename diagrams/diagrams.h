// The demonstrations: the four-quadrant IS and LM diagrams, the IS-LM
// diagram, and the routines they share.
#pragma once

#include "app/program.h"

namespace diagrams {

// Stages run by the main loop.
void IS_DERIVE(app::Program& P);
void IS_SHIFT(app::Program& P);
void LM_DERIVE(app::Program& P);
void LM_SHIFT(app::Program& P);
void IS_LM_EQUILIBRIUM(app::Program& P);
void IS_LM_IS_SHIFT(app::Program& P);
void IS_LM_LM_SHIFT(app::Program& P);

}  // namespace diagrams
