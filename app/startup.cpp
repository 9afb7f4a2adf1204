#include <cmath>

#include "app/app.h"
#include "diagrams/diagrams.h"
#include "explanations/explanations.h"
#include "parameters/parameters.h"

namespace app {

using kit::ASK_EXIT;
using kit::COLOR_TABLE;
using kit::Program;
using kit::SCREEN_SETUP;
using kit::set_titles;
using kit::WAIT_KEY;

namespace {

void first_stage(Program& P) {
  const int no = static_cast<int>(P.ctl.NO);
  if (no == model::NO_IS) diagrams::IS_DERIVE(P);
  if (no == model::NO_LM) diagrams::LM_DERIVE(P);
  if (no == model::NO_IS_SHIFT || no == model::NO_LM_SHIFT) diagrams::IS_LM_EQUILIBRIUM(P);
}

void second_stage(Program& P) {
  const int no = static_cast<int>(P.ctl.NO);
  if (no == model::NO_IS) diagrams::IS_SHIFT(P);
  if (no == model::NO_LM) diagrams::LM_SHIFT(P);
  if (no == model::NO_IS_SHIFT) diagrams::IS_LM_IS_SHIFT(P);
  if (no == model::NO_LM_SHIFT) diagrams::IS_LM_LM_SHIFT(P);
}

}  // namespace

void parameter_set(Program& P) {
  // The clock seeds the first draw of the pass only, so one clock reading
  // always gives the same first set; a rejected draw is followed at once by
  // the next numbers of the generator. Seeding again would repeat the
  // rejected set until the clock moved on: up to a second, or a whole minute
  // in a minute numbered 0, where every reading seeds 0.
  // A demonstration's fixed change must give a sound shift (within the
  // range a typed change is offered, the new equilibrium marked), or the
  // screen that shows it would be broken: such a draw is followed by the
  // next one too.
  diagrams::draw_demonstration_set(P, true, P.ctl.DEMO_FLAG == model::DEMO_FIXED, P.ctl.NO);
  // A typed set that cannot be drawn is refused (the beep and its reason)
  // and the whole input screen is shown again; a demonstration passes at
  // once, nothing having changed. Escape leaves for the main menu.
  for (;;) {
    const bool complete = P.ctl.DEMO_FLAG != model::DEMO_MANUAL || parameters::MANUAL_PARAMETERS(P);
    if (P.ctl.to_menu) return;
    model::COMPUTE_EQUILIBRIUM(P.model);
    if (!complete) {
      P.con.refuse("No money supply M is large enough: type the parameters again");
      continue;
    }
    if (model::equilibrium_drawable(P.model)) break;
    P.con.refuse("No equilibrium with Y and r above 0: type the parameters again");
  }
  model::DIAGRAM_SCALE(P.model, P.geo.GSC_1, P.geo.GSC_2, P.scale);
}

void run(Program& P) {
  console::Console& con = P.con;
  COLOR_TABLE(P);
  con.set_color(P.col.WHITE, P.col.G_WHITE);
  set_titles(P);
  P.geo.GSC_1 = 1;
  P.geo.GSC_2 = 1;
  SCREEN_SETUP(P);
  explanations::ASK_EXPLANATION(P);
  if (P.ctl.SUMMARY == P.ctl.SUMMARY_YES) explanations::EXPLANATION_TOUR(P);
  P.ctl.SUMMARY = P.ctl.SUMMARY_NO;

  // Escape anywhere in a pass (to_menu) leaves the rest of it: the next
  // pass starts at the main menu.
  for (;;) {
    P.ctl.to_menu = false;
    P.ctl.COUNT = 1;
    GETTING_STARTED(P);
    parameter_set(P);
    if (P.ctl.to_menu) continue;
    P.model.G = 0;
    P.model.MG = 0;
    first_stage(P);
    if (P.ctl.to_menu) continue;
    WAIT_KEY(P);
    if (P.ctl.to_menu) continue;
    P.ctl.COUNT = 2;
    second_stage(P);
    if (P.ctl.to_menu) continue;
    ASK_EXIT(P);
    if (P.ctl.A_KEY == "Y" || P.ctl.A_KEY == "y") {
      con.clear_screen();
      con.end_program();
    }
  }
}

void start_up(console::Console& con) {
  Program P(con);
  run(P);
}

}  // namespace app
