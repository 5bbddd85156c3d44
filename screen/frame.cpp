/*
 * Draws a rectangle of line characters one cell at a time through GotoXY and WriteChar, with a
 * shaded shadow when asked. DrawFrame widens the window's right edge while drawing and picks the
 * colour or monochrome layout. It then sets the window one cell inside its earlier bounds, so the
 * caller goes on writing inside the frame.
 */
#include "console/console.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {

struct FrameCharacters {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FrameCharacters SingleLines = {char(0xDA), char(0xBF), char(0xC0),
                                         char(0xD9), char(0xC4), char(0xB3)};
constexpr FrameCharacters DoubleLines = {char(0xC9), char(0xBB), char(0xC8),
                                         char(0xBC), char(0xCD), char(0xBA)};
constexpr char Shade = char(0xB1);

// Room beyond the right edge while drawing, so that the last column and the
// shadow next to it neither wrap nor scroll.
constexpr uint8_t DrawingMargin = 100;

// Column and row are window-relative, so the result depends on the window that DrawFrame prepared.
void Put(int column, int row, char c) {
    GotoXY(uint8_t(column), uint8_t(row));
    WriteChar(c);
}

void DrawColourFrame(const FrameCharacters& f, bool shadow, int x1, int y1, int x2, int y2) {
    for (int row = y1 + 1; row <= y2 - 1; ++row) {
        Put(x1, row, f.vertical);
        Put(x2, row, f.vertical);
    }
    for (int column = x1 + 1; column <= x2 - 1; ++column) {
        Put(column, y1, f.horizontal);
        Put(column, y2, f.horizontal);
    }
    Put(x1, y1, f.topLeft);
    Put(x2, y1, f.topRight);
    Put(x1, y2, f.bottomLeft);
    Put(x2, y2, f.bottomRight);
    if (!shadow) return;
    // The shadow sits one column to the right and one row below, each offset by one cell. Example:
    // x1 = 1, x2 = 10, y1 = 1, y2 = 5 shades column 11 on rows 2 to 5, and row 6 on columns 2 to
    // 10.
    for (int row = y1 + 1; row <= y2; ++row) Put(x2 + 1, row, Shade);
    for (int column = x1 + 1; column <= x2; ++column) Put(column, y2 + 1, Shade);
    WriteChar(Shade);  // the corner, where the last shade left the cursor
}

// Monochrome frames are one cell narrower and shorter, with the shadow
// inside the rectangle.
void DrawMonochromeFrame(const FrameCharacters& f, bool shadow, int x1, int y1, int x2,
                         int y2) {
    // Here x2 and y2 belong to the shadow, so the lines stop one cell short. With x2 = 10 the
    // right edge is column 9.
    for (int row = y1 + 1; row <= y2 - 2; ++row) {
        Put(x1, row, f.vertical);
        Put(x2 - 1, row, f.vertical);
    }
    for (int column = x1 + 1; column <= x2 - 2; ++column) {
        Put(column, y1, f.horizontal);
        Put(column, y2 - 1, f.horizontal);
    }
    if (shadow) {
        for (int row = y1 + 1; row <= y2; ++row) Put(x2, row, Shade);
        for (int column = x1 + 1; column <= x2; ++column) Put(column, y2, Shade);
    }
    Put(x1, y1, f.topLeft);
    Put(x2 - 1, y1, f.topRight);
    Put(x1, y2 - 1, f.bottomLeft);
    Put(x2 - 1, y2 - 1, f.bottomRight);
}

}  // namespace

void DrawFrame(char style, int x1, int y1, int x2, int y2) {
    style = UpperCaseChar(style);
    // Any style other than S uses double lines, and only D adds the shadow.
    const FrameCharacters& characters = style == 'S' ? SingleLines : DoubleLines;
    bool shadow = style == 'D';

    TextWindow& window = CurrentWindow();
    TextWindow before = window;
    // The margin is added only for drawing and is dropped when the window is set from `before`
    // below.
    window.right = uint8_t(window.right + DrawingMargin);
    if (IsMonochrome())
        DrawMonochromeFrame(characters, shadow, x1, y1, x2, y2);
    else
        DrawColourFrame(characters, shadow, x1, y1, x2, y2);

    // Based on the window before widening, not on x1 to y2, so a frame drawn over a smaller area
    // still shrinks the whole earlier window by one cell per side.
    window.left = uint8_t(before.left + 1);
    window.top = uint8_t(before.top + 1);
    window.right = uint8_t(before.right - 1);
    window.bottom = uint8_t(before.bottom - 1);
}
