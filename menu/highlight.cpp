#include "menu/highlight.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/entry_cell.h"
#include "menu/main_frame.h"
#include "menu/page.h"
#include "mouse/mouse.h"
#include "screen/screen.h"

void MoveHighlight(uint8_t& shownPage, uint8_t& shownSlot, uint8_t page, uint8_t slot) {
    if (MousePresent) MouseHide();
    if (slot != shownSlot || page != shownPage) {
        bool redraw = slot == RedrawSlot;
        if (redraw) slot = shownSlot;
        if (page != shownPage) DrawPageHighlighted(page, slot);
        InverseColours();
        DrawEntryCell(page, slot, true);
        // When only the page changed, the old slot is the one just
        // highlighted on the new page: there is no old cell to put back.
        if (!redraw && (page == shownPage || slot != shownSlot)) {
            NormalColours();
            DrawEntryCell(page, shownSlot, false);
        }
    }
    shownSlot = slot;
    shownPage = page;

    const ConfigHeader& header = Config().Header;
    SetColours(header.PageClockColour, header.ForegroundColour, false);
    char digit = char('0' + shownPage);
    WriteChangedCells(PageNumberColumn, uint8_t(ScreenRows() - 1), &digit, 1);
    NormalColours();
    if (MousePresent) MouseShow();
}
