#include "app/frame.h"
#include "diagrams/diagrams.h"
#include "diagrams/quadrant.h"

namespace diagrams {

// To be built: the IS demonstrations and their shared routines.
void IS_AXIS_LABELS(app::Program&) {}
void PLOT_PATH(app::Program&) {}
void CURVE_LABELS(app::Program&) {}
void ASK_G(app::Program&) {}
void IS_DERIVE(app::Program&) {}
void IS_SHIFT(app::Program&) {}

}  // namespace diagrams
