// The screen kit every stage draws with: colours and geometry, title lines
// and page header, key prompts and exit, fixed screen text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/program.h"

namespace kit {

void COLOR_TABLE(Program& P);
void SCREEN_SETUP(Program& P);
void set_titles(Program& P);
void PAGE_HEADER(Program& P);
// "IS-LM Analysis" on row 5 in red, then the model's relations in black one
// a row from `first_row` on: 6 under the page header, 7 on the main menu.
void print_model(Program& P, int first_row);

void WAIT_KEY(Program& P);
void ASK_EXIT(Program& P);
void PROMPT_START(Program& P);
void PAUSE(Program& P);
// Reads one key into A_KEY; "P" and "p" first take a hardcopy, Escape sets
// to_menu. Every key wait of the program goes through here.
void read_answer(Program& P);
// Clears `row` from column `from` to column 78 without a line break.
void clear_row(Program& P, float from, float row);
// A blue outline on text-cell edges: from pixel `left` to the left edge of
// column `right`, and from the top edge of row `top` to that of row
// `bottom` (around rows top to bottom - 1).
void text_box(Program& P, float left, float top, float right, float bottom);

// One item of a line of fixed text: a text, a plain number in print_text's
// format, or a number in a picture (print_formatted's).
struct TextCell {
  enum Kind { TEXT, NUMBER, PICTURE } kind;
  std::string text;  // the text, or the picture
  float value;
};
inline TextCell text_cell(std::string text) { return {TextCell::TEXT, std::move(text), 0}; }
inline TextCell number_cell(float value) { return {TextCell::NUMBER, "", value}; }
inline TextCell picture_cell(std::string picture, float value) {
  return {TextCell::PICTURE, std::move(picture), value};
}

// The colour of a line printed in whatever colour is set when it comes, as
// the text beside a drawing that set it.
constexpr int Colors::*COLOR_IN_FORCE = nullptr;

// A line of fixed screen text: its items one after the other, the colour
// one of the colour variables or COLOR_IN_FORCE. A line given no column
// starts at column 0.
struct TextLine {
  TextLine(int row, int column, int Colors::*color, std::vector<TextCell> cells)
      : row(row), column(column), color(color), cells(std::move(cells)) {}
  TextLine(int row, int Colors::*color, std::vector<TextCell> cells)
      : TextLine(row, 0, color, std::move(cells)) {}
  TextLine(int row, int column, int Colors::*color, std::string text)
      : TextLine(row, column, color, std::vector<TextCell>{text_cell(std::move(text))}) {}
  TextLine(int row, int Colors::*color, std::string text) : TextLine(row, 0, color, std::move(text)) {}
  int row;
  int column;
  int Colors::*color;
  std::vector<TextCell> cells;
};
// A one-text line at a place computed in text cells (from pixels), rounded
// as the cursor's place is.
inline TextLine placed_line(float row, float column, int Colors::*color, std::string text) {
  return {console::round_cell(row), console::round_cell(column), color, std::move(text)};
}
// Where print_lines sets the colour: at the first line and wherever it
// changes, or before every line, as the practice screens have always done.
enum class Recolor { WHERE_CHANGED, EVERY_LINE };
// Prints the lines in order, setting the colour as `recolor` says; the items
// of a line stay on it, its last one ends it.
void print_lines(Program& P, const TextLine* lines, int count, Recolor recolor = Recolor::WHERE_CHANGED);
void print_lines(Program& P, const std::vector<TextLine>& lines, Recolor recolor = Recolor::WHERE_CHANGED);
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
void print_lines(Program& P, const TextLine (&lines)[N], Recolor recolor = Recolor::WHERE_CHANGED) {
  print_lines(P, lines, N, recolor);
}

}  // namespace kit
