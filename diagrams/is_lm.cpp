#include "app/frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"

namespace diagrams {

// To be built: the IS-LM demonstrations.
void IS_LM_EQUILIBRIUM(app::Program&) {}
void IS_LM_IS_SHIFT(app::Program&) {}
void IS_LM_LM_SHIFT(app::Program&) {}

}  // namespace diagrams
