/*
 * Writes text straight into the text screen memory at the console's cursor, wrapping at the
 * window's right edge and scrolling the window at its bottom. The cursor, window and attribute
 * live in consoleState. Output only marks the BIOS cursor as moved through PlaceBiosCursor, and
 * UpdateBiosCursor moves it later. Each output call reads the screen's segment and size from the
 * BIOS data once through CurrentScreen and passes that down to the helpers.
 */
#include "console/console_state.h"
#include "console/keys.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/number.h"

using platform::Registers;

ConsoleState consoleState;

namespace {

// Attribute in the high byte and character in the low byte; for example, attribute 07h with 'A'
// (41h) gives 0741h.
uint16_t Cell(char c) { return uint16_t(consoleState.attribute << 8 | uint8_t(c)); }

// Blanks the cells from `from` to `to` of a row, as far as the screen reaches.
void BlankCells(const Screen& screen, uint8_t row, uint8_t from, uint8_t to) {
    if (row >= screen.rows) return;
    if (to >= screen.columns) to = uint8_t(screen.columns - 1);
    // After clamping, a span lying wholly right of the screen has from > to and writes nothing.
    if (from > to) return;
    platform::FillFarWords(screen.segment, screen.Offset(from, row), Cell(' '), uint16_t(to - from + 1));
}

void ScrollWindowUp(const Screen& screen) {
    const TextWindow& w = consoleState.window;
    // Window edges can be set without checks through CurrentWindow, so they are clamped to the
    // screen here.
    uint8_t right = w.right < screen.columns ? w.right : uint8_t(screen.columns - 1);
    uint8_t bottom = w.bottom < screen.rows ? w.bottom : uint8_t(screen.rows - 1);
    if (w.left > right || w.top > bottom) return;
    uint16_t bytes = uint16_t((right - w.left + 1) * 2);
    // Copies go top-down, each row taking the one below, so every source row is read before it is
    // overwritten; the freed bottom row is then blanked.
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
        // This also pulls a cursor that lies below the window back onto its bottom row.
        consoleState.row = consoleState.window.bottom;
    }
}

// Past the window's right edge the cursor goes on at the next row.
void Advance(const Screen& screen, uint16_t count) {
    // column + count - 1 is the last cell written. For example, with right edge 79, column 70 and
    // count 5 the cursor moves to 75; column 75 and count 5 reaches 79, so the cursor wraps.
    if (consoleState.column + count - 1 < consoleState.window.right) {
        consoleState.column = uint8_t(consoleState.column + count);
    } else {
        consoleState.column = consoleState.window.left;
        NewLine(screen);
    }
}

void ActOn(const Screen& screen, char c) {
    switch (c) {
        case KeyBell: {
            Registers regs;
            regs.ax = 0x0E07;
            // BIOS teletype output of character 7 beeps without touching the cells.
            platform::Interrupt(0x10, regs);
            return;
        }
        case KeyBackspace:
            if (consoleState.column > consoleState.window.left) --consoleState.column;
            return;
        case KeyLineFeed:
            NewLine(screen);
            return;
        // Only the four characters that IsConsoleControl accepts reach this switch, so the default
        // case is always Enter.
        default:  // KeyEnter
            consoleState.column = consoleState.window.left;
            return;
    }
}

// Writes the plain characters at the start of `text` that fit up to the
// window's right edge (one at least) and returns how many it took; the
// cells that lie on the screen go in with one string store.
uint16_t PutRun(const Screen& screen, const char* text, uint16_t length) {
    uint8_t column = consoleState.column;
    // When the cursor sits past the right edge, room is 1, so every call takes at least one
    // character and WriteText always progresses. For example, right edge 79 and column 76 gives
    // room 4.
    uint16_t room = column <= consoleState.window.right ? uint16_t(consoleState.window.right - column + 1) : 1;
    if (length > room) length = room;
    const char* end = text + length;
    // The caller passes a plain first character, so the scan for a control character starts at the
    // second one.
    const char* at = text + 1;
    while (at != end && !IsConsoleControl(*at)) ++at;
    uint16_t count = uint16_t(at - text);

    if (consoleState.row < screen.rows && column < screen.columns) {
        // Cells past the screen's last column are not stored, but the cursor still advances by
        // count; for example, 40 columns, column 38 and count 5 stores 2.
        uint16_t shown = count < screen.columns - column ? count : uint16_t(screen.columns - column);
        platform::StoreCellsFar(screen.segment, screen.Offset(column, consoleState.row), text, shown,
                                consoleState.attribute);
    }
    Advance(screen, count);
    return count;
}

}  // namespace

// The mode byte and the column count lie side by side in the BIOS data.
static_assert(bios::Columns == bios::VideoMode + 1, "one read for the mode and the columns");

Screen CurrentScreen() {
    // Masking with 7Fh drops bit 7 of the mode byte, as BiosVideoModeNow does.
    uint16_t modeAndColumns = platform::PeekWord(bios::Segment, bios::VideoMode);
    uint8_t mode = platform::Low(modeAndColumns) & 0x7F;
    uint8_t columns = platform::High(modeAndColumns);
    uint8_t lastRow = platform::PeekByte(bios::Segment, bios::LastRow);
    // As ScreenColumns and ScreenRows tell them.
    return Screen{mode == ModeMono ? MonoTextSegment : ColourTextSegment, columns ? columns : uint8_t(80),
                  lastRow ? uint8_t(lastRow + 1) : uint8_t(25)};
}

uint8_t BiosVideoModeNow() { return platform::PeekByte(bios::Segment, bios::VideoMode) & 0x7F; }

uint16_t TextScreenSegment() { return BiosVideoModeNow() == ModeMono ? MonoTextSegment : ColourTextSegment; }

void PlaceBiosCursor() { consoleState.cursorMoved = true; }

void UpdateBiosCursor() {
    if (!consoleState.cursorMoved) return;
    consoleState.cursorMoved = false;
    uint16_t position = platform::Word(consoleState.row, consoleState.column);
    // The BIOS data holds page 0's cursor as row << 8 | column, the same layout as DX for AH=02h,
    // so an equal word skips the interrupt.
    if (platform::PeekWord(bios::Segment, bios::CursorPositions) == position) return;
    Registers regs;
    regs.ax = 0x0200;
    regs.bx = 0;
    regs.dx = position;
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
    // Arguments count from 1; for example, (1, 1, 80, 25) gives edges 0, 0, 79, 24.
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
    // A column of 0 must be refused explicitly, since with left 5 it would give x = 4, which
    // passes the other checks.
    if (column < 1 || row < 1 || x > consoleState.window.right || y > consoleState.window.bottom) return;
    consoleState.column = uint8_t(x);
    consoleState.row = uint8_t(y);
    PlaceBiosCursor();
}

// This is only meaningful while the cursor lies inside the window.
uint8_t WhereX() { return uint8_t(consoleState.column - consoleState.window.left + 1); }
uint8_t WhereY() { return uint8_t(consoleState.row - consoleState.window.top + 1); }

void WriteText(const char* text, uint16_t length) {
    CheckBreak();
    Screen screen = CurrentScreen();
    for (uint16_t i = 0; i < length;) {
        if (IsConsoleControl(text[i]))
            ActOn(screen, text[i++]);
        else
            i = uint16_t(i + PutRun(screen, text + i, uint16_t(length - i)));
    }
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
    const TextWindow& w = consoleState.window;
    if (w.left == 0 && w.right + 1 >= screen.columns && w.top < screen.rows) {
        // Whole rows lie one after the other in the screen memory.
        uint8_t bottom = w.bottom < screen.rows ? w.bottom : uint8_t(screen.rows - 1);
        platform::FillFarWords(screen.segment, screen.Offset(0, w.top), Cell(' '),
                               uint16_t((bottom - w.top + 1) * screen.columns));
    } else {
        // The row counter is 16 bits wide so that a bottom edge of 255 still ends the loop.
        for (uint16_t row = w.top; row <= w.bottom; ++row) BlankCells(screen, uint8_t(row), w.left, w.right);
    }
    consoleState.column = w.left;
    consoleState.row = w.top;
    PlaceBiosCursor();
}

void WriteDown(uint8_t column, uint8_t row, char c, uint8_t count) {
    CheckBreak();
    Screen screen = CurrentScreen();
    const TextWindow& w = consoleState.window;
    uint16_t x = uint16_t(w.left + column - 1);
    uint16_t y = uint16_t(w.top + row - 1);
    // Draws count copies of c downwards, one row apart, without moving the cursor. For example,
    // count 30 from y 20 with bottom 24 is cut to 5.
    if (column < 1 || row < 1 || x > w.right || x >= screen.columns) return;
    uint16_t bottom = w.bottom < screen.rows ? w.bottom : uint16_t(screen.rows - 1);
    if (y > bottom) return;
    if (count > bottom - y + 1) count = uint8_t(bottom - y + 1);
    platform::FillFarEvery(screen.segment, screen.Offset(uint8_t(x), uint8_t(y)), Cell(c), count,
                           uint16_t(screen.columns * 2));
}

void ClearToLineEnd() {
    CheckBreak();
    // The span runs from the cursor to the window's right edge, clamped by BlankCells; the cursor
    // stays put.
    BlankCells(CurrentScreen(), consoleState.row, consoleState.column, consoleState.window.right);
}

uint8_t TextAttribute() { return consoleState.attribute; }

void SetTextAttribute(uint8_t attribute) { consoleState.attribute = attribute; }

void SetTextColour(uint8_t foreground) {
    uint8_t blink = foreground >= 16 ? 0x80 : 0x00;
    // The background bits 4–6 are kept. For example, foreground 20 gives low nibble 4 plus blink
    // 80h, while any foreground below 16 clears blink.
    consoleState.attribute = uint8_t((consoleState.attribute & 0x70) | (foreground & 0x0F) | blink);
}

void SetTextBackground(uint8_t background) {
    // Blink and foreground are kept, and only three background bits are used; for example, 9
    // becomes 1.
    consoleState.attribute = uint8_t((consoleState.attribute & 0x8F) | (background & 0x07) << 4);
}
