#include "console/console_state.h"
#include "console/keys.h"
#include "platform/machine.h"

// The console gives these a meaning of their own, so they are not plain cells.
bool HoldsControlCharacters(const char* text, uint8_t length) {
    for (uint8_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == KeyBell || c == KeyBackspace || c == KeyLineFeed || c == KeyEnter) return true;
    }
    return false;
}

void WriteChangedCells(uint8_t column, uint8_t row, const char* text, uint8_t length) {
    const TextWindow& window = CurrentWindow();
    uint16_t screenColumn = uint16_t(window.left + column - 1);
    uint16_t screenRow = uint16_t(window.top + row - 1);
    uint16_t lastColumn = uint16_t(screenColumn + length - 1);
    // Only text that ends before the window's right edge leaves the cursor on
    // its own row; the rest goes the console's way.
    bool comparable = column >= 1 && row >= 1 && length > 0 && lastColumn < window.right &&
                      screenRow <= window.bottom && lastColumn < ScreenColumns() &&
                      screenRow < ScreenRows() && !HoldsControlCharacters(text, length);
    if (!comparable) {
        GotoXY(column, row);
        WriteText(text, length);
        return;
    }

    uint16_t segment = TextScreenSegment();
    uint16_t rowStart = uint16_t((screenRow * ScreenColumns() + screenColumn) * 2);
    uint8_t attribute = TextAttribute();
    auto unchanged = [&](uint8_t i) {
        uint16_t wanted = platform::Word(attribute, uint8_t(text[i]));
        return platform::PeekWord(segment, uint16_t(rowStart + i * 2)) == wanted;
    };
    uint8_t i = 0;
    while (i < length) {
        if (unchanged(i)) {
            ++i;
            continue;
        }
        uint8_t start = i;
        while (i < length && !unchanged(i)) ++i;
        GotoXY(uint8_t(column + start), row);
        WriteText(text + start, uint8_t(i - start));
    }
    GotoXY(uint8_t(column + length), row);
}
