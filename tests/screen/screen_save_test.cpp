/*
 * Tests SaveScreenAndOpenWindow and RestoreScreen: the copy of text video memory kept in the
 * save's far segment, a restore bounded by the size given, the window opened, cleared and homed in
 * the current attribute, the full-width window a restore leaves, nesting in last-in first-out
 * order, and memory. Each save takes memory that only its restore gives back, so 500 saves without
 * restores end the run with run-time error 203.
 */
#include <vector>

#include "console/console.h"
#include "platform/machine.h"
#include "screen/screen.h"
#include "tests/screen/screen_scene.h"

namespace {

class ScreenSaveTest : public ScreenScene {
protected:
    // A different character and attribute in every cell, so that a copy
    // from the wrong place or of the wrong length shows.
    void FillPattern() {
        // The low byte is the character, A to Z by cell % 26, and the high byte the attribute,
        // cell * 7 % 128. For example, cell 3 is 'D' on 15h. The two different periods make a copy
        // shifted by a row or cut short show.
        for (int cell = 0; cell < pc.Columns() * pc.Rows(); ++cell)
            pc.WriteWord(0xB800, uint16_t(cell * 2),
                         uint16_t((cell * 7 % 128) << 8 | ('A' + cell % 26)));
    }
    // Reads the first count bytes of colour text memory at B800:0000.
    std::vector<uint8_t> ScreenBytes(int count) {
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) bytes[size_t(i)] = pc.Byte(0xB800, uint16_t(i));
        return bytes;
    }
};

TEST_F(ScreenSaveTest, FiftyRowScreenSavesAllOfIt) {
    pc.SetVideoMode(3, 50);
    FillPattern();
    // 80 columns by 50 rows by 2 bytes is 8000 bytes, the whole screen.
    std::vector<uint8_t> before = ScreenBytes(8000);
    std::vector<uint8_t> saved(8000);
    uint8_t cleared = 0;
    Run([&] {
        ScreenSave save;
        SaveScreenAndOpenWindow(1, 1, 80, 50, save, MakeScreenSize(80, 50));
        platform::CopyFromFar(saved.data(), save.segment, 0, 8000);
        // Offset 7998 is the character byte of the last cell, (80 * 50 - 1) * 2.
        cleared = platform::PeekByte(0xB800, 7998);
        RestoreScreen(save, MakeScreenSize(80, 50));
    });
    EXPECT_EQ(saved, before);
    EXPECT_EQ(cleared, ' ') << "the window was not cleared down to the last cell";
    EXPECT_EQ(ScreenBytes(8000), before);
}

// A window over all 50 rows is saved with an 80 by 25 size, so only the first 4000 bytes come
// back. Rows 26 to 50 stay as the opened window cleared them.
TEST_F(ScreenSaveTest, SizeDecidesHowMuchComesBack) {
    pc.SetVideoMode(3, 50);
    FillPattern();
    std::string top = AreaText(pc, {1, 1, 80, 25});
    Run([&] {
        ScreenSave save;
        SaveScreenAndOpenWindow(1, 1, 80, 50, save, MakeScreenSize(80, 25));
        RestoreScreen(save, MakeScreenSize(80, 25));
    });
    EXPECT_EQ(AreaText(pc, {1, 1, 80, 25}), top);
    EXPECT_EQ(AreaText(pc, {1, 26, 80, 50}), std::string(24, '\n'))
        << "rows 26 to 50 were not part of the save";
}

TEST_F(ScreenSaveTest, OpensAndClearsTheWindowInTheCurrentAttribute) {
    TextWindow window{};
    uint8_t x = 0, y = 0;
    Run([&] {
        SetTextAttribute(0x4E);
        ScreenSave save;
        // One-based edges 3,2 to 6,4 become the zero-based window 2,1 to 5,3. The cursor is homed
        // to the window's 1,1 and all four rows of cells are cleared in 4Eh.
        SaveScreenAndOpenWindow(3, 2, 6, 4, save, MakeScreenSize(80, 25));
        window = CurrentWindow();
        x = WhereX();
        y = WhereY();
        WriteText("ab");
    });
    EXPECT_EQ(window.left, 2);
    EXPECT_EQ(window.top, 1);
    EXPECT_EQ(window.right, 5);
    EXPECT_EQ(window.bottom, 3);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(Text({1, 1, 8, 5}), Rows({
                                      "........",
                                      "..ab  ..",
                                      "..    ..",
                                      "..    ..",
                                      "........",
                                  }));
    EXPECT_EQ(AttributeMap(pc, ".07 #4E", {1, 1, 8, 5}), Rows({
                                                             "........",
                                                             "..####..",
                                                             "..####..",
                                                             "..####..",
                                                             "........",
                                                         }));
}

// Left 6 past right 5 is refused. The previous window, 2,2 to 4,3 one-based, stays and is cleared
// in 70h.
TEST_F(ScreenSaveTest, InvalidWindowKeepsTheOldOneAndClearsIt) {
    TextWindow window{};
    Run([&] {
        SetWindow(2, 2, 4, 3);
        SetTextAttribute(0x70);
        ScreenSave save;
        SaveScreenAndOpenWindow(6, 2, 5, 3, save, MakeScreenSize(80, 25));
        window = CurrentWindow();
    });
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.right, 3);
    EXPECT_EQ(Text({1, 1, 6, 4}), Rows({"......", ".   ..", ".   ..", "......"}));
}

// The restore leaves the window at zero-based 0,0 to 79,42 from the size's 43 rows, whatever
// window was open. It homes both the window cursor and the hardware cursor, and keeps the
// attribute set inside the window.
TEST_F(ScreenSaveTest, RestoreGivesTheFullWidthWindowOfTheSizesRows) {
    pc.adapter = sim::Adapter::Ega;
    pc.SetVideoMode(3, 43);
    TextWindow window{};
    uint8_t x = 0, y = 0, attribute = 0;
    Run([&] {
        ScreenSave save;
        SaveScreenAndOpenWindow(10, 5, 30, 9, save, MakeScreenSize(80, 43));
        GotoXY(4, 3);
        SetTextAttribute(0x2F);
        RestoreScreen(save, MakeScreenSize(80, 43));
        window = CurrentWindow();
        x = WhereX();
        y = WhereY();
        attribute = TextAttribute();
    });
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 79);
    EXPECT_EQ(window.bottom, 42);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(pc.cursorColumn(), 1);
    EXPECT_EQ(pc.cursorRow(), 1);
    EXPECT_EQ(attribute, 0x2F) << "the attribute is not restored";
}

// The inner save is restored first, back to the screen with the first dialog, then the outer one
// back to the start.
TEST_F(ScreenSaveTest, NestedSavesComeBackInOrder) {
    std::string outer = Text();
    std::string middle, afterInner, afterOuter;
    Run([&] {
        ScreenSave first, second;
        SaveScreenAndOpenWindow(1, 1, 80, 13, first, MakeScreenSize(80, 25));
        WriteText("first dialog");
        middle = Text();
        SaveScreenAndOpenWindow(5, 3, 40, 20, second, MakeScreenSize(80, 25));
        WriteText("second dialog");
        RestoreScreen(second, MakeScreenSize(80, 25));
        afterInner = Text();
        RestoreScreen(first, MakeScreenSize(80, 25));
        afterOuter = Text();
    });
    EXPECT_NE(middle, outer);
    EXPECT_EQ(afterInner, middle);
    EXPECT_EQ(afterOuter, outer);
}

// 500 full-screen saves of 4000 bytes each come to 2,000,000 bytes. The test finishing shows that
// each restore gave its memory back before the next save.
TEST_F(ScreenSaveTest, RestoreGivesTheMemoryBack) {
    // Far more saves than conventional memory holds at once.
    Run([] {
        for (int i = 0; i < 500; ++i) {
            ScreenSave save;
            SaveScreenAndOpenWindow(1, 1, 80, 25, save, MakeScreenSize(80, 25));
            RestoreScreen(save, MakeScreenSize(80, 25));
        }
    });
}

TEST_F(ScreenSaveTest, NoMemoryLeftIsRunTimeError203) {
    // Without restores the saves stay allocated until memory runs out. RunInline returns the
    // program's exit code and the message appears on standard output.
    int code = RunInline(pc, [] {
        for (int i = 0; i < 500; ++i) {
            ScreenSave save;
            SaveScreenAndOpenWindow(1, 1, 80, 25, save, MakeScreenSize(80, 25));
        }
    });
    EXPECT_EQ(code, 203);
    EXPECT_NE(pc.standardOutput.find("Runtime error 203"), std::string::npos) << pc.standardOutput;
}

}  // namespace
