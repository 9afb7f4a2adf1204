#include "diagrams/diagrams.h"

namespace diagrams {

// Stages still to come draw nothing yet.
void IS_DERIVE(app::Program&) {}
void IS_SHIFT(app::Program&) {}
void LM_DERIVE(app::Program&) {}
void LM_SHIFT(app::Program&) {}
void IS_LM_EQUILIBRIUM(app::Program&) {}
void IS_LM_IS_SHIFT(app::Program&) {}
void IS_LM_LM_SHIFT(app::Program&) {}

}  // namespace diagrams
