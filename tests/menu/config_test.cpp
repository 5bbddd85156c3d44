// QUORVN.CFG: the search along PATH, loading, creating, saving, and the
// texts of file errors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "runtime/file.h"
#include "tests/menu/quorvn_fixture.h"
#include "tests/support/run_inline.h"

namespace quorvn_test {
namespace {

std::string Text(const ShortString<79>& s) { return std::string(s.text, s.length); }

class ConfigFileTest : public QuorvnFixture {
protected:
    // Loads QUORVN.CFG, changes its header and saves it; returns the error
    // the save left.
    uint8_t LoadChangeAndSave(const std::function<void(ConfigHeader&)>& change) {
        uint8_t error = 0xFF;
        RunInline(pc, [&] {
            LoadConfig();
            change(Config().Header);
            SaveConfig();
            error = TakeIoResult();
        });
        return error;
    }

    std::string Find(const std::string& name) {
        std::string found;
        RunInline(pc, [&] { found = Text(FindOnPath(name.c_str())); });
        return found;
    }
};

TEST_F(ConfigFileTest, FindOnPathTriesTheNameThenEachPathDirectoryInOrder) {
    ChangeTo("C:\\WORK");
    WriteText("C:\\WORK\\HERE.TXT", "x");
    WriteText("C:\\BIN\\TOOL.EXE", "x");
    WriteText("C:\\UTIL\\TOOL.EXE", "x");
    WriteText("C:\\UTIL\\ONLY.EXE", "x");
    WriteText("C:\\ROOT.TXT", "x");
    MakeDirectory("C:\\BIN\\ADIR.EXE");
    WriteText("C:\\UTIL\\ADIR.EXE", "x");
    pc.environment["PATH"] = "C:\\NOPE;c:\\bin;;C:\\UTIL\\;C:";

    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"here.txt", "C:\\WORK\\HERE.TXT"},     // the current directory comes first
        {"TOOL.EXE", "C:\\BIN\\TOOL.EXE"},      // the first PATH hit wins
        {"ONLY.EXE", "C:\\UTIL\\ONLY.EXE"},     // an entry ending in "\" gets none added
        {"ADIR.EXE", "C:\\UTIL\\ADIR.EXE"},     // a directory of that name does not count
        {"ROOT.TXT", ""},  // "C:" names the current directory of C:, not its root
        {"MISSING.TXT", ""},
        {"..\\BIN\\TOOL.EXE", "C:\\BIN\\TOOL.EXE"},  // the hit comes back resolved
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.name), c.expected) << c.name;
}

TEST_F(ConfigFileTest, FindOnPathCutsTheFullPathTo79Characters) {
    std::string deep = "C:";
    for (int i = 0; i < 8; ++i) deep += "\\DIRECTRY";
    WriteText(deep + "\\FILE.TXT", "x");
    pc.environment["PATH"] = deep;
    std::string full = deep + "\\FILE.TXT";
    ASSERT_GT(full.size(), 79u);
    EXPECT_EQ(Find("FILE.TXT"), full.substr(0, 79));
}

TEST_F(ConfigFileTest, APathLongerThanAShortStringEndsTheSearch) {
    std::string path;
    while (path.size() < 300) path += "C:\\NOWHERE;";
    pc.environment["PATH"] = path;
    EXPECT_EQ(Find("NONE.TXT"), "");
}

TEST_F(ConfigFileTest, FileErrorTextTakesThePendingNumber) {
    struct Case {
        uint8_t error;
        std::string text;
    } cases[] = {{0, ""},
                 {101, "\7Disk is Full!"},
                 {103, "\7Not found!"},
                 {2, "\7Unknown Error..."},
                 {5, "\7Unknown Error..."},
                 {100, "\7Unknown Error..."}};
    for (const Case& c : cases) {
        std::string first, second;
        RunInline(pc, [&] {
            SetIoResult(c.error);
            String text = FileErrorText();
            first.assign(text.text, text.length);
            text = FileErrorText();
            second.assign(text.text, text.length);
        });
        EXPECT_EQ(first, c.text) << int(c.error);
        EXPECT_EQ(second, "") << "the number is taken: " << int(c.error);
    }
}

// The setup screen's probe of a saver program: open for reading, close at
// once, then the text. A missing file must read "Not found!".
TEST_F(ConfigFileTest, ProbingAProgramByOpenAndClose) {
    WriteText("C:\\SAVER.COM", "x");
    MakeDirectory("C:\\ADIR");
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"C:\\SAVER.COM", ""},
                 {"C:\\MISSING.COM", "\7Not found!"},
                 {"C:\\NODIR\\SAVER.COM", "\7Not found!"},
                 {"C:\\ADIR", "\7Not found!"}};
    for (const Case& c : cases) {
        std::string text;
        RunInline(pc, [&] {
            File probe;
            OpenFile(probe, c.name, OpenReadOnly);
            CloseFile(probe);
            String result = FileErrorText();
            text.assign(result.text, result.length);
        });
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(ConfigFileTest, AMissingSaverProgramGivesTheCurrentDirectory) {
    ChangeTo("C:\\WORK");
    pc.environment["PATH"] = "C:\\BIN";
    std::string saver;
    RunInline(pc, [&] {
        EXPECT_TRUE(LoadConfig());
        saver = Text(Config().Header.SaverProgram);
    });
    EXPECT_EQ(saver, "C:\\WORK\\");
}

TEST_F(ConfigFileTest, TheSaverProgramIsLookedUpAlongPath) {
    ChangeTo("C:\\WORK");
    WriteText("C:\\SAVER\\zaruravi.com", "x");
    pc.environment["PATH"] = "C:\\BIN;C:\\SAVER";
    std::string saver;
    RunInline(pc, [&] {
        LoadConfig();
        saver = Text(Config().Header.SaverProgram);
    });
    EXPECT_EQ(saver, "C:\\SAVER\\ZARURAVI.COM");
}

TEST_F(ConfigFileTest, ANewFileGoesBesideTheProgramAndSaysSo) {
    ChangeTo("C:\\WORK");
    WriteText("C:\\MENU\\QUORVN.EXE", "MZ");
    pc.environment["PATH"] = "C:\\MENU";
    std::string configPath;
    RunInline(pc, [&] {
        EXPECT_TRUE(LoadConfig());
        configPath = Text(Menu().ConfigPath);
    });
    EXPECT_EQ(configPath, "C:\\MENU\\QUORVN.CFG");
    EXPECT_EQ(CurrentDirectory(), "C:\\MENU");
    EXPECT_EQ(pc.RowText(1).substr(0, 50), "Creating a new data file called C:\\MENU\\QUORVN.CFG");
    EXPECT_EQ(pc.cursorRow(), 2);
    EXPECT_EQ(pc.cursorColumn(), 1);
    // Created and still empty: the record is written later in the start.
    EXPECT_TRUE(Exists("C:\\MENU\\QUORVN.CFG"));
    EXPECT_TRUE(ReadFile("C:\\MENU\\QUORVN.CFG").empty());
}

TEST_F(ConfigFileTest, AFoundFileLoadsAsItIs) {
    std::vector<uint8_t> bytes = Record(3, 17);
    PutText(bytes, EntryOffset(4, 26) + 1, "Last entry");
    bytes[122] = 2;  // a password, "pw"
    bytes[123] = 'p';
    bytes[124] = 'w';
    WriteFile("C:\\MENU\\QUORVN.CFG", bytes);
    ChangeTo("C:\\WORK");
    pc.environment["PATH"] = "C:\\MENU";

    std::vector<uint8_t> loaded(RecordBytes);
    std::string configPath;
    RunInline(pc, [&] {
        EXPECT_FALSE(LoadConfig());
        std::memcpy(loaded.data(), &Config(), RecordBytes);
        configPath = Text(Menu().ConfigPath);
    });
    EXPECT_EQ(loaded, bytes);
    EXPECT_EQ(configPath, "C:\\MENU\\QUORVN.CFG");
    EXPECT_EQ(CurrentDirectory(), "C:\\WORK") << "loading alone changes no directory";
}

// The program never writes other pages and slots; a damaged file opens on
// page 1, slot A.
TEST_F(ConfigFileTest, PageAndSlotOutsideTheirRangesStartOnTheFirstEntry) {
    struct Case {
        int page, slot;
        int expectedPage, expectedSlot;
    } cases[] = {{4, 26, 4, 26}, {1, 1, 1, 1}, {0, 5, 1, 1}, {5, 3, 1, 1},
                 {2, 0, 1, 1},   {3, 27, 1, 1}, {255, 255, 1, 1}};
    for (const Case& c : cases) {
        WriteFile("C:\\QUORVN.CFG", Record(c.page, c.slot));
        int page = 0, slot = 0;
        RunInline(pc, [&] {
            LoadConfig();
            page = Config().Header.LastPage;
            slot = Config().Header.LastSlot;
        });
        EXPECT_EQ(page, c.expectedPage) << c.page << "/" << c.slot;
        EXPECT_EQ(slot, c.expectedSlot) << c.page << "/" << c.slot;
    }
}

TEST_F(ConfigFileTest, SaveWritesTheRecordAsTheWholeFile) {
    std::vector<uint8_t> longer = Record(2, 2);
    longer.resize(RecordBytes + 100, 0xAA);
    WriteFile("C:\\QUORVN.CFG", longer);
    uint8_t error = LoadChangeAndSave([](ConfigHeader& h) { h.SaverMinutes = 9; });
    EXPECT_EQ(error, 0);
    std::vector<uint8_t> expected = Record(2, 2);
    expected[6] = 9;
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), expected);
    EXPECT_FALSE(Exists("C:\\QUORVN.CF$"));
    EXPECT_FALSE(Exists("C:\\QUORVN.CF~"));
}

// A save that cannot be completed leaves the previous record whole in
// QUORVN.CFG and nothing beside it; the error is left to the caller.
TEST_F(ConfigFileTest, AFailedSaveKeepsThePreviousRecord) {
    struct Case {
        const char* what;
        int64_t freeBytes;  // -1: no limit
        bool readOnlyFile;
        bool readOnlyFolder;
        uint8_t error;
    } cases[] = {
        {"full disk, nothing free", 0, false, false, 101},
        {"full disk, one byte free", 1, false, false, 101},
        {"full disk, one transfer's worth free", 512, false, false, 101},
        {"full disk, one byte short of a record", 14898, false, false, 101},
        // The space QUORVN.CFG holds is only given back once the new record is whole.
        {"room for exactly one more record", 14899, false, false, 0},
        {"read-only QUORVN.CFG", -1, true, false, 103},
        {"read-only QUORVN.CFG, no room either", 0, true, false, 103},
        {"folder that cannot be written", -1, false, true, 103},
    };
    for (const Case& c : cases) {
        SetUp();
        ChangeTo("C:\\MENU");
        WriteFile("C:\\MENU\\QUORVN.CFG", Record(2, 2));
        if (c.readOnlyFile) pc.SetReadOnly("C:\\MENU\\QUORVN.CFG", true);
        if (c.readOnlyFolder) pc.SetReadOnly("C:\\MENU", true);
        pc.diskFreeBytes = c.freeBytes;
        uint8_t error = LoadChangeAndSave([](ConfigHeader& h) { h.SaverMinutes = 9; });
        std::vector<uint8_t> saved = Record(2, 2);
        saved[6] = 9;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), c.error == 0 ? saved : Record(2, 2)) << c.what;
        EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF$")) << c.what;
        EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF~")) << c.what;
    }
}

// Where the old record cannot be moved aside (here a folder holds the
// backup's name), QUORVN.CFG counts as not created anew: 103, as for a
// read-only file whose attribute the disk does not report.
TEST_F(ConfigFileTest, ARecordThatCannotBeMovedAsideIsNotReplaced) {
    ChangeTo("C:\\MENU");
    WriteFile("C:\\MENU\\QUORVN.CFG", Record(2, 2));
    MakeDirectory("C:\\MENU\\QUORVN.CF~");
    uint8_t error = LoadChangeAndSave([](ConfigHeader& h) { h.SaverMinutes = 9; });
    EXPECT_EQ(error, 103);
    EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), Record(2, 2));
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF$"));
}

// QUORVN.CFG deleted while the menu runs: the save writes it again.
TEST_F(ConfigFileTest, AFileGoneSinceTheStartIsWrittenAgain) {
    ChangeTo("C:\\MENU");
    WriteFile("C:\\MENU\\QUORVN.CFG", Record(2, 2));
    uint8_t error = LoadChangeAndSave([this](ConfigHeader& h) {
        fs::remove(Host("C:\\MENU\\QUORVN.CFG"));
        h.LastSlot = 3;
    });
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), Record(2, 3));
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF$"));
}

// Leftovers of saves cut short are no obstacle to the next one.
TEST_F(ConfigFileTest, ASaveReplacesLeftoversOfAnEarlierOne) {
    ChangeTo("C:\\MENU");
    WriteFile("C:\\MENU\\QUORVN.CFG", Record(2, 2));
    WriteFile("C:\\MENU\\QUORVN.CF$", std::vector<uint8_t>(100, 0xAA));
    WriteFile("C:\\MENU\\QUORVN.CF~", Record(4, 4));
    uint8_t error = LoadChangeAndSave([](ConfigHeader& h) { h.LastSlot = 3; });
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG"), Record(2, 3));
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF$"));
    EXPECT_FALSE(Exists("C:\\MENU\\QUORVN.CF~"));
}

}  // namespace
}  // namespace quorvn_test
