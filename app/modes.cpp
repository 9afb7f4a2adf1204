#include "app/modes.h"

#include <iterator>

#include "app/app.h"
#include "explore/explore.h"
#include "practice/practice.h"

namespace app {

namespace {
// The stage of each of the console's modes, in the order of console::MODES.
void (*const MODE_STAGES[])(console::Console&) = {explore::explore_mode, practice::practice_mode};
static_assert(std::size(MODE_STAGES) == std::size(console::MODES), "a stage for every mode");
}  // namespace

void program(console::Console& con) {
  for (size_t i = 0; i < std::size(console::MODES); ++i) {
    if (con.mode() != console::MODES[i]) continue;
    // Started in the mode: leaving it ends the program.
    MODE_STAGES[i](con);
    con.clear_screen();
    con.end_program();
    return;
  }
  start_up(con);
}

}  // namespace app
