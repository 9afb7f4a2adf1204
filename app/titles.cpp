/*
 * Stores the program's title strings in P.titles and prints them as a page head above the model's
 * equations. SET_TITLES has to run before PAGE_HEADER, which only reads what is stored there, as
 * the menus' own head does.
 */
#include "app/frame.h"

namespace app {

void SET_TITLES(Program& P) {
  P.titles.CONTENT = "tavimo: IS-LM analysis for introductory macroeconomics";
  P.titles.COPYRIGHT_NAME = "Copyright (C) 2026 the tavimo developers; free teaching software";
  P.titles.ORIGINAL_VERSION = "First edition: version 1.0 of 2026-12-18, desktop";
  P.titles.PROGRAM_VERSION = "This edition: version 1.0, window, browser and headless";
}

namespace {
// Rows 5 to 10 of the "[A]" head: the model as the student meets it.
const TextLine MODEL_LINES[] = {
    {5, 0, &Colors::RED, "      IS-LM Analysis"},
    {6, 0, &Colors::BLACK, " Investment: I = B/r,           Transactions demand for money: L1 = C*Y,"},
    {7, 0, &Colors::BLACK, " Saving    : S =(1- MPC)*Y - A, Speculative demand for money : L2 = D/r,"},
    {8, 0, &Colors::BLACK, "                                Money supply                 : M,"},
    {9, 0, &Colors::BLACK, " where, r = interest rate(%), and Y = GNP."},
    {10, 0, &Colors::BLACK, " A,B,C,D,MPC and M are parameters."},
};
}  // namespace

void PAGE_HEADER(Program& P) {
  console::Console& con = P.con;
  con.clear_screen();
  con.set_color(P.col.RED);
  // STAY keeps the cursor on this row, so the green mark follows the title instead of starting a
  // new row.
  con.print_text({P.titles.CONTENT}, console::Mark::STAY);
  con.set_color(P.col.GREEN);
  con.print_text({"    [A]"});
  con.set_color(P.col.BLUE);
  con.print_text({P.titles.COPYRIGHT_NAME});
  con.set_color(P.col.BLACK);
  // The editions fall on rows 2 and 3, clear of MODEL_LINES, whose first row is 5.
  con.print_text({P.titles.ORIGINAL_VERSION});
  con.print_text({P.titles.PROGRAM_VERSION});
  con.print_text({""});
  PRINT_LINES(P, MODEL_LINES);
  con.print_text({""});
}

}  // namespace app
