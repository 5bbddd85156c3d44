// One field's bytes as they stand in a menu text: readable where they can
// be, "^" and two hex digits where a byte would not survive an editor (a
// control character, a blank at either end, "^" itself).
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// Appends the shown form of `count` bytes; at most three characters a byte.
void AppendShown(String& to, const char* bytes, uint8_t count);

// The bytes of a value as read: blanks and tabs at either end are dropped
// first. False when a "^" is not followed by two hex digits.
bool ReadShown(const char* text, uint8_t length, String& bytes);
