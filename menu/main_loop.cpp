/*
 * Runs the main screen's command loop until Escape. Each pass restarts the idle clock, ticks
 * IdleTick until a key or a mouse button arrives, and hands a button to MouseCommand or a key to
 * one of two dispatchers. It then wraps the page and slot in MenuState into range and moves the
 * highlight there. The dispatchers may push CurrentSlot or CurrentPage past their ends.
 * BringPositionIntoRange reads ShownSlot, the slot still highlighted from the previous pass, so it
 * must run before MoveHighlight updates that slot.
 */
#include "menu/main_loop.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/clock_text.h"
#include "menu/config_record.h"
#include "menu/handoff.h"
#include "menu/highlight.h"
#include "menu/idle_tick.h"
#include "menu/main_frame.h"
#include "menu/menu_state.h"
#include "menu/page.h"
#include "menu/screens.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "services/services.h"

namespace {

// Stays in lastKey after a mouse command: it is not zero, so no second code is read, and it is not
// Escape, so the loop goes on.
constexpr uint8_t MouseCommandKey = 255;

bool ButtonHeld() { return MousePresent && MouseAnyButton(); }

// The whole screen again, in the colours setup may have changed.
void RedrawAfterSetup() {
    MenuState& menu = Menu();
    if (MousePresent) MouseHide();
    DrawMainFrame(79, uint8_t(ScreenRows() - 1));
    DrawPage(menu.CurrentPage);
    // Passing CurrentSlot as the shown slot together with RedrawSlot puts the highlight back on
    // the current cell of the page just drawn.
    MoveHighlight(menu.ShownPage, menu.CurrentSlot, menu.CurrentPage, RedrawSlot);
    if (MousePresent) MouseShow();
}

void DispatchCharacter(char key) {
    MenuState& menu = Menu();
    if (key >= 'A' && key <= 'Z') {
        // 'A' (65) is slot 1 and 'Z' is slot 26; the key has already been upper-cased.
        menu.CurrentSlot = uint8_t(key - 64);
        RunEntry(CurrentEntry());
    } else if (key == KeyEnter) {
        RunEntry(CurrentEntry());
    } else if (key == KeyCtrlY) {
        DeleteEntry(CurrentEntry());
    }
}

void DispatchSecondCode(uint8_t code) {
    MenuState& menu = Menu();
    switch (code) {
        case ScanF1: ShowHelp(0); break;
        case ScanF2: EditEntry(CurrentEntry()); break;
        case ScanF3:
            SetupScreen();
            RedrawAfterSetup();
            break;
        case ScanHome: menu.CurrentSlot = 1; break;
        case ScanUp: --menu.CurrentSlot; break;
        case ScanPgUp: --menu.CurrentPage; break;
        case ScanLeft:
            // Slots 14-26 are the right column: Left from 20 goes to 7, and Left from 5 goes to
            // 18.
            if (menu.CurrentSlot >= 14)
                menu.CurrentSlot = uint8_t(menu.CurrentSlot - 13);
            else
                menu.CurrentSlot = uint8_t(menu.CurrentSlot + 13);
            break;
        case ScanRight: menu.CurrentSlot = uint8_t(menu.CurrentSlot + 13); break;
        case ScanEnd: menu.CurrentSlot = 26; break;
        case ScanDown: ++menu.CurrentSlot; break;
        case ScanPgDn: ++menu.CurrentPage; break;
        default: break;
    }
}

// Past the last slot means the next page only when leaving slot 26;
// otherwise (Right from the right column) it comes round on the same row.
void BringPositionIntoRange() {
    MenuState& menu = Menu();
    // Down from 26 gives 27 and, with 26 shown, slot 1 of the next page; Right from 20 gives 33,
    // which comes back as 7.
    if (menu.CurrentSlot > SlotsPerPage) {
        if (menu.ShownSlot == SlotsPerPage) {
            ++menu.CurrentPage;
            menu.CurrentSlot = 1;
        } else {
            menu.CurrentSlot = uint8_t(menu.CurrentSlot - SlotsPerPage);
        }
    }
    if (menu.CurrentSlot == 0) {
        menu.CurrentSlot = SlotsPerPage;
        --menu.CurrentPage;
    }
    if (menu.CurrentPage == 0) menu.CurrentPage = PageCount;
    if (menu.CurrentPage == PageCount + 1) menu.CurrentPage = 1;
}

}  // namespace

void MainLoop() {
    MenuState& menu = Menu();
    uint8_t lastKey;
    do {
        lastKey = MouseCommandKey;
        uint8_t startMinute, startSecond;
        // Read afresh each pass, so the saver's idle minutes count from the last command.
        ReadTimeOfDay(startMinute, startSecond);
        do {
            IdleTick(startMinute, startSecond);
        } while (!KeyPressed() && !ButtonHeld());

        if (ButtonHeld())
            MouseCommand();
        else
            lastKey = uint8_t(UpperCaseChar(ReadKey()));

        // A zero is the first byte of an extended key; its scan code comes from a second ReadKey.
        if (lastKey != 0)
            DispatchCharacter(char(lastKey));
        else
            DispatchSecondCode(uint8_t(ReadKey()));

        BringPositionIntoRange();
        MoveHighlight(menu.ShownPage, menu.ShownSlot, menu.CurrentPage, menu.CurrentSlot);
    } while (lastKey != uint8_t(KeyEscape));
}
