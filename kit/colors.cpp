/*
 * Gives the colour variables their numbers, derives the screen geometry from the two scale
 * factors, and prints tables of fixed text. Lines name a colour by pointer to member, looked up in
 * P.col only when printed, so COLOR_TABLE has to run first; until then every colour is 0.
 * SCREEN_SETUP likewise reads GSC_1 and GSC_2, which must already be set.
 */
#include "kit/frame.h"

namespace kit {

void COLOR_TABLE(Program& P) {
  Colors& c = P.col;
  c.BLACK = 0, c.BLUE = 1, c.RED = 2, c.PURPLE = 3, c.GREEN = 4, c.CYAN = 5, c.YELLOW = 6, c.WHITE = 7;
  c.G_BLACK = 0, c.G_GRAY = 1, c.G_D_BLUE = 2, c.G_BLUE = 3, c.G_D_RED = 4, c.G_RED = 5;
  c.G_D_PURPLE = 6, c.G_PURPLE = 7, c.G_D_GREEN = 8, c.G_GREEN = 9, c.G_D_CYAN = 10;
  c.G_CYAN = 11, c.G_D_YELLOW = 12, c.G_YELLOW = 13, c.G_D_WHITE = 14, c.G_WHITE = 15;
}

void SCREEN_SETUP(Program& P) {
  P.con.clear_screen();
  P.con.set_color(P.col.BLACK);
  Geometry& g = P.geo;
  g.X_SIZE = 8 * g.GSC_1;
  g.Y_SIZE = 16 * g.GSC_2;
  g.Z1 = 40 * g.GSC_1;
  g.Z2 = 320 * g.GSC_2;
  g.W1 = 540 * g.GSC_1;
  g.W2 = 10 * g.GSC_2;
  g.CZ1 = 360 * g.GSC_1;
  g.CZ2 = 380 * g.GSC_2;
}

// current_ starts at -1, a number COLOR_TABLE gives to no colour, so the first call sets one.
// Numbers are compared, not members, and a colour set directly on the console goes unnoticed.
void ColorRun::use(int Colors::*color) {
  const int number = P_.col.*color;
  if (number != current_) P_.con.set_color(number);
  current_ = number;
}

void print_lines(Program& P, const TextLine* lines, int count, Recolor recolor) {
  console::Console& con = P.con;
  ColorRun run(P);
  for (int i = 0; i < count; ++i) {
    const TextLine& line = lines[i];
    // A line in the colour in force leaves it, and so the run's, as it is.
    if (line.color != COLOR_IN_FORCE) {
      if (recolor == Recolor::EVERY_LINE)
        con.set_color(P.col.*line.color);
      else
        run.use(line.color);
    }
    con.locate(static_cast<float>(line.column), static_cast<float>(line.row));
    for (size_t j = 0; j < line.cells.size(); ++j) {
      const TextCell& c = line.cells[j];
      // Only the last item ends the line; a line without items just moves the cursor.
      const console::Mark mark = j + 1 == line.cells.size() ? console::Mark::END_LINE : console::Mark::STAY;
      if (c.kind == TextCell::PICTURE)
        con.print_formatted(c.text, c.value, mark);
      else if (c.kind == TextCell::NUMBER)
        con.print_text({c.value}, mark);
      else
        con.print_text({c.text}, mark);
    }
  }
}

void print_lines(Program& P, const std::vector<TextLine>& lines, Recolor recolor) {
  print_lines(P, lines.data(), static_cast<int>(lines.size()), recolor);
}

}  // namespace kit
