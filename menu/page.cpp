#include "menu/entry_cell.h"
#include "menu/main_screen.h"
#include "mouse/mouse.h"
#include "screen/screen.h"

namespace {

void DrawCellIn(uint8_t page, uint8_t slot, uint8_t highlightedSlot) {
    if (slot == highlightedSlot)
        InverseColours();
    else
        NormalColours();
    DrawEntryCell(page, slot);
}

}  // namespace

// Writing a cell covers its label field too, so no blanking goes before it.
void DrawPageHighlighted(uint8_t page, uint8_t highlightedSlot) {
    if (MousePresent) MouseHide();
    SetCursorShape('O');
    for (uint8_t r = 1; r <= SlotsPerColumn; ++r) {
        DrawCellIn(page, r, highlightedSlot);
        DrawCellIn(page, uint8_t(r + SlotsPerColumn), highlightedSlot);
    }
    StatusMessage("", true);
    if (MousePresent) MouseShow();
}

void DrawPage(uint8_t page) { DrawPageHighlighted(page, 0); }
