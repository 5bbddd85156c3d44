/*
 * Reads the command-line words in two passes, each word upper-cased first: ReadOptions runs during
 * start-up before the text mode is chosen, and ApplyPointerRange runs only once the mouse has been
 * restarted and placed.
 */
#include "menu/options.h"

#include "console/console.h"
#include "menu/exit.h"
#include "menu/info_screen.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "runtime/number.h"
#include "runtime/program.h"
#include "services/services.h"

namespace {

// Echoes one key and ends the line so the usage text stays until then, then leaves through
// ExitMenu in the start-up text mode; it never returns to the loop.
[[noreturn]] void ShowUsageAndEnd() {
    InfoScreen(false);
    WriteCentred("Press any key to continue...", WhereY());
    WriteChar(ReadKey());
    WriteLineEnd();
    ExitMenu(false, Menu().StartTextMode, ExitInfoScreen);
}

}  // namespace

void ReadOptions() {
    MenuState& m = Menu();
    for (uint8_t i = 1; i <= ParamCount(); ++i) {
        String word = UpperCase(ParamStr(i));
        if (word.Equals("25LINES"))
            m.Mode4350Available = false;
        else if (word.Equals("43LINES"))
            m.Mode4350Available = true;
        else if (word.Equals("/?") || word.Equals("/HELP"))
            ShowUsageAndEnd();
        else if (word.Equals("MOUSE=OFF"))
            MousePresent = false;
        else if (word.Equals("MOUSE=ON"))
            MousePresent = true;
        else if (word.Equals("/NOCACHE"))
            m.Cache = CacheNone;
    }
}

void ApplyPointerRange() {
    if (!MousePresent) return;
    for (uint8_t i = 1; i <= ParamCount(); ++i) {
        String word = UpperCase(ParamStr(i));
        // E.g. "S80,25": rest is "80,25", comma is 3, x takes the 2 characters "80" and y the 2
        // after the comma, 25; "S80" gives 80 by 0.
        if (word.At(1) != 'S') continue;
        String rest;
        rest.AssignPart(word, 2, uint8_t(word.length - 1));
        uint8_t comma = rest.Find(",");
        uint16_t x, y;
        if (comma == 0) {
            x = ParseWord(rest);
            y = 0;
        } else {
            x = ParseWord(rest.text, uint8_t(comma - 1));
            y = ParseWord(rest.text + comma, uint8_t(rest.length - comma));
        }
        MouseSetRange(1, 1, x, y);
    }
}
