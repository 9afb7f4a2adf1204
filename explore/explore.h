// The explore mode: change any parameter of the IS-LM model and see the
// curves, the equilibrium and its changes redrawn at once, on the IS-LM
// diagram or on the four-quadrant derivation of either curve.
#pragma once

#include "console/console.h"

namespace explore {

// Runs the mode until Escape, which ends the program.
void EXPLORE(console::Console& con);

}  // namespace explore
