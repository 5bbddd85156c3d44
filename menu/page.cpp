#include "menu/page.h"

#include "menu/config_record.h"
#include "menu/entry_cell.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "screen/screen.h"

namespace {

// A label that moves the cursor writes elsewhere too, so its cell keeps its
// turn: normal here, inverse when the highlight comes after the page.
void DrawCellIn(uint8_t page, uint8_t slot, uint8_t highlightedSlot) {
    if (slot == highlightedSlot && !LabelHoldsControlCharacters(page, slot))
        InverseColours();
    else
        NormalColours();
    DrawEntryCell(page, slot, true);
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

bool DrawPageOnBlankScreen(uint8_t page, uint8_t highlightedSlot) {
    for (uint8_t slot = 1; slot <= SlotsPerPage; ++slot)
        if (EntryAt(page, slot).Label.length != 0 && LabelHoldsControlCharacters(page, slot)) return false;
    if (MousePresent) MouseHide();
    SetCursorShape('O');
    NormalColours();
    for (uint8_t slot = 1; slot <= SlotsPerPage; ++slot) {
        if (slot == highlightedSlot) InverseColours();
        DrawEntryCellOnBlank(page, slot);
        if (slot == highlightedSlot) NormalColours();
    }
    ClearStatusOnBlankScreen();
    if (MousePresent) MouseShow();
    return true;
}

void DrawPage(uint8_t page) { DrawPageHighlighted(page, 0); }
