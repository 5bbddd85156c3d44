// Running an entry: Batch_1.bat byte for byte, the codes in command lines,
// the cache step, the exit and its failures.
#include <gtest/gtest.h>

#include "console/console.h"
#include "menu/handoff.h"
#include "screen/screen.h"
#include "tests/menu/handoff_scene.h"
#include "tests/support/screen.h"

namespace handoff_test {
namespace {

class HandoffTest : public HandoffScene {
protected:
    void SetUp() override {
        HandoffScene::SetUp();
        // Entries that macros refer to.
        SetEntry(1, 1, Flags('C', WriteBack), "\\A", "ONE");
        SetEntry(2, 2, Flags('E'), "\\B\\", "TWO");
    }
};

// --- the file ----------------------------------------------------------------

TEST_F(HandoffTest, BatchFileForEachKindOfCommandLine) {
    const std::string head = Head();
    const std::string place = Lines({"D:", "CD \\TOOLS > NUL"});
    const std::string tail = Tail();
    struct Case {
        std::string directory;
        std::string command;
        std::string expected;
    } cases[] = {
        {"\\TOOLS\\", "EDIT README.TXT", head + place + Lines({"EDIT README.TXT"}) + tail},
        // ".BAT" anywhere in the first 12 characters, case ignored.
        {"\\TOOLS\\", "W.BAT", head + place + Lines({"CALL W.BAT"}) + tail},
        {"\\TOOLS\\", "w.bat /x", head + place + Lines({"CALL w.bat /x"}) + tail},
        {"\\TOOLS\\", "C:\\UTIL\\GO.BAT", head + place + Lines({"C:\\UTIL\\GO.BAT"}) + tail},
        {"\\GAMES\\", "PLAY", head + Lines({"D:", "CD \\GAMES > NUL", "PLAY"}) + tail},
        {"\\", "PLAY", head + Lines({"D:", "CD \\ > NUL", "PLAY"}) + tail},
        {"", "PLAY", head + Lines({"D:", "CD  > NUL", "PLAY"}) + tail},
        // A "%" before anything but M, P or A stays.
        {"\\TOOLS\\", "ECHO 50%X", head + place + Lines({"ECHO 50%X"}) + tail},
        // The pause: line feed, carriage return, PAUSE, then the line end.
        {"\\TOOLS\\", "DIR %P", head + place + "DIR \n\rPAUSE\r\n" + tail},
        {"\\TOOLS\\", "DIR %p /W", head + place + "DIR /W\n\rPAUSE\r\n" + tail},
        // "%P" of "%PATH%" is the pause; the "%" left over needs a second run.
        {"\\TOOLS\\", "COPY %PATH% X",
         head + place + place + Lines({"COPY TH% X", " PAUSE"}) + tail},
        {"\\TOOLS\\", "W.BAT %P 50%",
         head + place + place + Lines({"CALL W.BAT 50%", "CALL  PAUSE"}) + tail},
        // Macro: the entry's own place, the elements, then the rest.
        {"\\TOOLS\\", "%M(1A 2B) CLS",
         head + place +
             Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE", "VELKOR /Q WOFF", "E:",
                    "CD \\B > NUL", "TWO", "CLS"}) +
             tail},
        // Nothing after a macro is looked at.
        {"\\TOOLS\\", "%M(1A) X %P",
         head + place + Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE", "X %P"}) + tail},
        {"\\TOOLS\\", "CD %m(1A)",
         head + place + Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE"}) + tail},
        // Nothing left after the macro: no "CALL " before the way back.
        {"\\TOOLS\\", "GO.BAT %M(1A)",
         head + place + Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE"}) + tail},
        // A macro reached by the pause's continuation ends the program there:
        // its return lines come first, and the pause never follows.
        {"\\TOOLS\\", "DIR %P %M(1A)",
         head + place + place + Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE"}) + tail},
    };
    for (const Case& c : cases) {
        SetEntry(3, 3, Flags('D'), c.directory, c.command);
        EXPECT_EQ(RunEntryAt(3, 3), 1) << c.command;
        EXPECT_EQ(Handoff(), c.expected) << c.command;
    }
}

TEST_F(HandoffTest, DosVersionDecidesTheEchoAndHowBatchFilesAreCalled) {
    // The version word major * 256 + minor against 0330h.
    struct Case {
        uint8_t major, minor;
        bool modern;
    } cases[] = {
        {3, 30, false},
        {3, 47, false},
        {3, 48, true},
        {4, 0, true},
        {5, 0, true},
    };
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "W.BAT");
    for (const Case& c : cases) {
        pc.dosMajor = c.major;
        pc.dosMinor = c.minor;
        std::string dos = std::to_string(c.major) + "." + std::to_string(c.minor);
        bool modern = c.modern;
        ASSERT_EQ(RunEntryAt(3, 3), 1);
        EXPECT_EQ(Handoff(), Head(dos, modern) + Lines({"D:", "CD \\TOOLS > NUL"}) +
                                 Lines({modern ? "CALL W.BAT" : "COMMAND /C W.BAT"}) + Tail())
            << dos;
    }
}

TEST_F(HandoffTest, TheWayBackFollowsTheMenusPlaceModeAndCache) {
    struct Case {
        std::string configPath;
        uint16_t startTextMode;
        CacheKind cache;
        std::string tail;
    } cases[] = {
        {"C:\\MENU\\QUORVN.CFG", 3, CacheMultiplex, Tail()},
        {"C:\\QUORVN.CFG", 3, CacheMultiplex, Tail("C:", "CD \\ > NUL")},
        {"D:\\APPS\\MENU\\QUORVN.CFG", 259, CacheNone,
         Tail("D:", "CD \\APPS\\MENU > NUL", "LINEGATE /Q")},
        {"C:\\MENU\\QUORVN.CFG", 7, CacheHyperDisk, Tail()},
    };
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "EDIT README.TXT");
    for (const Case& c : cases) {
        configPath = c.configPath;
        startTextMode = c.startTextMode;
        cache = c.cache;
        std::string directory = c.configPath.substr(0, c.configPath.rfind('\\'));
        if (directory.size() == 2) directory += "\\";
        ChangeTo(directory);
        ASSERT_EQ(RunEntryAt(3, 3), 1) << c.configPath;
        if (directory.back() == '\\') directory.pop_back();
        EXPECT_EQ(Handoff(directory), Head("6.22", true, c.cache == CacheMultiplex) +
                                          Lines({"D:", "CD \\TOOLS > NUL", "EDIT README.TXT"}) +
                                          c.tail)
            << c.configPath;
    }
}

TEST_F(HandoffTest, LineFourCarriesTheTableAsRawBytesAtFixedPlaces) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "EDIT README.TXT");
    ASSERT_EQ(RunEntryAt(3, 3), 1);
    std::string file = Handoff();
    size_t start = 0;
    for (int line = 1; line < 4; ++line) start = file.find("\r\n", start) + 2;
    std::string fourth = file.substr(start, file.find("\r\n", start) - start);
    ASSERT_EQ(fourth.size(), 44u);
    EXPECT_EQ(fourth.substr(0, 18), "REM Cache Status= ");
    std::array<uint8_t, 26> table = UserCacheTable();
    EXPECT_EQ(fourth.substr(18), std::string(table.begin(), table.end()));
}

// The lines are gathered in memory: one write for Batch_1.bat, and one
// for the record the exit saves.
TEST_F(HandoffTest, TheFileIsWrittenInOneCall) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "EDIT README.TXT");
    EXPECT_EQ(RunEntryAt(3, 3), 1);
    EXPECT_EQ(Handoff(), Head() + Lines({"D:", "CD \\TOOLS > NUL", "EDIT README.TXT"}) + Tail());
    EXPECT_EQ(pc.fileWrites, 2);
}

TEST_F(HandoffTest, EmptyCommandLineChangesNothing) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "");
    EXPECT_EQ(RunEntryAt(3, 3), 0);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat"));
    EXPECT_TRUE(pc.cache.calls.empty());
    EXPECT_EQ(pc.modeSets, 0);
}

// --- the ask code --------------------------------------------------------------

TEST_F(HandoffTest, AskCodeShowsTheLineAndWaitsForParameters) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "ed %a file");
    EXPECT_EQ(RunEntryAt(3, 3), sim::Pc::KeysExhausted);
    // Inner window from screen column 2, row 2: (5, 6) is screen (6, 7).
    EXPECT_EQ(pc.RowText(7).substr(5, 10), "ED %A FILE");
    EXPECT_EQ(pc.RowText(10).substr(5, 24), " Enter parameter(s) --> ");
    EXPECT_EQ(AttributeMap(pc, "n1E i61", {6, 10, 29, 10}), std::string(23, 'i') + "n");
    EXPECT_EQ(AttributeMap(pc, "n1E i61", {6, 7, 15, 7}), std::string(10, 'n'));
    EXPECT_EQ(pc.cursorColumn(), 30);
    EXPECT_EQ(pc.cursorRow(), 10);
    // What is written so far is on disk while the dialog waits.
    EXPECT_EQ(Handoff(), Head() + Lines({"D:", "CD \\TOOLS > NUL"}));
    EXPECT_EQ(pc.cursorStart, 6);
    EXPECT_EQ(pc.cursorEnd, 7);
    // Below the box the status row, cleared of the longer cache message first.
    EXPECT_EQ(pc.RowText(23), std::string(33, ' ') + " -- Wait -- " + std::string(35, ' '));
    EXPECT_EQ(AttributeMap(pc, "n1E i61", {34, 23, 45, 23}), std::string(12, 'i'));
    // The double frame of the dialog box.
    EXPECT_EQ(uint8_t(pc.CharAt(1, 1)), 201);
    EXPECT_EQ(uint8_t(pc.CharAt(79, 12)), 188);
}

TEST_F(HandoffTest, AskCodeInsertsWhatIsTypedAndStartsAfresh) {
    const std::string place = Lines({"D:", "CD \\TOOLS > NUL"});
    struct Case {
        std::string command;
        std::string typed;
        std::string expected;
    } cases[] = {
        {"ED %A", "NOTES.TXT", Head() + place + Lines({"ED NOTES.TXT"}) + Tail()},
        // Cut at 30 characters: the text after the code is lost too.
        {"COPY %A D:\\", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd",
         Head() + place + Lines({"COPY ABCDEFGHIJKLMNOPQRSTUVWXY"}) + Tail()},
        // Ask, then pause: both happen.
        {"TYPE %A %P", "F.TXT", Head() + place + "TYPE F.TXT \n\rPAUSE\r\n" + Tail()},
        // Pause first: the ask's fresh start drops the pause.
        {"TYPE %P %A", "F.TXT", Head() + place + Lines({"TYPE F.TXT"}) + Tail()},
        // A code typed by the user is worked out as well.
        {"DIR %A", "%P", Head() + place + "DIR \n\rPAUSE\r\n" + Tail()},
    };
    for (const Case& c : cases) {
        SetEntry(3, 3, Flags('D'), "\\TOOLS\\", c.command);
        pc.QueueText(c.typed + "\r");
        ASSERT_EQ(RunEntryAt(3, 3), 1) << c.command;
        EXPECT_EQ(Handoff(), c.expected) << c.command;
    }
}

// Treated like an entry without a command line: the menu goes on as it was.
TEST_F(HandoffTest, AskWithNothingTypedReturnsToAnIntactMainScreen) {
    for (std::string pass : {"", "secret"}) {
        password = pass;
        SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "%A");
        pc.QueueKey('\r');
        pc.cache.calls.clear();
        int code = RunEntryAt(3, 3, [] {
            SetWindow(1, 1, 80, 25);
            GotoXY(3, 5);
            ::WriteText("MAIN SCREEN");
        });
        EXPECT_EQ(code, 0) << pass;
        EXPECT_TRUE(returned) << pass;
        EXPECT_EQ(pc.RowText(5).substr(2, 11), "MAIN SCREEN") << pass;
        EXPECT_EQ(pc.RowText(1).substr(0, 5), std::string(5, ' ')) << pass;
        EXPECT_EQ(pc.RowText(23).substr(1, 77), std::string(77, ' ')) << "status cleared";
        EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat")) << pass;
        EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG")) << "nothing saved";
        // The user's settings went back for the run, and off again after.
        EXPECT_EQ(CacheCalls("on"), (std::vector<std::string>{"on A", "on C", "on E", "on Z"}));
        EXPECT_EQ(CacheCalls("off"), (std::vector<std::string>{"off A", "off C", "off E"}));
        // Drives past the last one are left to the exit, as start-up leaves them.
        for (int d = 0; d < 5; ++d) EXPECT_EQ(pc.cache.status[d], 0x40) << char('A' + d);
    }
}

TEST_F(HandoffTest, WithAPasswordTheAskBoxClosesBeforeTheExitPrompt) {
    password = "pw";
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "ED %A");
    pc.QueueText("X\r");
    EXPECT_EQ(RunEntryAt(3, 3,
                         [] {
                             SetWindow(1, 1, 80, 25);
                             GotoXY(1, 7);
                             ::WriteText("BEHIND THE BOX");
                         }),
              sim::Pc::KeysExhausted);
    // Waiting at the password prompt: the main screen shows around it.
    EXPECT_EQ(pc.RowText(7).substr(0, 14), "BEHIND THE BOX");
    EXPECT_NE(pc.ScreenText().find("Enter Password:"), std::string::npos);
}

// --- the cache step --------------------------------------------------------------

TEST_F(HandoffTest, CacheStepSwitchesTheDrivesAsTheEntryAsks) {
    pc.lastDrive = 7;  // LASTDRIVE=G
    struct Case {
        EntryFlags options;
        std::string command;
        CacheKind cache;
        std::vector<std::string> on;
    } cases[] = {
        // Write-back: C up to the last drive, unless the table says absent (F).
        {WriteBack, "EDIT", CacheMultiplex, {"on C", "on D", "on E", "on G"}},
        // Otherwise the user's own settings come back, A to Z.
        {0, "EDIT", CacheMultiplex, {"on A", "on C", "on E", "on Z"}},
        // A macro leaves it to its elements' VELKOR lines.
        {WriteBack, "%M(2B)", CacheMultiplex, {}},
        {WriteBack, "EDIT", CacheHyperDisk, {}},
        {WriteBack, "EDIT", CacheNone, {}},
    };
    for (const Case& c : cases) {
        cache = c.cache;
        pc.cache.calls.clear();
        SetEntry(3, 3, Flags('D', c.options), "\\TOOLS\\", c.command);
        ASSERT_EQ(RunEntryAt(3, 3), 1) << c.command;
        EXPECT_EQ(CacheCalls("on"), c.on) << c.command << " cache " << int(c.cache);
        EXPECT_TRUE(CacheCalls("off").empty());
    }
}

TEST_F(HandoffTest, ContinuationAppendsWithoutCacheStepHeaderOrExit) {
    WriteText("C:\\MENU\\Batch_1.bat", "EARLIER\r\n");
    SetEntry(3, 3, Flags('D', WriteBack), "\\TOOLS\\", "~DIR %P");
    EXPECT_EQ(RunEntryAt(3, 3), 0);
    EXPECT_TRUE(returned);
    EXPECT_EQ(Handoff(), "EARLIER\r\n" + Lines({"D:", "CD \\TOOLS > NUL"}) + "DIR \n\rPAUSE\r\n");
    EXPECT_TRUE(CacheCalls("on").empty());
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG"));
}

// --- the exit and its failures -------------------------------------------------

TEST_F(HandoffTest, ExitCode1SavesThePlaceButNotTheMarks) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "%M(1A 2B) CLS");
    ASSERT_EQ(RunEntryAt(3, 3), 1);
    std::vector<uint8_t> saved = ReadFile("C:\\MENU\\QUORVN.CFG");
    ConfigRecord expected = record;
    expected.Header.LastPage = 3;
    expected.Header.LastSlot = 3;
    ASSERT_EQ(saved.size(), sizeof expected);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), reinterpret_cast<uint8_t*>(&expected)));
}

TEST_F(HandoffTest, TheEntryDecidesTheScreenItsProgramStartsIn) {
    mode4350Available = true;
    for (EntryFlags options : {EntryFlags(0), Mode4350}) {
        SetEntry(3, 3, Flags('D', options), "\\TOOLS\\", "EDIT");
        ASSERT_EQ(RunEntryAt(3, 3), 1);
        EXPECT_EQ(pc.VideoMode(), 3);
        EXPECT_EQ(pc.Rows(), options ? 50 : 25);
    }
}

TEST_F(HandoffTest, ContinuationWithoutAFileEndsWith201AndTouchesNothing) {
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "~DIR");
    EXPECT_EQ(RunEntryAt(3, 3), 201);
    EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat"));
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG"));
    EXPECT_EQ(pc.modeSets, 0);
    EXPECT_EQ(pc.standardOutput, "");
    EXPECT_TRUE(pc.cache.calls.empty());
}

TEST_F(HandoffTest, FileThatCannotBeCreatedEndsWith201) {
    MakeDirectory("C:\\MENU\\Batch_1.bat");  // a directory of that name
    SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "DIR");
    EXPECT_EQ(RunEntryAt(3, 3), 201);
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG"));
    EXPECT_EQ(pc.standardOutput, "");
}

TEST_F(HandoffTest, FullDiskIsRuntimeError101WithoutSaving) {
    // Room for part of the header, or for all but the last lines.
    for (int64_t room : {30, 205}) {
        pc.diskFreeBytes = room;
        SetEntry(3, 3, Flags('D'), "\\TOOLS\\", "%M(1A) X");
        EXPECT_EQ(RunEntryAt(3, 3), 101) << room;
        EXPECT_NE(pc.standardOutput.find("Runtime error 101"), std::string::npos) << room;
        EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CFG")) << room;
        pc.standardOutput.clear();
        fs::remove(pc.HostPath("C:\\MENU\\Batch_1.bat"));
    }
}

// --- the whole program -----------------------------------------------------------

class HandoffProgramTest : public HandoffScene {
protected:
    void SetUp() override {
        HandoffScene::SetUp();
        pc.lastDrive = 5;
        std::array<uint8_t, 26> table = UserCacheTable();
        for (int d = 0; d < 5; ++d) pc.cache.status[d] = table[size_t(d)];
        record.Header.LastPage = 1;
        record.Header.LastSlot = 3;
        SetEntry(1, 1, Flags('C'), "\\WORK", "DIR");
        WriteConfig();
    }
    void WriteConfig() {
        auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        WriteFile("C:\\MENU\\QUORVN.CFG", std::vector<uint8_t>(bytes, bytes + sizeof record));
    }
};

TEST_F(HandoffProgramTest, TheNextStartTakesTheUsersSettingsFromLineFour) {
    pc.QueueKey('a');
    ASSERT_EQ(Run(), 1);
    std::vector<uint8_t> saved = ReadFile("C:\\MENU\\QUORVN.CFG");
    ASSERT_EQ(saved.size(), sizeof record);
    EXPECT_EQ(saved[5], 1) << "LastSlot of the chosen entry";
    std::array<uint8_t, 26> user = UserCacheTable();
    std::string fourth = "REM Cache Status= " + std::string(user.begin(), user.begin() + 5) +
                         std::string(21, '\xff');
    EXPECT_EQ(Handoff(), Lines({"@ECHO OFF", "REM This is a batch file for QUORVN - Don't Delete!",
                                "REM Font: 16  DOS: 6.22", fourth, "C:", "CD \\WORK > NUL", "DIR"}) +
                             Tail());
    EXPECT_EQ(CurrentDirectory(), "C:\\MENU");

    // Whatever the programs did to the cache, the table comes from the file.
    for (uint8_t& status : pc.cache.status) status |= 0x40;
    QueueEsc();
    ASSERT_EQ(Run(), 0);
    EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat"));
    for (int d = 0; d < 5; ++d) EXPECT_EQ(pc.cache.status[d], user[size_t(d)]) << char('A' + d);
}

TEST_F(HandoffProgramTest, ContinuationEntryChosenFromTheMenuEndsWith201) {
    SetEntry(1, 1, Flags('C'), "\\WORK", "~DIR");
    WriteConfig();
    pc.QueueKey('A');
    EXPECT_EQ(Run(), 201);
    EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat"));
    std::vector<uint8_t> saved = ReadFile("C:\\MENU\\QUORVN.CFG");
    ASSERT_EQ(saved.size(), sizeof record);
    EXPECT_EQ(saved[5], 3) << "not saved";
}

// --- ContainsText ------------------------------------------------------------------

TEST(ContainsTextTest, ComparesTheTextUpperCasedWithThePatternAsGiven) {
    ShortString<30> text;
    text.Assign("run w.bat %m(1a)");
    EXPECT_TRUE(ContainsText(".BAT", text));
    EXPECT_TRUE(ContainsText("%M(", text));
    EXPECT_FALSE(ContainsText(".bat", text)) << "the pattern is not upper-cased";
    EXPECT_FALSE(ContainsText("%P", text));
    ShortString<4> pattern;
    pattern.Assign("1A)");
    EXPECT_TRUE(ContainsText(pattern, text));
    text.Assign("W.BA");
    EXPECT_FALSE(ContainsText(".BAT", text)) << "no match past the end";
}

}  // namespace
}  // namespace handoff_test
