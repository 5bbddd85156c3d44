// Screens of the menu that are not built yet: each does nothing for now.
#include "console/console.h"
#include "menu/menu_state.h"
#include "menu/screens.h"
#include "screen/screen.h"

void SetupScreen() {}               // not built yet
void IdleTick(uint8_t, uint8_t) {}  // not built yet
void MouseCommand() {}              // not built yet

// The help box is not built yet; what it leaves behind for an editor that
// called it already holds: the editor's window, the small cursor, and
// EditResult back to EditNone.
void ShowHelp(uint8_t section) {
    MenuState& menu = Menu();
    if (menu.EditResult == EditHelp && section != 0) {
        TextWindow& window = CurrentWindow();
        window = TextWindow{1, 1, 77, 11};  // screen columns 2-78, rows 2-12
    }
    menu.EditResult = EditNone;
    if (section != 0) SetCursorShape('S');
}
