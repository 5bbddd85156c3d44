// Screens of the menu that are not built yet: each does nothing for now.
#include "menu/screens.h"

void IdleTick(uint8_t, uint8_t) {}  // not built yet
