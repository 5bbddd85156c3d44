// The menu's other screens, reached from the main loop.
#pragma once

#include <stdint.h>

#include "menu/config_record.h"

void EditEntry(MenuEntry& entry);       // F2
void DeleteEntry(MenuEntry& entry);     // Ctrl+Y
void SetupScreen();                     // F3
void ShowHelp(uint8_t section);         // F1
// A mouse button is held on the main screen.
void MouseCommand();
