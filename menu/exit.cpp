/*
 * Ends the menu program. LeaveMenu first gives back the user's write caching when the cache is
 * driven through the multiplex interface. ExitMenu then sets the text mode, keeps the mouse
 * position and the selected page and slot in the header, and saves the file. Finally it flushes
 * the cache, restores the attribute, break flags and cursor the program started with, and halts
 * with the code.
 */
#include "menu/exit.h"

#include "console/console.h"
#include "menu/cache_policy.h"
#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "menu/password.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "runtime/file.h"
#include "runtime/program.h"
#include "services/services.h"

namespace {

void LeaveTextMode(bool keep4350, uint16_t mode) {
    // When keep4350 is false, the requested mode is set; when it is true, 43/50 lines are set only
    // on EGA or better with that mode available, and otherwise the mode is left as it is.
    if (!keep4350) {
        SetTextMode(mode);
        return;
    }
    if (DetectAdapter() >= AdapterEga && Menu().Mode4350Available) SetTextMode(ModeLines4350);
}

}  // namespace

void LeaveMenu() {
    if (Menu().Cache == CacheMultiplex) {
        StatusMessage("Restoring Dos Cache Settings", false);
        GiveWriteCachingBack();
        StatusMessage("", true);
    }
    // keep4350 is true when the menu's text mode is still the one the program started in.
    ExitMenu(Menu().StartTextMode == Menu().MenuTextMode, Menu().StartTextMode, ExitLeft);
}

void ExitMenu(bool keep4350, uint16_t mode, uint8_t code) {
    MenuState& m = Menu();
    AskPassword();
    StatusMessage("--- Wait ---", false);
    LeaveTextMode(keep4350, mode);
    StatusMessage("-- Wait ---", false);

    ConfigHeader& header = Config().Header;
    if (MousePresent) {
        MouseHide();
        header.MouseX = MouseGetX();
        header.MouseY = MouseGetY();
    }
    // The usage and first-run screens end runs that must not change the file.
    if (code != ExitUnsaved && code != ExitInfoScreen) {
        header.LastPage = m.CurrentPage;
        header.LastSlot = m.CurrentSlot;
        SaveConfig();
        TakeIoResult();
    }
    FlushCache(m.Cache);

    SetTextAttribute(m.SavedTextAttr);
    SetBreakCheck(m.SavedBreakCheck);
    SetDosBreakCheck(m.SavedDosBreak);
    ClearScreen();
    SetCursorLines(m.SavedCursor.page, m.SavedCursor.start, m.SavedCursor.end);
    Halt(code);
}
