// The two text helpers every screen of the menu writes with: a text centred
// on a row of the current window, and the status row of the main screen.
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
// StatusMessage("", true) on a screen just cleared: nothing compared.
void ClearStatusOnBlankScreen();
