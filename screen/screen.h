// Screen services shared by every screen of the menu: colours, cursor
// shapes, whole-screen saves, frames and the standard dialog box.
// Positions are window-relative and count from 1 unless called screen
// columns and rows.
#pragma once

#include <stdint.h>

// --- display -------------------------------------------------------------

// Equipment byte says 80 x 25 monochrome; read anew every time.
bool IsMonochrome();
// Text screen memory, page 0: B000h on monochrome, B800h otherwise.
uint16_t ScreenSegment();

// --- colours ---------------------------------------------------------------

// On monochrome the colours are ignored: 7 on 0, or 0 on 7 when inverse.
void SetColours(uint8_t background, uint8_t foreground, bool inverse);

// Where the pairs below take their colours from: three bytes that the
// program keeps in its settings. They are read at every call, so a change
// to the settings shows with the next pair set. Without a source the pairs
// are 7 on 0.
struct ColourSource {
    const uint8_t* background;
    const uint8_t* foreground;
    const uint8_t* border;
};
void SetColourSource(const ColourSource& source);

// Normal text: foreground on background. Inverse: the two swapped.
// Frames: border on background.
void NormalColours();
void InverseColours();
void FrameColours();

// --- cursor ----------------------------------------------------------------

// "O" off, "B" block, "S" small (a block on monochrome), in either case;
// any other letter gives scan lines 0 to 0.
void SetCursorShape(char letter);

// --- screen saves ----------------------------------------------------------

// Screen columns in the low byte, rows in the high byte; at most 4,000 cells.
inline uint16_t MakeScreenSize(uint8_t columns, uint8_t rows) {
    return uint16_t(rows << 8 | columns);
}
inline uint8_t ScreenSizeColumns(uint16_t size) { return uint8_t(size); }
inline uint8_t ScreenSizeRows(uint16_t size) { return uint8_t(size >> 8); }

// Set from the full-screen window just before a save; whoever restores that
// save passes the same value back.
extern uint16_t ScreenSize;

// One saved screen in a block of DOS memory.
struct ScreenSave {
    uint16_t segment;
};
constexpr uint16_t ScreenSaveBytes = 80 * 50 * 2 + 1;

// Saves the screen, then makes the rectangle (screen columns and rows) the
// window and clears it in the current attribute. Out of memory is run-time
// error 203.
void SaveScreenAndOpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                             ScreenSave& save, uint16_t size);
// Puts the screen back, frees the save and makes the window 80 columns by
// the rows of `size`. Attribute and cursor shape stay as they are.
void RestoreScreen(ScreenSave save, uint16_t size);

// --- frames ----------------------------------------------------------------

// Style "S" single lines, "D" double with a shadow, anything else double
// without. Afterwards the window is one cell smaller on every side than it
// was, whatever the corners.
void DrawFrame(char style, int x1, int y1, int x2, int y2);

// Saves the screen and opens the framed box over the top 13 rows, in frame
// colours, hiding the mouse pointer (the caller shows it again). Call it
// with the full-screen window current; close with RestoreScreen(save,
// ScreenSize).
void OpenDialogBox(uint8_t& lastColumn, uint8_t& lastRow, ScreenSave& save);
