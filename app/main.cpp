/*
 * Hands the command line and app::program to console::platform_main, returning its result.
 */
#include "app/modes.h"

int main(int argc, char** argv) { return console::platform_main(argc, argv, app::program); }
