// Running an entry: Batch_1.bat, the hand-off to MENU.BAT.
#pragma once

#include "menu/config_record.h"
#include "runtime/short_string.h"

// Returns only for an empty command line or a continuation ("~"); every
// other run ends the program (exit code 1, or 201 when the file cannot be
// opened).
void RunEntry(MenuEntry entry);

// The pattern (upper case) occurs in the text compared upper-cased.
bool ContainsText(const char* pattern, uint8_t patternLength, const char* text, uint8_t length);
bool ContainsText(const char* pattern, const char* text, uint8_t length);
template <uint8_t P, uint8_t T>
bool ContainsText(const ShortString<P>& pattern, const ShortString<T>& text) {
    return ContainsText(pattern.text, pattern.length, text.text, text.length);
}
template <uint8_t T>
bool ContainsText(const char* pattern, const ShortString<T>& text) {
    return ContainsText(pattern, text.text, text.length);
}

// Puts the continuation mark "~" in front; a line already full loses its
// last character.
void MarkContinuation(ShortString<30>& commandLine);
