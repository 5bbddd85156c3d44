// State shared by the console's files. ConsoleInit sets all of it.
#pragma once

#include <stdint.h>

#include "console/console.h"

struct ConsoleState {
    TextWindow window;
    uint8_t column, row;  // screen cell of the cursor, from 0
    uint8_t attribute;
    bool breakCheck;
    bool scanCodePending;  // the second half of an extended key
    uint8_t pendingScanCode;
};

extern ConsoleState consoleState;

uint8_t BiosVideoModeNow();
// Text screen memory of the current mode: B000h in mode 7, B800h otherwise.
uint16_t TextScreenSegment();
// Moves the BIOS cursor (page 0) to the console's cursor.
void PlaceBiosCursor();
// Ends the program when Ctrl+Break is pending and BreakCheck is on.
void CheckBreak();
// Writes "^C" and a line end and halts with 255.
[[noreturn]] void StopOnBreak(bool breakKeyTaken);
