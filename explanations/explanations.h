// The explanation question and the guided tour of explanation pages.
#pragma once

#include "kit/program.h"

namespace explanations {

void ASK_EXPLANATION(app::Program& P);
void EXPLANATION_TOUR(app::Program& P);

}  // namespace explanations
