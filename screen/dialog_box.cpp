/*
 * Records the current window's far corner, derives ScreenSize from it, saves the screen and frames
 * rows 1 to 12.
 */
#include "console/console.h"
#include "mouse/mouse.h"
#include "screen/screen.h"

void OpenDialogBox(uint8_t& lastColumn, uint8_t& lastRow, ScreenSave& save) {
    if (MousePresent) MouseHide();
    const TextWindow& window = CurrentWindow();
    lastColumn = window.right;
    lastRow = window.bottom;
    // A window ending at column 80, row 25 gives a size of 80 columns by 25 rows.
    ScreenSize = MakeScreenSize(uint8_t(lastColumn + 1), uint8_t(lastRow + 1));
    FrameColours();
    SaveScreenAndOpenWindow(1, 1, lastColumn, 13, save, ScreenSize);
    DrawFrame('D', 1, 1, lastColumn, 12);
}
