// The explore mode: change any parameter of the IS-LM model and see the
// curves, the equilibrium and its changes redrawn at once, on the IS-LM
// diagram or on the four-quadrant derivation of either curve.
#pragma once

#include "console/console.h"
#include "kit/program.h"
#include "model/model.h"

namespace explore {

// The economy the mode starts from at the console's clock (seed true), or a
// fresh one from the generator's next numbers (R): settled, G = 0. Other
// modes that show "the explore mode's economy" take it from here.
model::Model economy(console::Console& con, bool seed);

// Runs the mode until the student leaves it (Escape, then Y), and returns
// with the console's pace and keys as they were.
void explore_mode(console::Console& con);
// The mode's screen as the explore and practice modes draw on it: the
// colour table, white paper, the titles and the screen's geometry at
// scale 1.
void set_up_screen(kit::Program& P);

}  // namespace explore
