// Allowed: a host includes the console and its fellow hosts.
#include "console/console.h"
#include "hosts/common/backends.h"
