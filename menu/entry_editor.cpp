/*
 * Runs the F2 entry editor. EditEntry asks for the password, opens a dialog, draws the form and
 * calls EditEntryFields. That function walks the fields on workEntry, a file-level copy, so help
 * can interrupt a pass and the next pass can resume it. Each help visit shows the help section,
 * then re-enters the pass with EditHelp set, which tells EditEntryFields to keep workEntry instead
 * of copying the entry again. The record is saved after the loop in every case, and the
 * highlighted slot is redrawn.
 */
#include "menu/entry_editor.h"

#include "console/console.h"
#include "menu/edit_line.h"
#include "menu/flag_fields.h"
#include "menu/highlight.h"
#include "menu/menu_state.h"
#include "menu/password.h"
#include "menu/record_save.h"
#include "menu/screens.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "runtime/memory.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {

constexpr uint8_t EditHelpSection = 1;

constexpr int8_t LabelRow = 3;
constexpr int8_t DirectoryRow = 7;
constexpr int8_t CommandLineRow = 9;
constexpr uint8_t CaptionColumn = 5;

// The editor's copy of the entry, kept across the passes around help.
MenuEntry workEntry;

void WriteAt(uint8_t column, uint8_t row, const char* text) {
    GotoXY(column, row);
    WriteText(text);
}

char YesNo(EntryFlags flags, uint8_t bit) { return TestBit(flags, bit) ? 'Y' : 'N'; }

void DrawForm(const MenuEntry& entry, uint8_t lastColumn) {
    MenuState& menu = Menu();
    // The write-back switch is drawn only when a cache was detected, the same test EditEntry uses
    // for hasWriteBack.
    bool hasWriteBack = menu.Cache != CacheNone;

    // The mark is drawn 9 columns left of the dialog's last column; if lastColumn is 80, it starts
    // at column 71.
    const char slotMark[5] = {char(174), char('A' + menu.CurrentSlot - 1), char(175), ' ', ' '};
    GotoXY(uint8_t(lastColumn - 9), 2);
    WriteText(slotMark, sizeof slotMark);
    WriteAt(CaptionColumn, LabelRow, "Label         :");
    WriteAt(CaptionColumn, DriveFieldRow, "Drive         :");
    if (menu.Mode4350Available) WriteAt(uint8_t(lastColumn - 19), Mode4350Row, "Mode 43/50 [ ]");
    if (hasWriteBack) {
        WriteAt(uint8_t(lastColumn - 27), WriteBackRow, "Write Back Caching [ ]");
        NormalColours();
        // Column lastColumn - 7 falls between the brackets of both switch captions: "Write Back
        // Caching [" is 20 characters from lastColumn - 27, and "Mode 43/50 [" is 12 characters
        // from lastColumn - 19.
        GotoXY(uint8_t(lastColumn - 7), WriteBackRow);
        WriteChar(YesNo(entry.Flags, WriteBackBit));
        FrameColours();
    }
    WriteAt(CaptionColumn, DirectoryRow, "Directory     :");
    WriteAt(CaptionColumn, CommandLineRow, "Command Line  :");

    NormalColours();
    GotoXY(FieldColumn, LabelRow);
    WriteString(entry.Label);
    GotoXY(FieldColumn, DriveFieldRow);
    WriteChar(DriveLetterOf(entry.Flags));
    WriteChar(':');
    if (menu.Mode4350Available) {
        GotoXY(uint8_t(lastColumn - 7), Mode4350Row);
        WriteChar(YesNo(entry.Flags, Mode4350Bit));
    }
    // A Directory of more than 57 characters goes on at the left of row 8.
    GotoXY(FieldColumn, DirectoryRow);
    WriteString(entry.Directory);
    GotoXY(FieldColumn, CommandLineRow);
    WriteString(entry.CommandLine);
}

}  // namespace

void EditEntryFields(MenuEntry& entry, bool has4350, bool hasWriteBack) {
    EditResult& result = Menu().EditResult;
    // EditNone means a fresh edit, so the record is copied in. Any other value is the EditHelp
    // that EditEntry set again, and it is cleared so that the field editors run on the kept copy,
    // since they do nothing unless the result is EditNone.
    if (result == EditNone)
        MemoryCopy(&workEntry, &entry, sizeof(MenuEntry));
    else
        result = EditNone;

    enum Field { Label, Drive, Directory, CommandLine, Mode4350, WriteBack, Finished };
    // lastShown is the final field the form offers: the pass ends after it, and Up from Label
    // wraps round to it.
    Field lastShown = hasWriteBack ? WriteBack : has4350 ? Mode4350 : CommandLine;
    Field field = Label;
    while (field != Finished) {
        // By default, Up goes one field back; Label and WriteBack replace that default below.
        Field back = Field(field - 1);
        switch (field) {
            case Label:
                // 29 matches the width of the label field on the main screen.
                EditLine(workEntry.Label, 29, LabelRow);
                back = lastShown;
                break;
            case Drive: {
                char letter = DriveLetterOf(workEntry.Flags);
                EditDriveLetter(letter);
                StoreDriveLetter(letter, workEntry.Flags);
                break;
            }
            case Directory: EditLine(workEntry.Directory, 79, DirectoryRow); break;
            case CommandLine: EditLine(workEntry.CommandLine, 30, CommandLineRow); break;
            case Mode4350: EditYesNo(workEntry.Flags, Mode4350Bit); break;
            case WriteBack:
                EditYesNo(workEntry.Flags, WriteBackBit);
                // Mode4350 is skipped when it is absent, so Up from WriteBack goes to CommandLine
                // instead.
                back = has4350 ? Mode4350 : CommandLine;
                break;
            case Finished: break;
        }
        // Up from Label reopens lastShown; with both switches hidden, that is CommandLine.
        if (result == EditBack) {
            result = EditNone;
            field = back;
        } else if (field == lastShown || result != EditNone) {
            // F1 and Esc end the pass: the fields after it would only
            // fall through.
            field = Finished;
        } else {
            field = Field(field + 1);
            // Without Mode 43/50, the step from CommandLine jumps to WriteBack. When write-back is
            // hidden too, lastShown is CommandLine, so the pass has already ended before this
            // step.
            if (field == Mode4350 && !has4350) field = WriteBack;
        }
    }
    // After Esc the entry stays as it was. After F1 the result is EditHelp, so nothing is copied
    // yet and the next pass resumes from workEntry.
    if (result == EditNone) MemoryCopy(&entry, &workEntry, sizeof(MenuEntry));
}

void EditEntry(MenuEntry& entry) {
    MenuState& menu = Menu();
    AskPassword();
    SetCursorShape('S');
    StatusMessage("Editing...", false);
    uint8_t lastColumn, lastRow;
    ScreenSave dialog;
    OpenDialogBox(lastColumn, lastRow, dialog);
    DrawForm(entry, lastColumn);

    bool has4350 = menu.Mode4350Available;
    bool hasWriteBack = menu.Cache != CacheNone;
    // EditNone before the first pass makes EditEntryFields load workEntry from the entry.
    menu.EditResult = EditNone;
    EditEntryFields(entry, has4350, hasWriteBack);
    while (menu.EditResult == EditHelp) {
        ShowHelp(EditHelpSection);
        // The next pass goes on with what the earlier ones kept.
        menu.EditResult = EditHelp;
        EditEntryFields(entry, has4350, hasWriteBack);
    }
    RestoreScreen(dialog, ScreenSize);

    // Esc saves too: the record then holds the entry as it was.
    SaveRecordAndReport();
    StatusMessage("", true);
    // The slot is redrawn so that the main screen shows the label as the record now holds it.
    MoveHighlight(menu.ShownPage, menu.CurrentSlot, menu.CurrentPage, RedrawSlot);
    if (MousePresent) MouseShow();
}
