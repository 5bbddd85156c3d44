/*
 * A one-line field editor for dialogs. EditLine copies the caller's text into a private Field,
 * reads keys until Tab, Enter, Down or Up ends the edit, and redraws the whole field after each
 * key. F1 and Escape return without copying anything back. Menu().EditResult is shared between
 * calls: any value other than EditNone on entry makes EditLine do nothing, so once F1, Escape or
 * Up sets it, the dialog's following fields are skipped until the caller resets it.
 */
#include "menu/edit_line.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/editor_header.h"
#include "menu/menu_state.h"
#include "runtime/memory.h"
#include "screen/screen.h"

namespace {

// Blanks after the text reach at most this far: the width of a dialog's
// inner window.
constexpr uint8_t RedrawWidth = 77;

// Holds the text being edited, apart from the caller's copy, so that Ctrl-R, Ctrl-D and unknown
// extended keys can restore the original.
struct Field {
    uint8_t column;
    uint8_t row;
    uint8_t capacity;
    char text[255];
    uint8_t length;
    uint8_t cursor;  // 1 .. length + 1
    bool insert;
};

void EditorNormalColours() {
    SetColours(EditorHeader.BackgroundColour, EditorHeader.ForegroundColour, false);
}

void EditorInverseColours() {
    SetColours(EditorHeader.ForegroundColour, EditorHeader.BackgroundColour, true);
}

// A position past the window's right edge is where the text has wrapped
// to on the following row; the screen cursor goes there too.
void PutCursor(const Field& field) {
    const TextWindow& window = CurrentWindow();
    int width = window.right - window.left + 1;
    int column = field.column + field.cursor - 1;
    int row = field.row;
    while (column > width) {
        column -= width;
        ++row;
    }
    GotoXY(uint8_t(column), uint8_t(row));
}

void Redraw(const Field& field) {
    EditorNormalColours();
    GotoXY(field.column, field.row);
    WriteText(field.text, field.length);
    uint8_t reach = field.capacity < RedrawWidth ? field.capacity : RedrawWidth;
    // One blank more than the reach, so the cell a deletion leaves behind is cleared. With
    // capacity 10 and length 4, seven blanks are written.
    for (int blanks = reach - field.length + 1; blanks > 0; --blanks) WriteChar(' ');
    PutCursor(field);
}

// The position is 1-based: position 3 removes text[2] and shifts the rest left by one.
void RemoveAt(Field& field, uint8_t position) {
    for (uint8_t i = position; i < field.length; ++i) field.text[i - 1] = field.text[i];
    --field.length;
}

void Type(Field& field, char c) {
    if (field.insert) {
        if (field.length >= field.capacity) return;
        // The counter stops at cursor - 1, which is 0 when the cursor is at 1, so the unsigned
        // counter never wraps.
        for (uint8_t i = field.length; i >= field.cursor; --i) field.text[i] = field.text[i - 1];
        ++field.length;
    } else if (field.cursor > field.length) {
        if (field.length >= field.capacity) return;
        ++field.length;
    }
    field.text[field.cursor - 1] = c;
    // On the last cell the cursor stays put, so in overwrite mode further typing keeps replacing
    // that last character.
    if (field.cursor < field.capacity) ++field.cursor;
}

void Restore(Field& field, const char* original, uint8_t originalLength) {
    MemoryCopy(field.text, original, originalLength);
    field.length = originalLength;
    if (field.cursor > field.length + 1) field.cursor = uint8_t(field.length + 1);
}

}  // namespace

// An extended key arrives as a prefix followed by a scan code. It is returned as ExtendedKey plus
// the scan code, which keeps it apart from plain characters 0..255.
uint16_t ReadFieldKey() {
    char c = ReadKey();
    if (c != KeyExtended) return uint8_t(c);
    return uint16_t(ExtendedKey + uint8_t(ReadKey()));
}

void EditLine(char* text, uint8_t& length, uint8_t capacity, int8_t row) {
    MenuState& menu = Menu();
    if (menu.EditResult != EditNone) return;

    Field field;
    if (row >= 0) {
        field.column = FieldColumn;
        field.row = uint8_t(row);
    } else {
        // A negative row right-aligns the field on row -row. With right edge 78 and capacity 8,
        // the field starts at column 71 and ends at 78.
        field.column = uint8_t(CurrentWindow().right - (capacity - 1));
        field.row = uint8_t(-row);
    }
    field.capacity = capacity;
    MemoryCopy(field.text, text, length);
    field.length = length;
    field.cursor = 1;
    field.insert = true;
    bool firstKey = true;

    EditorInverseColours();
    GotoXY(field.column, field.row);
    WriteText(field.text, field.length);
    GotoXY(field.column, field.row);

    bool done = false;
    while (!done) {
        SetCursorShape(field.insert ? 'S' : 'B');
        uint16_t key = ReadFieldKey();
        if (firstKey) {
            firstKey = false;
            // A printable first key replaces the offered text instead of editing it.
            if (key <= 0xFF && IsPrintableKey(char(key))) {
                field.length = 0;
                field.cursor = 1;
            }
        } else {
            SetCursorShape('O');
        }

        switch (key) {
            case ExtendedKey + ScanF1:
                // The typing in this field is dropped.
                menu.EditResult = EditHelp;
                return;
            case KeyEscape:
                menu.EditResult = EditCancel;
                return;
            case KeyTab:
            case KeyEnter:
            case ExtendedKey + ScanDown:
                done = true;
                break;
            case ExtendedKey + ScanUp:
                menu.EditResult = EditBack;
                done = true;
                break;
            case KeyBackspace:
                if (field.cursor > 1) {
                    RemoveAt(field, uint8_t(field.cursor - 1));
                    --field.cursor;
                }
                break;
            case ExtendedKey + ScanDel:
                // Past the end, Del removes the last character, and the cursor is then pulled back
                // onto the shortened text.
                if (field.cursor <= field.length)
                    RemoveAt(field, field.cursor);
                else if (field.length > 0)
                    RemoveAt(field, field.length);
                if (field.cursor > field.length && field.cursor > 1) --field.cursor;
                break;
            case ExtendedKey + ScanLeft:
                if (field.cursor > 1) --field.cursor;
                break;
            case ExtendedKey + ScanRight:
                if (field.cursor <= field.length) ++field.cursor;
                break;
            case ExtendedKey + ScanHome: field.cursor = 1; break;
            case ExtendedKey + ScanEnd: field.cursor = uint8_t(field.length + 1); break;
            case ExtendedKey + ScanIns:
                field.insert = !field.insert;
                SetCursorShape(field.insert ? 'S' : 'B');
                break;
            case KeyCtrlX:
            case KeyCtrlY:
                field.length = 0;
                field.cursor = 1;
                break;
            case KeyCtrlR:
            case KeyCtrlD: Restore(field, text, length); break;
            default:
                if (key >= ExtendedKey)
                    Restore(field, text, length);
                else if (IsPrintableKey(char(key)))
                    Type(field, char(key));
                break;
        }
        Redraw(field);
    }
    // This copy-back is reached for Tab, Enter, Down and also Up, which leaves EditBack set.
    MemoryCopy(text, field.text, field.length);
    length = field.length;
}
