#include "model/parameters.h"

#include "app/frame.h"

namespace model {

// Placeholder draw until the random parameters land: one valid set.
void SEED_RANDOM(app::Program& P) { P.con.random_seed(0); }

void RANDOM_PARAMETERS(app::Program& P) {
  Model& m = P.model;
  m.A = 60, m.B = 240, m.C = 0.5f, m.D = 550, m.MPC = 0.8f, m.M = 200;
}

void DATA_PANEL(app::Program&) {}

void MANUAL_PARAMETERS(app::Program& P) { app::WAIT_KEY(P); }

}  // namespace model
