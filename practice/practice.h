// The practice mode: the explore mode's economy, one stated change a round;
// the student predicts what it does, one question at a time, then sees the
// curves move, each prediction judged and explained with the numbers, and
// the score.
#pragma once

#include "console/console.h"

namespace practice {

// Runs rounds until Escape, which shows the session's summary; Enter there
// plays on, Escape returns: the caller ends the program or goes back to
// its menu.
void practice_mode(console::Console& con);

}  // namespace practice
