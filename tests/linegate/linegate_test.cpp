/*
 * Unit tests of LinegateMain on a simulated PC. Each test builds a fresh sim::Pc, sets the adapter
 * and starting mode, and runs the program through RunLinegate. It then reads back the row count,
 * video mode, count of mode sets, screen text and cursor. The cases pin down the argument rules,
 * the usage line, EGA's 43 rows, a start already in the wanted mode, a graphics start and a
 * monochrome start.
 */
#include <gtest/gtest.h>

#include "linegate/linegate.h"
#include "platform/sim/pc.h"
#include "tests/support/every_call_handled.h"

namespace {

// After a mode change, row 1 starts with 32 spaces and then the title; these 40 characters are
// compared as a prefix of the row.
const std::string Title = std::string(32, ' ') + "LineGate";

// Every test goes through here, so each run also fails the test on any call the simulated PC left
// unhandled.
int RunLinegate(sim::Pc& pc, const std::string& arguments) {
    int code = pc.Run(LinegateMain, arguments, "C:\\LINEGATE.EXE");
    ExpectEveryCallHandled(pc);
    return code;
}

struct Case {
    const char* arguments;
    int rows;
    bool title;
};

TEST(Linegate, ArgumentsFromTwentyFiveLines) {
    // Only a first word of exactly "25" picks 25 rows ("/Q 25" and "25LINES" give 50), and only an
    // upper-case "/Q", in any position, hides the title.
    Case cases[] = {{"", 50, true},     {"/Q", 50, false},      {"25 /Q", 25, false},
                    {"/Q 25", 50, false}, {"/q", 50, true},     {"25LINES", 50, true},
                    {"25", 25, true},     {"x /Q", 50, false},  {"25 /q", 25, true}};
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.SetVideoMode(3);
        EXPECT_EQ(RunLinegate(pc, c.arguments), 0) << c.arguments;
        EXPECT_EQ(pc.Rows(), c.rows) << c.arguments;
        EXPECT_EQ(pc.VideoMode(), 3);
        EXPECT_EQ(pc.ScreenText().find("LineGate") != std::string::npos, c.title) << c.arguments;
    }
}

// "/?" anywhere adds a usage line; the mode and the title follow the usual rules.
TEST(Linegate, UsageLineComesWithTheUsualRun) {
    Case cases[] = {{"/?", 50, true}, {"25 /?", 25, true}, {"/? /Q", 50, false}, {"/Q /?", 50, false}};
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.SetVideoMode(3);
        EXPECT_EQ(RunLinegate(pc, c.arguments), 0) << c.arguments;
        EXPECT_EQ(pc.Rows(), c.rows) << c.arguments;
        std::string screen = pc.ScreenText();
        EXPECT_EQ(screen.find("LineGate") != std::string::npos, c.title) << c.arguments;
        EXPECT_NE(screen.find("Usage: LINEGATE [25] [/Q]"), std::string::npos) << c.arguments;
    }
}

TEST(Linegate, EgaGivesFortyThreeLines) {
    sim::Pc pc;
    pc.adapter = sim::Adapter::Ega;
    pc.SetVideoMode(3);
    RunLinegate(pc, "/Q");
    EXPECT_EQ(pc.Rows(), 43);
}

TEST(Linegate, ScreenIsLeftAloneWhenTheModeIsAlreadyRight) {
    struct Start {
        int rows;
        const char* arguments;
    } starts[] = {{25, "25 /Q"}, {50, "/Q"}, {50, ""}};
    for (const Start& s : starts) {
        sim::Pc pc;
        pc.SetVideoMode(3, uint8_t(s.rows));
        // Each text row takes 160 bytes (80 cells of character and attribute), so offset 20 * 160
        // is the first cell of the 21st row, which CharAt counts from 1.
        pc.Byte(0xB800, 20 * 160) = 'K';  // row 21, away from the title
        // The count is taken after the test's own SetVideoMode, so an unchanged count afterwards
        // means the program set no mode at all.
        int modeSets = pc.modeSets;
        RunLinegate(pc, s.arguments);
        EXPECT_EQ(pc.modeSets, modeSets) << s.arguments;
        EXPECT_EQ(pc.CharAt(1, 21), 'K') << s.arguments;
        EXPECT_EQ(pc.Rows(), s.rows);
    }
}

TEST(Linegate, TitleIsWrittenAtTheCursorAfterAModeChange) {
    sim::Pc pc;
    pc.SetVideoMode(3);
    RunLinegate(pc, "");
    EXPECT_EQ(pc.RowText(1).substr(0, Title.size()), Title);
    // The cursor ends at the start of the row below the title, so later output does not overwrite
    // it.
    EXPECT_EQ(pc.cursorRow(), 2);
    EXPECT_EQ(pc.cursorColumn(), 1);
}

TEST(Linegate, GraphicsStartIsFirstSwitchedToTextMode) {
    // The console's switch to mode 3 already gives 25 lines: "25" sets nothing more.
    for (Case c : {Case{"25 /Q", 25, false}, Case{"/Q", 50, false}}) {
        sim::Pc pc;
        pc.SetGraphicsMode(0x12);
        int modeSets = pc.modeSets;
        RunLinegate(pc, c.arguments);
        EXPECT_EQ(pc.VideoMode(), 3) << c.arguments;
        EXPECT_EQ(pc.Rows(), c.rows) << c.arguments;
        // From mode 12h, "25" needs only the console's switch to mode 3, which is one set; 50 rows
        // need a second set.
        EXPECT_EQ(pc.modeSets - modeSets, c.rows == 25 ? 1 : 2) << c.arguments;
    }
}

// A monochrome card's BIOS keeps mode 7 whatever is asked; what matters is
// that both forms ask.
TEST(Linegate, MonochromeStartAsksForColourText) {
    for (const char* arguments : {"25 /Q", "/Q"}) {
        sim::Pc pc;
        pc.adapter = sim::Adapter::Hercules;
        pc.SetVideoMode(7);
        int modeSets = pc.modeSets;
        RunLinegate(pc, arguments);
        EXPECT_GT(pc.modeSets, modeSets) << arguments;
    }
}

}  // namespace
