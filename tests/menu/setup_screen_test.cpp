/*
 * Drives the setup dialog that F3 opens from the main screen and checks both what it draws and
 * what reaches QUORVN.CFG. Keys are written as a script such as "{F3}{ENTER}". RunWith plays them
 * so the screen can be inspected afterwards. SavedAfter writes the test's record as the
 * configuration file, plays the keys plus an exit and reads the file back for byte checks at the
 * offsets below. Table tests call SetUp again before each case.
 */
#include <string>
#include <vector>

#include "tests/menu/editor_scene.h"
#include "tests/support/screen.h"

namespace quorvn_test {
namespace {

// Screen cells of the setup fields (the dialog's inner window starts at
// screen column 2, row 2).
struct Cell {
    int column, row;
    bool operator==(const Cell& o) const { return column == o.column && row == o.row; }
};
// Field() reports this cell whenever the dialog is not open, so a case that closes the dialog
// compares like any other.
const Cell Closed{0, 0};
const Cell MinutesField{22, 5}, ProgramField{22, 6}, ArgumentsField{22, 7}, PasswordField{71, 5},
    BackgroundField{12, 10}, ForegroundField{24, 10}, BorderField{37, 10},
    PageClockField{48, 10};
constexpr int BoxStatusRow = 11;  // the dialog's status row

// Offsets of the settings in QUORVN.CFG.
constexpr size_t MinutesAt = 6, ProgramAt = 7, ArgumentsAt = 87, BackgroundAt = 118,
                 ForegroundAt = 119, BorderAt = 120, PageClockAt = 121, PasswordAt = 122;

// Reads a text stored as a length byte followed by its characters, as PutText writes it. For
// example, "pw" at 122 puts 2 in byte 122 and the letters in 123 and 124.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return std::string(bytes.begin() + long(offset + 1),
                       bytes.begin() + long(offset + 1 + bytes[offset]));
}

class SetupScreenTest : public EditorScene {
protected:
    // A saver that exists, so that passing the program field changes nothing.
    void SetUp() override {
        EditorScene::SetUp();
        PutText(record, ProgramAt, "C:\\SAVER.COM");
        WriteText("C:\\SAVER.COM", "saver");
    }

    Cell CursorCell() const { return Cell{pc.cursorColumn(), pc.cursorRow()}; }
    // The dialog counts as open while screen row 3 shows its title at index 6.
    bool SetupOpen() const { return pc.RowText(3).substr(6, 13) == "Screen Saver:"; }
    Cell Field() const { return SetupOpen() ? CursorCell() : Closed; }

    // Runs the keys, then Esc on the main screen: the exit writes the record.
    std::vector<uint8_t> SavedAfter(const std::string& keys, const std::string& exit = "{ESC}") {
        // The record is written just before the run, so any change a case makes to record
        // beforehand is what the menu loads.
        WriteFile("C:\\QUORVN.CFG", record);
        typed_keys::Type(pc, keys + exit);
        EXPECT_EQ(Run(), 0) << keys;
        return ReadFile("C:\\QUORVN.CFG");
    }
};

const std::string Enter = "{ENTER}";
std::string Enters(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += Enter;
    return keys;
}

// --- the dialog ----------------------------------------------------------------

std::string SetupColours(bool monochrome) {
    // Builds the expected attributes of the dialog's 13 rows. Entry r, c is screen row r + 1,
    // column c + 1, so mark(4, 21, …) is the time field at column 22, row 5. Monochrome uses n
    // everywhere except the open field and the inverse sample. Colour uses f for frame and labels,
    // with the values shown in n.
    std::vector<std::string> rows(13, Repeat(monochrome ? 'n' : 'f', 80));
    auto mark = [&](int windowRow, int windowColumn, int length, char c) {
        rows[size_t(windowRow)].replace(size_t(windowColumn), size_t(length), Repeat(c, length));
    };
    mark(4, 21, 1, 'i');  // the time field, open
    mark(9, 61, 3, 'i');  // "Inv": the inverse pair
    if (!monochrome) {
        // The 12 characters of C:\SAVER.COM, then the 5 of "fonts".
        mark(5, 21, 12, 'n');
        mark(6, 21, 5, 'n');
        mark(9, 11, 1, 'n');  // 'B' and 'F': foreground on background
        mark(9, 23, 1, 'n');
        mark(9, 47, 1, 'p');  // the page digit on the page/clock colour
    }
    std::string text;
    for (const std::string& r : rows) text += (text.empty() ? "" : "\n") + r;
    return text;
}

// Each case calls SetUp first, so the monochrome case switches a fresh PC to mode 7, the
// monochrome text mode.
TEST_F(SetupScreenTest, DialogGoldens) {
    struct Case {
        const char* what;
        bool monochrome;
    } cases[] = {{"colour", false}, {"monochrome", true}};
    for (const Case& c : cases) {
        SetUp();
        if (c.monochrome) {
            pc.adapter = sim::Adapter::Mda;
            pc.SetVideoMode(7);
        }
        RunWith("{F3}");
        SCOPED_TRACE(c.what);
        std::vector<Text> texts = {
            {2, 6, "Screen Saver:"},
            {4, 6, "Time (Min)   : 5"},
            {4, 59, "Password : "},
            {5, 6, "Filename     : C:\\SAVER.COM"},
            {6, 6, "Command line : fonts"},
            {8, 6, "Colors:"},
            {9, 11, "BackGround, Foreground, (\xCE)Border, (1)Page/Clock, Inverse"},
        };
        EXPECT_EQ(sim::Cp437ToUtf8(AreaText(pc, {1, 1, 80, 13})),
                  DialogPicture(c.monochrome, texts));
        // Colours 1, 7, 0, 4: frame 10h, normal 17h, inverse 71h, page 47h.
        EXPECT_EQ(AttributeMap(pc, c.monochrome ? "n07 i70" : "f10 n17 i71 p47", {1, 1, 80, 13}),
                  SetupColours(c.monochrome));
        EXPECT_EQ(CursorCell(), MinutesField);
    }
}

// The keys type the stored password where the menu asks for it. Row 5 then holds the label, the
// password and a blank, 11 + 7 + 1 = 19 columns from index 59, which puts the field at column 71.
TEST_F(SetupScreenTest, PasswordShownAgainstTheRightEdge) {
    PutText(record, PasswordAt, "Secret1");
    RunWith("Secret1{ENTER}{F3}Secret1{ENTER}");
    EXPECT_EQ(pc.RowText(5).substr(59, 19), "Password : Secret1 ");
}

// --- the order of the fields -----------------------------------------------------

TEST_F(SetupScreenTest, FieldOrder) {
    // Enter, Tab and Down step forward through eight fields, from the time to the page/clock
    // colour, and Up steps back. Up on the time wraps to the last field. Enter or Down on the last
    // field closes the dialog, and Esc closes it from any field. F1 shows help, the space
    // dismisses it, and the same field is active again.
    struct Case {
        const char* what;
        std::string keys;  // after F3
        Cell field;
    } cases[] = {
        {"opens on the time", "", MinutesField},
        {"Enter: the program", Enter, ProgramField},
        {"Tab and Down move on too", "{TAB}{DOWN}", ArgumentsField},
        {"then the password", Enters(3), PasswordField},
        {"then the background", Enters(4), BackgroundField},
        {"then the foreground", Enters(5), ForegroundField},
        {"then the border", Enters(6), BorderField},
        {"then the page/clock colour", Enters(7), PageClockField},
        {"Enter on the page/clock colour closes", Enters(8), Closed},
        {"Down on the page/clock colour closes", Enters(7) + "{DOWN}", Closed},
        {"Up on the time: the page/clock colour", "{UP}", PageClockField},
        {"Up on the program: the time", Enter + "{UP}", MinutesField},
        {"Up on the background: the password", Enters(4) + "{UP}", PasswordField},
        {"Up on the border: the foreground", Enters(6) + "{UP}", ForegroundField},
        {"Esc on the time closes", "{ESC}", Closed},
        {"Esc on the arguments closes", Enters(2) + "{ESC}", Closed},
        {"Esc on a colour closes", Enters(5) + "{ESC}", Closed},
        {"F1 on the time: help, then the time again", "{F1} ", MinutesField},
        {"F1 on the password: the password again", Enters(3) + "{F1} ", PasswordField},
        {"F1 on the border: the border again", Enters(6) + "{F1} ", BorderField},
    };
    for (const Case& c : cases) {
        SetUp();
        RunWith("{F3}" + c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Field(), c.field) << "at " << CursorCell().column << "," << CursorCell().row;
        // No QUORVN.HLP here: help rings for its message.
        EXPECT_EQ(pc.bells, c.keys.find("{F1}") == std::string::npos ? 0 : 1);
    }
}

// The 12 typed into the time is kept, because Enter took it before Esc. Esc in the program field
// drops X.COM and closes the dialog, leaving the stored name and every byte from the arguments at
// 87 up to 131, where the header ends, unchanged.
TEST_F(SetupScreenTest, EscPassesTheRestThroughUnchanged) {
    std::vector<uint8_t> before = record;
    std::vector<uint8_t> saved = SavedAfter("{F3}12{ENTER}X.COM{ESC}");
    EXPECT_EQ(saved[MinutesAt], 12) << "taken before Esc";
    EXPECT_EQ(TextAt(saved, ProgramAt), "C:\\SAVER.COM");
    EXPECT_EQ(std::vector<uint8_t>(saved.begin() + long(ArgumentsAt), saved.begin() + 131),
              std::vector<uint8_t>(before.begin() + long(ArgumentsAt), before.begin() + 131));
}

// After F3 come two Enters past time and program, then the arguments and the password, then four
// Enters through the colours. That makes eight in all, which closes the dialog.
TEST_F(SetupScreenTest, FieldsStoreWhatWasTyped) {
    std::vector<uint8_t> saved =
        SavedAfter("{F3}{ENTER}{ENTER}-t 3{ENTER}pw{ENTER}" + Enters(4), "{ESC}pw{ENTER}");
    EXPECT_EQ(TextAt(saved, ArgumentsAt), "-t 3");
    EXPECT_EQ(TextAt(saved, PasswordAt), "pw");
}

// --- the time --------------------------------------------------------------------

TEST_F(SetupScreenTest, MinutesAreReadIntoOneByte) {
    // The number is kept in one byte, so 300 stores 300 − 256 = 44, and $1E is hexadecimal for 30.
    // Text without digits, or a field emptied with ^X, stores 0. Esc on the time keeps the
    // record's 5.
    struct Case {
        const char* what;
        const char* typed;
        uint8_t stored;
    } cases[] = {
        {"300 keeps its low byte", "300{ENTER}", 44},
        {"letters are no number", "abc{ENTER}", 0},
        {"leading blanks are skipped", " 12{ENTER}", 12},
        {"a plus sign is read", "+5{ENTER}", 5},
        {"a dollar sign reads hexadecimal", "$1E{ENTER}", 30},
        {"an emptied field", "{^X}{ENTER}", 0},
        {"Esc keeps the old value", "9{ESC}", 5},
    };
    for (const Case& c : cases) {
        SetUp();
        // Esc in the program field passes the rest through.
        std::string keys = std::string("{F3}") + c.typed;
        // A case ending with Enter leaves the cursor in the program field. An Esc there closes the
        // dialog before SavedAfter adds its own Esc for the main screen.
        if (keys.find("{ESC}") == std::string::npos) keys += "{ESC}";
        std::vector<uint8_t> saved = SavedAfter(keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saved[MinutesAt], c.stored);
    }
}

// Up takes the typed value like Enter before moving on. The field is redrawn with the stored 44
// and blanks after it, and the cursor wraps to the page/clock field.
TEST_F(SetupScreenTest, UpOnTheTimeShowsTheStoredNumber) {
    RunWith("{F3}300{UP}");
    EXPECT_EQ(pc.RowText(5).substr(21, 24), "44" + Repeat(' ', 22));
    EXPECT_EQ(CursorCell(), PageClockField);
}

// --- the program ---------------------------------------------------------------

TEST_F(SetupScreenTest, ProgramProbe) {
    // A missing program rings once, shows its path and "Not found!" on the status row during one 3
    // s wait, and keeps the stored name. A bare name gets the current directory, here C:\. An
    // empty name is stored unchecked. Esc expands a stored name that exists, so saver.com becomes
    // C:\SAVER.COM, and keeps a missing one as it is.
    struct Case {
        const char* what;
        const char* stored;  // SaverProgram before
        const char* keys;    // after F3 and Enter on the time
        const char* message; // shown for 3 s on the box's status row, or ""
        const char* after;   // SaverProgram saved
    } cases[] = {
        {"an existing file is taken", "C:\\SAVER.COM", "{ENTER}", "", "C:\\SAVER.COM"},
        {"a bare name gets the current directory", "C:\\SAVER.COM", "OTHER.COM{ENTER}", "",
         "C:\\OTHER.COM"},
        {"a missing file is refused and the field shows the stored one again",
         "C:\\SAVER.COM", "NOSUCH.COM{ENTER}{ENTER}", "C:\\NOSUCH.COM:Not found!",
         "C:\\SAVER.COM"},
        {"an empty name is taken unchecked", "C:\\SAVER.COM", "{^X}{ENTER}", "", ""},
        {"Esc on a stored name that exists expands it", "saver.com", "{ESC}", "",
         "C:\\SAVER.COM"},
        {"Esc on a stored name that is missing keeps it as it is", "C:\\GONE.COM", "{ESC}", "",
         "C:\\GONE.COM"},
        {"Esc passing through from the time keeps a missing one", "C:\\GONE.COM", "", "",
         "C:\\GONE.COM"},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteText("C:\\OTHER.COM", "other");
        PutText(record, ProgramAt, c.stored);
        std::vector<std::string> shown;
        std::vector<Cell> fieldWhileShown;
        // Each timed wait records the status row at that moment, which catches the message before
        // it is cleared.
        pc.timeWaiting = [&](sim::Pc& p, uint32_t microseconds) {
            EXPECT_EQ(microseconds, 3000000u);
            shown.push_back(p.RowText(BoxStatusRow).substr(1, 77));
        };
        // Esc on the time when the case has no keys of its own.
        std::string keys = *c.keys ? std::string("{F3}{ENTER}") + c.keys : "{F3}{ESC}";
        std::vector<uint8_t> saved = SavedAfter(keys + "{ESC}");
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextAt(saved, ProgramAt), c.after);
        if (*c.message == '\0') {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(pc.bells, 0);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(std::string(" ") + c.message + " "), std::string::npos)
                << shown[0];
            EXPECT_EQ(pc.bells, 1);
        }
    }
}

// Leaving with Enter or with Up makes no difference. The cursor stays in the program field, which
// shows the stored name again, and the status row is blank once the message's wait is over.
TEST_F(SetupScreenTest, AMissingProgramOffersTheFieldAgainWithTheStoredName) {
    for (const char* leaving : {"{ENTER}", "{UP}"}) {
        SetUp();
        RunWith(std::string("{F3}{ENTER}NOSUCH.COM") + leaving);
        SCOPED_TRACE(leaving);
        EXPECT_EQ(CursorCell(), ProgramField) << "the program again, not the field after or before";
        EXPECT_EQ(pc.RowText(6).substr(21, 14), "C:\\SAVER.COM  ");
        EXPECT_EQ(pc.RowText(BoxStatusRow).substr(1, 77), Repeat(' ', 77)) << "cleared";
        EXPECT_EQ(pc.bells, 1);
    }
}

// --- the colours ---------------------------------------------------------------

TEST_F(SetupScreenTest, ColoursWrapAndTheSampleFollows) {
    // Plus and minus step a colour by one, wrapping between 0 and 15. The samples put the
    // background in the high nibble and the foreground in the low one, with background bit 3 not
    // shown: background 15 on foreground 14 reads 7Eh. The inverse sample swaps the pair, so
    // background 1 and foreground 14 give 61h.
    struct Case {
        const char* what;
        int field;                         // Enters after F3: 4 to 7
        const char* keys;
        Cell sample;                       // the cell to look at
        uint8_t attribute;                 // there, before the choice is taken
        size_t at;
        uint8_t stored;                    // after Enter
    } cases[] = {
        // Colours 0 (background), 14, 3 (border), 4 (page/clock).
        {"'-' on background 0 gives 15 (blink off: 7)", 4, "-", {12, 10}, 0x7E, BackgroundAt, 15},
        {"'+' twice on background", 4, "++", {24, 10}, 0x2E, BackgroundAt, 2},
        {"the inverse sample swaps them", 4, "+", {62, 10}, 0x61, BackgroundAt, 1},
        {"'+' on foreground 15 gives 0", 5, "+", {24, 10}, 0x00, ForegroundAt, 0},
        {"'-' on border 0 gives 15", 6, "-", {37, 10}, 0x0F, BorderAt, 15},
        {"the page digit on its colour", 7, "+++", {48, 10}, 0x7E, PageClockAt, 7},
        {"other keys change nothing", 4, "x{LEFT}", {12, 10}, 0x0E, BackgroundAt, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The colours are set again before each of the two runs, after SetUp. The first run stops
        // on the open field so the sample can be read. The second takes the choice with Enter and
        // saves it.
        record[BackgroundAt] = 0;
        record[ForegroundAt] = uint8_t(c.at == ForegroundAt ? 15 : 14);
        record[BorderAt] = 0;
        record[PageClockAt] = 4;
        std::string keys = "{F3}" + Enters(c.field) + c.keys;
        RunWith(keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pc.AttributeAt(c.sample.column, c.sample.row), c.attribute);

        SetUp();
        record[BackgroundAt] = 0;
        record[ForegroundAt] = uint8_t(c.at == ForegroundAt ? 15 : 14);
        record[BorderAt] = 0;
        record[PageClockAt] = 4;
        std::vector<uint8_t> saved = SavedAfter(keys + "{ENTER}{ESC}");
        EXPECT_EQ(saved[c.at], c.stored);
    }
}

// The background starts at 1. Esc drops both steps. After help the field starts over from the
// stored 1, so a single '+' stores 2. Up takes the choice like Enter, 1 + 2 = 3.
TEST_F(SetupScreenTest, AColourLeftWithEscOrHelpKeepsItsValue) {
    struct Case {
        const char* what;
        const char* keys;  // on the background field, colour 1
        uint8_t stored;
    } cases[] = {
        {"Esc", "++{ESC}", 1},
        {"F1, then the same colour again from its stored value", "++{F1} +{ENTER}{ESC}", 2},
        {"Up keeps the choice", "++{UP}{ESC}", 3},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<uint8_t> saved = SavedAfter("{F3}" + Enters(4) + c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(saved[BackgroundAt], c.stored);
    }
}

TEST_F(SetupScreenTest, TheSampleShowsTheStoredColourAfterHelp) {
    RunWith("{F3}" + Enters(4) + "++{F1} ");
    EXPECT_EQ(CursorCell(), BackgroundField);
    EXPECT_EQ(pc.AttributeAt(12, 10), 0x17) << "background 1 again, not 3";
}

// --- after closing ---------------------------------------------------------------

TEST_F(SetupScreenTest, NewColoursReachTheMainScreenAndTheEditor) {
    // Background 1 -> 2, border 0 -> 14.
    RunWith("{F3}" + Enters(4) + "+{ENTER}{ENTER}" + Repeat('-', 2) + "{ENTER}{ENTER}");
    // After the background's '+', one Enter takes it and another passes the foreground. The last
    // two Enters take the border and close the dialog from the page/clock field.
    ASSERT_FALSE(SetupOpen());
    EXPECT_EQ(pc.AttributeAt(1, 1), 0x2E) << "the main frame: border on background";
    EXPECT_EQ(pc.AttributeAt(1, 12), 0x2E);

    SetUp();
    RunWith("{F3}" + Enters(4) + "+{ENTER}{ENTER}--{ENTER}{ENTER}{F2}");
    // 72h is foreground 7 on the new background 2, swapped.
    EXPECT_EQ(pc.AttributeAt(22, 4), 0x72) << "the editor's open field in the new inverse";
}

// Start-up places the pointer at 200, 96 from the record. The setup screen hides it, help keeps it
// hidden, and closing shows it again at the same position.
TEST_F(SetupScreenTest, TheMousePointerStaysWhereItWas) {
    struct Case {
        const char* what;
        const char* keys;
        bool shown;
    } cases[] = {
        {"hidden while the setup screen is open", "{F3}", false},
        {"still hidden after help", "{F3}{F1} ", false},
        {"shown again where it was, not where a reset puts it", "{F3}{F1} {ESC}", true},
    };
    for (const Case& c : cases) {
        SetUp();
        pc.mouse.installed = true;
        record[0] = 200;  // MouseX, where start-up puts the pointer
        record[2] = 96;   // MouseY
        RunWith(c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pc.mouse.showCount >= 0, c.shown);
        EXPECT_EQ(pc.mouse.x, 200);
        EXPECT_EQ(pc.mouse.y, 96);
    }
}

}  // namespace
}  // namespace quorvn_test
