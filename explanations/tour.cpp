// The explanation question, the four screens of the tour and the page
// renderer that draws every explanation page from its data (pages.cpp),
// and the tour's walk through them, forward and back.
#include <algorithm>

#include "explanations/explanations.h"
#include "explanations/pages.h"
#include "kit/frame.h"

namespace explanations {

namespace {

using kit::Colors;
using kit::TextLine;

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

// Rows 0 and 1 of the tour's screens and pages: the title, the rights
// notice and the tag right behind it.
void tour_head(kit::Program& P, const std::string& tag) {
  using kit::text_cell;
  P.con.clear_screen();
  kit::print_lines(P, {{0, &Colors::RED, P.titles.CONTENT},
                       {1, &Colors::BLUE, {text_cell(P.titles.COPYRIGHT_NAME), text_cell(tag)}}});
}

void show_page(kit::Program& P, const Page& page) {
  tour_head(P, page.tag);
  // Title, body and box in row order; box lines are blue.
  std::vector<TextLine> lines = page.title;
  lines.insert(lines.end(), page.body.begin(), page.body.end());
  int row = page.box.first_row;
  for (const std::string& text : page.box.lines) lines.push_back({row++, &Colors::BLUE, text});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TextLine& a, const TextLine& b) { return a.row < b.row; });
  kit::print_lines(P, lines);
}

void screen_0(kit::Program& P) {
  tour_head(P, "[0]");
  kit::print_lines(P, EDITIONS);
}

void menu_screen(kit::Program& P) {
  kit::PAGE_HEADER(P);
  kit::print_lines(P, MENU_PICTURE);
  kit::text_box(P, 1, 5, 78, 17);
  kit::print_lines(P, MENU_PICTURE_NOTES);
}

void screen_1(kit::Program& P) {
  tour_head(P, "[1]");
  kit::print_lines(P, SUB_MENU_PICTURE);
  // The line under the box prints in the black set before it is drawn.
  P.con.set_color(P.col.BLACK);
  kit::text_box(P, 1, 3, 78, 11);
  kit::print_lines(
      P, {{12, kit::COLOR_IN_FORCE, "First, we give you an explanation for the case of demonstrations."}});
}

void screen_2(kit::Program& P) {
  tour_head(P, "[2]");
  kit::print_lines(P, MANUAL_ANNOUNCEMENT);
}

// One screen of the tour: its drawing, which starts with a cleared screen,
// and whether the screen is cleared once more on the way forward from it
// (after the announcement of the demonstrations' pages, and after each
// sequence of pages).
struct TourScreen {
  void (*draw)(kit::Program&);
  const Page* page;  // drawn by show_page instead, when set
  bool cleared_after;
};

std::vector<TourScreen> tour_screens() {
  std::vector<TourScreen> screens = {
      {screen_0, nullptr, false}, {menu_screen, nullptr, false}, {screen_1, nullptr, true}};
  const auto& sequences = page_sequences();
  for (size_t i = 0; i < sequences.size(); ++i) {
    if (i == 4) screens.push_back({screen_2, nullptr, false});
    for (const Page& page : sequences[i]) screens.push_back({nullptr, &page, &page == &sequences[i].back()});
  }
  return screens;
}

bool is_back_key(const std::string& key) { return key == "\b" || key == "\x7f" || key == "Left"; }

}  // namespace

void ASK_EXPLANATION(kit::Program& P) {
  P.geo.CX = 10;
  P.geo.LY = 0;
  kit::PAGE_HEADER(P);
  kit::text_box(P, 1, 5, 78, 11);
  kit::print_lines(P, QUESTION);
  // No beep here: the question is the first thing the student sees.
  P.ctl.A_KEY = P.con.wait_key();
  P.ctl.SUMMARY = (P.ctl.A_KEY == "Y" || P.ctl.A_KEY == "y") ? P.ctl.SUMMARY_YES : P.ctl.SUMMARY_NO;
  if (P.ctl.A_KEY == "P" || P.ctl.A_KEY == "p") P.con.hardcopy();
  P.con.set_color(P.col.BLACK);
}

void EXPLANATION_TOUR(kit::Program& P) {
  console::Console& con = P.con;
  const std::vector<TourScreen> screens = tour_screens();
  // Any key goes on, Backspace and Left go back a screen, Escape leaves.
  con.take_named_keys(true);
  con.set_key_wait(console::KeyWait::PAGE);
  size_t at = 0;
  while (at < screens.size()) {
    const TourScreen& screen = screens[at];
    if (screen.page)
      show_page(P, *screen.page);
    else
      screen.draw(P);
    kit::WAIT_KEY(P);
    if (P.ctl.to_menu) break;
    if (is_back_key(P.ctl.A_KEY)) {
      if (at == 0)
        con.refuse("This is the tour's first screen: there is none before it");
      else
        --at;
      continue;
    }
    if (screen.cleared_after) con.clear_screen();
    ++at;
  }
  con.take_named_keys(false);
  con.set_key_wait(console::KeyWait::KEY);
}

}  // namespace explanations
