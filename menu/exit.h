// Every ordinary way out of the menu.
#pragma once

#include <stdint.h>

// Gives the user's write caching back, then ExitMenu with code 0.
[[noreturn]] void LeaveMenu();

// Password, text mode, saving the record (codes other than 4 and 5),
// flushing the cache, restoring attribute, break flags and cursor, exit.
[[noreturn]] void ExitMenu(bool keep4350, uint16_t mode, uint8_t code);
