// A held mouse button on the main screen: the left one picks an entry or a
// key hint, the right one turns the page, the middle one (or both outer
// ones together) runs the highlighted entry.
#include "console/console.h"
#include "menu/config_record.h"
#include "menu/entry_cell.h"
#include "menu/exit.h"
#include "menu/handoff.h"
#include "menu/help_record.h"
#include "menu/main_frame.h"
#include "menu/menu_state.h"
#include "menu/screens.h"
#include "mouse/mouse.h"

namespace {

// Lets a button pressed together with another one catch up before the
// buttons are told apart.
constexpr uint16_t SettleMilliseconds = 10;
// Hundredths of a second; holding the right button turns pages at this pace.
constexpr uint16_t ReleaseLimit = 12;

// The first driver unit of a screen column or row counted from 1.
constexpr uint16_t Units(uint8_t cell) { return uint16_t(MouseUnitsPerCell * (cell - 1)); }

// Where clicks land, in driver units with both bounds included. Which set
// applies depends only on whether the menu may use 43/50 lines, not on the
// rows the screen has now.
struct ClickAreas {
    uint16_t entryTop, entryBottom;
    uint16_t unitsPerSlot;  // slot = y / unitsPerSlot - slotsAbove
    uint8_t slotsAbove;
    uint16_t hintTop, hintBottom;
};

// Entries on rows 10 to 22; the hints on row 24 and the first unit of row 25.
constexpr ClickAreas OneRowAreas = {72, 175, 8, 8, 184, 192};
// Entries on rows 15 to 39, each with the blank row below it, and the first
// unit of row 40; the hints on row 42 and everything below.
constexpr ClickAreas SpacedAreas = {112, 312, 16, 6, 328, 768};

static_assert(OneRowAreas.entryTop == Units(10) && OneRowAreas.entryBottom == Units(23) - 1,
              "one entry per row, rows 10 to 22");
static_assert(OneRowAreas.entryTop / OneRowAreas.unitsPerSlot - OneRowAreas.slotsAbove == 1 &&
                  OneRowAreas.entryBottom / OneRowAreas.unitsPerSlot - OneRowAreas.slotsAbove ==
                      SlotsPerColumn,
              "the rows give slots 1 to 13");
static_assert(SpacedAreas.entryTop / SpacedAreas.unitsPerSlot - SpacedAreas.slotsAbove == 1 &&
                  SpacedAreas.entryBottom / SpacedAreas.unitsPerSlot - SpacedAreas.slotsAbove ==
                      SlotsPerColumn,
              "the row pairs give slots 1 to 13");
static_assert(Units(RightCellColumn) == 352, "the right column, frame and gap included");

// A hint covers the units from its first column to the first unit of its
// last column.
bool OnHint(uint16_t x, uint8_t column) {
    return x >= Units(column) && x <= Units(uint8_t(column + HintWidth - 1));
}

void ClickHint(uint16_t x) {
    if (OnHint(x, ExitHintColumn))
        LeaveMenu();
    else if (OnHint(x, HelpHintColumn))
        ShowHelp(HelpMainSection);
    else if (OnHint(x, EditHintColumn))
        EditEntry(CurrentEntry());
}

bool Held(uint8_t button) { return !MouseButtonsUp(button); }

}  // namespace

void MouseCommand() {
    MenuState& menu = Menu();
    uint16_t x = MouseGetX();
    uint16_t y = MouseGetY();
    Delay(SettleMilliseconds);

    // Returns with the button still down, so that the next pass of the main
    // loop comes back here and the highlight follows a drag.
    if (Held(MouseLeft) && !Held(MouseRight)) {
        const ClickAreas& areas = menu.Mode4350Available ? SpacedAreas : OneRowAreas;
        if (y >= areas.entryTop && y <= areas.entryBottom) {
            uint8_t slot = uint8_t(y / areas.unitsPerSlot - areas.slotsAbove);
            if (x >= Units(RightCellColumn)) slot = uint8_t(slot + SlotsPerColumn);
            menu.CurrentSlot = slot;
        } else if (y >= areas.hintTop && y <= areas.hintBottom) {
            ClickHint(x);
        }
        return;
    }

    if ((Held(MouseLeft) && Held(MouseRight)) || Held(MouseMiddle))
        RunEntry(CurrentEntry());
    else if (Held(MouseRight))
        ++menu.CurrentPage;  // the main loop turns page 5 into page 1
    MouseWaitRelease(ReleaseLimit);
}
