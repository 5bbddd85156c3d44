// One page of 26 entries on the main screen.
#pragma once

#include <stdint.h>

// Every cell of the page in normal colours.
void DrawPage(uint8_t page);
// DrawPage, with one slot drawn in inverse colours straight away, so that
// turning a page does not write the highlighted cell twice.
void DrawPageHighlighted(uint8_t page, uint8_t highlightedSlot);
// The same on a screen just cleared, each cell written once and nothing
// compared; false, with nothing drawn, when a label would move the cursor
// (only a damaged file holds such), which must be drawn in turn.
bool DrawPageOnBlankScreen(uint8_t page, uint8_t highlightedSlot);
