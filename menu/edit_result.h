// How a field editor was left. Every field editor returns at once, changing
// nothing, while it is not EditNone, so after F1 or Esc the rest of a pass
// over the fields falls through.
#pragma once

#include <stdint.h>

enum EditResult : uint8_t {
    EditNone = 0,    // Tab, Enter or Down (or still open)
    EditHelp = 1,    // F1
    EditCancel = 2,  // Esc
    EditBack = 3,    // Up: back to the previous field
};
