/*
 * Tests OpenDialogBox: the frame and the inner window it leaves on 25-row colour, monochrome and
 * 50-row screens, its hiding of the mouse pointer, and RestoreScreen bringing back the text,
 * attributes and full-screen window. Open records what the box reports and writes a marker on the
 * inner window's first and last rows, so the frame drawing can be checked against the window.
 */
#include "console/console.h"
#include "screen/screen.h"
#include "tests/screen/screen_scene.h"

namespace {

class DialogBoxTest : public ScreenScene {
protected:
    // OpenDialogBox's out parameters, the last zero-based column and row of the screen.
    uint8_t lastColumn = 0, lastRow = 0;
    uint16_t size = 0;
    TextWindow inner{};

    // Opens the box from the full-screen window and writes a line at the
    // inner window's first and last rows.
    void Open() {
        Run([&] {
            ScreenSave save;
            OpenDialogBox(lastColumn, lastRow, save);
            size = ScreenSize;
            inner = CurrentWindow();
            GotoXY(1, 1);
            WriteText("first row");
            // bottom - top + 1 is the window's height, so for rows 1 to 11 this goes to window row
            // 11.
            GotoXY(1, uint8_t(inner.bottom - inner.top + 1));
            WriteText("last row");
        });
    }
};

TEST_F(DialogBoxTest, ColourGeometry) {
    Open();
    // The inner window is zero-based: columns 1 to 77 and rows 1 to 11 are screen columns 2 to 78
    // and rows 2 to 12.
    EXPECT_EQ(lastColumn, 79);
    EXPECT_EQ(lastRow, 24);
    EXPECT_EQ(size, MakeScreenSize(80, 25));
    EXPECT_EQ(inner.left, 1);
    EXPECT_EQ(inner.top, 1);
    EXPECT_EQ(inner.right, 77);
    EXPECT_EQ(inner.bottom, 11);

    // On colour the frame spans columns 1 to 79, with the shadow in column 80, and rows 1 to 12,
    // with the shadow on row 13.
    const std::string side = "║" + Repeat(" ", 77) + "║▒";
    EXPECT_EQ(Text({1, 1, 80, 14}),
              Rows({
                  "╔" + Repeat("═", 77) + "╗.",
                  "║first row" + Repeat(" ", 68) + "║▒",
                  side, side, side, side, side, side, side, side, side,
                  "╚last row" + Repeat("═", 69) + "╝▒",  // the inner window's last row
                  " " + Repeat("▒", 79),
                  Repeat(".", 80),
              }));
    // Frame colours, border 4 on background 1, over the 13 rows of the
    // window and the shadow column.
    std::string attributes = Repeat("#", 79) + ".";
    // Row 1 column 80 is outside both the frame and the shadow, so it keeps the screen's 07h.
    for (int row = 2; row <= 13; ++row) attributes += "\n" + Repeat("#", 80);
    attributes += "\n" + Repeat(".", 80);
    // The map's legend shows attribute 07h as '.' and 14h as '#'.
    EXPECT_EQ(AttributeMap(pc, ".07 #14", {1, 1, 80, 14}), attributes);
}

TEST_F(DialogBoxTest, MonochromeGeometry) {
    UseMonochrome();
    Open();
    EXPECT_EQ(lastColumn, 79);
    EXPECT_EQ(lastRow, 24);
    EXPECT_EQ(inner.left, 1);
    EXPECT_EQ(inner.top, 1);
    EXPECT_EQ(inner.right, 77);
    EXPECT_EQ(inner.bottom, 11);

    // The inner window's last column is the frame's right side, its last two
    // rows the frame's bottom and the shadow.
    const std::string side = "║" + Repeat(" ", 76) + "║▒.";
    EXPECT_EQ(Text({1, 1, 80, 14}),
              Rows({
                  "╔" + Repeat("═", 76) + "╗ .",
                  "║first row" + Repeat(" ", 67) + "║▒.",
                  side, side, side, side, side, side, side, side,
                  "╚" + Repeat("═", 76) + "╝▒.",
                  " last row" + Repeat("▒", 70) + ".",
                  Repeat(" ", 79) + ".",
                  Repeat(".", 80),
              }));
    // Monochrome frame colours are 7 on 0; the shadow stays inside the window.
    std::string attributes;
    // All 13 rows of columns 1 to 79 take 07h, including the blank row below the shadow.
    for (int row = 1; row <= 13; ++row) attributes += Repeat("#", 79) + ".\n";
    attributes += Repeat(".", 80);
    EXPECT_EQ(AttributeMap(pc, ".0F #07", {1, 1, 80, 14}), attributes);
}

TEST_F(DialogBoxTest, FiftyRowScreen) {
    // The box is set up on a 50-row mode, and the screen is refilled so that untouched cells are
    // known.
    pc.SetVideoMode(3, 50);
    FillScreen('.', 0x07);
    Open();
    EXPECT_EQ(lastRow, 49);
    EXPECT_EQ(size, MakeScreenSize(80, 50));
    // Only the reported screen size follows the mode: the box stays the height it has on 25 rows.
    EXPECT_EQ(inner.bottom, 11) << "the box stays 13 rows high";
}

// A single driver call, function 2, which hides the pointer, is made while opening and restoring.
// Restoring does not show the pointer again, so its show count ends below zero.
TEST_F(DialogBoxTest, HidesThePointerAndLeavesItHidden) {
    pc.mouse.installed = true;
    int shownBefore = 0;
    Run([&] {
        MouseReset();
        MouseShow();
        shownBefore = pc.mouse.showCount;
        pc.mouse.calls.clear();
        ScreenSave save;
        OpenDialogBox(lastColumn, lastRow, save);
        RestoreScreen(save, ScreenSize);
    });
    // Confirms the pointer was shown before the box, so the later negative count comes from the
    // box.
    EXPECT_GE(shownBefore, 0);
    EXPECT_EQ(pc.mouse.calls, std::vector<uint16_t>{2});
    EXPECT_LT(pc.mouse.showCount, 0);
}

TEST_F(DialogBoxTest, NoDriverCallWithoutMouse) {
    pc.mouse.installed = true;
    Run([&] {
        // With MousePresent cleared, OpenDialogBox makes no driver call even though a driver is
        // installed.
        MousePresent = false;
        ScreenSave save;
        OpenDialogBox(lastColumn, lastRow, save);
    });
    EXPECT_TRUE(pc.mouse.calls.empty());
}

TEST_F(DialogBoxTest, ClosingPutsTheScreenBack) {
    // The same check runs on colour and then on monochrome, writing text where the box will cover
    // it.
    for (bool mono : {false, true}) {
        if (mono) UseMonochrome();
        Run([] {
            GotoXY(30, 7);
            WriteText("under the box");
        });
        std::string text = AreaText(pc);
        std::string attributes = AttributeMap(pc, ".07 #0F");
        TextWindow window{};
        Run([&] {
            ScreenSave save;
            OpenDialogBox(lastColumn, lastRow, save);
            WriteText("inside");
            RestoreScreen(save, ScreenSize);
            window = CurrentWindow();
        });
        EXPECT_EQ(AreaText(pc), text) << (mono ? "monochrome" : "colour");
        EXPECT_EQ(AttributeMap(pc, ".07 #0F"), attributes);
        // After the restore the window is the whole 80 by 25 screen again, zero-based.
        EXPECT_EQ(window.right, 79);
        EXPECT_EQ(window.bottom, 24);
    }
}

}  // namespace
