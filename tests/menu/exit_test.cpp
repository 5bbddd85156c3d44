// Every ordinary way out of QUORVN: what it saves, what it puts back, and
// the disk cache's settings it gives back.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/menu/quorvn_fixture.h"

namespace quorvn_test {
namespace {

class ExitTest : public QuorvnFixture {};

TEST_F(ExitTest, TheExitSavesPageSlotAndPointer) {
    std::vector<uint8_t> record = Record();
    record[0] = 100;  // MouseX
    record[2] = 50;   // MouseY
    WriteFile("C:\\QUORVN.CFG", record);
    pc.mouse.installed = true;
    pc.QueueExtendedKey(ScanDown);
    pc.QueueExtendedKey(ScanPgDn);
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    std::vector<uint8_t> saved = ReadFile("C:\\QUORVN.CFG");
    ASSERT_EQ(saved.size(), RecordBytes);
    EXPECT_EQ(saved[4], 2) << "LastPage";
    EXPECT_EQ(saved[5], 2) << "LastSlot";
    // The pointer went back to where the record had it; the driver reports cells.
    EXPECT_EQ(saved[0] | saved[1] << 8, 96);
    EXPECT_EQ(saved[2] | saved[3] << 8, 48);
    // The record is read in one DOS call and saved in one.
    EXPECT_EQ(pc.fileReads, 1);
    EXPECT_EQ(pc.fileWrites, 1);
}

TEST_F(ExitTest, TextModesAtTheStartAndAtTheExit) {
    struct Case {
        const char* name;
        sim::Adapter adapter;
        uint8_t mode, rows;
        bool mouse;
        std::vector<uint8_t> requests;  // every mode set, start and exit
        uint8_t finalMode, finalRows;
    } cases[] = {
        {"VGA in 50 lines", sim::Adapter::Vga, 3, 50, false, {3}, 3, 50},
        {"VGA in 25 lines", sim::Adapter::Vga, 3, 25, false, {3, 3}, 3, 25},
        {"Hercules", sim::Adapter::Hercules, 7, 25, false, {3, 7}, 7, 25},
        {"CGA", sim::Adapter::Cga, 3, 25, false, {3}, 3, 25},
        {"EGA with a mouse", sim::Adapter::Ega, 3, 25, true, {3, 3, 3}, 3, 25},
        {"EGA in 43 lines with a mouse", sim::Adapter::Ega, 3, 43, true, {3, 3}, 3, 43},
        // Only the EGA classes set the mode before the mouse's reset.
        {"EGA 64 KB with a mouse", sim::Adapter::Ega64, 3, 25, true, {3, 3, 3}, 3, 25},
        {"EGA monochrome with a mouse", sim::Adapter::EgaMono, 7, 25, true, {3, 3, 7}, 7, 25},
        {"VGA with a mouse", sim::Adapter::Vga, 3, 25, true, {3, 3}, 3, 25},
        {"CGA with a mouse", sim::Adapter::Cga, 3, 25, true, {3}, 3, 25},
    };
    for (const Case& c : cases) {
        SetUp();
        pc.adapter = c.adapter;
        pc.SetVideoMode(c.mode, c.rows);
        pc.mouse.installed = c.mouse;
        WriteFile("C:\\QUORVN.CFG", Record());
        QueueEsc();
        EXPECT_EQ(Run(), 0) << c.name;
        EXPECT_EQ(pc.modeRequests, c.requests) << c.name;
        EXPECT_EQ(pc.VideoMode(), c.finalMode) << c.name;
        EXPECT_EQ(pc.Rows(), c.finalRows) << c.name;
    }
}

TEST_F(ExitTest, TheExitPutsBackAttributeCursorAndBreakFlags) {
    pc.cursorStart = 11;
    pc.cursorEnd = 12;
    pc.dosBreak = true;
    pc.WriteWord(0xB800, 0, 0x1E20);  // a blank in attribute 1Eh under the cursor
    WriteFile("C:\\QUORVN.CFG", Record());
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(pc.cursorStart, 11);
    EXPECT_EQ(pc.cursorEnd, 12);
    EXPECT_TRUE(pc.dosBreak);
    EXPECT_EQ(pc.AttributeAt(1, 1), 0x1E) << "cleared in the attribute found";
    EXPECT_EQ(pc.AttributeAt(80, 25), 0x1E);
}

TEST_F(ExitTest, CtrlBreakInTheMainLoopEndsWith255AndSavesNothing) {
    std::vector<uint8_t> record = Record(2, 2);
    WriteFile("C:\\QUORVN.CFG", record);
    pc.QueueExtendedKey(ScanDown);
    pc.PressCtrlBreak();
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), record);
}

TEST_F(ExitTest, EscGivesTheUsersWriteCachingBack) {
    InstallCache({{'C', On}, {'D', Off}, {'E', On}});
    WriteFile("C:\\QUORVN.CFG", Record());
    QueueEsc();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(pc.cache.status[2], On);
    EXPECT_EQ(pc.cache.status[3], Off);
    // E: is no drive: the table says 255, so it keeps what the start made of it.
    EXPECT_EQ(pc.cache.status[4], Off);
    EXPECT_NE(std::find(pc.cache.calls.begin(), pc.cache.calls.end(), "on C"), pc.cache.calls.end());
    EXPECT_EQ(std::find(pc.cache.calls.begin(), pc.cache.calls.end(), "on D"), pc.cache.calls.end());
}

}  // namespace
}  // namespace quorvn_test
