#include "menu/macros.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/config_record.h"
#include "menu/handoff.h"
#include "menu/handoff_file.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "platform/machine.h"
#include "runtime/file.h"
#include "runtime/heap.h"
#include "runtime/program.h"
#include "screen/screen.h"
#include "services/services.h"

namespace {

constexpr uint16_t EntriesBytes = sizeof(ConfigRecord::Entries);

// Page and slot of an element; false for anything but "1".."4" and "A".."Z"
// (characters below "0" or "@" wrap round and fail as well).
bool ElementPlace(const ShortString<2>& code, uint8_t& page, uint8_t& slot) {
    if (code.length != 2) return false;
    page = uint8_t(code.text[0] - '0');
    slot = uint8_t(code.text[1] - '@');
    return page >= 1 && page <= PageCount && slot >= 1 && slot <= SlotsPerPage;
}

// VELKOR runs from whatever directory the batch file is in by then, so it
// is found along PATH.
void AppendCacheSwitch(bool writeBack) {
    File file;
    TakeIoResult();
    if (!AppendFile(file, HandoffName)) RunError(TakeIoResult());
    HandoffWrite(file, "VELKOR /Q ");
    HandoffLine(file, writeBack ? "WON" : "WOFF");
    CloseHandoff(file);
}

}  // namespace

// One line per error, in inverse colours, below the previous one.
void ReportMacroError(const ShortString<2>& code) {
    InverseColours();  // the status messages in between went back to normal
    WriteChar('\a');
    WriteText("Macro Error: ");
    WriteString(code);
    WriteLineEnd();
    StatusMessage("Press any key to continue", false);
    if (ReadKey() == KeyExtended) ReadKey();  // an extended key is one key too
    StatusMessage("", true);
}

void RunMacro(String macroText) {
    // The elements run from a private copy, so the "~" put in front of their
    // command lines never reaches the record the exit saves. At 14,768
    // bytes the copy lives in a block of DOS memory, not on the stack; one
    // macro level only: an element that is itself a macro is refused below.
    uint16_t entries = AllocateFar(EntriesBytes);
    platform::CopyToFar(entries, 0, Config().Entries, EntriesBytes);

    uint8_t lastColumn, lastRow;
    ScreenSave save;
    OpenDialogBox(lastColumn, lastRow, save);
    // An element's ask dialog opens inside this one and changes ScreenSize.
    uint16_t size = ScreenSize;
    FrameColours();
    GotoXY(5, 2);
    WriteText("Processing Macro: ");
    WriteString(UpperCase(macroText));
    GotoXY(5, 4);
    InverseColours();

    while (macroText.length != 0) {
        ShortString<2> code;
        code.AssignPart(macroText, 1, 2);
        code = UpperCase(code);
        uint8_t skipped = macroText.length < 3 ? macroText.length : 3;  // code and separator
        for (uint8_t i = skipped; i < macroText.length; ++i)
            macroText.text[i - skipped] = macroText.text[i];
        macroText.length = uint8_t(macroText.length - skipped);

        uint8_t page, slot;
        if (!ElementPlace(code, page, slot)) {
            ReportMacroError(code);
            continue;
        }
        MenuEntry entry;
        uint16_t index = uint16_t((page - 1) * SlotsPerPage + (slot - 1));
        platform::CopyFromFar(&entry, entries, uint16_t(index * sizeof(MenuEntry)),
                              sizeof(MenuEntry));
        // Any "%M" may be the first code its run reaches ("%MENU%" too), and
        // a macro code there would end the program in mid-macro.
        if (ContainsText("%M", entry.CommandLine)) {
            ReportMacroError(code);
            continue;
        }
        MarkContinuation(entry.CommandLine);
        if (Menu().Cache != CacheNone) AppendCacheSwitch(HasWriteBack(entry.Flags));
        RunEntry(entry);
    }

    NormalColours();
    RestoreScreen(save, size);
    FreeFar(entries);
}
