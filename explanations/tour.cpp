// The explanation question, the four screens of the tour and the page
// renderer that draws every explanation page from its data (pages.cpp).
#include <algorithm>

#include "explanations/explanations.h"
#include "explanations/pages.h"
#include "kit/frame.h"

namespace explanations {

namespace {

using app::Colors;
using app::TextLine;

const TextLine QUESTION[] = {
    {14, 10, &Colors::PURPLE, "  Do you see the explanation of the program(Y/N)?"},
    {16, 10, &Colors::BLUE, "  If your answer is 'YES', then please press 'Y' or 'y'."},
    {18, 10, &Colors::BLACK, "  When you want to execute the program, please press any key"},
    {19, 10, &Colors::BLACK, "other than 'Y' or 'y'."},
};

// Rows 2 to 8 of screen "[0]": this program's editions, then what follows.
const TextLine EDITIONS[] = {
    {2, 0, &Colors::BLACK, "  Window edition  : runs in a window of its own on the desktop."},
    {3, 0, &Colors::BLACK, "  Browser edition : runs in a web page, with the same screens."},
    {4, 0, &Colors::BLACK, "  Headless edition: runs without a window, on keys from a script, for tests."},
    {7, 0, &Colors::BLUE, "  The following screens explain how to use this program and what its"},
    {8, 0, &Colors::BLUE, "demonstrations show."},
};

const TextLine MENU_PICTURE[] = {
    {12, 0, &Colors::RED, "  ********  M  E  N  U  ********"},
    {13, 0, &Colors::BLUE, "  1. Demonstrations .......... IS curve, LM curve and IS-LM Analysis"},
    {14, 0, &Colors::BLUE, "  2. Manual demonstrations ... IS curve, LM curve and IS-LM Analysis"},
    {16, 0, &Colors::PURPLE, "  Please press a number (1 or 2)."},
};

const TextLine MENU_PICTURE_NOTES[] = {
    {18, 0, &Colors::BLACK, "  If you want to see demonstrations, then please press the key '1'."},
    {19, 0, &Colors::BLUE, "  When you want to input parameters, please press the key '2'."},
    {20, 0, &Colors::BLACK, "  The next graphics appears."},
};

const TextLine SUB_MENU_PICTURE[] = {
    {3, 0, &Colors::RED, "  *****  Sub  M  E  N  U  *****"},
    {5, 0, &Colors::BLUE, " 1. Derivation of IS curve and shifting"},
    {6, 0, &Colors::BLUE, " 2. Derivation of LM curve and shifting"},
    {7, 0, &Colors::BLUE, " 3. IS-LM Analysis (Shift of IS curve and equilibrium)"},
    {8, 0, &Colors::BLUE, " 4. IS-LM Analysis (Shift of LM curve and equilibrium)"},
    {10, 0, &Colors::PURPLE, "    Please press a number (1,2,3, or 4)."},
};

const TextLine MANUAL_ANNOUNCEMENT[] = {
    {3, 0, &Colors::RED, "  Next, we give you an explanation for the case in which you choose the"},
    {4, 0, &Colors::RED, "parameters yourself: the manual demonstrations."},
};

// A blue outline on text-cell edges around rows top to bottom - 1.
void TEXT_BOX(app::Program& P, float top, float bottom) {
  P.con.draw_line(1, top * (P.geo.Y_SIZE + 2), 78 * P.geo.X_SIZE, bottom * (P.geo.Y_SIZE + 2), P.col.G_BLUE,
                  true, false);
}

// Rows 0 and 1 of the tour's screens and pages: the title, the rights
// notice and the tag right behind it.
void TOUR_HEAD(app::Program& P, const std::string& tag) {
  console::Console& con = P.con;
  con.clear_screen();
  con.set_color(P.col.RED);
  con.print_text({P.titles.CONTENT});
  con.set_color(P.col.BLUE);
  con.print_text({P.titles.COPYRIGHT_NAME}, console::Mark::STAY);
  con.print_text({tag});
}

void SHOW_PAGE(app::Program& P, const Page& page) {
  TOUR_HEAD(P, page.tag);
  P.con.print_text({""});
  // Title, body and box in row order; box lines are blue.
  std::vector<PageLine> lines = page.title;
  lines.insert(lines.end(), page.body.begin(), page.body.end());
  int row = page.box.first_row;
  for (const std::string& text : page.box.lines) lines.push_back({row++, &Colors::BLUE, text});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const PageLine& a, const PageLine& b) { return a.row < b.row; });
  app::ColorRun run(P);
  for (const PageLine& line : lines) {
    run.use(line.color);
    P.con.locate(0, static_cast<float>(line.row));
    P.con.print_text({line.text});
  }
  app::WAIT_KEY(P);
}

// One page sequence: its pages in order, then a cleared screen.
void SHOW_SEQUENCE(app::Program& P, int index) {
  for (const Page& page : PAGE_SEQUENCES()[static_cast<size_t>(index)]) SHOW_PAGE(P, page);
  P.con.clear_screen();
}

void HELP_IS(app::Program& P) { SHOW_SEQUENCE(P, 0); }
void HELP_LM(app::Program& P) { SHOW_SEQUENCE(P, 1); }
void HELP_IS_LM_IS(app::Program& P) { SHOW_SEQUENCE(P, 2); }
void HELP_IS_LM_LM(app::Program& P) { SHOW_SEQUENCE(P, 3); }
void HELP_MANUAL_IS(app::Program& P) { SHOW_SEQUENCE(P, 4); }
void HELP_MANUAL_LM(app::Program& P) { SHOW_SEQUENCE(P, 5); }
void HELP_MANUAL_IS_LM_IS(app::Program& P) { SHOW_SEQUENCE(P, 6); }
void HELP_MANUAL_IS_LM_LM(app::Program& P) { SHOW_SEQUENCE(P, 7); }

}  // namespace

void ASK_EXPLANATION(app::Program& P) {
  P.geo.CX = 10;
  P.geo.LY = 0;
  app::PAGE_HEADER(P);
  TEXT_BOX(P, 5, 11);
  app::PRINT_LINES(P, QUESTION);
  // No beep here: the question is the first thing the student sees.
  P.ctl.A_KEY = P.con.wait_key();
  P.ctl.SUMMARY = (P.ctl.A_KEY == "Y" || P.ctl.A_KEY == "y") ? P.ctl.SUMMARY_YES : P.ctl.SUMMARY_NO;
  if (P.ctl.A_KEY == "P" || P.ctl.A_KEY == "p") P.con.hardcopy();
  P.con.set_color(P.col.BLACK);
}

void EXPLANATION_TOUR(app::Program& P) {
  console::Console& con = P.con;

  TOUR_HEAD(P, "[0]");
  app::PRINT_LINES(P, EDITIONS);
  app::WAIT_KEY(P);

  app::PAGE_HEADER(P);
  app::PRINT_LINES(P, MENU_PICTURE);
  TEXT_BOX(P, 5, 17);
  app::PRINT_LINES(P, MENU_PICTURE_NOTES);
  app::WAIT_KEY(P);

  TOUR_HEAD(P, "[1]");
  app::PRINT_LINES(P, SUB_MENU_PICTURE);
  con.set_color(P.col.BLACK);
  TEXT_BOX(P, 3, 11);
  con.locate(0, 12);
  con.print_text({"First, we give you an explanation for the case of demonstrations."});
  app::WAIT_KEY(P);

  con.clear_screen();
  HELP_IS(P);
  HELP_LM(P);
  HELP_IS_LM_IS(P);
  HELP_IS_LM_LM(P);

  TOUR_HEAD(P, "[2]");
  app::PRINT_LINES(P, MANUAL_ANNOUNCEMENT);
  app::WAIT_KEY(P);

  HELP_MANUAL_IS(P);
  HELP_MANUAL_LM(P);
  HELP_MANUAL_IS_LM_IS(P);
  HELP_MANUAL_IS_LM_LM(P);
}

}  // namespace explanations
