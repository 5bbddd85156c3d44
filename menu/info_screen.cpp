/*
 * Writes the program's usage text in fixed colours on black: the title, the notice that MENU.BAT
 * must be used and, on the usage path, the command-line options. Used for usage, it leaves the
 * cursor below the text and puts back the text attribute it found. Used as the first-run screen,
 * it clears the screen first, waits for a key and ends the program through ExitMenu.
 */
#include "menu/info_screen.h"

#include "console/console.h"
#include "menu/exit.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "screen/screen.h"

namespace {

constexpr uint8_t Black = 0;
constexpr uint8_t Blue = 1;
constexpr uint8_t Red = 4;
constexpr uint8_t LightBlue = 9;
constexpr uint8_t Yellow = 14;
constexpr uint8_t White = 15;

// The background is always black; only the foreground and the inverse flag vary.
void Colour(uint8_t foreground, bool inverse = false) { SetColours(Black, foreground, inverse); }

void Blanks(uint8_t count) {
    while (count--) WriteChar(' ');
}

void Line(uint8_t blanks, const char* text) {
    Blanks(blanks);
    WriteText(text);
    WriteLineEnd();
}

void Centred(const char* text) {
    WriteCentred(text, WhereY());
    WriteLineEnd();
}

void CommandLineOptions() {
    WriteLineEnd();
    Centred("Command Line option(s)");
    WriteLineEnd();
    Colour(Yellow);
    Line(9, "MENU [/?]");
    Line(9, "QUORVN [25LINES | 43LINES] [SXXXX,YYY]");
    Line(16, "[MOUSE=ON|OFF] [/NOCACHE] [/?] ");
    Colour(White);
    WriteLineEnd();
    Centred("Please see QUORVN.DOC for more information.");
}

}  // namespace

void InfoScreen(bool firstRun) {
    // Kept for the usage path, which hands the caller's colours back; the first-run path exits
    // instead.
    uint8_t attributeFound = TextAttribute();
    if (firstRun) ClearScreen();

    Colour(Blue);
    Line(28, "The Quorvane");
    Colour(Red);
    Blanks(34);
    WriteText("Version 1.70");
    Colour(White);
    WriteLineEnd();
    if (!firstRun) CommandLineOptions();

    WriteLineEnd();
    WriteLineEnd();
    Line(13, "To successfully use this program package, you MUST use");
    Line(9, "the batch file, MENU.BAT. Please rerun the program with this");
    Blanks(9);
    WriteText("batch file at all times. Type ");
    Colour(LightBlue, true);
    WriteText("MENU ");
    Colour(White);
    WriteText("at the prompt to continue.");
    WriteLineEnd();
    WriteLineEnd();

    if (!firstRun) {
        SetTextAttribute(attributeFound);
        return;
    }
    WriteCentred("Press any key to continue...", WhereY());
    WriteChar(ReadKey());
    WriteLineEnd();
    // Exits in the text mode the program started in, with the info screen's exit code.
    ExitMenu(false, Menu().StartTextMode, ExitInfoScreen);
}
