// The change of government expenditure G: the dialogue that asks for it,
// and the choice between it and the demonstrations' fixed change.
#include "diagrams/quadrant.h"
#include "kit/frame.h"

namespace diagrams {

namespace {
void BLANK_ROW(app::Program& P, float row, console::Mark mark) {
  P.con.locate(0, row);
  P.con.print_text({console::Console::spaces(79)}, mark);
}
}  // namespace

void ASK_G(app::Program& P) {
  model::Model& m = P.model;
  const model::GRange g = model::g_range(m);
  const float G_MIN = g.G_MIN, G_MAX = g.G_MAX;

  BLANK_ROW(P, 20, console::Mark::END_LINE);
  BLANK_ROW(P, 21, console::Mark::END_LINE);
  BLANK_ROW(P, 22, console::Mark::END_LINE);
  ASK_CHANGE(P, "G", "Please input a number for government expenditure G",
             {"more than ", G_MIN, "and less than ", G_MAX, "."}, "G =", m.G, G_MIN, G_MAX);
  if (P.ctl.to_menu) return;
  BLANK_ROW(P, 20, console::Mark::STAY);
  BLANK_ROW(P, 21, console::Mark::STAY);
}

void CHOOSE_G(app::Program& P) {
  if (P.ctl.DEMO_FLAG == model::DEMO_FIXED)
    P.model.G = model::DEMO_G;
  else
    ASK_G(P);
}

}  // namespace diagrams
