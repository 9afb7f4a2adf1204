#include "app/frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"

namespace diagrams {

// To be built: the LM demonstrations and their shared routines.
void PLOT_PATH_LM(app::Program&) {}
void CURVE_LABELS_LM(app::Program&) {}
void MONEY_SUPPLY_LINE(app::Program&) {}
void ASK_MG(app::Program&) {}
void LM_DERIVE(app::Program&) {}
void LM_SHIFT(app::Program&) {}

}  // namespace diagrams
