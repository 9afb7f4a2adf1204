#include "app/modes.h"

#include "app/app.h"
#include "explore/explore.h"

namespace app {

void PROGRAM(console::Console& con) {
  if (con.mode() == "explore")
    explore::EXPLORE(con);
  else
    START_UP(con);
}

}  // namespace app
