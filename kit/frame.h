// The screen kit every stage draws with: colours and geometry, title lines
// and page header, key prompts and exit, fixed screen text.
#pragma once

#include "kit/program.h"

namespace app {

void COLOR_TABLE(Program& P);
void SCREEN_SETUP(Program& P);
void SET_TITLES(Program& P);
void PAGE_HEADER(Program& P);
// "IS-LM Analysis" on row 5 in red, then the model's relations in black one
// a row from `first_row` on: 6 under the page header, 7 on the main menu.
void PRINT_MODEL(Program& P, int first_row);

void WAIT_KEY(Program& P);
void ASK_EXIT(Program& P);
void PROMPT_START(Program& P);
void PAUSE(Program& P);
// Reads one key into A_KEY; "P" and "p" first take a hardcopy, Escape sets
// to_menu. Every key wait of the program goes through here.
void READ_ANSWER(Program& P);
// Clears `row` from column `from` to column 78 without a line break.
void CLEAR_ROW(Program& P, float from, float row);
// A blue outline on text-cell edges: from pixel `left` to the left edge of
// column `right`, and from the top edge of row `top` to that of row
// `bottom` (around rows top to bottom - 1).
void text_box(Program& P, float left, float top, float right, float bottom);

// A line of fixed screen text: the colour is one of the colour variables.
struct TextLine {
  int row;
  int column;
  int Colors::*color;
  const char* text;
};
// Prints the lines in order, setting the colour where it changes.
void PRINT_LINES(Program& P, const TextLine* lines, int count);
// A run of prints that sets the colour at its first and wherever it changes
// (one "color" in the trace per change): the one such loop of every screen.
class ColorRun {
 public:
  explicit ColorRun(Program& P) : P_(P) {}
  void use(int Colors::*color);

 private:
  Program& P_;
  int current_ = -1;
};
template <int N>
void PRINT_LINES(Program& P, const TextLine (&lines)[N]) {
  PRINT_LINES(P, lines, N);
}

}  // namespace app
