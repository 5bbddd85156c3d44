#include "console/console_state.h"
#include "console/keys.h"
#include "platform/machine.h"

// The console gives these a meaning of their own, so they are not plain cells.
bool HoldsControlCharacters(const char* text, uint8_t length) {
    for (uint8_t i = 0; i < length; ++i)
        if (IsConsoleControl(text[i])) return true;
    return false;
}

namespace {

// Screen memory offset of a window position whose text of `length` ends
// before the window's right edge, on the screen: it leaves the cursor on
// its own row. False for text that goes the console's way.
bool OnOneRow(const Screen& screen, uint8_t column, uint8_t row, uint8_t length, uint16_t& offset) {
    const TextWindow& window = CurrentWindow();
    uint16_t screenColumn = uint16_t(window.left + column - 1);
    uint16_t screenRow = uint16_t(window.top + row - 1);
    uint16_t lastColumn = uint16_t(screenColumn + length - 1);
    offset = screen.Offset(uint8_t(screenColumn), uint8_t(screenRow));
    return column >= 1 && row >= 1 && length > 0 && lastColumn < window.right && screenRow <= window.bottom &&
           lastColumn < screen.columns && screenRow < screen.rows;
}

// The cursor after text that OnOneRow accepted.
void PlaceAfter(uint8_t column, uint8_t row, uint8_t length) {
    consoleState.column = uint8_t(consoleState.window.left + column - 1 + length);
    consoleState.row = uint8_t(consoleState.window.top + row - 1);
    PlaceBiosCursor();
}

}  // namespace

void WritePlainCells(uint8_t column, uint8_t row, const char* text, uint8_t length) {
    Screen screen = CurrentScreen();
    uint16_t offset;
    if (!OnOneRow(screen, column, row, length, offset)) {
        GotoXY(column, row);
        WriteText(text, length);
        return;
    }
    CheckBreak();
    platform::StoreCellsFar(screen.segment, offset, text, length, consoleState.attribute);
    PlaceAfter(column, row, length);
}

void WriteChangedCells(uint8_t column, uint8_t row, const char* text, uint8_t length) {
    Screen screen = CurrentScreen();
    uint16_t offset;
    if (!OnOneRow(screen, column, row, length, offset) || HoldsControlCharacters(text, length)) {
        GotoXY(column, row);
        WriteText(text, length);
        return;
    }

    // The cells on the screen and the cells wanted, compared here a piece
    // at a time; only the runs that differ are written, and as with any
    // write, the first one checks for Ctrl+Break.
    bool written = false;
    uint16_t segment = screen.segment;
    uint8_t attribute = consoleState.attribute;
    constexpr uint8_t PieceCells = 80;
    uint16_t shown[PieceCells], wanted[PieceCells];
    for (uint8_t done = 0; done < length;) {
        uint8_t piece = uint8_t(length - done < PieceCells ? length - done : PieceCells);
        platform::CopyFromFar(shown, segment, offset, uint16_t(piece * 2));
        for (uint8_t i = 0; i < piece; ++i) wanted[i] = platform::Word(attribute, uint8_t(text[done + i]));
        for (uint8_t i = 0; i < piece;) {
            if (shown[i] == wanted[i]) {
                ++i;
                continue;
            }
            uint8_t start = i;
            while (i < piece && shown[i] != wanted[i]) ++i;
            if (!written) CheckBreak();
            written = true;
            platform::CopyToFar(segment, uint16_t(offset + start * 2), wanted + start, uint16_t((i - start) * 2));
        }
        done = uint8_t(done + piece);
        offset = uint16_t(offset + piece * 2);
    }
    PlaceAfter(column, row, length);
}
