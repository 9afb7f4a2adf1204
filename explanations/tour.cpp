#include "app/frame.h"
#include "explanations/explanations.h"

namespace explanations {

void ASK_EXPLANATION(app::Program& P) {
  app::PAGE_HEADER(P);
  P.con.draw_line(1, 5 * (P.geo.Y_SIZE + 2), 78 * P.geo.X_SIZE, 11 * (P.geo.Y_SIZE + 2), P.col.G_BLUE, true,
                  false);
  app::READ_ANSWER(P);
  P.ctl.SUMMARY = (P.ctl.A_KEY == "Y" || P.ctl.A_KEY == "y") ? P.ctl.SUMMARY_YES : P.ctl.SUMMARY_NO;
}

void EXPLANATION_TOUR(app::Program&) {}

}  // namespace explanations
