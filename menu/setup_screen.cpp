/*
 * Runs the setup dialog behind the password: EditFields walks the fields in Field order, from the
 * saver's minutes, program, arguments and password to the four colours, each editor reporting
 * through Menu().EditResult whether to move on, step back, repeat or show help. The time and
 * program fields edit copies, the arguments and password the header itself, and ChooseColour
 * previews each colour with ColourSample before storing it. SetupScreen saves the mouse position
 * and the screen under the dialog, and restores both once the last field has been left.
 */
#include "menu/setup_screen.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menu/edit_line.h"
#include "menu/editor_header.h"
#include "menu/help_record.h"
#include "menu/menu_state.h"
#include "menu/password.h"
#include "menu/screens.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "runtime/file.h"
#include "runtime/number.h"
#include "screen/screen.h"

namespace {

constexpr int8_t MinutesRow = 4;
constexpr int8_t ProgramRow = 5;
constexpr int8_t ArgumentsRow = 6;
constexpr int8_t PasswordRow = 4;
constexpr uint8_t PasswordColumn = 70;
constexpr uint8_t SampleRow = 9;
constexpr uint8_t InverseColumn = 61;
// Keeps colours in 0 to 15: '-' on 0 gives 15, '+' on 15 gives 0.
constexpr uint8_t ColourMask = 0x0F;
// Milliseconds a failed saver program's error stays on the status row.
constexpr uint16_t ErrorWait = 3000;

void WriteAt(uint8_t column, uint8_t row, const char* text) {
    GotoXY(column, row);
    WriteText(text);
}

void DrawTexts() {
    WriteAt(6, 2, "Screen Saver:");
    WriteAt(6, 4, "Time (Min)   :");
    WriteAt(6, 5, "Filename     :");
    WriteAt(6, 6, "Command line :");
    WriteAt(59, 4, "Password : ");
    WriteAt(6, 8, "Colors:");
    WriteAt(11, SampleRow, "BackGround, Foreground, (\xCE)Border, (2)Page/Clock, Inverse");
}

// Writes over the field without blanking it first; EditMinutes blanks 20 columns before calling it
// after Up.
void WriteMinutes(uint8_t minutes) {
    String text;
    text.Clear();
    AppendNumber(text, minutes);
    GotoXY(FieldColumn, MinutesRow);
    WriteString(text);
}

void SampleCurrentColours() {
    const ConfigHeader& header = Config().Header;
    ColourSample(header.BackgroundColour, header.ForegroundColour, header.BorderColour,
                 header.PageClockColour);
}

// Redraws every stored value beside the labels DrawTexts wrote, in normal colours, ending with the
// colour sample.
void DrawValues() {
    const ConfigHeader& header = Config().Header;
    NormalColours();
    WriteMinutes(header.SaverMinutes);
    GotoXY(FieldColumn, ProgramRow);
    WriteString(header.SaverProgram);
    GotoXY(FieldColumn, ArgumentsRow);
    WriteString(header.SaverArguments);
    GotoXY(PasswordColumn, PasswordRow);
    WriteString(header.Password);
    SampleCurrentColours();
}

// Help leaves the pointer shown; the setup screen keeps it hidden.
void SetupHelp() {
    ShowHelp(HelpSetupSection);
    if (MousePresent) MouseHide();
}

// The time field: true when it is to be offered again (after help).
bool EditMinutes() {
    ConfigHeader& header = Config().Header;
    DrawValues();
    String decimal;
    decimal.Clear();
    AppendNumber(decimal, header.SaverMinutes);
    // Three characters at most, the width EditLine is given.
    ShortString<3> text;
    text.Assign(decimal);
    EditLine(text, 3, MinutesRow);
    // F1 leaves the stored minutes untouched; the field is offered again after the help.
    if (Menu().EditResult == EditHelp) return true;
    StatusMessage("", true);
    // One byte: 300 keeps 44, and text that is no number switches the
    // saver off.
    header.SaverMinutes = uint8_t(ParseWord(text));
    // Up redraws the field from the stored byte, so what shows is what was kept, e.g. 44 after
    // 300.
    if (Menu().EditResult == EditBack) {
        NormalColours();
        WriteAt(FieldColumn, MinutesRow, "                    ");
        WriteMinutes(header.SaverMinutes);
    }
    return false;
}

// Opens the named file as the saver would be opened; the error text, empty
// when it opened.
String ProbeFile(const String& path) {
    char name[256];
    ToCString(path, name);
    File file;
    OpenFile(file, name, OpenReadOnly);
    // A file that never opened reports "not open" at its close.
    CloseFile(file);
    return FileErrorText();
}

// The program field: true when it is to be offered again.
bool EditProgram() {
    MenuState& menu = Menu();
    ConfigHeader& header = Config().Header;
    NormalColours();
    GotoXY(FieldColumn, ProgramRow);
    WriteString(header.SaverProgram);
    ShortString<79> text;
    text.Assign(header.SaverProgram);
    EditLine(text, 50, ProgramRow);
    if (menu.EditResult == EditHelp) return true;

    // An empty name clears the stored program without a probe.
    if (text.length != 0) {
        char name[80];
        ToCString(text, name);
        // The name is probed and stored in its expanded form, so what shows afterwards is the full
        // path.
        String path = ExpandPath(name);
        String error = ProbeFile(path);
        if (error.length != 0) {
            // Esc, here or in an earlier field: the field would only come
            // back at once, so the stored program stays as it is.
            if (menu.EditResult == EditCancel) return false;
            String message;
            message.Assign(path);
            message.Append(':');
            message.Append(error);
            char shown[256];
            ToCString(message, shown);
            StatusMessage(shown, false);
            Delay(ErrorWait);
            StatusMessage("", true);
            // Up with a name that failed: the field again, not the one above.
            menu.EditResult = EditNone;
            return true;
        }
        text.Assign(path);
    }
    header.SaverProgram.Assign(text);
    NormalColours();
    GotoXY(FieldColumn, ProgramRow);
    WriteString(header.SaverProgram);
    return false;
}

// Edits the stored arguments in place, unlike the time and program fields, which work on copies.
bool EditArguments() {
    ConfigHeader& header = Config().Header;
    EditLine(header.SaverArguments, 30, ArgumentsRow);
    if (Menu().EditResult == EditHelp) return true;
    NormalColours();
    GotoXY(FieldColumn, ArgumentsRow);
    WriteString(header.SaverArguments);
    return false;
}

bool EditPassword() {
    // Like the arguments, the password is edited in place; nothing is redrawn after it.
    EditLine(Config().Header.Password, 8, -PasswordRow);
    return Menu().EditResult == EditHelp;
}

// EditFields moves through these by adding or subtracting one, tests for colour fields with >=
// Background, and stops at Closed, so their order is the dialog's order.
enum Field { Minutes, Program, Arguments, PasswordField, Background, Foreground, Border,
             PageClock, Closed };

// EditFields only calls this for the four colour fields, so default is reached only by PageClock.
bool ChooseFieldColour(Field field) {
    ConfigHeader& header = Config().Header;
    switch (field) {
        case Background: ChooseColour(header.BackgroundColour, BackgroundColumn); break;
        case Foreground: ChooseColour(header.ForegroundColour, ForegroundColumn); break;
        case Border: ChooseColour(header.BorderColour, BorderColumn); break;
        default: ChooseColour(header.PageClockColour, PageClockColumn); break;
    }
    return Menu().EditResult == EditHelp;
}

// A true result repeats the same field; otherwise Up steps back, from Minutes round to PageClock,
// and anything else steps forward. EditCancel is not cleared here, so Esc moves forward field by
// field; ChooseColour returns at once while it is set.
void EditFields() {
    MenuState& menu = Menu();
    Field field = Minutes;
    while (field != Closed) {
        bool again;
        switch (field) {
            case Minutes: again = EditMinutes(); break;
            case Program: again = EditProgram(); break;
            case Arguments: again = EditArguments(); break;
            case PasswordField: again = EditPassword(); break;
            default: again = ChooseFieldColour(field); break;
        }
        if (again) {
            if (menu.EditResult == EditHelp) {
                SetupHelp();
                // A colour chosen before F1 was dropped: show the stored ones.
                if (field >= Background) SampleCurrentColours();
            }
        } else if (menu.EditResult == EditBack) {
            // Cleared so the previous field starts as if freshly entered; ChooseColour would
            // otherwise return at once.
            menu.EditResult = EditNone;
            field = field == Minutes ? PageClock : Field(field - 1);
        } else {
            field = Field(field + 1);
        }
    }
}

}  // namespace

// Each sample is drawn in the colours it stands for, e.g. the page digit in the page/clock colour;
// page 3 shows "3".
void ColourSample(uint8_t background, uint8_t foreground, uint8_t border, uint8_t pageClock) {
    SetColours(background, foreground, false);
    WriteAt(BackgroundColumn, SampleRow, "B");
    WriteAt(ForegroundColumn, SampleRow, "F");
    SetColours(background, border, false);
    WriteAt(BorderColumn, SampleRow, "\xCE");
    SetColours(pageClock, foreground, false);
    GotoXY(PageClockColumn, SampleRow);
    WriteChar(char('0' + Menu().CurrentPage));
    SetColours(foreground, background, true);
    WriteAt(InverseColumn, SampleRow, "Inv");
    NormalColours();
}

void ChooseColour(uint8_t& colour, uint8_t column) {
    MenuState& menu = Menu();
    const ConfigHeader& header = Config().Header;
    // n is a working copy: colour is written only after Enter, Down or Up, so Esc and F1 return
    // with it unchanged.
    uint8_t n = colour;
    bool finished = false;
    while (!finished) {
        // Also stops at once when entered with a result already set, e.g. after Esc in an earlier
        // field, leaving the colour as it was.
        if (menu.EditResult != EditNone) return;
        GotoXY(column, SampleRow);
        SetCursorShape('S');
        uint16_t key = ReadFieldKey();
        SetCursorShape('O');
        switch (key) {
            case '+': n = uint8_t((n + 1) & ColourMask); break;
            case '-': n = uint8_t((n - 1) & ColourMask); break;
            case KeyEnter:
            case ExtendedKey + ScanDown: finished = true; break;
            case ExtendedKey + ScanUp:
                menu.EditResult = EditBack;
                finished = true;
                break;
            case KeyEscape: menu.EditResult = EditCancel; return;
            case ExtendedKey + ScanF1: menu.EditResult = EditHelp; return;
            default: break;
        }
        // Only the sample at column takes n; the others show the stored header values, e.g.
        // choosing the border leaves background and foreground as saved.
        ColourSample(column == BackgroundColumn ? n : header.BackgroundColour,
                     column == ForegroundColumn ? n : header.ForegroundColour,
                     column == BorderColumn ? n : header.BorderColour,
                     column == PageClockColumn ? n : header.PageClockColour);
    }
    colour = n;
}

void SetupScreen() {
    MenuState& menu = Menu();
    ConfigHeader& header = Config().Header;
    // The password gates the whole screen; AskPassword does not return until it was typed.
    AskPassword();
    if (MousePresent) {
        MouseHide();
        // The pointer's position is kept in the header and put back at the end, after
        // MouseRestart.
        header.MouseX = MouseGetX();
        header.MouseY = MouseGetY();
    }

    menu.EditResult = EditNone;
    uint8_t lastColumn, lastRow;
    ScreenSave dialog;
    OpenDialogBox(lastColumn, lastRow, dialog);
    // Help sets ScreenSize for its own save.
    uint16_t dialogSize = ScreenSize;
    DrawTexts();
    NormalColours();

    EditFields();

    // Hands the edited header to SetEditorHeader before the screen under the dialog comes back.
    SetEditorHeader(header);
    RestoreScreen(dialog, dialogSize);
    if (MousePresent) {
        MouseRestart();
        MouseSetPosition(header.MouseX, header.MouseY);
    }
}
