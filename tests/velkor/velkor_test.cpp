/*
 * Tests VELKOR on a simulated PC that has scratch-folder drives C: and D:, a LASTDRIVE naming a
 * drive E: that does not exist, an installed cache, and every drive status at 255. Each test runs
 * VelkorMain with an argument string and checks the exit code, the drive statuses the cache ends
 * with, and the text on the simulated screen. TearDown checks that the program made no call the
 * simulator left unhandled. Table-driven tests call SetUp again before each case so that every
 * case starts from the same drives and statuses.
 */
#include <gtest/gtest.h>

#include "platform/sim/pc.h"
#include "tests/support/every_call_handled.h"
#include "tests/support/scratch_folder.h"
#include "velkor/velkor.h"

namespace {

constexpr uint8_t On = 0x01;   // write caching on (bit 6 clear)
constexpr uint8_t Off = 0x41;  // write caching off

// Fixture shared by all tests below; Run returns the exit code the program halts with.
class VelkorTest : public ::testing::Test {
protected:
    sim::Pc pc;
    void SetUp() override {
        pc.drives['C'] = ScratchFolder().string();
        pc.drives['D'] = ScratchFolder().string();
        pc.lastDrive = 5;  // E: is named by LASTDRIVE but does not exist
        pc.cache.installed = true;
        for (uint8_t& s : pc.cache.status) s = 255;
    }
    void TearDown() override { ExpectEveryCallHandled(pc); }
    int Run(const std::string& arguments) { return pc.Run(VelkorMain, arguments, "C:\\VELKOR.EXE"); }
};

// Only a WON word turns caching on; anything else leaves it off, so "WON WOFF" still means on and
// "WOFF" alone means off. Matching ignores case, as "wOn" shows.
TEST_F(VelkorTest, ArgumentsChooseWriteCaching) {
    struct Case {
        const char* arguments;
        bool writeOn;
    } cases[] = {{"", false},      {"WOFF", false},     {"/Q XYZ", false}, {"won /q", true},
                 {"/q WON", true}, {"WOFF WON", true},   {"WON WOFF", true}, {"wOn", true}};
    for (const Case& c : cases) {
        SetUp();
        pc.cache.status[2] = On;
        pc.cache.status[3] = Off;
        // Exit code 1 is the code for a detected multiplex cache whose drives were switched.
        EXPECT_EQ(Run(c.arguments), 1) << c.arguments;
        uint8_t expected = c.writeOn ? On : Off;
        EXPECT_EQ(pc.cache.status[2], expected) << "C: with '" << c.arguments << "'";
        EXPECT_EQ(pc.cache.status[3], expected) << "D: with '" << c.arguments << "'";
    }
}

// "/?" adds a usage line to what the run shows and changes nothing else.
TEST_F(VelkorTest, UsageLineComesWithTheUsualRun) {
    struct Case {
        const char* what;
        const char* arguments;
        bool cache;
        int code;
        bool usage;
    } cases[] = {
        {"switches off as any other word would", "/?", true, 1, true},
        {"quiet, no cache", "/q /?", false, 255, true},
        {"with WON", "WON /?", true, 1, true},
        {"no question, no line", "/Q", true, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // The video-mode switch clears the screen, so a usage line left by an earlier case cannot
        // be found by this case.
        pc.SetVideoMode(3);  // a clear screen: the last case's lines would count
        pc.cache.installed = c.cache;
        pc.cache.status[2] = On;
        EXPECT_EQ(Run(c.arguments), c.code) << c.what;
        // The search for "WON" is case-sensitive, which works only because the table writes WON in
        // capitals.
        bool wantOn = std::string(c.arguments).find("WON") != std::string::npos;
        // With no cache the status is not compared, because nothing is switched.
        if (c.cache) EXPECT_EQ(pc.cache.status[2], wantOn ? On : Off) << c.what;
        EXPECT_EQ(pc.ScreenText().find("Usage: VELKOR [/Q] [WON]") != std::string::npos, c.usage) << c.what;
    }
}

// Only drives from C: up to the highest drive that exists are switched. A:, B: and the missing E:
// keep whatever status they had.
TEST_F(VelkorTest, OnlyExistingHardDisksAreSwitched) {
    pc.cache.status[0] = On;   // A:
    pc.cache.status[1] = Off;  // B:
    pc.cache.status[2] = On;
    pc.cache.status[4] = On;   // E: is beyond the last existing drive
    Run("WOFF /Q");
    EXPECT_EQ(pc.cache.status[0], On);
    EXPECT_EQ(pc.cache.status[1], Off);
    EXPECT_EQ(pc.cache.status[2], Off);
    EXPECT_EQ(pc.cache.status[4], On);

    Run("WON /Q");
    EXPECT_EQ(pc.cache.status[1], Off) << "B: is never switched";
    EXPECT_EQ(pc.cache.status[2], On);
}

// Status 255 has the 0x40 write-off bit set, so the drive counts as off and receives the on
// request.
TEST_F(VelkorTest, AnUnansweredDriveCountsAsOffAndGetsTheOnRequest) {
    pc.cache.status[3] = 255;
    Run("WON /Q");
    EXPECT_FALSE(pc.cache.status[3] & 0x40);
}

// Columns are one-based. In the 80-column mode 3 the title starts at (80-1-18)/2 = 30; in the
// 40-column mode 1 it starts at (40-1-18)/2 = 10.
TEST_F(VelkorTest, BannerColumnsFollowTheScreenWidth) {
    struct Case {
        uint8_t mode;
        int titleColumn, versionColumn, stateColumn;
    } cases[] = {{3, 30, 33, 27}, {1, 10, 13, 7}};
    for (const Case& c : cases) {
        pc.SetVideoMode(c.mode);
        Run("");
        EXPECT_EQ(pc.RowText(1).find("Velkora Disk Cache"), size_t(c.titleColumn - 1));
        EXPECT_EQ(pc.RowText(2).find("Version 1.11"), size_t(c.versionColumn - 1));
        EXPECT_EQ(pc.RowText(5).find("Write-Back Caching: FALSE"), size_t(c.stateColumn - 1));
        // Rows 3 and 4 stay blank between the version line and the state line.
        EXPECT_EQ(pc.RowText(3).find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(pc.RowText(4).find_first_not_of(' '), std::string::npos);
    }
}

TEST_F(VelkorTest, NoCacheReportsWithBellEvenWhenQuiet) {
    pc.cache.installed = false;
    pc.SetVideoMode(3);
    // Row 1, column 1 of the text screen at segment B800.
    pc.Byte(0xB800, 0) = 'X';  // left by an earlier program
    pc.Byte(0x40, 0x51) = 9;   // the cursor on row 10
    EXPECT_EQ(Run("/Q"), 255);
    // The bell is sent even in a quiet run; it is counted in pc.bells rather than shown as a
    // character.
    EXPECT_EQ(pc.CharAt(1, 1), 'X') << "quiet runs do not clear the screen";
    EXPECT_EQ(pc.RowText(11).rfind("No Supported Cache detected!", 0), 0u)
        << "an empty line, then the message, from the cursor";
    EXPECT_EQ(pc.bells, 1);
}

// The state line is written on row 5, and its line end leaves the cursor on row 6. The line end
// for the missing cache then moves to row 7, so row 6 stays empty.
TEST_F(VelkorTest, StateLineStandsAboveTheNoCacheMessage) {
    pc.cache.installed = false;
    EXPECT_EQ(Run("won"), 255);
    EXPECT_NE(pc.RowText(5).find("Write-Back Caching: TRUE"), std::string::npos);
    EXPECT_EQ(pc.RowText(6).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(pc.RowText(7).rfind("No Supported Cache detected!", 0), 0u);
}

TEST_F(VelkorTest, HyperDiskIsOnlyResetWhateverTheRequest) {
    pc.cache.installed = false;
    pc.hyperDisk.installed = true;
    pc.hyperDisk.identifier = 0xDF;
    EXPECT_EQ(Run("WON"), 2);
    EXPECT_EQ(pc.diskResets, 1);
    EXPECT_EQ(pc.RowText(7).rfind("HyperDisk 4.2 detected, issuing HD reset.", 0), 0u);

    // The mode switch clears the screen and puts the cursor on row 1. The first line end of the
    // quiet run moves it to row 2.
    pc.SetVideoMode(3);
    EXPECT_EQ(Run("/Q"), 2);
    EXPECT_EQ(pc.diskResets, 2);
    EXPECT_EQ(pc.RowText(2).rfind("HyperDisk 4.2 detected, issuing HD reset.", 0), 0u)
        << "the message stands also in a quiet run";
    // A HyperDisk answer means the cache's drive-status calls are never made.
    EXPECT_TRUE(pc.cache.calls.empty());
}

}  // namespace
