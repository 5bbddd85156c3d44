/*
 * Copies text screen memory into a DOS memory block and back, with the amount set by the columns
 * and rows packed into ScreenSize.
 */
#include "console/console.h"
#include "platform/machine.h"
#include "runtime/heap.h"
#include "screen/screen.h"

uint16_t ScreenSize;

namespace {
// Two bytes per cell, character and attribute: 80 columns by 25 rows give 4000 bytes.
uint16_t SavedBytes(uint16_t size) {
    return uint16_t(ScreenSizeColumns(size) * ScreenSizeRows(size) * 2);
}
}  // namespace

void SaveScreenAndOpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                             ScreenSave& save, uint16_t size) {
    // The block always has room for 80 x 50 cells, whatever `size` is.
    save.segment = AllocateFar(ScreenSaveBytes);
    platform::MoveFar(save.segment, 0, ScreenSegment(), 0, SavedBytes(size));
    SetWindow(left, top, right, bottom);
    ClearScreen();
}

void RestoreScreen(ScreenSave save, uint16_t size) {
    platform::MoveFar(ScreenSegment(), 0, save.segment, 0, SavedBytes(size));
    FreeFar(save.segment);
    // The width is always 80 columns, whatever column count `size` holds.
    SetWindow(1, 1, 80, ScreenSizeRows(size));
}
