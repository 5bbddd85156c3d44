#include "menu/main_screen.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/highlight.h"
#include "menu/main_frame.h"
#include "menu/menu_state.h"
#include "menu/page.h"

namespace {

// Rows enough for the spaced-out layout of the 43/50-row screens.
constexpr uint8_t SpacedLayoutMinRows = 42;

void ChooseLayout() {
    MenuState& menu = Menu();
    if (menu.Mode4350Available && ScreenRows() >= SpacedLayoutMinRows) {
        menu.FirstRow = 13;
        menu.RowStep = 2;
    } else {
        menu.FirstRow = 9;
        menu.RowStep = 1;
    }
}

// Only a damaged file holds other values; it opens on the first entry.
void BringLastPositionIntoRange() {
    ConfigHeader& header = Config().Header;
    if (header.LastPage < 1 || header.LastPage > PageCount) header.LastPage = 1;
    if (header.LastSlot < 1 || header.LastSlot > SlotsPerPage) header.LastSlot = 1;
}

}  // namespace

void DrawMainScreenFirstTime() {
    MenuState& menu = Menu();
    const ConfigHeader& header = Config().Header;
    ChooseLayout();
    DrawMainFrame(79, uint8_t(ScreenRows() - 1));
    BringLastPositionIntoRange();

    // The frame left the screen blank: the page goes straight onto it.
    if (DrawPageOnBlankScreen(header.LastPage, header.LastSlot)) {
        menu.CurrentPage = header.LastPage;
        menu.CurrentSlot = header.LastSlot;
    } else {
        menu.CurrentPage = 1;
        menu.CurrentSlot = 1;
        // From a pretended page 4, the move below draws page 1 itself.
        if (header.LastPage == 1 && header.LastSlot == 1)
            menu.CurrentPage = 4;
        else
            DrawPage(header.LastPage);
    }
    MoveHighlight(menu.CurrentPage, menu.CurrentSlot, header.LastPage, header.LastSlot);
    menu.ShownPage = menu.CurrentPage;
    menu.ShownSlot = menu.CurrentSlot;
}
