#include "app/modes.h"

#include "app/app.h"
#include "explore/explore.h"
#include "practice/practice.h"

namespace app {

void PROGRAM(console::Console& con) {
  if (con.mode() == "explore") {
    // Started in the mode: leaving it ends the program.
    explore::EXPLORE(con);
    con.clear_screen();
    con.end_program();
  } else if (con.mode() == "practice") {
    practice::PRACTICE(con);
    con.clear_screen();
    con.end_program();
  } else {
    START_UP(con);
  }
}

}  // namespace app
