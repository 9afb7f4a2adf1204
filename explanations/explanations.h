// The explanation question and the guided tour of explanation pages.
#pragma once

#include "kit/program.h"

namespace explanations {

void ASK_EXPLANATION(kit::Program& P);
void EXPLANATION_TOUR(kit::Program& P);

}  // namespace explanations
