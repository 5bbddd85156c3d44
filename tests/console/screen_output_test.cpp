/*
 * Checks the console's text output on a simulated PC. The screen starts full of '.' in attribute
 * 07h, so any cell the code touched shows up against it. Each test runs a body inline, then
 * compares areas of text, attribute maps and the cursor with expected rows. Windows use 1-based,
 * window-relative positions for GotoXY and WhereX, while CurrentWindow holds 0-based screen edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "tests/support/run_inline.h"
#include "tests/support/screen.h"

namespace {

// An 80 x 25 colour screen filled with '.' in attribute 07h, the cursor at
// the top-left corner.
class ScreenOutput : public ::testing::Test {
protected:
    void SetUp() override {
        pc.SetVideoMode(3);
        // 0x072E is attribute 07h in the high byte and '.' in the low byte.
        for (int cell = 0; cell < 80 * 25; ++cell) pc.WriteWord(0xB800, uint16_t(cell * 2), 0x072E);
    }
    int Run(std::function<void()> body) { return RunInline(pc, std::move(body)); }

    sim::Pc pc;
};

TEST_F(ScreenOutput, TheAttributeUnderTheCursorAtStartWithoutBlink) {
    pc.Byte(0x40, 0x50) = 10;  // column of the page 0 cursor
    pc.Byte(0x40, 0x51) = 4;   // row
    // Row 4, column 10 counted from 0 is where the cursor bytes above point.
    pc.Byte(0xB800, (4 * 80 + 10) * 2 + 1) = 0x9E;
    uint8_t attribute = 0;
    uint8_t x = 0, y = 0;
    TextWindow window{};
    Run([&] {
        attribute = TextAttribute();
        x = WhereX();
        y = WhereY();
        window = CurrentWindow();
    });
    // The attribute under the cursor is taken without its blink bit: 0x9E gives 0x1E. The position
    // comes back 1-based as 11, 5.
    EXPECT_EQ(attribute, 0x1E);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 79);
    EXPECT_EQ(window.bottom, 24);
}

TEST_F(ScreenOutput, WindowWrapsAndScrollsWithANewBlankRow) {
    Run([] {
        SetWindow(3, 2, 8, 4);  // 6 columns, 3 rows
        SetTextAttribute(0x1F);
        // The 18 characters fill the 6 x 3 window exactly. The wrap after 'r' scrolls "abcdef" out
        // and opens a blank row in attribute 1Fh, which the map shows behind "st".
        WriteText("abcdefghijklmnopqr");  // fills the window and wraps past its bottom
        SetTextAttribute(0x70);
        WriteText("st");
    });
    ScreenArea area{1, 1, 10, 5};
    EXPECT_EQ(AreaText(pc, area), Rows({"..........",
                                        "..ghijkl..",
                                        "..mnopqr..",
                                        "..st    ..",
                                        ".........."}));
    EXPECT_EQ(AttributeMap(pc, ".07 w1F i70", area), Rows({"..........",
                                                           "..wwwwww..",
                                                           "..wwwwww..",
                                                           "..iiwwww..",
                                                           ".........."}));
    // The window starts at column 3, so "st" leaves the cursor at 3 + 2 = 5.
    EXPECT_EQ(pc.cursorColumn(), 5);
    EXPECT_EQ(pc.cursorRow(), 4);
}

TEST_F(ScreenOutput, WritingTheScreensLastCellScrollsTheScreen) {
    Run([] {
        WriteText("top");
        GotoXY(80, 25);
        WriteChar('Z');
    });
    EXPECT_EQ(pc.RowText(1).substr(0, 3), "...");
    // Writing to column 80 of row 25 scrolls the whole screen: 'Z' ends on row 24, the old row 2
    // becomes row 1, and row 25 is blank.
    EXPECT_EQ(pc.CharAt(80, 24), 'Z');
    EXPECT_EQ(pc.RowText(25), std::string(80, ' '));
    EXPECT_EQ(pc.cursorColumn(), 1);
    EXPECT_EQ(pc.cursorRow(), 25);
}

TEST_F(ScreenOutput, CellsBeyondTheScreenAreNotDrawnAndDoNotWrap) {
    uint8_t x = 0;
    Run([&] {
        // The window's right edge is pushed past the screen's 80 columns.
        CurrentWindow().right = uint8_t(CurrentWindow().right + 100);
        GotoXY(79, 25);
        WriteText("XYZW");
        x = WhereX();
        GotoXY(150, 1);
        WriteChar('Q');
    });
    // X and Y fill columns 79 and 80. Z and W are counted in WhereX (79 + 4 = 83) but are not
    // drawn and do not wrap, and the 'Q' at 150 leaves row 1 as it was.
    EXPECT_EQ(x, 83);
    EXPECT_EQ(AreaText(pc, {75, 24, 80, 25}), Rows({"......", "....XY"}));
    EXPECT_EQ(AreaText(pc, {1, 1, 80, 2}), Rows({std::string(80, '.'), std::string(80, '.')}));
    EXPECT_EQ(pc.cursorRow(), 1);
}

TEST_F(ScreenOutput, BellSoundsAndWritesNothing) {
    Run([] { WriteText("a\ab\a"); });
    EXPECT_EQ(pc.bells, 2);
    // Each BEL counts in pc.bells and takes no cell, so "ab" is followed by an untouched '.'.
    EXPECT_EQ(pc.RowText(1).substr(0, 3), "ab.");
    EXPECT_EQ(pc.cursorColumn(), 3);
}

TEST_F(ScreenOutput, CarriageReturnAndLineFeed) {
    Run([] {
        SetWindow(5, 1, 20, 3);
        WriteText("ab\r\ncd\nef\rX");
    });
    // A lone LF goes down and keeps the column, so "ef" starts at window column 3. The CR then
    // puts X at column 1, leaving column 2 untouched.
    EXPECT_EQ(AreaText(pc, {5, 1, 12, 3}), Rows({"ab......", "cd......", "X.ef...."}));
}

TEST_F(ScreenOutput, LineEndOnTheBottomRowScrollsOnlyTheWindow) {
    Run([] {
        SetWindow(5, 1, 20, 3);
        WriteText("one\r\ntwo\r\nthree");
        WriteLineEnd();
        WriteNumber(-42);
    });
    // The line end on the window's last row scrolls only columns 5..20 of rows 1..3. The new row
    // is blank inside the window and untouched outside it.
    EXPECT_EQ(AreaText(pc, {3, 1, 22, 4}),
              Rows({"..two" + std::string(13, '.') + "..",
                    "..three" + std::string(11, '.') + "..",
                    "..-42" + std::string(13, ' ') + "..",
                    std::string(20, '.')}));
}

TEST_F(ScreenOutput, ClearsFillTheWindowInTheCurrentAttribute) {
    uint8_t x = 0, y = 0;
    Run([&] {
        SetWindow(2, 2, 5, 3);
        SetTextAttribute(0x4E);
        ClearScreen();
        x = WhereX();
        y = WhereY();
        SetWindow(1, 5, 6, 6);
        GotoXY(3, 2);
        SetTextAttribute(0x2A);
        ClearToLineEnd();
    });
    // ClearScreen also moves the cursor to the window's corner.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    ScreenArea area{1, 1, 7, 7};
    EXPECT_EQ(AreaText(pc, area), Rows({".......",
                                        ".    ..",
                                        ".    ..",
                                        ".......",
                                        ".......",
                                        "..    .",
                                        "......."}));
    // ClearToLineEnd runs from window column 3 of row 2 (screen column 3, row 6) to the window's
    // right edge, column 6, and leaves the cursor where it was.
    EXPECT_EQ(AttributeMap(pc, ".07 r4E g2A", area), Rows({".......",
                                                           ".rrrr..",
                                                           ".rrrr..",
                                                           ".......",
                                                           ".......",
                                                           "..gggg.",
                                                           "......."}));
    EXPECT_EQ(pc.cursorColumn(), 3);
    EXPECT_EQ(pc.cursorRow(), 6);
}

TEST_F(ScreenOutput, InvalidWindowsAndPositionsAreIgnored) {
    TextWindow window{};
    uint8_t x = 0, y = 0;
    Run([&] {
        SetWindow(10, 5, 20, 10);
        GotoXY(3, 4);
        SetWindow(0, 1, 5, 5);
        SetWindow(6, 1, 5, 5);
        SetWindow(1, 6, 5, 5);
        SetWindow(1, 1, 81, 5);
        SetWindow(1, 1, 80, 26);
        GotoXY(12, 1);
        GotoXY(1, 7);
        GotoXY(0, 1);
        window = CurrentWindow();
        x = WhereX();
        y = WhereY();
    });
    // Every SetWindow with a zero edge, crossed edges, or an edge past column 80 or row 25 is
    // ignored. The window stays as SetWindow(10, 5, 20, 10) set it, held 0-based.
    EXPECT_EQ(window.left, 9);
    EXPECT_EQ(window.top, 4);
    EXPECT_EQ(window.right, 19);
    EXPECT_EQ(window.bottom, 9);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    // GotoXY beyond the 11 x 6 window is ignored too. The BIOS cursor is window position 3, 4 in
    // screen terms: 10 + 3 - 1 = 12 and 5 + 4 - 1 = 8.
    EXPECT_EQ(pc.cursorColumn(), 12);
    EXPECT_EQ(pc.cursorRow(), 8);
}

TEST_F(ScreenOutput, ColoursKeepTheirFieldsAndForegroundsFrom16Blink) {
    struct Step {
        char what;  // 'f' foreground, 'b' background
        uint8_t value;
        uint8_t attribute;
    } steps[] = {{'f', 14, 0x0E}, {'b', 1, 0x1E},  {'f', 20, 0x94}, {'b', 9, 0x94},
                 {'b', 6, 0xE4},  {'f', 3, 0x63},  {'f', 31, 0xEF}, {'f', 143, 0xEF},
                 {'b', 0, 0x8F},  {'f', 0, 0x00}};
    std::vector<int> attributes;
    Run([&] {
        SetTextAttribute(0x07);
        for (const Step& s : steps) {
            if (s.what == 'f')
                SetTextColour(s.value);
            else
                SetTextBackground(s.value);
            attributes.push_back(TextAttribute());
        }
        SetTextColour(20);
        WriteChar('B');
    });
    for (size_t i = 0; i < attributes.size(); ++i)
        EXPECT_EQ(attributes[i], steps[i].attribute) << "step " << i;
    // The last SetTextColour(20) starts from 0x00, and its 0x84 is written with 'B'.
    EXPECT_EQ(pc.AttributeAt(1, 1), 0x84);
}

TEST_F(ScreenOutput, MonochromeTextGoesToB000) {
    pc.adapter = sim::Adapter::Hercules;
    pc.SetVideoMode(7);
    Run([] { WriteText("mono"); });
    EXPECT_EQ(pc.Byte(0xB000, 0), 'm');
    // Characters are at the even offsets of B000h, so offset 6 holds the fourth, 'o'.
    EXPECT_EQ(pc.Byte(0xB000, 6), 'o');
    EXPECT_EQ(pc.RowText(1).substr(0, 4), "mono");
}

TEST_F(ScreenOutput, FiftyRowScreenScrollsAtItsOwnBottom) {
    pc.SetVideoMode(3, 50);
    uint8_t rows = 0;
    Run([&] {
        rows = ScreenRows();
        WriteText("first");
        GotoXY(1, 50);
        WriteText("last");
        WriteLineEnd();
    });
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(pc.RowText(49).substr(0, 4), "last");
    // The line end on row 50 scrolls the 50-row screen: "last" moves to row 49, and the cursor
    // stays on row 50.
    EXPECT_EQ(pc.cursorRow(), 50);
}

// Writing moves only the console's cursor; the BIOS cursor goes there when
// it is seen: at a key read or a wait, and at the end of the program.
TEST_F(ScreenOutput, TheBiosCursorFollowsWhereItIsSeen) {
    pc.QueueKey('k');
    struct Seen {
        int column, row;
    } whileWriting{}, atKey{}, afterWait{};
    Run([&] {
        for (uint8_t row = 2; row <= 20; ++row) {
            GotoXY(3, row);
            WriteText("moving");
        }
        whileWriting = {pc.cursorColumn(), pc.cursorRow()};
        ReadKey();
        atKey = {pc.cursorColumn(), pc.cursorRow()};
        GotoXY(40, 10);
        Delay(1);
        afterWait = {pc.cursorColumn(), pc.cursorRow()};
        GotoXY(7, 12);
    });
    EXPECT_EQ(whileWriting.column, 1);
    EXPECT_EQ(whileWriting.row, 1);
    // At the key read the BIOS cursor catches up with the last write: column 3 + 6 = 9, row 20.
    EXPECT_EQ(atKey.column, 9);
    EXPECT_EQ(atKey.row, 20);
    EXPECT_EQ(afterWait.column, 40);
    EXPECT_EQ(afterWait.row, 10);
    // It also follows at the end of the program, without a read or a wait.
    EXPECT_EQ(pc.cursorColumn(), 7);
    EXPECT_EQ(pc.cursorRow(), 12);
}

// A frame's side: down from a window position, cut at the window's bottom;
// the cursor stays.
TEST_F(ScreenOutput, WriteDownFillsAColumnWithinTheWindow) {
    uint8_t x = 0, y = 0;
    Run([&] {
        SetWindow(3, 2, 10, 5);
        GotoXY(2, 2);
        SetTextAttribute(0x1F);
        WriteDown(8, 2, '|', 10);
        WriteDown(9, 1, '!', 2);  // beyond the window's right edge: nothing
        x = WhereX();
        y = WhereY();
    });
    EXPECT_EQ(AreaText(pc, {1, 1, 12, 6}), Rows({"............", "............", ".........|..",
                                                 ".........|..", ".........|..", "............"}));
    // Window column 8, row 2 is screen column 10, row 3. Of the 10 cells asked for, only rows 3..5
    // fit above the window's bottom.
    EXPECT_EQ(pc.AttributeAt(10, 3), 0x1F);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
}

// Plain cells land as GotoXY and WriteText put them, the cursor after them;
// text that reaches the window's right edge wraps as WriteText does.
TEST_F(ScreenOutput, PlainCellsAsGotoAndWrite) {
    uint8_t x = 0, y = 0;
    Run([&] {
        SetWindow(2, 2, 12, 4);
        SetTextAttribute(0x2E);
        WritePlainCells(3, 1, "plain", 5);
        x = WhereX();
        y = WhereY();
        WritePlainCells(8, 2, "edge", 4);
    });
    EXPECT_EQ(AreaText(pc, {1, 1, 13, 5}), Rows({".............", "...plain.....", "........edge.",
                                                 ".............", "............."}));
    EXPECT_EQ(pc.AttributeAt(4, 2), 0x2E);
    // Window column 3 of row 1 is screen column 4, row 2, and five cells leave the window cursor
    // at 3 + 5 = 8.
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 1);
    // "edge" fills screen columns 9..12 up to the window's right edge, so the cursor wraps to
    // column 1 of the next window row, screen column 2, row 4.
    EXPECT_EQ(pc.cursorColumn(), 2);
    EXPECT_EQ(pc.cursorRow(), 4);
}

}  // namespace
