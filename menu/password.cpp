/*
 * Asks for the password from the record's header at start-up and before the setup screen: a framed
 * box is opened centred in the current window, attempts are read until one matches, then the typed
 * text is wiped and the saved screen put back.
 */
#include "menu/password.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "mouse/mouse.h"
#include "runtime/memory.h"
#include "screen/screen.h"

namespace {

constexpr uint16_t MessageMilliseconds = 3000;

// Every key but Enter is part of the text, each echoed as an "X" wherever
// the cursor has got to.
void ReadAttempt(String& typed) {
    typed.Clear();
    InverseColours();
    GotoXY(5, 7);
    // Blanks the 15-column entry field in inverse before the cursor goes back to its start.
    WriteText("               ", 15);
    GotoXY(5, 7);
    for (;;) {
        SetCursorShape('S');
        char c = ReadKey();
        SetCursorShape('O');
        if (c == KeyEnter) return;
        typed.Append(c);
        WriteChar('X');
    }
}

}  // namespace

void AskPassword() {
    const ShortString<8>& password = Config().Header.Password;
    if (password.length == 0) {
        // StartUp switched break checking off before calling here; without a password it gets its
        // start-up value back, with one it stays off.
        SetBreakCheck(Menu().SavedBreakCheck);
        return;
    }
    if (MousePresent) MouseHide();

    const TextWindow& window = CurrentWindow();
    uint8_t right = window.right;
    uint8_t bottom = window.bottom;
    // The prompt's own size, not the shared ScreenSize.
    uint16_t size = MakeScreenSize(uint8_t(right + 1), uint8_t(bottom + 1));
    // With right 79 and bottom 24, cx 39 and cy 12 put the box at columns 26 to 52 and rows 5 to
    // 19.
    uint8_t cx = uint8_t(right / 2);
    uint8_t cy = uint8_t(bottom / 2);

    FrameColours();
    ScreenSave save;
    SaveScreenAndOpenWindow(uint8_t(cx - 13), uint8_t(cy - 7), uint8_t(cx + 13), uint8_t(cy + 7),
                            save, size);
    DrawFrame('D', 1, 1, 26, 14);
    GotoXY(5, 5);
    WriteText("Enter Password:");

    String typed;
    for (;;) {
        ReadAttempt(typed);
        if (typed.Equals(password)) break;
        GotoXY(2, 10);
        WriteText("\a Password Incorrect! ");
        Delay(MessageMilliseconds);
        GotoXY(2, 10);
        WriteText("   Please Reenter!   ");
    }
    MemoryFill(typed.text, 0, sizeof typed.text);
    RestoreScreen(save, size);
}
