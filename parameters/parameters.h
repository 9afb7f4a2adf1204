// Where the parameters come from: the clock-seeded random draw, the manual
// input screen and its data panel.
#pragma once

#include <functional>

#include "kit/program.h"

namespace parameters {

void SEED_RANDOM(kit::Program& P);
void RANDOM_PARAMETERS(kit::Program& P);
// The draw of RANDOM_PARAMETERS from any source of numbers in [0, 1); tests
// feed it chosen numbers.
void draw_parameters(model::Model& m, const std::function<float()>& random_number);
void DATA_PANEL(kit::Program& P);
// Returns false when the typed values leave no money supply that could be
// typed (the bound M_MIN is beyond the largest number); the screen is then
// to be shown again, as for a set whose equilibrium cannot be drawn.
bool MANUAL_PARAMETERS(kit::Program& P);

}  // namespace parameters
