// Ctrl+Y: emptying the highlighted entry after a one-key confirmation.
#include "console/console.h"
#include "console/keys.h"
#include "menu/config_record.h"
#include "menu/highlight.h"
#include "menu/menu_state.h"
#include "menu/password.h"
#include "menu/record_save.h"
#include "menu/screens.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {

// Asks on the open dialog; an extended key is read whole and counts as No.
char AskToDelete(const MenuEntry& entry) {
    FrameColours();
    WriteCentred("Item deletion operation selected", 3);
    WriteLineEnd();
    WriteLineEnd();
    NormalColours();
    WriteText("          Item : ");
    WriteChar(char('A' + Menu().CurrentSlot - 1));
    WriteLineEnd();
    WriteText("                 ");
    WriteString(entry.Label);
    WriteLineEnd();
    WriteLineEnd();
    WriteCentred("Is it okay to delete it [y,N]", WhereY());
    char key = ReadKey();
    if (key == KeyExtended) ReadKey();
    key = UpperCaseChar(key);
    WriteChar(key);
    return key;
}

// Only the lengths go: the characters behind them stay in the record.
void EmptyEntry(MenuEntry& entry) {
    entry.Flags = DefaultEntryFlags;
    entry.Label.Clear();
    entry.Directory.Clear();
    entry.CommandLine.Clear();
}

}  // namespace

void DeleteEntry(MenuEntry& entry) {
    MenuState& menu = Menu();
    AskPassword();
    StatusMessage("Deleting menu item", false);
    uint8_t lastColumn, lastRow;
    ScreenSave dialog;
    OpenDialogBox(lastColumn, lastRow, dialog);
    char answer = AskToDelete(entry);
    RestoreScreen(dialog, ScreenSize);

    if (answer == 'Y') {
        EmptyEntry(entry);
        SaveRecordAndReport();
        MoveHighlight(menu.ShownPage, menu.CurrentSlot, menu.CurrentPage, RedrawSlot);
    }
    StatusMessage("", true);
    if (MousePresent) MouseShow();
}
