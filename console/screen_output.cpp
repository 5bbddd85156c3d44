#include "console/console_state.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/number.h"

using platform::Registers;

ConsoleState consoleState;

namespace {


// What one output call needs of the screen, read once per call.
struct Screen {
    uint16_t segment;
    uint8_t columns;
    uint8_t rows;

    uint16_t Offset(uint8_t column, uint8_t row) const {
        return uint16_t((uint16_t(row) * columns + column) * 2);
    }
    bool Holds(uint8_t column, uint8_t row) const { return column < columns && row < rows; }
};

Screen CurrentScreen() { return Screen{TextScreenSegment(), ScreenColumns(), ScreenRows()}; }

uint16_t Blank() { return uint16_t(consoleState.attribute << 8 | ' '); }

// Blanks the cells from `from` to `to` of a row, as far as the screen reaches.
void BlankCells(const Screen& screen, uint8_t row, uint8_t from, uint8_t to) {
    if (row >= screen.rows) return;
    for (uint16_t column = from; column <= to && column < screen.columns; ++column)
        platform::PokeWord(screen.segment, screen.Offset(uint8_t(column), row), Blank());
}

void ScrollWindowUp(const Screen& screen) {
    const TextWindow& w = consoleState.window;
    uint8_t right = w.right < screen.columns ? w.right : uint8_t(screen.columns - 1);
    uint8_t bottom = w.bottom < screen.rows ? w.bottom : uint8_t(screen.rows - 1);
    if (w.left > right || w.top > bottom) return;
    uint16_t bytes = uint16_t((right - w.left + 1) * 2);
    for (uint8_t row = w.top; row < bottom; ++row)
        platform::MoveFar(screen.segment, screen.Offset(w.left, row), screen.segment,
                          screen.Offset(w.left, uint8_t(row + 1)), bytes);
    BlankCells(screen, bottom, w.left, right);
}

void NewLine(const Screen& screen) {
    if (consoleState.row < consoleState.window.bottom) {
        ++consoleState.row;
    } else {
        ScrollWindowUp(screen);
        consoleState.row = consoleState.window.bottom;
    }
}

void Put(const Screen& screen, char c) {
    switch (c) {
        case 7: {
            Registers regs;
            regs.ax = 0x0E07;
            platform::Interrupt(0x10, regs);
            return;
        }
        case 8:
            if (consoleState.column > consoleState.window.left) --consoleState.column;
            return;
        case 10:
            NewLine(screen);
            return;
        case 13:
            consoleState.column = consoleState.window.left;
            return;
        default:
            break;
    }
    if (screen.Holds(consoleState.column, consoleState.row))
        platform::PokeWord(screen.segment, screen.Offset(consoleState.column, consoleState.row),
                           uint16_t(consoleState.attribute << 8 | uint8_t(c)));
    if (consoleState.column < consoleState.window.right) {
        ++consoleState.column;
    } else {
        consoleState.column = consoleState.window.left;
        NewLine(screen);
    }
}

}  // namespace

uint8_t BiosVideoModeNow() { return platform::PeekByte(bios::Segment, bios::VideoMode) & 0x7F; }

uint16_t TextScreenSegment() { return BiosVideoModeNow() == ModeMono ? MonoTextSegment : ColourTextSegment; }

void PlaceBiosCursor() {
    Registers regs;
    regs.ax = 0x0200;
    regs.bx = 0;
    regs.dx = platform::Word(consoleState.row, consoleState.column);
    platform::Interrupt(0x10, regs);
}

uint8_t ScreenColumns() {
    uint8_t columns = platform::PeekByte(bios::Segment, bios::Columns);
    return columns ? columns : 80;
}

uint8_t ScreenRows() {
    // Adapters before the EGA leave this byte 0; they always show 25 rows.
    uint8_t lastRow = platform::PeekByte(bios::Segment, bios::LastRow);
    return lastRow ? uint8_t(lastRow + 1) : 25;
}

TextWindow& CurrentWindow() { return consoleState.window; }

void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
    if (left < 1 || top < 1 || left > right || top > bottom) return;
    if (right > ScreenColumns() || bottom > ScreenRows()) return;
    consoleState.window = TextWindow{uint8_t(left - 1), uint8_t(top - 1), uint8_t(right - 1),
                                uint8_t(bottom - 1)};
    consoleState.column = consoleState.window.left;
    consoleState.row = consoleState.window.top;
    PlaceBiosCursor();
}

void GotoXY(uint8_t column, uint8_t row) {
    uint16_t x = uint16_t(consoleState.window.left + column - 1);
    uint16_t y = uint16_t(consoleState.window.top + row - 1);
    if (column < 1 || row < 1 || x > consoleState.window.right || y > consoleState.window.bottom) return;
    consoleState.column = uint8_t(x);
    consoleState.row = uint8_t(y);
    PlaceBiosCursor();
}

uint8_t WhereX() { return uint8_t(consoleState.column - consoleState.window.left + 1); }
uint8_t WhereY() { return uint8_t(consoleState.row - consoleState.window.top + 1); }

void WriteText(const char* text, uint16_t length) {
    CheckBreak();
    Screen screen = CurrentScreen();
    for (uint16_t i = 0; i < length; ++i) Put(screen, text[i]);
    PlaceBiosCursor();
}

void WriteText(const char* text) {
    uint16_t length = 0;
    while (text[length]) ++length;
    WriteText(text, length);
}

void WriteChar(char c) { WriteText(&c, 1); }

void WriteNumber(int32_t value) {
    String text;
    text.Clear();
    AppendNumber(text, value);
    WriteString(text);
}

void WriteLineEnd() { WriteText("\r\n", 2); }

void ClearScreen() {
    CheckBreak();
    Screen screen = CurrentScreen();
    for (uint16_t row = consoleState.window.top; row <= consoleState.window.bottom; ++row)
        BlankCells(screen, uint8_t(row), consoleState.window.left, consoleState.window.right);
    consoleState.column = consoleState.window.left;
    consoleState.row = consoleState.window.top;
    PlaceBiosCursor();
}

void ClearToLineEnd() {
    CheckBreak();
    BlankCells(CurrentScreen(), consoleState.row, consoleState.column, consoleState.window.right);
}

uint8_t TextAttribute() { return consoleState.attribute; }

void SetTextAttribute(uint8_t attribute) { consoleState.attribute = attribute; }

void SetTextColour(uint8_t foreground) {
    uint8_t blink = foreground >= 16 ? 0x80 : 0x00;
    consoleState.attribute = uint8_t((consoleState.attribute & 0x70) | (foreground & 0x0F) | blink);
}

void SetTextBackground(uint8_t background) {
    consoleState.attribute = uint8_t((consoleState.attribute & 0x8F) | (background & 0x07) << 4);
}
