#include "app/modes.h"

#include "app/app.h"
#include "explore/explore.h"
#include "practice/practice.h"

namespace app {

void PROGRAM(console::Console& con) {
  if (con.mode() == "explore") {
    explore::EXPLORE(con);
  } else if (con.mode() == "practice") {
    practice::PRACTICE(con);
    con.clear_screen();
    con.end_program();
  } else {
    START_UP(con);
  }
}

}  // namespace app
