// Writing a piece of the main screen by touching only the cells that do not
// already hold it, so that moving the highlight or turning a page writes
// little more than what changes on the screen.
#pragma once

#include <stdint.h>

// Writes the text at a window position in the current attribute, as
// GotoXY + WriteText would, but skips cells that already hold the same
// character and attribute. The cursor ends after the text. Text that would
// wrap, leave the screen or hold control characters is written in full.
void WriteChangedCells(uint8_t column, uint8_t row, const char* text, uint8_t length);

// Bell, backspace, line feed or carriage return: characters the console acts
// on instead of writing them.
bool HoldsControlCharacters(const char* text, uint8_t length);
