// Screens of the menu that are not built yet: each does nothing for now.
#include "menu/screens.h"

void EditEntry(MenuEntry&) {}    // not built yet
void DeleteEntry(MenuEntry&) {}  // not built yet
void SetupScreen() {}            // not built yet
void ShowHelp(uint8_t) {}        // not built yet
void IdleTick(uint8_t, uint8_t) {}  // not built yet
void MouseCommand() {}           // not built yet
