#include <vector>

#include "app/app.h"
#include "explore/explore.h"
#include "practice/practice.h"

namespace app {

using kit::Colors;
using kit::print_lines;
using kit::print_model;
using kit::Program;
using kit::TextLine;

namespace {

// The main menu's keys beyond the two kinds of demonstration: the modes.
constexpr float MENU_EXPLORE = 3, MENU_PRACTICE = 4;

const TextLine MAIN_MENU[] = {
    {13, 5, &Colors::RED, "***  M E N U  ***"},
    {15, 5, &Colors::BLUE, "1. Demonstrations ........ IS curve, LM curve, and IS-LM Analysis"},
    {17, 5, &Colors::BLUE, "2. Manual demonstration ...IS curve, LM curve, and IS-LM Analysis"},
    {18, 5, &Colors::PURPLE, "   (You can choose parameters)"},
    {19, 5, &Colors::BLUE, "3. Explore ... change parameters freely   4. Practice ... predict shifts"},
    {20, 5, &Colors::RED, "0. Exit"},
    {22, 5, &Colors::PURPLE, "Please press a number (1, 2, 3, 4 or 0)."},
};

const TextLine SUB_MENU[] = {
    {6, 5, &Colors::RED, "***  Sub M E N U  ***"},
    {8, 5, &Colors::BLUE, "1. Derivation of IS curve and shifting"},
    {10, 5, &Colors::BLUE, "2. Derivation of LM curve and shifting"},
    {12, 5, &Colors::BLUE, "3. IS-LM Analysis (IS curve shifting and equilibrium)"},
    {14, 5, &Colors::BLUE, "4. IS-LM Analysis (LM curve shifting and equilibrium)"},
    {16, 5, &Colors::RED, "0. Exit"},
    {19, 5, &Colors::PURPLE, "Please press a number (1,2,3,4 or 0)."},
};

// Rows 0 and 1 of both menus: the title lines with the menu's marks.
std::vector<TextLine> menu_head(Program& P, const char* getting_started, const char* mark) {
  using kit::text_cell;
  return {{0, &Colors::RED, {text_cell(P.titles.CONTENT), text_cell(getting_started)}},
          {1, &Colors::BLUE, {text_cell(P.titles.COPYRIGHT_NAME), text_cell(mark)}}};
}

// A menu's key loop: "0" ends the program at once, "P"/"p" print and are
// then ignored, digits from 1 to `highest` choose; with `escape` set,
// Escape gives 0 (back to the menu before).
float menu_choice(Program& P, float highest, bool escape = false) {
  for (;;) {
    P.ctl.A_KEY = P.con.wait_key();
    if (P.ctl.A_KEY == "0") P.con.end_program();
    if (P.ctl.A_KEY == "P" || P.ctl.A_KEY == "p") P.con.hardcopy();
    if (escape && P.ctl.A_KEY == "\x1b") return 0;
    const float choice = console::number_from_text(P.ctl.A_KEY);
    if (choice >= 1 && choice <= highest) return choice;
  }
}

}  // namespace

void GETTING_STARTED(Program& P) {
  console::Console& con = P.con;
  do {
    main_menu_screen(P);
    con.clear_screen();
    print_lines(P, menu_head(P, "[Getting Started]", "[B]"));
    print_lines(P, SUB_MENU);
    P.ctl.NO = menu_choice(P, 4, true);
  } while (P.ctl.NO == 0);
}

void main_menu_screen(Program& P) {
  console::Console& con = P.con;
  // The modes of keys 3 and 4 come back here when they are left.
  for (;;) {
    con.clear_screen();
    P.geo.CX = 5;
    // The main menu's head goes on with the editions.
    std::vector<TextLine> head = menu_head(P, "     [Getting Started]", "[A]");
    head.insert(head.end(), {{2, &Colors::BLACK, P.titles.ORIGINAL_VERSION},
                             {3, &Colors::BLACK, P.titles.PROGRAM_VERSION}});
    print_lines(P, head);
    print_model(P, 7);
    kit::text_box(P, 1, 5, 78, 21);
    print_lines(P, MAIN_MENU);
    const float choice = menu_choice(P, MENU_PRACTICE);
    if (choice == MENU_EXPLORE) {
      explore::explore_mode(con);
    } else if (choice == MENU_PRACTICE) {
      practice::practice_mode(con);
    } else {
      P.ctl.DEMO_FLAG = choice;
      return;
    }
  }
}

}  // namespace app
