/*
 * Tests DrawFrame's drawing: the shape each style letter gives on colour and monochrome, the
 * attribute it writes, a shadow that reaches the screen's last cell without scrolling, the window
 * it leaves one cell inside the previous one, and coordinates taken relative to the current
 * window. Screens are pre-filled with dots, so every cell the frame does not draw stays visible as
 * '.'.
 */
#include "console/console.h"
#include "screen/screen.h"
#include "tests/screen/screen_scene.h"

namespace {

class FrameTest : public ScreenScene {
protected:
    // Draws one frame in a full-screen window in attribute 1Eh.
    void Draw(char style, int x1, int y1, int x2, int y2) {
        // Runs on the fixture's default window, so the frame positions are screen positions.
        Run([&] {
            SetTextAttribute(0x1E);
            DrawFrame(style, x1, y1, x2, y2);
        });
    }
};

// The one-based area of columns 1 to 12 and rows 1 to 8, which holds the frame at 3,2 to 10,6, its
// shadow, and a margin.
const ScreenArea corner{1, 1, 12, 8};

TEST_F(FrameTest, ColourStyles) {
    const std::string single = Rows({
        "............",
        "..┌──────┐..",
        "..│......│..",
        "..│......│..",
        "..│......│..",
        "..└──────┘..",
        "............",
        "............",
    });
    // D draws a double frame with a shadow one column to the right and one row below, offset by
    // one cell. S draws a single frame, and every other letter a plain double one.
    const std::string shadowed = Rows({
        "............",
        "..╔══════╗..",
        "..║......║▒.",
        "..║......║▒.",
        "..║......║▒.",
        "..╚══════╝▒.",
        "...▒▒▒▒▒▒▒▒.",
        "............",
    });
    const std::string plainDouble = Rows({
        "............",
        "..╔══════╗..",
        "..║......║..",
        "..║......║..",
        "..║......║..",
        "..╚══════╝..",
        "............",
        "............",
    });
    struct Case {
        char style;
        const std::string& screen;
    } cases[] = {{'S', single},      {'s', single},      {'D', shadowed}, {'d', shadowed},
                 {'X', plainDouble}, {'x', plainDouble}, {' ', plainDouble}};
    for (const Case& c : cases) {
        FillScreen('.', 0x07);
        Draw(c.style, 3, 2, 10, 6);
        EXPECT_EQ(Text(corner), c.screen) << "style '" << c.style << "'";
    }
}

TEST_F(FrameTest, DrawsInTheCurrentAttributeOnlyWhereItDraws) {
    Draw('D', 3, 2, 10, 6);
    // Only the frame and shadow cells take 1Eh. The inside keeps 07h and its dots, so the frame
    // neither clears nor recolours the inside.
    EXPECT_EQ(AttributeMap(pc, ".07 #1E", corner), Rows({
                                                       "............",
                                                       "..########..",
                                                       "..#......##.",
                                                       "..#......##.",
                                                       "..#......##.",
                                                       "..#########.",
                                                       "...########.",
                                                       "............",
                                                   }));
}

// Monochrome frames are a cell narrower and shorter, the shadow inside.
TEST_F(FrameTest, MonochromeStyles) {
    // Drawn with the same corners as on colour, yet the frame ends at column 9 and row 5. Its
    // shadow falls in column 10 and row 6, inside the requested rectangle.
    UseMonochrome();
    const std::string shadowed = Rows({
        "............",
        "..╔═════╗...",
        "..║.....║▒..",
        "..║.....║▒..",
        "..╚═════╝▒..",
        "...▒▒▒▒▒▒▒..",
        "............",
        "............",
    });
    const std::string single = Rows({
        "............",
        "..┌─────┐...",
        "..│.....│...",
        "..│.....│...",
        "..└─────┘...",
        "............",
        "............",
        "............",
    });
    struct Case {
        char style;
        const std::string& screen;
    } cases[] = {{'D', shadowed}, {'d', shadowed}, {'S', single}, {'s', single}};
    for (const Case& c : cases) {
        // Each case refills the screen, so the single style's missing shadow is not hidden by the
        // previous case.
        FillScreen('.', 0x0F);
        Draw(c.style, 3, 2, 10, 6);
        EXPECT_EQ(Text(corner), c.screen) << "style '" << c.style << "'";
    }
}

// A frame from 1,1 to 79,24 puts its shadow's last cell at column 80 of row 25. The frame's first
// row still being on row 1 shows the screen did not scroll. The frame also overwrites the text
// written at 1,1.
TEST_F(FrameTest, ShadowReachesTheLastCellWithoutScrolling) {
    Run([] {
        GotoXY(1, 1);
        WriteText("top");
        DrawFrame('D', 1, 1, 79, 24);
    });
    EXPECT_EQ(Text({1, 1, 80, 1}), "╔" + Repeat("═", 77) + "╗.");
    EXPECT_EQ(Text({1, 2, 80, 2}), "║" + Repeat(".", 77) + "║▒");
    EXPECT_EQ(Text({1, 24, 80, 24}), "╚" + Repeat("═", 77) + "╝▒");
    EXPECT_EQ(Text({1, 25, 80, 25}), "." + Repeat("▒", 79));
}

// SetWindow takes one-based screen edges and CurrentWindow gives them zero-based. Left and top
// equal to the input, and right and bottom two less, therefore mean one cell in on each side. For
// example, 1,1,80,25 becomes columns 2 to 79 and rows 2 to 24, whichever corners the frame had.
TEST_F(FrameTest, WindowShrinksByOneCellWhateverTheCorners) {
    struct Case {
        uint8_t left, top, right, bottom;  // screen columns and rows
        int x1, y1, x2, y2;
    } cases[] = {
        {1, 1, 80, 25, 1, 1, 79, 24},
        {1, 1, 80, 25, 1, 1, 80, 25},
        {11, 6, 60, 20, 5, 5, 10, 8},
        {1, 1, 79, 13, 1, 1, 79, 12},
    };
    for (const Case& c : cases) {
        FillScreen('.', 0x07);
        TextWindow window{};
        Run([&] {
            SetWindow(c.left, c.top, c.right, c.bottom);
            DrawFrame('D', c.x1, c.y1, c.x2, c.y2);
            window = CurrentWindow();
        });
        EXPECT_EQ(window.left, c.left) << "window from column " << int(c.left);
        EXPECT_EQ(window.top, c.top);
        EXPECT_EQ(window.right, c.right - 2);
        EXPECT_EQ(window.bottom, c.bottom - 2);
    }
}

// Inside a window starting at 21,11, the frame's corner at 2,2 lands on screen column 22, row 12.
TEST_F(FrameTest, FramePositionsAreWindowRelative) {
    Run([] {
        SetWindow(21, 11, 40, 20);
        DrawFrame('S', 2, 2, 5, 4);
    });
    EXPECT_EQ(Text({21, 11, 27, 15}), Rows({
                                          ".......",
                                          ".┌──┐..",
                                          ".│..│..",
                                          ".└──┘..",
                                          ".......",
                                      }));
}

}  // namespace
