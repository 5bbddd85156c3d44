// Screens of the menu that are not built yet: each does nothing for now.
#include "menu/screens.h"

void MouseCommand() {}              // not built yet
