// Every ordinary way out of the menu.
#pragma once

#include <stdint.h>

// Exit codes of QUORVN, read by MENU.BAT.
constexpr uint8_t ExitLeft = 0;         // the user left the menu
constexpr uint8_t ExitRunHandoff = 1;   // Batch_1.bat is ready to run
constexpr uint8_t ExitUnsaved = 4;      // no path of this menu ends with it; like 5, it saves nothing
constexpr uint8_t ExitInfoScreen = 5;   // usage or first-run screen
constexpr uint8_t ExitNoHandoff = 201;  // Batch_1.bat could not be written

// Gives the user's write caching back, then ExitMenu with code 0.
[[noreturn]] void LeaveMenu();

// Password, text mode, saving the record (codes other than 4 and 5),
// flushing the cache, restoring attribute, break flags and cursor, exit.
[[noreturn]] void ExitMenu(bool keep4350, uint16_t mode, uint8_t code);
