// State shared by the console's files. ConsoleInit sets all of it.
#pragma once

#include <stdint.h>

#include "console/console.h"
#include "console/keys.h"

struct ConsoleState {
    TextWindow window;
    uint8_t column, row;  // screen cell of the cursor, from 0
    uint8_t attribute;
    bool breakCheck;
    bool scanCodePending;  // the second half of an extended key
    uint8_t pendingScanCode;
    bool cursorMoved;  // the BIOS cursor is not yet where the console's is
};

extern ConsoleState consoleState;

// What one output call needs of the screen, read once per call.
struct Screen {
    uint16_t segment;
    uint8_t columns;
    uint8_t rows;

    uint16_t Offset(uint8_t column, uint8_t row) const {
        return uint16_t((uint16_t(row) * columns + column) * 2);
    }
};
// TextScreenSegment, ScreenColumns and ScreenRows in one go.
Screen CurrentScreen();

uint8_t BiosVideoModeNow();
// Text screen memory of the current mode: B000h in mode 7, B800h otherwise.
uint16_t TextScreenSegment();
// Notes that the console's cursor moved; UpdateBiosCursor moves the BIOS
// cursor (page 0) there when it is next seen.
void PlaceBiosCursor();
// Bell, backspace, line feed and carriage return: acted on, not written.
constexpr uint16_t ConsoleControls = 1 << KeyBell | 1 << KeyBackspace | 1 << KeyLineFeed | 1 << KeyEnter;
inline bool IsConsoleControl(char c) { return uint8_t(c) <= KeyEnter && (ConsoleControls >> c & 1); }
// Ends the program when Ctrl+Break is pending and BreakCheck is on. Every
// console call checks, so the flag is looked at here before any call.
void CheckBreakFlag();
inline void CheckBreak() {
    if (consoleState.breakCheck) CheckBreakFlag();
}
// Writes "^C" and a line end and halts with 255.
[[noreturn]] void StopOnBreak(bool breakKeyTaken);
