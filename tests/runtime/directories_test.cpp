/*
 * Checks path expansion, per-drive current directories and directory changes on a simulated PC
 * whose drives C and D map to folders under the system temp directory. SetUp builds the folder
 * tree and sets each drive's current directory before every test. TearDown removes the tree, so
 * tests share no state on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/file.h"
#include "tests/support/run_inline.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const String& s) { return std::string(s.text, s.length); }

// C: current in \MENU, D: current in \GAMES\OLD.
class Directories : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and remove_all clears anything left from an
        // earlier run.
        base = fs::temp_directory_path() / ("quorvane_dirs_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "c" / "MENU");
        fs::create_directories(base / "c" / "UTIL");
        fs::create_directories(base / "d" / "GAMES" / "OLD");
        pc.drives['C'] = (base / "c").string();
        pc.drives['D'] = (base / "d").string();
        pc.directories['C'] = "\\MENU";
        pc.directories['D'] = "\\GAMES\\OLD";
        // Drive numbers count from 0 for A, so 2 selects C.
        pc.currentDrive = 2;
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base;
    sim::Pc pc;
};

TEST_F(Directories, ExpandPathGivesFullUpperCasePaths) {
    struct Case {
        const char* name;
        const char* full;
    } cases[] = {
        {"", "C:\\MENU\\"},
        {"quorvn.cfg", "C:\\MENU\\QUORVN.CFG"},
        {"..\\util\\x.com", "C:\\UTIL\\X.COM"},
        {"..", "C:\\"},
        {"..\\..\\..", "C:\\"},
        {".", "C:\\MENU"},
        {".\\sub\\", "C:\\MENU\\SUB\\"},
        {"\\dos\\.\\x.exe", "C:\\DOS\\X.EXE"},
        {"\\", "C:\\"},
        {"c:/util/a.b", "C:\\UTIL\\A.B"},
        {"a\\\\b", "C:\\MENU\\A\\B"},
        {"d:file", "D:\\GAMES\\OLD\\FILE"},
        {"d:..\\new", "D:\\GAMES\\NEW"},
        {"D:\\", "D:\\"},
        {"Batch_1.bat", "C:\\MENU\\BATCH_1.BAT"},
        {"x\\..\\y", "C:\\MENU\\Y"},
    };
    // Expansion needs no existing folders, since \DOS and SUB are never created. It stops .. at
    // the root, keeps a trailing separator, drops a lone trailing dot, accepts forward slashes and
    // doubled separators, and resolves d:file against D's own current directory.
    for (const Case& c : cases) {
        std::string full;
        RunInline(pc, [&] { full = Text(ExpandPath(c.name)); });
        EXPECT_EQ(full, c.full) << '"' << c.name << '"';
    }
}

TEST_F(Directories, CurrentDirectoryPerDrive) {
    std::vector<std::string> seen;
    // An empty current directory stands for the root and reads back as D:\.
    pc.directories['D'] = "";
    RunInline(pc, [&] {
        seen.push_back(Text(CurrentDirectory(2)));
        seen.push_back(Text(CurrentDirectory(3)));
        seen.push_back(std::string(1, char('A' + CurrentDrive())));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"C:\\MENU", "D:\\", "C"}));
}

TEST_F(Directories, ChangeDirectoryWithADriveSelectsItToo) {
    std::vector<std::string> seen;
    RunInline(pc, [&] {
        // ChangeDirectory returns 1 on success and 0 on failure. A drive in the path also makes
        // that drive current.
        seen.push_back(std::to_string(ChangeDirectory("D:\\GAMES")));
        seen.push_back(std::string(1, char('A' + CurrentDrive())));
        seen.push_back(Text(CurrentDirectory(3)));
        // A missing folder leaves the drive and directory unchanged, and the result expected is 3.
        seen.push_back(std::to_string(ChangeDirectory("\\NOWHERE")));
        seen.push_back(std::to_string(TakeIoResult()));
        // A bare drive only switches drives and keeps C's \MENU.
        seen.push_back(std::to_string(ChangeDirectory("C:")));
        seen.push_back(std::string(1, char('A' + CurrentDrive())));
        seen.push_back(Text(CurrentDirectory(2)));
        // An unmapped drive fails with result 15 and leaves C current.
        seen.push_back(std::to_string(ChangeDirectory("Q:\\")));
        seen.push_back(std::to_string(TakeIoResult()));
        seen.push_back(std::string(1, char('A' + CurrentDrive())));
        // Selecting D shows that its directory kept \GAMES from the first change.
        SelectDrive(3);
        seen.push_back(Text(ExpandPath("x")));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "D", "D:\\GAMES", "0", "3", "1", "C", "C:\\MENU",
                                              "0", "15", "C", "D:\\GAMES\\X"}));
}

}  // namespace
