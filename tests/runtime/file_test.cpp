/*
 * Exercises the runtime's DOS-style file layer on a simulated PC whose drive C is a scratch host
 * folder. Each test prepares host files through the fixture, runs a body as a program through
 * RunInline, and checks the return values and I/O results it gathered. The tests pin down a
 * pending-error model: a failing call leaves a code that TakeIoResult hands back once and then
 * clears, a later failure replaces an earlier one, and any use of a file that is not open leaves
 * 103.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/file.h"
#include "runtime/program.h"
#include "tests/support/run_inline.h"

namespace fs = std::filesystem;

namespace {

// Copies a length-counted runtime string, whose text is not zero-terminated, so the length alone
// bounds it.
std::string Text(const char* text, uint8_t length) { return std::string(text, length); }

// Drive C: is a fresh host folder, current directory its root.
class FileLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name in the folder name keep concurrent runs and separate tests
        // apart, and remove_all clears anything an earlier run left.
        root = fs::temp_directory_path() /
               ("quorvane_file_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        pc.drives['C'] = root.string();
        pc.directories['C'] = "";
        // currentDrive 2 selects the drive mapped as C above, counting A as 0, and the empty
        // directory puts the current directory at that drive's root.
        pc.currentDrive = 2;
    }
    void TearDown() override {
        // Owner rights go back on the root and everything under it before removal, since a test
        // may narrow a file's permissions.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        for (auto& entry : fs::recursive_directory_iterator(root))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    void Put(const std::string& name, const std::string& content) {
        std::ofstream(root / name, std::ios::binary) << content;
    }
    std::string Get(const std::string& name) {
        std::ifstream in(root / name, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    int Run(std::function<void()> body) { return RunInline(pc, std::move(body)); }

    fs::path root;
    sim::Pc pc;
};

// A missing file leaves 2, a missing folder in the path 3, creating over a folder's name 5, and
// opening a read-only file for read-write 5. The second take after a failure gets 0, and the file
// stays closed.
TEST_F(FileLayer, DosErrorsArePendingUntilTaken) {
    fs::create_directories(root / "SUB");
    Put("RO.TXT", "locked");
    fs::permissions(root / "RO.TXT", fs::perms::owner_read | fs::perms::group_read |
                                         fs::perms::others_read);
    std::vector<int> results;
    Run([&] {
        File file;
        results.push_back(OpenFile(file, "MISSING.TXT", OpenReadOnly));
        results.push_back(TakeIoResult());
        results.push_back(TakeIoResult());
        results.push_back(OpenFile(file, "NODIR\\A.TXT", OpenReadOnly));
        results.push_back(TakeIoResult());
        results.push_back(CreateFile(file, "SUB"));
        results.push_back(TakeIoResult());
        results.push_back(OpenFile(file, "RO.TXT", OpenReadWrite));
        results.push_back(TakeIoResult());
        results.push_back(file.open);
    });
    EXPECT_EQ(results, (std::vector<int>{false, 2, 0, false, 3, false, 5, false, 5, false}));
}

// Only the later of two failures stays pending: the missing folder's 3 is lost, and the take after
// the 2 gets 0.
TEST_F(FileLayer, TheLastErrorIsPending) {
    fs::create_directories(root / "SUB");
    int first = 0, second = 0;
    std::vector<int> afterFailedOpen;
    Run([&] {
        File file;
        OpenFile(file, "NODIR\\A.TXT", OpenReadOnly);
        OpenFile(file, "MISSING.TXT", OpenReadOnly);
        first = TakeIoResult();
        second = TakeIoResult();

        // A failed open or create followed by use of the file ends in 103:
        // a missing program probed by open and close, a save that cannot
        // create its file.
        File probe;
        OpenFile(probe, "MISSING.TXT", OpenReadOnly);
        CloseFile(probe);
        // Closing a file whose open failed replaces the open's 2 with 103.
        afterFailedOpen.push_back(TakeIoResult());
        File save;
        CreateFile(save, "SUB");
        // Writing to a file whose create failed replaces the create's 5 with 103, and the close
        // leaves 103 again.
        WriteBlock(save, "x", 1);
        CloseFile(save);
        afterFailedOpen.push_back(TakeIoResult());
    });
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(afterFailedOpen, (std::vector<int>{103, 103}));
}

// Every operation on a file that is not open leaves 103, whether it never opened, failed to open
// or was already closed; ReadBlock then returns 0 and ReadTextLine false.
TEST_F(FileLayer, AFileThatNeverOpenedReports103) {
    std::vector<int> results;
    Run([&] {
        File never;
        WriteBlock(never, "x", 1);
        results.push_back(TakeIoResult());
        CloseFile(never);
        results.push_back(TakeIoResult());
        char buffer[4];
        results.push_back(ReadBlock(never, buffer, 4));
        results.push_back(TakeIoResult());
        String line;
        results.push_back(ReadTextLine(never, line));
        results.push_back(TakeIoResult());

        File failed;
        OpenFile(failed, "MISSING.TXT", OpenReadOnly);
        TakeIoResult();
        WriteTextLine(failed, "x", 1);
        results.push_back(TakeIoResult());

        File closed;
        CreateFile(closed, "A.TXT");
        CloseFile(closed);
        CloseFile(closed);
        results.push_back(TakeIoResult());
    });
    EXPECT_EQ(results, (std::vector<int>{103, 103, 0, 103, false, 103, 103, 103}));
}

// The bytes past what the file holds stay as they were.
TEST_F(FileLayer, ShortReadIs100) {
    Put("TEN.BIN", "0123456789");
    uint16_t got = 0;
    int result = 0;
    std::string data;
    Run([&] {
        File file;
        OpenFile(file, "TEN.BIN", OpenReadOnly);
        char buffer[20];
        for (char& c : buffer) c = '#';
        // Asking for 20 bytes of a 10-byte file returns the 10 read and leaves 100 pending.
        got = ReadBlock(file, buffer, 20);
        result = TakeIoResult();
        data.assign(buffer, 20);
        CloseFile(file);
    });
    EXPECT_EQ(got, 10);
    EXPECT_EQ(result, 100);
    EXPECT_EQ(data, "0123456789##########");
}

TEST_F(FileLayer, ShortWriteOnAFullDiskIs101) {
    // With the PC's disk marked full, the line is written short, leaving 101.
    pc.diskFull = true;
    int result = 0;
    Run([&] {
        File file;
        CreateFile(file, "FULL.TXT");
        WriteTextLine(file, "some text", 9);
        result = TakeIoResult();
        CloseFile(file);
    });
    EXPECT_EQ(result, 101);
}

// A block far larger than the transfer buffer goes in one DOS call each way.
TEST_F(FileLayer, LargeBlocksGoThroughInOneCall) {
    std::string pattern;
    for (int i = 0; i < 14899; ++i) pattern += char(i * 7 + i / 256);
    std::string back(pattern.size(), '\0');
    int results[2] = {-1, -1};
    int writes = -1, reads = -1;
    Run([&] {
        File file;
        CreateFile(file, "BIG.BIN");
        WriteBlock(file, pattern.data(), uint16_t(pattern.size()));
        // The PC counts its DOS file writes and reads; 1 of each means the whole block crossed in
        // a single call.
        writes = pc.fileWrites;
        CloseFile(file);
        results[0] = TakeIoResult();
        OpenFile(file, "BIG.BIN", OpenReadOnly);
        ReadBlock(file, &back[0], uint16_t(back.size()));
        reads = pc.fileReads;
        CloseFile(file);
        results[1] = TakeIoResult();
    });
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(Get("BIG.BIN"), pattern);
    EXPECT_EQ(back, pattern);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(FileLayer, TextLinesEndAtCrLfCrOrLfAndLongOnesAreCut) {
    std::string longLine(300, 'L');
    // The CR of "split" is the last byte of the first 128-byte read.
    std::string filler(128 - 1 - 5 - 2, 'f');
    // The filler is 120 bytes, so with its CR LF, "split" takes bytes 122 to 126 and its CR byte
    // 127, which leaves its LF for the next read.
    Put("LINES.TXT", filler + "\r\n" + "split\r\n" + "dos\r\nunix\nmac\r\r\n" + longLine +
                         "\r\nafter long\r\nlast");
    std::vector<std::string> lines;
    bool more = true;
    int result = -1;
    Run([&] {
        File file;
        OpenFile(file, "LINES.TXT", OpenReadOnly);
        // Lines longer than the 79-character buffer come back cut to 79, and the rest of that line
        // is skipped rather than returned as a further line.
        ShortString<79> line;
        while (ReadTextLine(file, line)) lines.push_back(Text(line.text, line.length));
        // After the last line, which has no line end, the next read returns false, and reaching
        // the end leaves 0 pending.
        more = ReadTextLine(file, line);
        result = TakeIoResult();
        CloseFile(file);
    });
    // "mac\r\r\n" gives "mac" and then an empty line: a lone CR ends a line, and the following CR
    // LF ends another.
    EXPECT_EQ(lines, (std::vector<std::string>{filler.substr(0, 79), "split", "dos", "unix", "mac", "",
                                               std::string(79, 'L'), "after long", "last"}));
    EXPECT_FALSE(more);
    EXPECT_EQ(result, 0);
}

TEST_F(FileLayer, CtrlZEndsTheTextAndAnEmptyFileHasNoLine) {
    // The 0x1A byte ends the text, so "two" is still returned but "hidden" never is.
    Put("EOF.TXT", "one\r\ntwo\x1Ahidden\r\n");
    Put("EMPTY.TXT", "");
    std::vector<std::string> lines;
    bool emptyHasLine = true;
    Run([&] {
        File file;
        OpenFile(file, "EOF.TXT", OpenReadOnly);
        String line;
        while (ReadTextLine(file, line)) lines.push_back(Text(line.text, line.length));
        CloseFile(file);
        OpenFile(file, "EMPTY.TXT", OpenReadOnly);
        emptyHasLine = ReadTextLine(file, line);
        CloseFile(file);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(emptyHasLine);
}

TEST_F(FileLayer, AppendSeekAndTruncate) {
    Put("LOG.TXT", "first\r\n");
    bool appendMissing = true;
    int missingResult = 0;
    Run([&] {
        File file;
        AppendFile(file, "LOG.TXT");
        WriteTextLine(file, "second", 6);
        CloseFile(file);
        // Appending to a missing file returns false and leaves 2.
        appendMissing = AppendFile(file, "NONE.TXT");
        missingResult = TakeIoResult();

        CreateFile(file, "CUT.TXT");
        WriteBlock(file, "abcdef", 6);
        // Seeking to byte 3 and truncating cuts the file at that position, leaving "abc".
        SeekFile(file, 3);
        TruncateFile(file);
        CloseFile(file);
    });
    EXPECT_EQ(Get("LOG.TXT"), "first\r\nsecond\r\n");
    EXPECT_FALSE(appendMissing);
    EXPECT_EQ(missingResult, 2);
    EXPECT_EQ(Get("CUT.TXT"), "abc");
}

TEST_F(FileLayer, DeleteAndAttributes) {
    Put("GONE.TXT", "x");
    Put("KEEP.TXT", "x");
    fs::create_directories(root / "DIR");
    std::vector<int> results;
    Run([&] {
        results.push_back(DeleteFile("GONE.TXT"));
        results.push_back(DeleteFile("GONE.TXT"));
        results.push_back(TakeIoResult());
        uint8_t attributes = 0xFF;
        // The folder reports the directory bit, a plain file has neither the directory nor the
        // volume bit, and a missing file returns false with 2.
        results.push_back(GetFileAttributes("DIR", attributes));
        results.push_back(attributes & AttributeDirectory);
        results.push_back(GetFileAttributes("KEEP.TXT", attributes));
        results.push_back(attributes & (AttributeDirectory | AttributeVolume));
        results.push_back(GetFileAttributes("GONE.TXT", attributes));
        results.push_back(TakeIoResult());
    });
    EXPECT_EQ(results, (std::vector<int>{true, false, 2, true, AttributeDirectory, true, 0, false, 0}));
    EXPECT_FALSE(fs::exists(root / "GONE.TXT"));
}

}  // namespace
