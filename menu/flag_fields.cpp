/*
 * Edits the one-cell fields of the entry editor. Each editor loops: it reads an upper-cased key
 * with the cursor shape 'S' while waiting and 'O' after. Keys that end the field go to
 * LeavesField, which sets Menu().EditResult and the done flag that stops the loop. F1 and Esc stop
 * the loop through EditResult alone, leaving done false.
 */
#include "menu/flag_fields.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/edit_line.h"
#include "menu/menu_state.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {

constexpr char LastStorableDrive = 'P';

// Tab, Enter, Down, Up, F1 and Esc end a one-cell field alike; false for
// any other key.
bool LeavesField(uint16_t key, bool& done) {
    EditResult& result = Menu().EditResult;
    switch (key) {
        case KeyTab:
        case KeyEnter:
        // These keys leave EditResult at EditNone, so the pass moves on to the next field.
        case ExtendedKey + ScanDown: done = true; return true;
        case ExtendedKey + ScanUp:
            result = EditBack;
            done = true;
            return true;
        case ExtendedKey + ScanF1: result = EditHelp; return true;
        case KeyEscape: result = EditCancel; return true;
        default: return false;
    }
}

// Upper-cased; an extended key keeps its second code.
uint16_t ReadUpperKey() {
    uint16_t key = ReadFieldKey();
    // Ordinary keys are upper-cased, so y and n count as Y and N, and a lower-case drive letter is
    // stored in upper case.
    return key < ExtendedKey ? uint8_t(UpperCaseChar(char(key))) : key;
}

}  // namespace

void EditDriveLetter(char& letter) {
    MenuState& menu = Menu();
    if (menu.EditResult != EditNone) return;
    char onEntry = letter;
    GotoXY(FieldColumn, DriveFieldRow);
    bool done = false;
    while (!done && menu.EditResult == EditNone) {
        SetCursorShape('S');
        uint16_t key = ReadUpperKey();
        SetCursorShape('O');
        if (LeavesField(key, done)) {
            // Esc puts back the letter the field opened with, because typed letters are stored in
            // place as they come.
            if (menu.EditResult == EditCancel) letter = onEntry;
        } else if (key >= 'A' && key <= LastStorableDrive) {
            WriteChar(char(key));
            letter = char(key);
            GotoXY(FieldColumn, DriveFieldRow);
        } else if (key > LastStorableDrive && key <= 'Z') {
            WriteChar(KeyBell);
        }
    }
}

void EditYesNo(EntryFlags& flags, uint8_t bit) {
    MenuState& menu = Menu();
    if (menu.EditResult != EditNone) return;
    uint8_t row = bit == Mode4350Bit ? Mode4350Row : WriteBackRow;
    GotoXY(SwitchColumn, row);
    bool done = false;
    while (!done && menu.EditResult == EditNone) {
        SetCursorShape('S');
        uint16_t key = ReadUpperKey();
        SetCursorShape('O');
        if (key == 'Y' || key == 'N') {
            // The choice is stored and shown at once without leaving the field; Esc does not undo
            // it here.
            SetBit(flags, bit, key == 'Y');
            WriteChar(char(key));
        } else {
            LeavesField(key, done);
        }
        // WriteChar moved the cursor, so it goes back to the switch cell before the next key.
        GotoXY(SwitchColumn, row);
    }
}
