// QUORVN from its start to the main loop: first runs, options, text modes,
// the mouse, and the disk cache's status table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>

#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "tests/menu/quorvn_fixture.h"

namespace quorvn_test {
namespace {

// Adds one helper to the shared fixture: a restart of the simulated PC that keeps the disks. The
// power-cut tests need it so that they can run the menu a second time on whatever files the cut
// left behind.
class StartUpTest : public QuorvnFixture {
protected:
    // A PC as it comes after power comes back: nothing typed, nothing
    // shown; only the disks keep what they held.
    void Reboot() {
        // The drive map is copied out first because the next line destroys pc. Without the copy,
        // the mapping from drive letters to host folders would vanish with the rest of the
        // machine.
        std::map<char, std::string> drives = pc.drives;
        // The explicit destructor call and the placement new rebuild pc in the same storage. The
        // fixture's references to pc keep pointing at the same object, while the keyboard, screen,
        // mouse, cache and power settings all return to their defaults.
        pc.~Pc();
        new (&pc) sim::Pc();
        // Only the disk contents survive the reboot, as after a real power loss.
        pc.drives = drives;
    }
};

// --- first runs and loading --------------------------------------------------

TEST_F(StartUpTest, FirstRunCreatesTheFileWhereTheProgramIsAndEndsWith5) {
    // Each case pairs a PATH value, and whether the program sits in C:\MENU, with the full name
    // where the first run must put its record.
    struct Case {
        const char* path;      // PATH
        bool programOnPath;    // QUORVN.EXE in C:\MENU
        const char* expected;  // where the file goes
    } cases[] = {{"C:\\MENU", true, "C:\\MENU\\QUORVN.CFG"},
                 {"C:\\MENU", false, "C:\\WORK\\QUORVN.CFG"},
                 {"", false, "C:\\WORK\\QUORVN.CFG"}};
    // SetUp is called again by hand so that every case starts from a fresh machine; gtest runs it
    // only once, before the test body.
    for (const Case& c : cases) {
        SetUp();
        // The run starts in C:\WORK, so in the second and third cases that folder is where the
        // record lands.
        ChangeTo("C:\\WORK");
        MakeDirectory("C:\\MENU");
        // Only the existence of the file in C:\MENU matters here; its two bytes are never checked.
        if (c.programOnPath) WriteText("C:\\MENU\\QUORVN.EXE", "MZ");
        // An empty PATH is the third case: there is nothing to search, so the record goes to the
        // current folder.
        pc.environment["PATH"] = c.path;
        // The first-run screen waits for one key, and this 'x' answers it.
        pc.QueueKey('x');
        // Exit code 5 marks a first run. The expected path is streamed into the failure message so
        // that a failing case can be told apart.
        EXPECT_EQ(Run(), 5) << c.expected;
        // The saver is looked up before the change of directory.
        EXPECT_EQ(ReadFile(c.expected), NewRecordBytes("C:\\WORK\\")) << c.expected;
        // This takes the folder of the expected file by cutting at its last backslash. For
        // example, "C:\MENU\QUORVN.CFG" gives "C:\MENU", and the menu must end the run in that
        // folder.
        std::string folder = std::string(c.expected).substr(0, std::string(c.expected).rfind('\\'));
        EXPECT_EQ(CurrentDirectory(), folder);
        // The start sets no video mode on a first run, so the single mode set counted here comes
        // from the exit.
        EXPECT_EQ(pc.modeSets, 1) << "only the exit sets a mode";
    }
}

// The record that a first run writes must load, and then save back unchanged, on the next start.
TEST_F(StartUpTest, TheNextStartLoadsWhatTheFirstRunCreated) {
    // With no PATH set and no program on disk, the first run writes C:\QUORVN.CFG, as the last
    // check reads it.
    pc.QueueKey('x');
    ASSERT_EQ(Run(), 5);
    // The second run loads the file and leaves at once through Esc, which ends with exit code 0.
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    // Loading the new record and saving it at Esc must give back exactly the bytes of a new record
    // for C:\.
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), NewRecordBytes("C:\\"));
}

// A record cut short by the full disk would stop every later start with
// run-time error 100; without it the next start simply tries again.
TEST_F(StartUpTest, AFullDiskAtCreationEndsWith101AndLeavesNoFile) {
    // All three amounts of free space end in exit 101, so each is too little for a whole record,
    // including 0 bytes.
    for (int64_t room : {0, 1000, 14898}) {
        SetUp();
        pc.diskFreeBytes = room;
        pc.QueueKey('x');
        EXPECT_EQ(Run(), 101) << room;
        // Both rows are compared by their message length only, so the blanks that fill the rest of
        // the screen row do not count.
        EXPECT_EQ(pc.RowText(1).substr(0, 45), "Creating a new data file called C:\\QUORVN.CFG") << room;
        EXPECT_EQ(pc.RowText(2).substr(0, 48), "Not enough disk space to create a new .CFG file!")
            << room;
        // The queued 'x' is still waiting, so the error exit came before any prompt for a key.
        EXPECT_EQ(pc.KeysWaiting(), 1u) << room << ": no key was asked for";
        EXPECT_FALSE(Exists("C:\\QUORVN.CFG")) << room;

        // A value of -1 removes the space limit, so the same start can now succeed.
        pc.diskFreeBytes = -1;
        // Because no file was left behind, this start is a first run again (exit 5) rather than a
        // load failure.
        EXPECT_EQ(Run(), 5) << room << ": the next start is a first run again";
        EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), NewRecordBytes("C:\\")) << room;
    }
}

// A creation that fails for another reason is dropped: the first-run screen
// still shows, and the next start tries again.
TEST_F(StartUpTest, AFailedCreationStillShowsTheFirstRunScreen) {
    // A directory holds the record's name, so creating the file fails for a reason other than disk
    // space.
    MakeDirectory("C:\\QUORVN.CFG");  // a directory of that name is no file
    pc.QueueKey('x');
    EXPECT_EQ(Run(), 5);
    // The key was consumed, so the failure did not skip the first-run screen.
    EXPECT_EQ(pc.KeysWaiting(), 0u) << "the first-run screen took its key";
    // The directory is left in place; the failed creation does not remove what blocked it.
    EXPECT_TRUE(fs::is_directory(Host("C:\\QUORVN.CFG")));
}

TEST_F(StartUpTest, AShortFileEndsWith100AndIsLeftAlone) {
    // Record(2, 3) with its last byte removed is exactly one byte short of a whole record.
    std::vector<uint8_t> shortRecord = Record(2, 3);
    shortRecord.pop_back();
    WriteFile("C:\\QUORVN.CFG", shortRecord);
    // A leftover hand-off file is written beside the record to show that the error stops the start
    // before old hand-off files are removed.
    WriteHandoff("C:\\BATCH_1.BAT", "REM");
    EXPECT_EQ(Run(), 100);
    // The run-time error text goes to standard output, and the whole output is shown if the text
    // is missing.
    EXPECT_NE(pc.standardOutput.find("Runtime error 100 at "), std::string::npos) << pc.standardOutput;
    // The short file is not repaired, cut or overwritten.
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), shortRecord);
    EXPECT_TRUE(Exists("C:\\BATCH_1.BAT"));
}

// The menu runs from D:\GAMES and finds its record in the second PATH entry, C:\MENU. C:\WORK
// holds only the program, which matters on a first run alone.
TEST_F(StartUpTest, AFileOnPathIsLoadedAndTheMenuWorksInItsFolder) {
    std::vector<uint8_t> record = Record(3, 7);
    WriteFile("C:\\MENU\\QUORVN.CFG", record);
    WriteText("C:\\WORK\\QUORVN.EXE", "MZ");  // no first run: the program's folder does not matter
    ChangeTo("D:\\GAMES");
    pc.environment["PATH"] = "C:\\WORK;C:\\MENU";
    // The old hand-off file is looked for once the menu is in its folder.
    WriteHandoff("C:\\MENU\\BATCH_1.BAT", "REM");
    WriteHandoff("D:\\GAMES\\BATCH_1.BAT", "REM");
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(CurrentDirectory(), "C:\\MENU");
    // Only the hand-off file in the menu's folder is removed; the one in the starting folder
    // stays.
    EXPECT_FALSE(Exists("C:\\MENU\\BATCH_1.BAT"));
    EXPECT_TRUE(Exists("D:\\GAMES\\BATCH_1.BAT"));
    EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), record);
    // No record is created in the starting folder, because the one found along PATH is used.
    EXPECT_FALSE(Exists("D:\\GAMES\\QUORVN.CFG"));
}

// A file longer than a record still loads from its first RecordBytes bytes.
TEST_F(StartUpTest, ALongerFileLoadsAndTheFirstSaveCutsIt) {
    std::vector<uint8_t> longer = Record(2, 5);
    // This pads the record with 300 'Z' bytes past its end; the save at Esc must drop them.
    longer.resize(RecordBytes + 300, 'Z');
    WriteFile("C:\\QUORVN.CFG", longer);
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    // After the save, the file holds just the record again, cut back to RecordBytes.
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), Record(2, 5));
}

// Down moves the highlight, so a successful save would change the file. The read-only flag must
// keep the bytes unchanged even though the run still ends with 0.
TEST_F(StartUpTest, AReadOnlyFileLoadsAndStaysUnchanged) {
    WriteFile("C:\\QUORVN.CFG", Record(2, 5));
    pc.SetReadOnly("C:\\QUORVN.CFG", true);
    pc.QueueExtendedKey(ScanDown);
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), Record(2, 5));
}

// Page 9 and slot 40 lie outside the pages, so the loaded place falls back to page 1, slot 1.
TEST_F(StartUpTest, ADamagedPageAndSlotOpenOnTheFirstEntry) {
    WriteFile("C:\\QUORVN.CFG", Record(9, 40));
    RunToMainLoop();
    EXPECT_EQ(Menu().CurrentPage, 1);
    EXPECT_EQ(Menu().CurrentSlot, 1);
}

// --- saves cut short -----------------------------------------------------------

// The bytes the menu has in memory, as a file would hold them.
std::vector<uint8_t> LoadedRecord() {
    // This reads the in-memory record as raw bytes. It depends on the record's memory layout
    // matching the file, byte for byte, for RecordBytes bytes.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&Config());
    return std::vector<uint8_t>(bytes, bytes + RecordBytes);
}

// A missing or short QUORVN.CFG beside a whole record of a save cut short:
// that record is loaded and put in place. Only a whole record counts.
TEST_F(StartUpTest, AWholeRecordBesideAMissingOrShortFileIsTakenInstead) {
    // None means no file, Cut means one byte short, and Old and New are two whole records that the
    // checks can tell apart.
    enum Content { None, Cut, Old, New };
    struct Case {
        const char* what;
        Content config, fresh, previous;  // QUORVN.CFG, QUORVN.CF$, QUORVN.CF~
        int exitCode;                     // KeysExhausted: it reached the main loop
        Content loaded;                   // what QUORVN.CFG then holds
    } cases[] = {
        {"moved aside, new one whole", None, New, Old, sim::Pc::KeysExhausted, New},
        {"moved aside, no new one", None, None, Old, sim::Pc::KeysExhausted, Old},
        {"moved aside, new one cut", None, Cut, Old, sim::Pc::KeysExhausted, Old},
        {"short file, new one whole", Cut, New, None, sim::Pc::KeysExhausted, New},
        {"short file, previous one whole", Cut, Cut, Old, sim::Pc::KeysExhausted, Old},
        {"a whole file wins over the new one", Old, New, None, sim::Pc::KeysExhausted, Old},
        {"short file, nothing whole beside it", Cut, Cut, Cut, 100, Cut},
        {"no file, only a cut new one: a first run", None, Cut, None, 5, None},
    };
    // The two whole records differ only in the remembered place: slot 2 against slot 3 on page 2.
    std::vector<uint8_t> oldRecord = Record(2, 2), newRecord = Record(2, 3);
    // A record one byte short of whole. It never counts as a loadable record.
    std::vector<uint8_t> cut(oldRecord.begin(), oldRecord.end() - 1);
    // None also maps to the cut bytes, but no file is written for None. The one case whose loaded
    // value is None stops at the first run, before any compare.
    auto bytesOf = [&](Content content) {
        return content == Old ? oldRecord : content == New ? newRecord : cut;
    };
    for (const Case& c : cases) {
        SetUp();
        ChangeTo("C:\\WORK");
        MakeDirectory("C:\\MENU");
        // C:\BIN holds nothing, so the search must go on to the second PATH entry.
        pc.environment["PATH"] = "C:\\BIN;C:\\MENU";  // the menu's folder is found along PATH
        if (c.config != None) WriteFile("C:\\MENU\\QUORVN.CFG", bytesOf(c.config));
        if (c.fresh != None) WriteFile("C:\\MENU\\QUORVN.CF$", bytesOf(c.fresh));
        if (c.previous != None) WriteFile("C:\\MENU\\QUORVN.CF~", bytesOf(c.previous));
        pc.QueueKey('x');  // for a first-run screen
        int code = Run();
        EXPECT_EQ(code, c.exitCode) << c.what;
        // Cases that stop before the main loop must leave every file as it was: the main file
        // unchanged or still missing, and .CF$ present exactly when it was written.
        if (code != sim::Pc::KeysExhausted) {
            if (c.config != None)
                EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), bytesOf(c.config)) << c.what;
            else
                EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG")) << c.what;
            EXPECT_EQ(Exists("C:\\MENU\\QUORVN.CF$"), c.fresh != None) << c.what;
            continue;
        }
        // Both the memory and the file on disk must hold the chosen record, so the recovered
        // record is also written back in place.
        EXPECT_EQ(LoadedRecord(), bytesOf(c.loaded)) << c.what;
        EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), bytesOf(c.loaded)) << c.what;
        EXPECT_EQ(CurrentDirectory(), "C:\\MENU") << c.what;
        // When the main file was missing or short, the repair must also clear away both side
        // files. When a whole main file won, the side files are not checked.
        if (c.config == None || c.config == Cut) {
            EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF$")) << c.what << ": the replacement is finished";
            EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF~")) << c.what;
        }
    }
}

// The power fails after each file operation of a run that moves the
// highlight and saves at Esc: the next start opens on the old or the new
// place, from a whole record, and never as a new menu.
TEST_F(StartUpTest, APowerCutAtAnyStepLeavesTheOldOrTheNewRecordWhole) {
    std::vector<uint8_t> oldRecord = Record(2, 2), newRecord = Record(2, 3);
    bool sawOld = false, sawNew = false;
    int cut = 0;
    // Each pass cuts the power after one more file operation than the pass before. The first pass
    // that runs to the end closes the loop.
    for (;; ++cut) {
        // This bound stops the test if cuts never reach the end of the run.
        ASSERT_LT(cut, 1000) << "the run never ended";
        SetUp();
        ChangeTo("C:\\MENU");
        WriteFile("C:\\MENU\\QUORVN.CFG", oldRecord);
        // With 0, the power fails before the first file operation.
        pc.power.cutAfterFileOperations = cut;
        // Down moves the highlight from slot 2 to slot 3, so a completed save writes newRecord, as
        // the check after the loop confirms.
        pc.QueueExtendedKey(ScanDown);
        QueueEsc();
        int code = Run();
        // A run that was not cut must be the complete one: exit 0 with the new record on disk.
        if (code != sim::Pc::PowerCut) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), newRecord);
            break;
        }
        Reboot();
        // After the reboot, the menu is started from another folder and found through PATH, so the
        // recovery must work from outside the menu's folder.
        ChangeTo("C:\\WORK");
        pc.environment["PATH"] = "C:\\MENU";
        RunToMainLoop();
        std::vector<uint8_t> loaded = LoadedRecord();
        bool isOld = loaded == oldRecord, isNew = loaded == newRecord;
        // A cut at any step must give one of the two whole records, never a mixture or a new menu.
        EXPECT_TRUE(isOld || isNew) << "cut after " << cut << " file operations";
        // Whatever was loaded must also be what now sits in QUORVN.CFG, so the recovery is
        // completed on disk.
        EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), loaded) << "cut after " << cut;
        sawOld = sawOld || isOld;
        sawNew = sawNew || isNew;
    }
    // Early cuts must leave the old record and later cuts the new one; both outcomes have to occur
    // at least once across the steps.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew) << "a cut between the renames finds the new record beside";
}

// Finishing a replacement can itself be cut short: the start after that
// still loads the same record whole.
TEST_F(StartUpTest, APowerCutWhileAReplacementIsFinishedLosesNothing) {
    std::vector<uint8_t> oldRecord = Record(2, 2), newRecord = Record(2, 3);
    std::vector<uint8_t> cut(oldRecord.begin(), oldRecord.end() - 1);
    struct Case {
        const char* what;
        // The pointers let one case share the vectors. A null config means QUORVN.CFG is not
        // written at all.
        const std::vector<uint8_t>* config;  // nullptr: missing
        const std::vector<uint8_t>* fresh;
        const std::vector<uint8_t>* previous;
        const std::vector<uint8_t>* loaded;
    } cases[] = {
        {"moved aside, new one whole", nullptr, &newRecord, &oldRecord, &newRecord},
        {"short file, previous one whole", &cut, &cut, &oldRecord, &oldRecord},
    };
    for (const Case& c : cases) {
        // Each step cuts the power one file operation later during the repair of a half-finished
        // replacement. The loop ends at the first step that reaches the main loop.
        for (int step = 0;; ++step) {
            ASSERT_LT(step, 1000) << c.what;
            SetUp();
            ChangeTo("C:\\MENU");
            if (c.config) WriteFile("C:\\MENU\\QUORVN.CFG", *c.config);
            WriteFile("C:\\MENU\\QUORVN.CF$", *c.fresh);
            WriteFile("C:\\MENU\\QUORVN.CF~", *c.previous);
            pc.power.cutAfterFileOperations = step;
            // No keys are queued, so a run that is not cut stops with KeysExhausted once it
            // reaches the main loop.
            int code = Run();
            if (code != sim::Pc::PowerCut) {
                EXPECT_EQ(code, sim::Pc::KeysExhausted) << c.what;
                break;
            }
            Reboot();
            ChangeTo("C:\\MENU");
            RunToMainLoop();
            // Whether the repair was cut or not, the next start loads the same record that a
            // finished repair would give.
            EXPECT_EQ(LoadedRecord(), *c.loaded) << c.what << ", cut after " << step;
            EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), *c.loaded) << c.what << ", cut after " << step;
        }
    }
}

// --- options -----------------------------------------------------------------

TEST_F(StartUpTest, LineOptionsLaterWordsWin) {
    struct Case {
        sim::Adapter adapter;
        const char* tail;
        // This is whether the 43/50-line mode is available.
        bool mode4350;
        // This is the row count the screen shows in the main loop.
        int rows;
    } cases[] = {
        {sim::Adapter::Vga, "", true, 50},
        {sim::Adapter::Vga, "25lines", false, 25},
        {sim::Adapter::Vga, "25LINES 43LINES", true, 50},
        {sim::Adapter::Vga, "43LINES 25LINES", false, 25},
        {sim::Adapter::Ega, "", true, 43},
        {sim::Adapter::Cga, "", false, 25},
        {sim::Adapter::Hercules, "", false, 25},
        {sim::Adapter::Mcga, "", false, 25},
    };
    // The cases show that a VGA gives 50 rows and an EGA 43, while CGA, Hercules and MCGA stay at
    // 25. Of two line words, the later one decides.
    for (const Case& c : cases) {
        SetUp();
        pc.adapter = c.adapter;
        WriteFile("C:\\QUORVN.CFG", Record());
        RunToMainLoop(c.tail);
        EXPECT_EQ(Menu().Mode4350Available, c.mode4350) << c.tail;
        // MenuTextMode follows the flag: 259 when the 43/50-line mode is available, 3 otherwise.
        EXPECT_EQ(Menu().MenuTextMode, c.mode4350 ? 259 : 3) << c.tail;
        EXPECT_EQ(pc.Rows(), c.rows) << c.tail;
    }
}

// The 43LINES word alone sets the flag on a CGA, but the only mode requested from the video BIOS
// is mode 3.
TEST_F(StartUpTest, FortyThreeLinesOnACgaSetsTheModeAllTheSame) {
    pc.adapter = sim::Adapter::Cga;
    WriteFile("C:\\QUORVN.CFG", Record());
    RunToMainLoop("43LINES");
    EXPECT_TRUE(Menu().Mode4350Available);
    EXPECT_EQ(Menu().MenuTextMode, 259);
    EXPECT_EQ(pc.modeRequests, std::vector<uint8_t>{3});
}

// The words are matched without regard to case. MOUSE=OFF keeps every call away from an installed
// driver, including the S range, while 25LINES still takes effect.
TEST_F(StartUpTest, MouseOffMeansNoDriverCallsAtAll) {
    pc.mouse.installed = true;
    WriteFile("C:\\QUORVN.CFG", Record());
    RunToMainLoop("qUoRvN mouse=off 25lines S640,200");
    EXPECT_TRUE(pc.mouse.calls.empty());
    EXPECT_EQ(pc.VideoMode(), 3);
    EXPECT_EQ(pc.Rows(), 25);
    EXPECT_FALSE(Menu().Mode4350Available);
}

// MouseX is a little-endian word at bytes 0 and 1, and MouseY at bytes 2 and 3. Setting only the
// low bytes to 80 and 16 must place the pointer at 80,16.
TEST_F(StartUpTest, TheMouseIsSetUpAndShownOverTheMainScreen) {
    pc.mouse.installed = true;
    std::vector<uint8_t> record = Record();
    record[0] = 80;
    record[2] = 16;
    WriteFile("C:\\QUORVN.CFG", record);
    RunToMainLoop();
    // The text pointer is set up with the values 10 and 13.
    EXPECT_TRUE(pc.mouse.textPointerSet);
    EXPECT_EQ(pc.mouse.textFirst, 10);
    EXPECT_EQ(pc.mouse.textLast, 13);
    // A show count of 0 or more means the pointer is visible.
    EXPECT_GE(pc.mouse.showCount, 0) << "the pointer is visible in the main loop";
    EXPECT_EQ(pc.mouse.x, 80);
    EXPECT_EQ(pc.mouse.y, 16);
    // Reset at the start, reset again after the text pointer, soft reset
    // after the first drawing.
    EXPECT_EQ(pc.mouse.resets, 2);
    EXPECT_EQ(pc.mouse.softResets, 1);
}

TEST_F(StartUpTest, PointerRangeWords) {
    // The S word sets the pointer range. A value that is given makes its range 1..value, and one
    // that is left out keeps 0..1.
    struct Case {
        const char* tail;
        uint16_t minX, maxX, minY, maxY;
    } cases[] = {
        {"S640,200", 1, 640, 1, 200},
        {"S640", 1, 640, 0, 1},
        {"S,200", 0, 1, 1, 200},
        {"SETUP", 0, 1, 0, 1},
        {"s$280,$C8", 1, 640, 1, 200},
        {"S320,100 x s640,400", 1, 640, 1, 400},  // the last one wins
        {"S640,2x0", 1, 640, 0, 1},               // trailing characters make 0
        {"S-1,200", 1, 65535, 1, 200},            // taken modulo 65,536
    };
    // For example, $280 = 2×256 + 128 = 640 and $C8 = 200. Both give the same range as S640,200. A
    // value of 0 from a bad number ends up as the 0..1 range, like a value that is left out.
    for (const Case& c : cases) {
        SetUp();
        pc.mouse.installed = true;
        WriteFile("C:\\QUORVN.CFG", Record());
        RunToMainLoop(c.tail);
        EXPECT_EQ(pc.mouse.minX, c.minX) << c.tail;
        EXPECT_EQ(pc.mouse.maxX, c.maxX) << c.tail;
        EXPECT_EQ(pc.mouse.minY, c.minY) << c.tail;
        EXPECT_EQ(pc.mouse.maxY, c.maxY) << c.tail;
    }
}

// The range must never reach the driver when there is no mouse, or when MOUSE=OFF appears before
// or after the S word.
TEST_F(StartUpTest, PointerRangeNeedsAMouse) {
    struct Case {
        bool installed;
        const char* tail;
    } cases[] = {{false, "S640,200"}, {true, "MOUSE=OFF S640,200"}, {true, "S640,200 MOUSE=OFF"}};
    for (const Case& c : cases) {
        SetUp();
        pc.mouse.installed = c.installed;
        WriteFile("C:\\QUORVN.CFG", Record());
        RunToMainLoop(c.tail);
        // This counts calls with AX 7 or 8, the mouse driver functions that set the horizontal and
        // vertical range.
        auto ranges = std::count_if(pc.mouse.calls.begin(), pc.mouse.calls.end(),
                                    [](uint16_t ax) { return ax == 7 || ax == 8; });
        EXPECT_EQ(ranges, 0) << c.tail;
    }
}

TEST_F(StartUpTest, HelpEndsWith5AndChangesNothing) {
    // Help can come as /HELP or /?, in either case and in either order with /NOCACHE.
    for (const char* tail : {"/HELP /NOCACHE", "/nocache /?", "/help"}) {
        SetUp();
        // The cache starts with write caching on for C: and D:, so switching it off would show in
        // the status that is checked.
        InstallCache({{'C', On}, {'D', On}});
        std::vector<uint8_t> longer = Record(2, 2);
        longer.push_back(0);  // any save would cut this byte
        WriteFile("C:\\MENU\\QUORVN.CFG", longer);
        // A hand-off file with a full status line must survive, because help ends before old
        // hand-off files are removed.
        WriteHandoff("C:\\MENU\\BATCH_1.BAT", StatusLine(std::vector<uint8_t>(26, On)));
        ChangeTo("C:\\MENU");
        pc.QueueKey('x');
        // Help ends with 5 after the usage screen takes its key, and nothing is saved.
        EXPECT_EQ(Run(tail), 5) << tail;
        EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), longer) << tail;
        EXPECT_TRUE(Exists("C:\\MENU\\BATCH_1.BAT")) << tail;
        // Flushing is all the cache sees.
        for (const std::string& call : pc.cache.calls) EXPECT_EQ(call, "reset") << tail;
        // C: keeps the write caching it had, so help never switches caching off.
        EXPECT_EQ(pc.cache.status[2], On) << tail;
    }
}

// On a first run, /? still goes through the first-run screen and creates a whole record.
TEST_F(StartUpTest, HelpOnAFirstRunShowsTheFirstRunScreen) {
    pc.QueueKey('x');
    EXPECT_EQ(Run("/?"), 5);
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG").size(), RecordBytes);
}

TEST_F(StartUpTest, APasswordIsAskedAtTheStartAndAgainAtTheExit) {
    std::vector<uint8_t> record = Record();
    // Offset 122 holds the password as a length byte followed by its characters.
    PutText(record, 122, "pw");
    WriteFile("C:\\QUORVN.CFG", record);
    // The first run gets the password at the start and the usage screen's key, but no second
    // password. It therefore stops at the exit prompt with KeysExhausted.
    pc.QueueText("pw\r");
    pc.QueueKey('x');  // the usage screen's key
    EXPECT_EQ(Run("/?"), sim::Pc::KeysExhausted) << "the exit waits for the password";

    pc.QueueText("pw\r");
    pc.QueueKey('x');
    pc.QueueText("pw\r");
    // With a second "pw\r" queued for the exit prompt, the same help run ends with 5.
    EXPECT_EQ(Run("/?"), 5);
}

// Ctrl+Break ends a menu without a password; with one it stays off for the
// whole run, and the exit saves as usual.
TEST_F(StartUpTest, CtrlBreakWorksOnlyWithoutAPassword) {
    // Without a password, Ctrl+Break ends the run with 255 and saves nothing, so byte 5 stays 2.
    // With a password, the break is ignored, Down moves to slot 3 and Esc saves that.
    for (bool password : {false, true}) {
        SetUp();
        std::vector<uint8_t> record = Record(2, 2);
        if (password) PutText(record, 122, "pw");
        WriteFile("C:\\QUORVN.CFG", record);
        if (password) pc.QueueText("pw\r");
        pc.QueueExtendedKey(ScanDown);
        // The break is queued after Down, so Down has already moved the highlight when the break
        // arrives.
        pc.PressCtrlBreak();
        QueueEsc();
        if (password) pc.QueueText("pw\r");
        EXPECT_EQ(Run(), password ? 0 : 255) << password;
        // Byte 5 holds the remembered slot; byte 4 holds the page.
        EXPECT_EQ(ReadFile("C:\\QUORVN.CFG")[5], password ? 3 : 2) << password << ": LastSlot";
    }
}

TEST_F(StartUpTest, DosBreakCheckingIsOffWhileTheMenuRuns) {
    // Break checking starts on, so turning it off is visible.
    pc.dosBreak = true;
    WriteFile("C:\\QUORVN.CFG", Record());
    RunToMainLoop();
    EXPECT_FALSE(pc.dosBreak);
}

// --- the disk cache ------------------------------------------------------------

TEST_F(StartUpTest, WriteCachingIsOffOnEveryDriveWhileTheMenuRuns) {
    // C: to F: all start with write caching on.
    InstallCache({{'C', On}, {'D', On}, {'E', On}, {'F', On}});
    // With lastDrive 5, the drives go up to E:. Index 2 is C: and index 5 is F:.
    pc.lastDrive = 5;  // up to E:, which does not exist
    WriteFile("C:\\QUORVN.CFG", Record());
    RunToMainLoop();
    // Write caching is switched off for every index up to the last drive, including E: even though
    // that drive does not exist.
    EXPECT_EQ(pc.cache.status[2], Off);
    EXPECT_EQ(pc.cache.status[3], Off);
    EXPECT_EQ(pc.cache.status[4], Off) << "every drive up to the last one";
    EXPECT_EQ(pc.cache.status[5], On) << "F: lies beyond the last drive";
    EXPECT_GE(pc.cache.resets, 1) << "flushed";
    // The table holds the settings found, 255 above the last existing drive.
    EXPECT_EQ(Menu().CacheTable.status[2], On);
    EXPECT_EQ(Menu().CacheTable.status[3], On);
    // E: does not exist, so its entry is 255 even though the cache was told to switch it off.
    EXPECT_EQ(Menu().CacheTable.status[4], 255);
    EXPECT_EQ(Menu().CacheTable.status[25], 255);
}

TEST_F(StartUpTest, TheTableComesBackRawFromBatch1AndTheFileGoes) {
    // The previous run switched C: and D: off; line 4 holds the user's own.
    InstallCache({{'C', Off}, {'D', Off}});
    // Every drive not set below holds 0xFF in the status line.
    std::vector<uint8_t> statuses(26, 0xFF);
    statuses[0] = statuses[1] = 0x40;
    statuses[2] = On;
    statuses[3] = 0x05;  // other bits travel untouched
    WriteFile("C:\\QUORVN.CFG", Record());
    WriteHandoff("C:\\BATCH_1.BAT", StatusLine(statuses));
    // The start reads the statuses from line four of BATCH_1.BAT and then deletes the file.
    RunToMainLoop();
    EXPECT_FALSE(Exists("C:\\BATCH_1.BAT"));
    // All 26 entries must match byte for byte, including the odd 0x05 for D:.
    for (int d = 0; d < 26; ++d) EXPECT_EQ(Menu().CacheTable.status[d], statuses[d]) << d;

    // A fresh hand-off file is written for the second run, because the first run deleted its own.
    WriteHandoff("C:\\BATCH_1.BAT", StatusLine(statuses));
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    // At the exit, the cache gets back what line four held: C: on again, and D: with its 0x40 bit
    // clear.
    EXPECT_EQ(pc.cache.status[2], On);
    EXPECT_FALSE(pc.cache.status[3] & 0x40) << "D: was on for the user";
}

// A read-only hand-off file cannot be written, but it must still be read.
TEST_F(StartUpTest, AReadOnlyBatch1IsStillReadBack) {
    InstallCache({{'C', Off}});
    std::vector<uint8_t> statuses(26, 0xFF);
    statuses[2] = On;
    WriteFile("C:\\QUORVN.CFG", Record());
    WriteHandoff("C:\\BATCH_1.BAT", StatusLine(statuses));
    // Only the read-only flag differs from the test before.
    pc.SetReadOnly("C:\\BATCH_1.BAT", true);
    RunToMainLoop();
    EXPECT_EQ(Menu().CacheTable.status[2], On) << "reading needs no write access";
}

TEST_F(StartUpTest, AnIncompleteLineFourLeavesTheRestToTheCache) {
    // In every case, the drives that line four does not give take their current cache value. E: is
    // 255 because it does not exist.
    struct Case {
        const char* name;
        std::string fourthLine;
        bool hasFourthLine;
        uint8_t expectedC;
    } cases[] = {
        {"short line", StatusLine({0x40, 0x40, On}), true, On},
        {"other line", "REM Cache Status=" + std::string(26, char(On)), true, Off},
        {"no fourth line", "", false, Off},
    };
    for (const Case& c : cases) {
        SetUp();
        InstallCache({{'C', Off}, {'D', Off}});
        pc.lastDrive = 5;
        WriteFile("C:\\QUORVN.CFG", Record());
        if (c.hasFourthLine)
            WriteHandoff("C:\\BATCH_1.BAT", c.fourthLine);
        else
            WriteText("C:\\BATCH_1.BAT", "@ECHO OFF\r\nREM\r\n");
        RunToMainLoop();
        const CacheStatusTable& table = Menu().CacheTable;
        EXPECT_EQ(table.status[2], c.expectedC) << c.name;
        EXPECT_EQ(table.status[3], Off) << c.name << ": D: as the cache has it now";
        EXPECT_EQ(table.status[4], 255) << c.name << ": E: does not exist";
        EXPECT_EQ(table.status[25], 255) << c.name;
        // The hand-off file is deleted in every case, whatever line four held.
        EXPECT_FALSE(Exists("C:\\BATCH_1.BAT")) << c.name;
    }
}

// With no cache installed, or with one that /NOCACHE says to ignore, the old hand-off file still
// goes. The cache is never called, and the hard disk is reset once at the start and once at the
// exit.
TEST_F(StartUpTest, WithoutAMultiplexCacheAnOldBatch1IsStillDeleted) {
    for (const char* tail : {"", "/NOCACHE"}) {
        SetUp();
        // The cache is installed only for the /NOCACHE run, so that the test shows the option
        // keeps the menu away from a cache that is present.
        if (*tail) InstallCache({{'C', On}});
        WriteFile("C:\\QUORVN.CFG", Record());
        WriteHandoff("C:\\BATCH_1.BAT", StatusLine(std::vector<uint8_t>(26, Off)));
        QueueEsc();
        EXPECT_EQ(Run(tail), 0) << tail;
        EXPECT_FALSE(Exists("C:\\BATCH_1.BAT")) << tail;
        EXPECT_TRUE(pc.cache.calls.empty()) << tail;
        EXPECT_EQ(pc.diskResets, 2) << tail << ": the start and the exit reset the hard disk";
    }
}

// Counting the drives from a diskette selects Z: when there is one; the
// menu goes on in its own folder all the same.
TEST_F(StartUpTest, AMenuOnADisketteStaysInItsFolderWhenADriveZExists) {
    struct Case {
        const char* what;
        char drive;
        uint8_t key;
        int exitCode;
    } cases[] = {
        {"an entry from A:", 'A', 'a', 1},
        {"a write-back entry from A:", 'A', 'b', 1},
        {"Esc from A:", 'A', uint8_t(KeyEscape), 0},
        {"an entry from B:", 'B', 'a', 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // The diskette's files live in the host folder root/a, and drive Z: in root/z.
        fs::create_directories(root / "a");
        fs::create_directories(root / "z");
        pc.drives[c.drive] = (root / "a").string();
        pc.drives['Z'] = (root / "z").string();
        // Setting lastDrive to 26 makes drive Z: count as existing.
        pc.lastDrive = 26;
        InstallCache({{'C', On}});
        std::string menu = std::string(1, c.drive) + ":\\MENU";
        std::vector<uint8_t> record = Record();
        for (int slot : {1, 2}) {
            size_t at = EntryOffset(1, slot);
            // The entry's flag byte holds the drive in its high nibble (2 for C:), and bit 1 marks
            // write-back. So 0x20 is C: and 0x22 is C: with write-back.
            record[at] = slot == 1 ? 0x20 : 0x22;  // C:, the second one write-back
            // The label is at +1, the directory at +31 and the command at +111. Each is a length
            // byte followed by its characters.
            PutText(record, at + 1, "Game");
            PutText(record, at + 31, "\\");
            PutText(record, at + 111, "GAME");
        }
        WriteFile(menu + "\\QUORVN.CFG", record);
        ChangeTo(menu);
        // Esc is queued with scan code 1; the letters are queued with scan 0.
        pc.QueueKey(c.key, c.key == KeyEscape ? 1 : 0);
        EXPECT_EQ(Run(), c.exitCode) << c.what;
        EXPECT_EQ(CurrentDirectory(), menu) << c.what;
        // BATCH_1.BAT is written in the menu's folder only when an entry is started, which ends
        // the run with 1.
        EXPECT_EQ(Exists(menu + "\\BATCH_1.BAT"), c.exitCode == 1) << c.what;
        EXPECT_FALSE(Exists("Z:\\BATCH_1.BAT")) << c.what;
    }
}

}  // namespace
}  // namespace quorvn_test
