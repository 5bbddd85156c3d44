/*
 * Tests the entry editor that F2 opens on the highlighted entry. It covers the form as drawn on
 * 25-row, 50-row and monochrome screens, the field order and which switch lines appear, and what
 * each closing key stores. It also covers the drive and yes/no fields, the password prompt, and
 * the save with its status messages. Most tests queue keys through RunWith, then read the screen
 * or decode the stored entry with EntryIn; two tests hook the simulated PC's waits instead. The
 * flags byte holds the drive letter's index in its high nibble (A is 0), with 43/50 in bit 0 and
 * write-back in bit 1.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "menu/record_save.h"
#include "runtime/memory.h"
#include "tests/menu/editor_scene.h"
#include "tests/support/run_inline.h"
#include "tests/support/screen.h"

namespace quorvn_test {
namespace {

// Screen cells of the form's fields (the dialog's inner window starts at
// screen column 2, row 2).
struct Cell {
    int column, row;
    // Lets FieldOrder compare a case's expected cell with the cursor's.
    bool operator==(const Cell& o) const { return column == o.column && row == o.row; }
};
// Window row r is screen row r + 1. Values start at screen column 22, after the 16-character
// captions, and each switch letter sits at column 73, inside the brackets of its line.
const Cell LabelField{22, 4}, DriveField{22, 6}, DirectoryField{22, 8}, CommandField{22, 10},
    ModeField{73, 6}, WriteBackField{73, 7};

class EntryEditorTest : public EditorScene {
protected:
    Cell CursorCell() const { return Cell{pc.cursorColumn(), pc.cursorRow()}; }
    // The Label caption on screen row 4 is present only while the form is open.
    bool EditorOpen() const { return pc.RowText(4).substr(5, 5) == "Label"; }
};

// --- the form ----------------------------------------------------------------

// The word processor's form.
std::string FormPicture(bool monochrome, bool modeLine, bool writeBackLine) {
    // Rows and columns here are window positions. The list holds the slot letter between its
    // markers at the top right, then the four captions with the word processor's values; drive D:
    // comes from flags 31h.
    std::vector<Text> texts = {
        {2, 70, std::string{char(174), 'C', char(175)}},
        {3, 5, "Label         : Word Processor"},
        {5, 5, "Drive         : D:"},
        {7, 5, "Directory     : \\WP"},
        {9, 5, "Command Line  : WP.EXE"},
    };
    // The switch lines appear only when the adapter or a cache offers them, matching the flags
    // given by each FormGoldens case.
    if (modeLine) texts.push_back({5, 60, "Mode 43/50 [Y]"});
    if (writeBackLine) texts.push_back({6, 52, "Write Back Caching [N]"});
    return DialogPicture(monochrome, texts);
}

// Frame colours everywhere but the values: the label inverse (its field is
// open), the others in normal colours.
std::string FormColours(bool monochrome, bool modeLine, bool writeBackLine) {
    std::vector<std::string> rows(13, Repeat('f', 80));
    auto mark = [&](int windowRow, int windowColumn, int length, char c) {
        rows[size_t(windowRow)].replace(size_t(windowColumn), size_t(length), Repeat(c, length));
    };
    // The 14 cells of "Word Processor" from screen column 22 are inverse, because the Label field
    // is open.
    mark(3, 21, 14, 'i');
    // The monochrome map has no 'n' letter, because its normal colours equal the frame's 07. So
    // only the inverse label stands out there.
    if (!monochrome) {
        // Marks "D:" as 2 cells, each switch letter as 1, "\WP" as 3 and "WP.EXE" as 6.
        mark(5, 21, 2, 'n');
        if (modeLine) mark(5, 72, 1, 'n');
        if (writeBackLine) mark(6, 72, 1, 'n');
        mark(7, 21, 3, 'n');
        mark(9, 21, 6, 'n');
    }
    std::string text;
    for (const std::string& r : rows) text += (text.empty() ? "" : "\n") + r;
    return text;
}

TEST_F(EntryEditorTest, FormGoldens) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        bool cache;
        bool monochrome, modeLine, writeBackLine;
        int rows;
    } cases[] = {
        {"25 rows, neither 43/50 lines nor a cache", sim::Adapter::Cga, false, false, false, false,
         25},
        {"50 rows with a cache: both switches", sim::Adapter::Vga, true, false, true, true, 50},
        {"monochrome with a cache: write-back only", sim::Adapter::Mda, true, true, false, true,
         25},
    };
    for (const Case& c : cases) {
        SetUp();
        pc.adapter = c.adapter;
        // Mode 7 is the monochrome text mode, which makes this case draw in 07 and 70h.
        if (c.monochrome) pc.SetVideoMode(7);
        if (c.cache) InstallCache({{'C', On}});
        RunWith("{F2}");
        SCOPED_TRACE(c.what);
        ASSERT_EQ(pc.Rows(), c.rows);
        EXPECT_EQ(sim::Cp437ToUtf8(AreaText(pc, {1, 1, 80, c.monochrome ? 13 : 13})),
                  FormPicture(c.monochrome, c.modeLine, c.writeBackLine));
        EXPECT_EQ(AttributeMap(pc, c.monochrome ? "f07 i70" : "f10 n17 i71", {1, 1, 80, 13}),
                  FormColours(c.monochrome, c.modeLine, c.writeBackLine));
        EXPECT_EQ(StatusRow(), Repeat(' ', 32) + " Editing... " + Repeat(' ', 33));
        EXPECT_EQ(CursorCell(), LabelField);
        EXPECT_EQ(pc.cursorStart, c.monochrome ? 0 : 6) << "insert mode";
        TearDown();
    }
}

TEST_F(EntryEditorTest, DirectoryOf79CharactersOnRows7And8) {
    // A backslash plus 78 characters gives 79, the field's full capacity.
    std::string directory = "\\" + std::string(78, 'x');
    PutEntry(record, 1, 3, Entry{0x31, "Long", directory, "GO"});
    // Two Enters reach the Directory field, and End moves past its last character.
    RunWith("{F2}{ENTER}{ENTER}{END}");
    // The first 57 characters fill dialog row 7 up to the window's right column, and the other 22
    // start at its first column on row 8. The cursor, at position 80, therefore lands on screen
    // column 2 + 22 = 24.
    EXPECT_EQ(pc.RowText(8).substr(21, 57), directory.substr(0, 57)) << "row 7 of the dialog";
    EXPECT_EQ(pc.RowText(9).substr(1, 23), directory.substr(57) + " ") << "row 8 of the dialog";
    EXPECT_EQ(CursorCell(), (Cell{24, 9})) << "after the last character, on row 8";
}

TEST_F(EntryEditorTest, PasswordGuardsTheEditorAndTheDeletion) {
    struct Case {
        const char* what;
        const char* keys;  // after the password at start-up
        const char* shown;  // somewhere on the screen
    } cases[] = {
        {"F2 asks first", "{F2}", "Enter Password:"},
        {"then the editor opens", "{F2}pw{ENTER}", "Label         :"},
        {"Ctrl+Y asks first", "{^Y}", "Enter Password:"},
        {"then the deletion asks", "{^Y}pw{ENTER}", "Item deletion operation selected"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Puts "pw" at offset 122 of the record. The start-up then needs it typed with Enter, and
        // F2 or Ctrl+Y asks for it again.
        PutText(record, 122, "pw");
        RunWith(std::string("pw{ENTER}") + c.keys);
        SCOPED_TRACE(c.what);
        std::string screen = AreaText(pc);
        EXPECT_NE(screen.find(c.shown), std::string::npos) << Screen();
        TearDown();
    }
}

// --- the order of the fields -------------------------------------------------

TEST_F(EntryEditorTest, FieldOrder) {
    struct Case {
        const char* what;
        bool mode4350, cache;
        const char* keys;  // after F2
        Cell field;        // {0, 0}: the editor has closed
    } cases[] = {
        {"Enter: Drive", false, false, "{ENTER}", DriveField},
        {"Tab, Tab: Directory", false, false, "{TAB}{TAB}", DirectoryField},
        {"Down three times: Command Line", false, false, "{DOWN}{ENTER}{DOWN}", CommandField},
        {"neither switch: Enter on Command Line closes", false, false,
         "{ENTER}{ENTER}{ENTER}{ENTER}", Cell{0, 0}},
        {"neither switch: Up on Label wraps to Command Line", false, false, "{UP}", CommandField},
        {"Up from Drive: Label", false, false, "{ENTER}{UP}", LabelField},
        {"Up from Command Line: Directory", false, false, "{UP}{UP}", DirectoryField},
        {"43/50: after Command Line", true, false, "{ENTER}{ENTER}{ENTER}{ENTER}", ModeField},
        {"43/50: Enter there closes", true, false, "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
         Cell{0, 0}},
        {"43/50: Up on Label wraps to it", true, false, "{UP}", ModeField},
        {"43/50: Up from it to Command Line", true, false, "{UP}{UP}", CommandField},
        {"cache: Write Back after Command Line", false, true, "{ENTER}{ENTER}{ENTER}{ENTER}",
         WriteBackField},
        {"cache: Up on Label wraps to Write Back", false, true, "{UP}", WriteBackField},
        {"cache: Up from Write Back to Command Line", false, true, "{UP}{UP}", CommandField},
        {"both: Write Back after Mode 43/50", true, true, "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
         WriteBackField},
        {"both: Enter on Write Back closes", true, true,
         "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", Cell{0, 0}},
        {"both: Up on Label wraps to Write Back", true, true, "{UP}", WriteBackField},
        {"both: Up from Write Back to Mode 43/50", true, true, "{UP}{UP}", ModeField},
        {"both: Up then Enter closes", true, true, "{UP}{ENTER}", Cell{0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Vga brings the 43/50 line and Cga does not; a cache on drive C adds the write-back line.
        pc.adapter = c.mode4350 ? sim::Adapter::Vga : sim::Adapter::Cga;
        if (c.cache) InstallCache({{'C', On}});
        RunWith(std::string("{F2}") + c.keys);
        SCOPED_TRACE(c.what);
        if (c.field == Cell{0, 0}) {
            EXPECT_FALSE(EditorOpen());
        } else {
            EXPECT_TRUE(EditorOpen());
            EXPECT_EQ(CursorCell(), c.field);
        }
        TearDown();
    }
}

// --- what is kept --------------------------------------------------------------

TEST_F(EntryEditorTest, EnterOnTheLastFieldStoresTheEdit) {
    pc.adapter = sim::Adapter::Vga;
    InstallCache({{'C', On}});
    // The keys give Label "Editor", drive e, the directory, the command line, 43/50 n and
    // write-back y, and the final Enter closes the form and saves.
    RunWith("{F2}Editor{ENTER}e{ENTER}\\ED{ENTER}ED.COM{ENTER}n{ENTER}y{ENTER}");
    EXPECT_FALSE(EditorOpen());
    Entry e = EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3);
    // 0x42 is E's index 4 in the high nibble plus bit 1 for write-back, with bit 0 cleared by the
    // n.
    EXPECT_EQ(e.flags, 0x42) << "drive E, write-back on, 43/50 off";
    EXPECT_EQ(e.label, "Editor");
    EXPECT_EQ(e.directory, "\\ED");
    EXPECT_EQ(e.commandLine, "ED.COM");
    // The main screen shows the new label on the highlighted cell.
    EXPECT_EQ(pc.RowText(19).substr(9, 20), std::string("\xae" "C\xaf  Editor") + Repeat(' ', 9));
    EXPECT_EQ(pc.AttributeAt(10, 19), 0x71);
}

TEST_F(EntryEditorTest, EscStillSavesTheUnchangedRecord) {
    // Bytes past the record: any save cuts the file to one record.
    std::vector<uint8_t> longer = record;
    longer.resize(RecordBytes + 100, 0xEE);
    record = longer;
    // The drive f and the directory \NEW are typed but thrown away by Esc.
    RunWith("{F2}Changed{ENTER}f{ENTER}\\NEW{ESC}");
    EXPECT_FALSE(EditorOpen());
    std::vector<uint8_t> saved = ReadFile("C:\\QUORVN.CFG");
    // The file holds exactly the first RecordBytes bytes it had before, so it was written with the
    // record unchanged.
    EXPECT_EQ(saved, std::vector<uint8_t>(longer.begin(), longer.begin() + long(RecordBytes)));
    EXPECT_EQ(pc.RowText(12).substr(14, 14), "Word Processor");
}

TEST_F(EntryEditorTest, F1InTheDirectoryResumesAtLabelWithTheStoredValues) {
    // A key closes the help box.
    RunWith("{F2}New label{ENTER}e{ENTER}\\TYPED{F1} ");
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(CursorCell(), LabelField) << "back in the Label field";
    EXPECT_EQ(pc.cursorStart, 6) << "the small cursor";
    // The label keeps "New label", stored when Enter left its field before the help.
    EXPECT_EQ(pc.RowText(4).substr(21, 9), "New label");
    EXPECT_EQ(pc.AttributeAt(22, 4), 0x71) << "the field drawn afresh";

    // Going on: the Directory field holds its old value again.
    SetUp();
    // After the help, four Enters move Label to Drive, Directory and Command Line, then close the
    // form and save.
    RunWith("{F2}New label{ENTER}e{ENTER}\\TYPED{F1} {ENTER}{ENTER}{ENTER}{ENTER}");
    EXPECT_FALSE(EditorOpen());
    Entry e = EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3);
    EXPECT_EQ(e.label, "New label");
    // 0x41 combines E in the high nibble with bit 0 carried over from the original 31h.
    EXPECT_EQ(e.flags, 0x41) << "drive E stored before help, 43/50 kept";
    EXPECT_EQ(e.directory, "\\WP");
    EXPECT_EQ(e.commandLine, "WP.EXE");
}

TEST_F(EntryEditorTest, F1InTheDriveFieldKeepsTheLetterTyped) {
    RunWith("{F2}{ENTER}g{F1} {ENTER}{ENTER}{ENTER}{ENTER}");
    // G is index 6, giving 61h, with bit 0 of 31h kept.
    EXPECT_EQ(EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3).flags, 0x61);
}

TEST_F(EntryEditorTest, DriveField) {
    struct Case {
        const char* what;
        const char* typed;
        uint8_t flags;  // stored
        int bells;
        char shown;
    } cases[] = {
        {"a letter", "a", 0x01, 0, 'A'},
        {"lower case is upper-cased", "p", 0xF1, 0, 'P'},
        {"Q is refused with the bell", "q", 0x31, 1, 'D'},
        {"Z is refused with the bell", "Z", 0x31, 1, 'D'},
        {"the last accepted letter stays", "bxz", 0x11, 2, 'B'},
        {"digits and extended keys are ignored", "1{RIGHT}{F5}", 0x31, 0, 'D'},
    };
    // In "bxz", b is accepted (11h), while x and z each ring the bell and leave B shown: 2 bells.
    // P is index 15, the largest a nibble holds, which gives F1h.
    for (const Case& c : cases) {
        SetUp();
        // The first run stops in the Drive field to read the screen and count the bells. The
        // second, from a fresh SetUp, adds three Enters (to Directory, to Command Line, and to
        // close) so the stored flags can be read.
        RunWith(std::string("{F2}{ENTER}") + c.typed);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pc.CharAt(22, 6), c.shown);
        EXPECT_EQ(CursorCell(), DriveField);
        EXPECT_EQ(pc.bells, c.bells);
        SetUp();
        RunWith(std::string("{F2}{ENTER}") + c.typed + "{ENTER}{ENTER}{ENTER}");
        EXPECT_EQ(EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3).flags, c.flags);
        TearDown();
    }
}

TEST_F(EntryEditorTest, EscInTheDriveFieldKeepsTheEntry) {
    RunWith("{F2}{ENTER}b{ESC}");
    // The b is typed, but Esc leaves the flags at 31h.
    EXPECT_EQ(EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3).flags, 0x31);
}

TEST_F(EntryEditorTest, YesNoFields) {
    pc.adapter = sim::Adapter::Vga;
    InstallCache({{'C', On}});
    // In the Mode field, n then y sets Y, x is ignored and Y keeps Y. Enter moves to Write Back
    // and y sets it, and with no further key the cursor stays there.
    RunWith("{F2}{ENTER}{ENTER}{ENTER}{ENTER}nyxY{ENTER}y");
    EXPECT_EQ(pc.CharAt(73, 6), 'Y');
    EXPECT_EQ(pc.CharAt(73, 7), 'Y');
    EXPECT_EQ(CursorCell(), WriteBackField);
    SetUp();
    pc.adapter = sim::Adapter::Vga;
    InstallCache({{'C', On}});
    RunWith("{F2}{ENTER}{ENTER}{ENTER}{ENTER}nyn{ENTER}y{ENTER}");
    // 0x32 is D's index 3 plus bit 1 for write-back; the final n clears bit 0.
    EXPECT_EQ(EntryIn(ReadFile("C:\\QUORVN.CFG"), 1, 3).flags, 0x32);
}

// --- the save ----------------------------------------------------------------

TEST_F(EntryEditorTest, SaveMessages) {
    struct Case {
        const char* what;
        enum { None, DiskFull, ReadOnly } fault;
        const char* message;  // "" for "Saved", cleared at once
    } cases[] = {
        {"written", Case::None, ""},
        {"disk full (101)", Case::DiskFull, "Error Disk is Full!"},
        {"read-only file (103)", Case::ReadOnly, "QUORVN.CFG is READ-ONLY!"},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteFile("C:\\QUORVN.CFG", record);
        if (c.fault == Case::DiskFull) pc.diskFull = true;
        if (c.fault == Case::ReadOnly) pc.SetReadOnly("C:\\QUORVN.CFG", true);
        std::vector<std::pair<uint32_t, std::string>> waits;
        // Records each pause together with the status row shown during it.
        pc.timeWaiting = [&](sim::Pc& p, uint32_t microseconds) {
            waits.emplace_back(microseconds, p.RowText(23).substr(1, 77));
        };
        typed_keys::Type(pc, "{F2}{ESC}");
        RunToMainLoop();
        SCOPED_TRACE(c.what);
        // An empty message stands for "Saved", which brings no pause and no bell.
        if (*c.message == '\0') {
            EXPECT_TRUE(waits.empty());
            EXPECT_EQ(pc.bells, 0);
        } else {
            ASSERT_EQ(waits.size(), 1u);
            EXPECT_EQ(waits[0].first, 3000000u);
            std::string shown = waits[0].second;
            EXPECT_NE(shown.find(std::string(" ") + c.message + " "), std::string::npos) << shown;
            EXPECT_EQ(pc.bells, 1);
        }
        EXPECT_EQ(StatusRow(), Repeat(' ', 77)) << "cleared afterwards";
        TearDown();
    }
}

TEST_F(EntryEditorTest, SavedShowsOverSaving) {
    WriteFile("C:\\QUORVN.CFG", record);
    std::string status;
    ASSERT_EQ(RunInline(pc, [&] {
                  // Loads the record into Config() and sets the path: the state
                  // SaveRecordAndReport needs, without running the menu.
                  MemoryCopy(&Config(), record.data(), uint16_t(RecordBytes));
                  Menu().ConfigPath.Assign("C:\\QUORVN.CFG");
                  SaveRecordAndReport();
                  // Reads the row right after the save, before anything else can clear it.
                  status = pc.RowText(23).substr(1, 77);
              }),
              0);
    // " Saving... " from column 35, then " Saved " from column 37 over it;
    // nothing is waited for.
    EXPECT_EQ(status, Repeat(' ', 33) + " S Saved . " + Repeat(' ', 33));
}

// Closing the editor puts the whole saved screen back, then the status row
// and the highlight. Figures, not a target: the cells written then against
// the cells that change between the open form and the main screen after.
TEST_F(EntryEditorTest, CellsWrittenWhenTheEditorCloses) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        const char* typing;  // into the open form
        const char* closing;  // the key that closes it
        bool sameAsBefore;
    } cases[] = {
        {"Esc, 25 rows", sim::Adapter::Cga, "", "{ESC}", true},
        {"Esc, 50 rows", sim::Adapter::Vga, "", "{ESC}", true},
        {"a new label, 25 rows", sim::Adapter::Cga, "Renamed{ENTER}{ENTER}{ENTER}", "{ENTER}",
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        pc.adapter = c.adapter;
        WriteFile("C:\\QUORVN.CFG", record);
        // The stage advances as the program waits for keys: main screen, then form opened, then
        // typing done, then closing key sent, then main screen back.
        enum { Starting, MainScreen, Typing, Closing, Closed } stage = Starting;
        std::vector<uint16_t> before, form;
        uint64_t writesAtForm = 0, written = 0;
        int changed = 0;
        auto cells = [&] {
            std::vector<uint16_t> all(size_t(pc.Columns() * pc.Rows()));
            // Each cell is the word at segment B800h, offset twice the cell's index.
            for (size_t i = 0; i < all.size(); ++i) all[i] = pc.ReadWord(0xB800, uint16_t(i * 2));
            return all;
        };
        pc.keyboardWaiting = [&](sim::Pc& p) {
            bool mainScreen = p.RowText(3).find("The Quorvane") != std::string::npos;
            if (stage == Starting && mainScreen) {
                before = cells();
                typed_keys::Type(p, "{F2}");
                stage = MainScreen;
            } else if (stage == MainScreen && !mainScreen) {
                typed_keys::Type(p, c.typing);
                stage = Typing;
            } else if (stage == Typing && !mainScreen) {
                form = cells();
                writesAtForm = p.cellWrites;
                typed_keys::Type(p, c.closing);
                stage = Closing;
            } else if (stage == Closing && mainScreen) {
                written = (p.cellWrites - writesAtForm) / 2;
                std::vector<uint16_t> after = cells();
                // Counts the cells that differ between the open form and the main screen that
                // follows it.
                for (size_t i = 0; i < after.size(); ++i) changed += after[i] != form[i];
                if (c.sameAsBefore) {
                    EXPECT_EQ(after, before) << c.what;
                }
                stage = Closed;
                // The hook returns false only here, after the last snapshot; every earlier stage
                // returns true.
                return false;
            }
            return stage != Closed;
        };
        RunToMainLoop();
        SCOPED_TRACE(c.what);
        ASSERT_EQ(stage, Closed);
        EXPECT_GT(changed, 0);
        EXPECT_GE(written, uint64_t(changed));
        // Prints the figures without checking them against a target.
        std::printf("[ figures  ] editor closes, %s: %llu cells written, %d cells changed\n",
                    c.what, static_cast<unsigned long long>(written), changed);
        TearDown();
    }
}

TEST(SaveResultMessage, ForEachErrorNumber) {
    struct Case {
        uint8_t error;
        const char* message;
    } cases[] = {
        {0, "Saved"},
        {101, "\aError Disk is Full!"},
        {103, "\aQUORVN.CFG is READ-ONLY!"},
        {2, "\aQUORVN.CFG Not found!"},
        {5, "\aUnknown Error..."},
        {100, "\aUnknown Error..."},
    };
    // Failure messages begin with the bell character '\a'. Codes with no message of their own,
    // such as 5 and 100, get "Unknown Error...".
    for (const Case& c : cases) EXPECT_STREQ(SaveResultMessage(c.error), c.message) << int(c.error);
}

}  // namespace
}  // namespace quorvn_test
