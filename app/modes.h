// The program's top: the menus of the demonstrations, or the explore or
// practice mode when the console was started in it.
#pragma once

#include "console/console.h"

namespace app {

void program(console::Console& con);

}  // namespace app
