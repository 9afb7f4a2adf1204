// The change of government expenditure G: the dialogue that asks for it,
// and the choice between it and the demonstrations' fixed change.
#include <algorithm>

#include "app/frame.h"
#include "diagrams/quadrant.h"

namespace diagrams {

namespace {
void BLANK_ROW(app::Program& P, float row, console::Mark mark) {
  P.con.locate(0, row);
  P.con.print_text({console::Console::spaces(79)}, mark);
}
}  // namespace

void ASK_G(app::Program& P) {
  app::Diagram& d = P.dia;
  model::Model& m = P.model;
  const float money = m.M + m.MG;

  // Below G_MIN the new equilibrium income or the investment at 2.5 RE would
  // not be positive; above G_MAX the IS asymptote would reach the LM one, or
  // the new IS curve at 2 RE would lie beyond 1.5 YE.
  d.G_1 = -(m.B * money + m.D * m.A) / m.D;
  d.G_2 = -m.B / (2.5f * m.RE);
  d.G_MIN = std::max(d.G_1, d.G_2);
  d.G_3 = ((1 - m.MPC) * money - m.C * m.A) / m.C;
  d.G_4 = (1 - m.MPC) * 1.5f * m.YE - m.A - m.B / (2 * m.RE);
  d.G_MAX = std::min(d.G_3, d.G_4);

  BLANK_ROW(P, 20, console::Mark::END_LINE);
  BLANK_ROW(P, 21, console::Mark::END_LINE);
  BLANK_ROW(P, 22, console::Mark::END_LINE);
  ASK_CHANGE(P, "Please input a number for government expenditure G",
             {"more than ", d.G_MIN, "and less than ", d.G_MAX, "."}, "G =", m.G, d.G_MIN, d.G_MAX);
  BLANK_ROW(P, 20, console::Mark::STAY);
  BLANK_ROW(P, 21, console::Mark::STAY);
}

void CHOOSE_G(app::Program& P) {
  if (P.ctl.DEMO_FLAG == 1)
    P.model.G = 20;
  else
    ASK_G(P);
}

}  // namespace diagrams
