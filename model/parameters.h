// Where the parameters come from: the clock-seeded random draw, the manual
// input screen and its data panel.
#pragma once

#include "app/program.h"

namespace model {

void SEED_RANDOM(app::Program& P);
void RANDOM_PARAMETERS(app::Program& P);
void DATA_PANEL(app::Program& P);
void MANUAL_PARAMETERS(app::Program& P);

}  // namespace model
