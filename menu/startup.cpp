/*
 * Runs start-up in a fixed order: it records what the machine was left in, loads and checks the
 * record, asks for the password, detects the adapter, mouse and disk cache, reads the options,
 * picks the text mode and draws the main screen before the pointer is placed.
 */
#include "menu/startup.h"

#include "console/console.h"
#include "menu/cache_policy.h"
#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menu/editor_header.h"
#include "menu/info_screen.h"
#include "menu/loaded_record.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "menu/options.h"
#include "menu/password.h"
#include "menu/record_colours.h"
#include "menu/working_directory.h"
#include "mouse/mouse.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/vectors.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {




// Records the values given back at the exit before anything changes them, then turns both break
// checks off; AskPassword restores only BreakCheck.
void SaveWhatWasFound() {
    MenuState& m = Menu();
    m.SavedBreakCheck = BreakCheck();
    m.SavedDosBreak = DosBreakCheck();
    SetBreakCheck(false);
    SetDosBreakCheck(false);
    GetCursorLines(m.SavedCursor.page, m.SavedCursor.start, m.SavedCursor.end);
    m.StartTextMode = CurrentTextMode();
    m.SavedTextAttr = TextAttribute();
    m.SavedCharHeight = platform::PeekByte(bios::Segment, bios::CharHeight);
    m.HelpLoaded = false;
    m.EditResult = EditNone;
}

void SetUpMouse(int8_t adapter) {
    if (!MousePresent) return;
    // The driver's reset takes its text geometry from the mode in force.
    if (adapter >= AdapterEga && adapter <= AdapterEgaMono) SetTextMode(ModeLines4350);
    MouseSetTextPointer(10, 13);
    MouseReset();
    MouseShow();
    MouseHide();
}

void SetMenuTextMode() {
    MenuState& m = Menu();
    // Already in 43/50 lines, no mode switch is made; when 43/50 lines is unavailable or was
    // turned off by 25LINES, 80-column colour is set.
    if (m.Mode4350Available && m.StartTextMode != ModeLines4350) {
        SetTextMode(ModeLines4350);
        m.MenuTextMode = ModeLines4350;
    } else if (!m.Mode4350Available) {
        SetTextMode(ModeColour80);
        m.MenuTextMode = ModeColour80;
    } else {
        m.MenuTextMode = ModeLines4350;
    }
}

}  // namespace

void StartUp() {
    TakeOverVectors();
    MouseInit();
    SaveWhatWasFound();
    UseRecordColours();

    bool newFile = LoadConfig();
    KeepRecordInRange(Config());
    AskPassword();
    SetEditorHeader(Config().Header);

    int8_t adapter = DetectAdapter();
    Menu().Mode4350Available = adapter >= AdapterEga && adapter != AdapterHercules;
    SetUpMouse(adapter);

    if (newFile) {
        FinishNewConfig();
        InfoScreen(true);
    }

    SetCursorShape('O');
    ChangeToDirectoryOf(Menu().ConfigPath);
    Menu().Cache = DetectCache();
    // After DetectCache, so /NOCACHE overrides the detected cache; 25LINES and 43LINES override
    // the adapter test above.
    ReadOptions();
    FillCacheStatusTable();
    SetMenuTextMode();
    SwitchWriteCachingOff();
    FlushCache(Menu().Cache);

    DrawMainScreenFirstTime();
    if (MousePresent) {
        MouseRestart();
        MouseSetPosition(Config().Header.MouseX, Config().Header.MouseY);
        MouseShow();
        ApplyPointerRange();
    }
}
