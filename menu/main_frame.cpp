/*
 * Draws the main screen's frame with code page 437 line characters: a double border, the centred
 * titles, a single separator row and a bottom border that carries the key hints and the page
 * label. Each run of frame characters goes out through Line as one write. The bottom row is built
 * left to right from the cursor, so its widths must add up to the column constants in main_frame.h
 * that clicks and the page digit rely on.
 */
#include "menu/main_frame.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "runtime/memory.h"
#include "screen/screen.h"

namespace {

// Code page 437 line characters of the main screen.
constexpr char DoubleTopLeft = char(201);
constexpr char DoubleTopRight = char(187);
constexpr char DoubleHorizontal = char(205);
constexpr char DoubleVertical = char(186);
constexpr char DoubleSingleLeft = char(199);   // ╟
constexpr char DoubleSingleRight = char(182);  // ╢
constexpr char DoubleSingleBottomLeft = char(211);   // ╙
constexpr char DoubleSingleBottomRight = char(189);  // ╜
constexpr char SingleHorizontal = char(196);

constexpr uint8_t SeparatorEnd = 61;  // the clock has the columns after it

// `first`, `count` times `middle` (80 at most), `last`: one write.
void Line(char first, char middle, int count, char last) {
    char line[82];
    if (count > 80) count = 80;
    if (count < 0) count = 0;
    line[0] = first;
    MemoryFill(line + 1, uint8_t(middle), uint16_t(count));
    line[count + 1] = last;
    WriteText(line, uint16_t(count + 2));
}

// "╟──────────╢" in frame colours, then the key name inverse and the rest
// of the hint normal.
void Hint(char opening, const char* key, const char* rest) {
    FrameColours();
    Line(opening, SingleHorizontal, HintDashes, DoubleSingleRight);
    InverseColours();
    WriteText(key);
    NormalColours();
    WriteText(rest);
}

}  // namespace

void DrawMainFrame(uint8_t lastColumn, uint8_t lastRow) {
    const ConfigHeader& header = Config().Header;
    const MenuState& menu = Menu();
    uint8_t rightColumn = uint8_t(lastColumn + 1);

    SetWindow(1, 1, rightColumn, uint8_t(lastRow + 1));
    SetColours(header.BackgroundColour, 0, false);
    ClearScreen();

    FrameColours();
    GotoXY(1, 1);
    // lastColumn - 1 middles plus two corners fill lastColumn + 1 columns, 80 when lastColumn is
    // 79.
    Line(DoubleTopLeft, DoubleHorizontal, lastColumn - 1, DoubleTopRight);
    // Keeps the count lastRow - 2 from wrapping below zero on a screen of three rows or fewer.
    if (lastRow > 2) {
        WriteDown(1, 2, DoubleVertical, uint8_t(lastRow - 2));
        WriteDown(rightColumn, 2, DoubleVertical, uint8_t(lastRow - 2));
    }

    // The title is white on the background, or black when the background itself is white (15).
    SetColours(header.BackgroundColour, header.BackgroundColour == 15 ? 0 : 15, false);
    WriteCentred("The Quorvane", 3);
    NormalColours();
    WriteCentred("Version 1.70", uint8_t(menu.RowStep + 3));

    FrameColours();
    GotoXY(1, uint8_t(menu.FirstRow - 1));
    // 59 dashes between the two ends: the separator covers columns 1 to 61, and the clock fills
    // the columns to its right.
    Line(DoubleSingleLeft, SingleHorizontal, SeparatorEnd - 2, DoubleSingleRight);

    GotoXY(1, lastRow);
    Hint(DoubleSingleBottomLeft, "Esc", " Exit");
    Hint(DoubleSingleLeft, "F1", " Help ");
    Hint(DoubleSingleLeft, "F2", " Edit ");
    FrameColours();
    // After three 20-column hints, this fourth run takes columns 61-72; "Page" and its blanks fill
    // 73-79, leaving column 78 for the digit MoveHighlight writes, and the corner lands in column
    // 80.
    Line(DoubleSingleLeft, SingleHorizontal, HintDashes, DoubleSingleRight);
    SetColours(header.PageClockColour, header.ForegroundColour, false);
    WriteText("Page   ");
    FrameColours();
    WriteChar(DoubleSingleBottomRight);
    NormalColours();
}
