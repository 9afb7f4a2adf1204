// The program's top: start-up, the main loop and the menus, above the stages.
#pragma once

#include "kit/frame.h"

namespace app {

// The program's start-up, called by the platform once the console is open.
void start_up(console::Console& con);
// Runs start-up and the main loop on a prepared state (tests use it).
void run(kit::Program& P);
// The main menu and the sub menu: sets DEMO_FLAG and NO. Escape at the sub
// menu shows the main menu again.
void GETTING_STARTED(kit::Program& P);
// The main menu alone, until a kind of demonstration is chosen (DEMO_FLAG).
void main_menu_screen(kit::Program& P);
// A parameter set whose equilibrium can be drawn (drawn, and in a manual
// demonstration typed), and its diagram scale.
void parameter_set(kit::Program& P);

}  // namespace app
