// The demonstrations: the four-quadrant IS and LM diagrams, the IS-LM
// diagram, and the routines they share.
#pragma once

#include "kit/program.h"

namespace diagrams {

// Stages run by the main loop.
void IS_DERIVE(kit::Program& P);
void IS_SHIFT(kit::Program& P);
void LM_DERIVE(kit::Program& P);
void LM_SHIFT(kit::Program& P);
void IS_LM_EQUILIBRIUM(kit::Program& P);
void IS_LM_IS_SHIFT(kit::Program& P);
void IS_LM_LM_SHIFT(kit::Program& P);

// Whether the fixed change of a demonstration of subject `no` 3 (G = 20) or
// 4 (MG = 50) gives a sound shift for the parameters in force: within the
// range a typed change is offered, and a new equilibrium that is finite and
// marked on the diagram. Other subjects: always.
bool demonstration_shift_sound(const kit::Program& P, float no);

// The parameter set of a demonstration: the clock seeds the generator when
// `seed`, and its draws follow one another until a set can be drawn and, in
// a `demonstration` of subject `no` 3 or 4, gives a sound shift. Leaves the
// set with its equilibrium in P.model.
void draw_demonstration_set(kit::Program& P, bool seed, bool demonstration, float no);

}  // namespace diagrams
