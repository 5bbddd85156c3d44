// The main screen: frame, pages of entries, highlight, status row, and the
// loop that reads keys and dispatches them.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

void WriteCentred(const char* text, uint8_t row);
void WriteCentred(const char* text, uint8_t length, uint8_t row);
template <uint8_t Capacity>
void WriteCentred(const ShortString<Capacity>& text, uint8_t row) {
    WriteCentred(text.text, text.length, row);
}

// clear = true blanks the status row and ignores the text.
void StatusMessage(const char* text, bool clear);

void DrawMainFrame(uint8_t lastColumn, uint8_t lastRow);
void DrawPage(uint8_t page);
// slot 30 redraws the highlight on shownSlot.
void MoveHighlight(uint8_t& shownPage, uint8_t& shownSlot, uint8_t page, uint8_t slot);

// Chooses the layout, draws the frame and opens on LastPage/LastSlot.
void DrawMainScreenFirstTime();
// Returns when Esc was read.
void MainLoop();
