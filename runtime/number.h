// Number parsing as the command-line options want it.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// Leading blanks, optional "+" or "-", then decimal digits or "$" and hex
// digits; anything else (empty text, trailing characters) gives 0. The
// result is taken modulo 65,536.
template <uint8_t Capacity>
uint16_t ParseWord(const ShortString<Capacity>& text);
uint16_t ParseWord(const char* text, uint8_t length);

template <uint8_t Capacity>
uint16_t ParseWord(const ShortString<Capacity>& text) {
    return ParseWord(text.text, text.length);
}

// Decimal text of a number, for messages.
void AppendNumber(String& to, int32_t value);
