#include "menu/help_viewer.h"

#include "console/console.h"
#include "console/keys.h"
#include "menu/config_file.h"
#include "menu/menu_state.h"
#include "menu/screens.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "runtime/file.h"
#include "runtime/heap.h"
#include "runtime/memory.h"
#include "screen/screen.h"

namespace {

constexpr const char* HelpFileName = "QUORVN.HLP";
constexpr const char* NotFoundText = "\7Could not find QUORVN.HLP";
constexpr const char* Prompt = "Press any key to continue";
const char* const Titles[HelpSectionCount] = {"Main Help Screen", "Edit Help Screen",
                                              "Setup Help Screen"};

constexpr uint16_t ReleaseWait = 15;
constexpr uint8_t BlinkBit = 0x80;
constexpr uint8_t TitleLeft = 185, TitleRight = 204;  // the frame's T-pieces

// The 43/50-line box: its text lines end at the frame's right border.
constexpr uint8_t TallBoxLineWidth = 67;
// The 25-row box's prompt row; the tall box's is its window's bottom row
// less 5. Both are the bottom frame line.
constexpr uint8_t ShortBoxPromptRow = 23;

// The text lives in a block of DOS memory taken at the first load and kept
// for the run, so that it costs the program's own image nothing.
uint16_t helpSegment;
uint8_t lineWidth;

static_assert(HelpRecordSize % 2 == 0, "the record is cleared a word at a time");

// A short file leaves the rest of the record blank.
void ReadHelpFile(const ShortString<79>& path) {
    helpSegment = AllocateFar(HelpRecordSize);
    platform::FillFarWords(helpSegment, 0, 0, HelpRecordSize / 2);

    char name[80];
    ToCString(path, name);
    File file;
    // Read and write access, as the program opens its files: a read-only
    // help file opens not at all and shows empty lines.
    if (OpenFile(file, name, OpenReadWrite)) {
        ReadBlockFar(file, helpSegment, 0, HelpRecordSize);
        CloseFile(file);
    }
    TakeIoResult();
}

// Where the 43/50-line box has no status row: on its bottom frame line.
void NotFoundOnFrame(uint8_t promptRow) {
    String text;
    text.Assign(" ");
    text.Append(NotFoundText);
    text.Append(' ');
    InverseColours();
    WriteCentred(text, promptRow);
    NormalColours();
}

void WaitForKeyOrButton() {
    while (!KeyPressed() && !(MousePresent && MouseAnyButton())) {
    }
    if (KeyPressed() && ReadKey() == KeyExtended) ReadKey();
}

}  // namespace

void ShowHelpPage(const char* title, const HelpSection& text, uint8_t promptRow) {
    TextWindow& window = CurrentWindow();
    --window.left;
    --window.top;
    String framed;
    framed.Assign("");
    framed.Append(char(TitleLeft));
    framed.Append(title);
    framed.Append(char(TitleRight));
    WriteCentred(framed, 1);
    ++window.left;
    ++window.top;

    NormalColours();
    for (uint8_t i = 0; i < HelpLinesPerSection; ++i) {
        const HelpLine& line = text.lines[i];
        uint8_t length = ShownLength(line);
        if (length > lineWidth) length = lineWidth;
        // A damaged file's bell or line feed would sound or move the box.
        char shown[HelpLineCharacters];
        for (uint8_t c = 0; c < length; ++c)
            shown[c] = HoldsControlCharacters(&line.text[c], 1) ? ' ' : line.text[c];
        GotoXY(2, uint8_t(i + 1));
        WriteText(shown, length);
    }

    SetTextAttribute(uint8_t(TextAttribute() ^ BlinkBit));
    WriteCentred(Prompt, promptRow);
    SetTextAttribute(uint8_t(TextAttribute() ^ BlinkBit));
}

void ShowHelp(uint8_t section) {
    MenuState& menu = Menu();
    SetCursorShape('O');
    if (section == HelpMainSection) StatusMessage("Help Active", false);
    if (MousePresent) {
        MouseHide();
        if (MouseAnyButton()) MouseWaitRelease(ReleaseWait);
    }

    // The tall box needs the 43/50-line screen itself, not just the card.
    const TextWindow& caller = CurrentWindow();
    bool tallBox = menu.Mode4350Available && ScreenRows() > 25;
    uint8_t columns = caller.right + 1 < 51 ? 40 : 80;
    uint8_t rows = !tallBox ? 25 : section == HelpMainSection ? uint8_t(caller.bottom + 1) : 43;
    ScreenSize = MakeScreenSize(columns, rows);

    // Loaded before the box takes its screen save, so that the text's block
    // lies below the save's and leaves no hole when the save is freed.
    bool found = menu.HelpLoaded;
    if (!found) {
        ShortString<79> path = FindOnPath(HelpFileName);
        found = path.length != 0;
        if (found) {
            ReadHelpFile(path);
            menu.HelpLoaded = true;
        }
    }

    FrameColours();
    ScreenSave save;
    if (tallBox) {
        SaveScreenAndOpenWindow(5, 5, 75, 35, save, ScreenSize);
        DrawFrame('D', 1, 1, 70, 30);
        lineWidth = TallBoxLineWidth;
    } else {
        SaveScreenAndOpenWindow(1, 1, 80, 25, save, ScreenSize);
        DrawFrame('D', 1, 1, 79, 24);
        lineWidth = HelpLineCharacters;
    }
    uint8_t promptRow = tallBox ? uint8_t(CurrentWindow().bottom + 1 - 5) : ShortBoxPromptRow;

    if (!found) {
        if (tallBox)
            NotFoundOnFrame(promptRow);
        else
            StatusMessage(NotFoundText, false);
    } else {
        HelpSection text;
        platform::CopyFromFar(&text, helpSegment, uint16_t(section * sizeof text), sizeof text);
        ShowHelpPage(Titles[section], text, promptRow);
    }

    WaitForKeyOrButton();
    RestoreScreen(save, ScreenSize);
    // The calling editor goes on in the dialog's inner window.
    if (menu.EditResult == EditHelp && section != HelpMainSection) {
        TextWindow& window = CurrentWindow();
        window = TextWindow{1, 1, 77, 11};  // screen columns 2-78, rows 2-12
    }
    menu.EditResult = EditNone;
    StatusMessage("", true);
    if (MousePresent) {
        MouseShow();
        if (MouseAnyButton()) MouseWaitRelease(ReleaseWait);
    }
    if (section != HelpMainSection) SetCursorShape('S');
}
