/*
 * Writes texts centred on a row of the current window, and draws or blanks the status row two rows
 * above the window's bottom edge. ShowStatus hides the mouse pointer while it writes and puts the
 * cursor back afterwards, so callers never see either move.
 */
#include "menu/status_message.h"

#include "console/console.h"
#include "mouse/mouse.h"
#include "runtime/memory.h"
#include "screen/screen.h"

namespace {

// Texts wider than the window start at its first column.
uint8_t ClampedColumn(int column) { return column >= 1 ? uint8_t(column) : uint8_t(1); }

void ShowStatus(const char* text, bool clear, bool blankScreen) {
    const TextWindow& window = CurrentWindow();
    int right = window.right + 1;
    uint8_t statusRow = uint8_t(window.bottom + 1 - 2);
    uint8_t cursorColumn = WhereX();
    uint8_t cursorRow = WhereY();
    if (MousePresent) MouseHide();

    if (clear) {
        NormalColours();
        char blanks[80];
        MemoryFill(blanks, ' ', sizeof blanks);
        // With a right of 80, count is 77, which covers columns 2 to 78. The 80-cell buffer caps
        // count for wider windows.
        int count = right - 3;  // columns 2 .. right - 2
        if (count > int(sizeof blanks)) count = sizeof blanks;
        if (count > 0 && blankScreen)
            WritePlainCells(2, statusRow, blanks, uint8_t(count));
        else if (count > 0)
            WriteChangedCells(2, statusRow, blanks, uint8_t(count));
    } else {
        uint8_t length = uint8_t(TextLength(text));
        // A 10-character text with a right of 80 starts at (80 - 1 - 10) / 2 = 34. The inverse
        // blanks then fill columns 34 and 45.
        GotoXY(ClampedColumn((right - 1 - length) / 2), statusRow);
        InverseColours();
        WriteChar(' ');
        WriteText(text, length);
        WriteChar(' ');
        NormalColours();
    }

    if (MousePresent) MouseShow();
    GotoXY(cursorColumn, cursorRow);
}

}  // namespace

void WriteCentred(const char* text, uint8_t length, uint8_t row) {
    int right = CurrentWindow().right + 1;
    // With a right of 80, a 10-character text starts at column (80 + 1 - 10) / 2 = 35.
    GotoXY(ClampedColumn((right + 1 - length) / 2), row);
    WriteText(text, length);
}

void WriteCentred(const char* text, uint8_t row) {
    WriteCentred(text, uint8_t(TextLength(text)), row);
}

void StatusMessage(const char* text, bool clear) { ShowStatus(text, clear, false); }

void ClearStatusOnBlankScreen() { ShowStatus("", true, true); }
