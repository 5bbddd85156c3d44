// The highlight on the main screen and the page digit beside it.
#pragma once

#include <stdint.h>

// Asks MoveHighlight to draw the highlight on shownSlot again, for a label
// that has just changed.
constexpr uint8_t RedrawSlot = 30;

// Moves the highlight from (shownPage, shownSlot) to (page, slot), drawing
// the new page when it differs, and updates both.
void MoveHighlight(uint8_t& shownPage, uint8_t& shownSlot, uint8_t page, uint8_t slot);
