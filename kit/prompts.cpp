/*
 * Prompts for a key on row 22 and reads it through read_answer, which leaves it in A_KEY and
 * raises to_menu on Escape but never lowers it.
 */
#include "kit/frame.h"

namespace kit {

void PROMPT_START(Program& P) { P.con.prompt_signal(); }

void PAUSE(Program& P) { P.con.pause(); }

void read_answer(Program& P) {
  P.ctl.A_KEY = P.con.wait_key();
  if (P.ctl.A_KEY == "P" || P.ctl.A_KEY == "p") P.con.hardcopy();
  if (P.ctl.A_KEY == "\x1b") P.ctl.to_menu = true;
}

void clear_row(Program& P, float from, float row) {
  P.con.locate(from, row);
  // From column 10 this is 79 - 10 = 69 blanks, covering columns 10 to 78.
  P.con.print_text({console::Console::spaces(79 - from)}, console::Mark::STAY);
}

void text_box(Program& P, float left, float top, float right, float bottom) {
  // A text row is Y_SIZE + 2 pixels high: with Y_SIZE 16, row 22 starts at 22 * 18 = 396.
  P.con.draw_line(left, top * (P.geo.Y_SIZE + 2), right * P.geo.X_SIZE, bottom * (P.geo.Y_SIZE + 2),
                  P.col.G_BLUE, true, false);
}

void WAIT_KEY(Program& P) {
  PROMPT_START(P);
  P.geo.CX = 10;
  P.geo.LY = 0;
  clear_row(P, 10, 22);
  P.con.set_color(P.col.RED);
  P.con.locate(10, 22);
  P.con.print_text({"Please press any key('P' or 'p' for Hardcopy) when ready ..."});
  read_answer(P);
  clear_row(P, 10, 22);
}

void ASK_EXIT(Program& P) {
  P.geo.CX = 1;
  P.geo.LY = 0;
  PROMPT_START(P);
  P.con.set_color(P.col.RED);
  clear_row(P, 1, 22);
  P.con.locate(1, 22);
  P.con.print_text({"Do you exit from the program ? (Y or N)"});
  read_answer(P);
  // The question stays on its row; the caller finds the reply in A_KEY.
  P.con.set_color(P.col.BLACK);
}

}  // namespace kit
