// Allowed: the kit draws with the console.
#include "console/console.h"
// Not allowed: the kit below the program.
#include "app/app.h"
