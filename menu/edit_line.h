// The one-line text field of the entry editor and the setup screen. It
// takes its colours from EditorHeader and reports how it was left through
// Menu().EditResult.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// Column of the window where a field of a row >= 0 starts.
constexpr uint8_t FieldColumn = 21;

// Edits `length` characters of `text` (room for `capacity`) on `row` of
// the current window, from FieldColumn; a negative row puts the field
// against the window's right edge on row -row. Starts in insert mode; a
// printable first key replaces the old text. F1 and Esc leave the text as
// it was; Up keeps the edit and asks for the previous field.
void EditLine(char* text, uint8_t& length, uint8_t capacity, int8_t row);

template <uint8_t Capacity>
void EditLine(ShortString<Capacity>& text, uint8_t capacity, int8_t row) {
    EditLine(text.text, text.length, capacity < Capacity ? capacity : Capacity, row);
}

// A field's key: the character, or ExtendedKey plus the second code.
constexpr uint16_t ExtendedKey = 256;
uint16_t ReadFieldKey();
