/*
 * Checks the main menu screen against goldens of its text and attributes, and against a plain
 * redrawing of the same screen. The goldens are built row by row from frame, title, version,
 * separator, cell and hint strings, together with matching attribute maps, and are compared at 25,
 * 43 and 50 rows and on monochrome. Further tests cover the stored page and slot, the status row,
 * centred text, pointer hiding, and which cells a move writes. The plain namespace draws every
 * cell in full with cursor moves and console writes. PlainStepsTest plays the same random step
 * list through both drawings and compares the screen, cursor, colours, shown position, pointer
 * calls and bells after every step.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "menu/highlight.h"
#include "menu/main_frame.h"
#include "menu/main_screen.h"
#include "menu/page.h"
#include "menu/status_message.h"
#include "screen/screen.h"
#include "tests/menu/main_screen_scene.h"

namespace main_screen_test {
namespace {

// A frame row with nothing inside: 1 + 78 + 1 = 80 columns.
const std::string Side = "║" + Repeat(" ", 78) + "║";
// In its map the frame cells are in 14h, and the inside keeps the cleared screen's 10h.
const std::string SideMap = "f" + Repeat(".", 78) + "f";

// Page 1 of the goldens: a few labels, one filling its whole field.
std::string GoldenLabel(int page, int slot) {
    // Only page 1 has labels; every other page shows empty fields.
    if (page != 1) return "";
    switch (slot) {
        case 1: return "Word Processor";
        case 2: return "Spreadsheet";
        case 13: return "Games";
        // This label is exactly 29 characters, the full label field, so no padding follows it.
        case 14: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";
        case 26: return "Backup";
        default: return "";
    }
}

// Lays out one cell row: the frame, eight blanks, the left cell at column 10, a blank, the right
// cell at column 45, a blank and the frame, so 1 + 8 + 34 + 1 + 34 + 1 + 1 = 80. The right slot is
// leftSlot + 13, whose letter is 'A' + leftSlot + 12.
std::string CellRow(int leftSlot) {
    return "║" + Repeat(" ", 8) + Cell(char('A' + leftSlot - 1), GoldenLabel(1, leftSlot)) + " " +
           Cell(char('A' + leftSlot + 12), GoldenLabel(1, leftSlot + 13)) + " ║";
}

// The right cell is never highlighted here because the goldens open on slot 1. The gaps beside and
// between the cells keep the cleared colour.
std::string CellMap(bool leftHighlighted) {
    return "f" + Repeat(".", 8) + Repeat(leftHighlighted ? "i" : "n", 34) + "." +
           Repeat("n", 34) + ".f";
}

const std::string TopBorder = "╔" + Repeat("═", 78) + "╗";
// The title sits in columns 34 to 45: 32 blanks after the frame, then 34 before the right one.
const std::string Title = "║" + Repeat(" ", 32) + "The Quorvane" + Repeat(" ", 34) + "║";
const std::string Version = "║" + Repeat(" ", 32) + "Version 1.70" + Repeat(" ", 34) + "║";
// The separator line stops at column 61, leaving columns 62 to 79 blank.
const std::string Separator = "╟" + Repeat("─", 59) + "╢" + Repeat(" ", 18) + "║";
const std::string Dashes = Repeat("─", 10);
// Four hint boxes are joined by ten-dash runs: 1 + 10 × 7 + 9 = 80 columns. The page digit lands
// in column 78.
const std::string BottomBorder = "╙" + Dashes + "╢Esc Exit╟" + Dashes + "╢F1 Help ╟" + Dashes +
                                 "╢F2 Edit ╟" + Dashes + "╢Page 1 ╜";

const std::string TitleMap = "f" + Repeat(".", 32) + Repeat("t", 12) + Repeat(".", 34) + "f";
const std::string VersionMap = "f" + Repeat(".", 32) + Repeat("n", 12) + Repeat(".", 34) + "f";
const std::string SeparatorMap = Repeat("f", 61) + Repeat(".", 18) + "f";
const std::string StatusMap = "f" + Repeat("n", 77) + ".f";
// Each box has a frame run of twelve (joint or corner, ten dashes, joint), then its key in inverse
// and its word in normal colours. The last box is "Page 1 " in the page colour 4Eh.
const std::string BottomMap = Repeat("f", 12) + "iiinnnnn" + Repeat("f", 12) + "iinnnnnn" +
                              Repeat("f", 12) + "iinnnnnn" + Repeat("f", 12) + "ppppppp" + "f";

// The first screen of a record with LastPage 1 and LastSlot 1 on 80 x 25.
const std::string Golden25 = Rows({
    TopBorder,                      //  1
    Side,                           //  2
    Title,                          //  3
    Version,                        //  4
    Side, Side, Side,               //  5-7
    Separator,                      //  8 (the clock's columns stay empty)
    Side,                           //  9
    CellRow(1), CellRow(2), CellRow(3), CellRow(4), CellRow(5), CellRow(6), CellRow(7),
    CellRow(8), CellRow(9), CellRow(10), CellRow(11), CellRow(12), CellRow(13),  // 10-22
    Side,                           // 23 status row
    BottomBorder,                   // 24
    "",                             // 25
});

// Row 25 lies below the frame and keeps the cleared colour in all 80 cells.
const std::string Golden25Map = Rows({
    Repeat("f", 80),
    SideMap,
    TitleMap,
    VersionMap,
    SideMap, SideMap, SideMap,
    SeparatorMap,
    SideMap,
    CellMap(true), CellMap(false), CellMap(false), CellMap(false), CellMap(false),
    CellMap(false), CellMap(false), CellMap(false), CellMap(false), CellMap(false),
    CellMap(false), CellMap(false), CellMap(false),
    StatusMap,
    BottomMap,
    Repeat(".", 80),
});

// A taller screen: the listed rows, the side border on every other row
// from 2 to rows - 2, and an empty last row.
std::string TallGolden(int rows, const std::map<int, std::string>& special, const std::string& side,
                       const std::string& top, const std::string& last) {
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        auto found = special.find(row);
        // A listed row wins even over the first and last rows; every other row falls to top, last
        // or side.
        std::string line = found != special.end() ? found->second
                           : row == 1             ? top
                           : row == rows          ? last
                                                  : side;
        text += (row > 1 ? "\n" : "") + line;
    }
    return text;
}

class MainScreenTest : public MainScreenScene {
protected:
    // Only the labels differ from the scene's defaults; the goldens need page 1's few labels.
    void SetUp() override { labels = GoldenLabel; }

    // Draws once from a fresh record whose stored page and slot are the arguments; the default 1/1
    // is how the goldens open.
    void DrawFirstScreen(int lastPage = 1, int lastSlot = 1) {
        Run([&] {
            SetUpMenu(lastPage, lastSlot);
            DrawMainScreenFirstTime();
        });
    }
};

TEST_F(MainScreenTest, ColourGolden25Rows) {
    DrawFirstScreen();
    EXPECT_EQ(Text(), Golden25);
    EXPECT_EQ(AttributeMap(pc, ColourLegend), Golden25Map);
    EXPECT_FALSE(pc.CursorVisible());
}

TEST_F(MainScreenTest, MonochromeGolden) {
    pc.adapter = sim::Adapter::Mda;
    pc.SetVideoMode(7);
    DrawFirstScreen();
    EXPECT_EQ(Text(), Golden25);
    // Every colour pair is 07h on monochrome, the inverse one 70h.
    std::string map = Golden25Map;
    for (char& c : map)
        if (c != 'i' && c != '\n') c = '.';
    EXPECT_EQ(AttributeMap(pc, MonoLegend), map);
}

TEST_F(MainScreenTest, FourtyThreeAndFiftyRowGoldens) {
    struct Case {
        sim::Adapter adapter;
        int rows;
    } cases[] = {{sim::Adapter::Ega, 43}, {sim::Adapter::Vga, 50}};
    for (const Case& c : cases) {
        pc.adapter = c.adapter;
        // Sets the text mode with the given row count. mode4350Available is set before the draw
        // because SetUpMenu copies it into the menu state.
        pc.SetVideoMode(3, uint8_t(c.rows));
        mode4350Available = true;
        DrawFirstScreen();

        // Title on row 3, version on row 5, separator on row 12, entries on
        // every second row from 15 to 39, status row and hints at the bottom.
        std::map<int, std::string> special = {{3, Title}, {5, Version}, {12, Separator},
                                              {c.rows - 1, BottomBorder}};
        // The status row, rows - 2, appears only in the map: its text is a blank side row, while
        // its colours are 1Eh.
        std::map<int, std::string> specialMap = {{3, TitleMap},
                                                 {5, VersionMap},
                                                 {12, SeparatorMap},
                                                 {c.rows - 2, StatusMap},
                                                 {c.rows - 1, BottomMap}};
        // Slots r and r + 13 share row 13 + 2r, which gives rows 15 to 39.
        for (int r = 1; r <= 13; ++r) {
            special[13 + 2 * r] = CellRow(r);
            specialMap[13 + 2 * r] = CellMap(r == 1);
        }
        EXPECT_EQ(Text(), TallGolden(c.rows, special, Side, TopBorder, "")) << c.rows << " rows";
        EXPECT_EQ(AttributeMap(pc, ColourLegend),
                  TallGolden(c.rows, specialMap, SideMap, Repeat("f", 80), Repeat(".", 80)))
            << c.rows << " rows";
    }
}

// Having the 43/50-row modes is not enough on its own: at 25 rows the layout keeps first row 9
// with step 1.
TEST_F(MainScreenTest, TwentyFiveRowsKeepTheCloseLayoutEvenWith4350Available) {
    mode4350Available = true;
    DrawFirstScreen();
    EXPECT_EQ(Text(), Golden25);
    EXPECT_EQ(AttributeMap(pc, ColourLegend), Golden25Map);
}

TEST_F(MainScreenTest, TitleIsBlackOnAWhiteBackground) {
    // With background 15 the title's foreground is 0, giving 70h; with 7 it stays 0Fh, giving 7Fh.
    for (uint8_t background : {15, 7}) {
        Run([&] {
            SetUpMenu(1, 1);
            Config().Header.BackgroundColour = background;
            DrawMainScreenFirstTime();
        });
        // The background keeps its low three bits: 15 shows as 7.
        EXPECT_EQ(pc.AttributeAt(34, 3), background == 15 ? 0x70 : 0x7F) << int(background);
        // Row 25 lies outside the frame, and for both values its cleared cell reads 70h.
        EXPECT_EQ(pc.AttributeAt(1, 25), 0x70) << "cleared with text colour 0";
    }
}

TEST_F(MainScreenTest, OpensOnTheStoredPageAndSlot) {
    labels = NumberedLabel;
    struct Case {
        int lastPage, lastSlot;
        int page, slot;  // where it opens
    } cases[] = {
        {1, 1, 1, 1}, {1, 5, 1, 5}, {2, 1, 2, 1}, {3, 14, 3, 14}, {4, 26, 4, 26},
        {0, 99, 1, 1},  // a damaged record opens on the first entry
    };
    // The stored value {0, 99} is outside pages 1 to 4 and slots 1 to 26.
    for (const Case& c : cases) {
        DrawFirstScreen(c.lastPage, c.lastSlot);
        SCOPED_TRACE("stored " + std::to_string(c.lastPage) + "/" + std::to_string(c.lastSlot));
        // Exactly one cell is in 61h and the other 25 are in 1Eh, so no cell is left in any third
        // colour.
        EXPECT_EQ(SlotsIn(0x61), std::vector<int>{c.slot});
        EXPECT_EQ(SlotsIn(0x1E).size(), 25u);
        for (int slot : {1, 13, 14, 26})
            EXPECT_EQ(CellText(slot, 9, 1),
                      Cell(char('A' + slot - 1), NumberedLabel(c.page, slot)));
        // Column 78 of row 24 is the digit of "Page 1 ". Its 4Eh comes from PageClock 12, whose
        // low three bits, 4, are the background, over Foreground 14.
        EXPECT_EQ(pc.CharAt(78, 24), char('0' + c.page));
        EXPECT_EQ(pc.AttributeAt(78, 24), 0x4E);
    }
}

TEST_F(MainScreenTest, StateAfterTheFirstDrawing) {
    MenuState state{};
    ConfigHeader header{};
    Run([&] {
        SetUpMenu(3, 20);
        DrawMainScreenFirstTime();
        state = Menu();
        header = Config().Header;
    });
    EXPECT_EQ(state.CurrentPage, 3);
    EXPECT_EQ(state.CurrentSlot, 20);
    EXPECT_EQ(state.ShownPage, 3);
    EXPECT_EQ(state.ShownSlot, 20);
    // FirstRow 9 with step 1 puts slots 1 and 14 on row 10 and slots 13 and 26 on row 22.
    EXPECT_EQ(state.FirstRow, 9);
    EXPECT_EQ(state.RowStep, 1);
    EXPECT_EQ(header.LastPage, 3);
    EXPECT_EQ(header.LastSlot, 20);
}

TEST_F(MainScreenTest, StatusMessageShownThenCleared) {
    DrawFirstScreen();
    // Offset ((23 - 1) × 80 + 78) × 2 is row 23, column 79, and 074Dh is 'M' in attribute 07h.
    // Neither the message nor the clear may touch this cell.
    pc.WriteWord(0xB800, uint16_t(((23 - 1) * 80 + 78) * 2), 0x074D);  // 'M' at column 79
    uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string shown;
    std::string shownMap;
    Run([&] {
        // This second Run keeps the screen drawn by the first run but starts the menu state over.
        SetUpMenu(1, 1);
        GotoXY(5, 6);
        StatusMessage("Saved", false);
        x1 = WhereX();
        y1 = WhereY();
        // The row is read while the message shows, before the clear below rewrites it.
        shown = AreaText(pc, {1, 23, 80, 23});
        shownMap = AttributeMap(pc, ColourLegend + " M07", {1, 23, 80, 23});
        StatusMessage("", true);
        x2 = WhereX();
        y2 = WhereY();
    });
    // (79 - 5) div 2 = 37: a blank, the text and a blank in inverse colours.
    EXPECT_EQ(Readable(shown), "║" + Repeat(" ", 35) + " Saved " + Repeat(" ", 35) + "M║");
    EXPECT_EQ(shownMap, "f" + Repeat("n", 35) + Repeat("i", 7) + Repeat("n", 35) + "Mf");
    // After the clear, columns 2 to 78 are blank in normal colours and the 'M' in column 79
    // remains.
    EXPECT_EQ(Text({1, 23, 80, 23}), "║" + Repeat(" ", 77) + "M║");
    EXPECT_EQ(AttributeMap(pc, ColourLegend + " M07", {1, 23, 80, 23}),
              "f" + Repeat("n", 77) + "Mf");
    // Both the message and the clear put the cursor back where GotoXY left it.
    EXPECT_EQ(x1, 5);
    EXPECT_EQ(y1, 6);
    EXPECT_EQ(x2, 5);
    EXPECT_EQ(y2, 6);
}

TEST_F(MainScreenTest, ErrorMessageRingsInsteadOfShowingTheBell) {
    DrawFirstScreen();
    Run([&] {
        SetUpMenu(1, 1);
        // The bell counts in the length, so the text starts one column left of the 35 that the
        // nine visible characters alone would give.
        StatusMessage("\aNot found", false);
    });
    EXPECT_EQ(pc.bells, 1);
    // Placed by its length with the bell, (79 - 10) div 2 = 34.
    EXPECT_EQ(Text({1, 23, 80, 23}), "║" + Repeat(" ", 32) + " Not found " + Repeat(" ", 35) + "║");
}

TEST_F(MainScreenTest, WriteCentredIsRelativeToTheWindow) {
    uint8_t attribute = 0;
    Run([&] {
        SetUpMenu(1, 1);
        SetTextAttribute(0x2A);
        WriteCentred("abc", 5);  // (80 + 1 - 3) div 2 = 39
        SetWindow(21, 3, 60, 10);
        ShortString<10> text;
        text.Assign("abcd");
        WriteCentred(text, 2);  // (60 + 1 - 4) div 2 = 28, screen column 48
        attribute = TextAttribute();
    });
    EXPECT_EQ(pc.RowText(5).substr(38, 3), "abc");
    EXPECT_EQ(pc.AttributeAt(39, 5), 0x2A);
    // substr counts from 0, so index 47 is screen column 48; column 47, just before it, stays
    // blank.
    EXPECT_EQ(pc.RowText(4).substr(47, 4), "abcd");
    EXPECT_EQ(pc.CharAt(47, 4), ' ');
    EXPECT_EQ(attribute, 0x2A);
}

TEST_F(MainScreenTest, PointerHiddenOnlyWhileDrawingPagesHighlightAndStatus) {
    pc.mouse.installed = true;
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool hides;
    } cases[] = {
        {"DrawMainFrame", [] { DrawMainFrame(79, 24); }, false},
        {"WriteCentred", [] { WriteCentred("x", 3); }, false},
        {"StatusMessage", [] { StatusMessage("x", false); }, true},
        {"StatusMessage clear", [] { StatusMessage("", true); }, true},
        {"DrawPage", [] { DrawPage(2); }, true},
        {"MoveHighlight", [] {
             MenuState& m = Menu();
             MoveHighlight(m.ShownPage, m.ShownSlot, 3, 7);
         }, true},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> calls;
        int visibleBefore = 0, visibleAfter = 0;
        Run([&] {
            SetUpMenu(1, 1);
            MouseReset();
            DrawMainScreenFirstTime();
            MouseShow();
            visibleBefore = pc.mouse.showCount;
            pc.mouse.calls.clear();
            c.draw();
            calls = pc.mouse.calls;
            visibleAfter = pc.mouse.showCount;
        });
        SCOPED_TRACE(c.what);
        // The show count ends as it began, so every hide has been undone.
        EXPECT_EQ(visibleAfter, visibleBefore);
        if (!c.hides) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_FALSE(calls.empty());
        // In the mouse driver's numbering 2 hides the pointer and 1 shows it. Each drawing hides
        // first, shows last, makes only these two calls, and makes them in equal numbers; nested
        // pairs are allowed.
        EXPECT_EQ(calls.front(), 2);
        EXPECT_EQ(calls.back(), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), 2),
                  std::count(calls.begin(), calls.end(), 1));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), 2) * 2, std::ptrdiff_t(calls.size()));
    }
}

TEST_F(MainScreenTest, RedrawOfTheCurrentCellAfterAnEntryChanged) {
    labels = NumberedLabel;
    MenuState state{};
    Run([&] {
        SetUpMenu(2, 5);
        DrawMainScreenFirstTime();
        Label(2, 5, "Renamed");
        Label(2, 6, "Not redrawn");
        MenuState& m = Menu();
        // Slot 30 asks for the current cell to be drawn again in place. Slot 5 is rewritten in
        // inverse with its new label, slot 6 is left alone, and the position stays 2/5.
        MoveHighlight(m.ShownPage, m.CurrentSlot, m.CurrentPage, 30);
        state = m;
    });
    EXPECT_EQ(CellText(5, 9, 1), Cell('E', "Renamed"));
    EXPECT_EQ(SlotsIn(0x61), std::vector<int>{5});
    EXPECT_EQ(CellText(6, 9, 1), Cell('F', NumberedLabel(2, 6)));
    EXPECT_EQ(state.CurrentPage, 2);
    EXPECT_EQ(state.CurrentSlot, 5);
    EXPECT_EQ(state.ShownPage, 2);
    EXPECT_EQ(state.ShownSlot, 5);
    EXPECT_EQ(pc.CharAt(78, 24), '2');
}

TEST_F(MainScreenTest, PageChangeClearsTheStatusRow) {
    labels = NumberedLabel;
    Run([&] {
        SetUpMenu(1, 3);
        DrawMainScreenFirstTime();
        StatusMessage("Saved", false);
        MenuState& m = Menu();
        // A page change redraws all 26 cells and then clears the status row, so "Saved" is gone.
        MoveHighlight(m.ShownPage, m.ShownSlot, 2, 3);
    });
    EXPECT_EQ(Text({1, 23, 80, 23}), Side);
    EXPECT_EQ(SlotsIn(0x61), std::vector<int>{3});
    EXPECT_EQ(CellText(3, 9, 1), Cell('C', NumberedLabel(2, 3)));
}

// A highlight move and a page change write exactly the cells whose content
// changes, nothing more.
TEST_F(MainScreenTest, AMoveAndAPageChangeWriteOnlyTheCellsThatChange) {
    // Page 3 gets labels of other lengths, so that step changes more than digits.
    labels = [](int page, int slot) {
        return page == 3 ? "Something else " + std::to_string(slot * 7) : NumberedLabel(page, slot);
    };
    struct Step {
        const char* what;
        uint8_t page, slot;
    } steps[] = {{"Down (1/1 -> 1/2)", 1, 2},
                 {"PgDn (1/2 -> 2/2)", 2, 2},
                 {"PgDn (2/2 -> 3/2), a page of other labels", 3, 2}};
    Run([&] {
        SetUpMenu(1, 1);
        DrawMainScreenFirstTime();
        for (const Step& s : steps) {
            // Every cell is stored as a word, character and attribute, before the move.
            std::vector<uint16_t> before(80 * 25);
            for (int cell = 0; cell < 80 * 25; ++cell)
                before[size_t(cell)] = pc.ReadWord(0xB800, uint16_t(cell * 2));
            uint64_t writesBefore = pc.cellWrites;
            MenuState& m = Menu();
            MoveHighlight(m.ShownPage, m.ShownSlot, s.page, s.slot);
            uint64_t written = (pc.cellWrites - writesBefore) / 2;  // bytes, two a cell
            int changed = 0;
            for (int cell = 0; cell < 80 * 25; ++cell)
                changed += before[size_t(cell)] != pc.ReadWord(0xB800, uint16_t(cell * 2));
            EXPECT_GT(changed, 0) << s.what;
            // Equal counts mean no cell was rewritten with what it already held. Going from page 1
            // to page 2 with numbered labels, only the digit in each of the 26 labels and the page
            // digit differ.
            EXPECT_EQ(written, uint64_t(changed)) << s.what;
        }
    });
}

// --- the same screen as the plain steps -------------------------------------
//
// The main screen skips cells that already hold what it would write. Done
// plainly, each step is a cursor move and a console write: blank the label
// field, write the whole cell, and so on. Whatever was on the screen before,
// both ways must leave the same cells, cursor, colours and pointer calls.
namespace plain {

// Gives the row of a slot's cell in the current layout. Slot 14 shares slot 1's row: 9 + 1 = 10 at
// 25 rows, and 13 + 2 = 15 when spaced.
uint8_t CellRow(uint8_t slot) {
    int r = slot <= 13 ? slot : slot - 13;
    return uint8_t(Menu().FirstRow + Menu().RowStep * r);
}

// The label field begins five columns into the cell, after «X» and two blanks, and is 29 wide. It
// is blanked in whatever colours are set.
void BlankLabelField(uint8_t slot) {
    GotoXY(uint8_t(SlotColumn(slot) + 5), CellRow(slot));
    for (int i = 0; i < 29; ++i) WriteChar(' ');
}

void WriteCell(uint8_t page, uint8_t slot) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    GotoXY(uint8_t(SlotColumn(slot)), CellRow(slot));
    // 174 and 175 are the code page 437 guillemets that the goldens show as « and ».
    const char head[5] = {char(174), char('A' + slot - 1), char(175), ' ', ' '};
    WriteText(head, 5);
    WriteText(label.text, label.length);
    // Shorter labels are padded with blanks, so the previous label never shows through.
    for (int i = label.length; i < 29; ++i) WriteChar(' ');
}

// Works in the current window: for the full 80 x 25 window, right is 80 and row is 23, the status
// row.
void Status(const char* text, bool clear) {
    const TextWindow& window = CurrentWindow();
    int right = window.right + 1;
    uint8_t row = uint8_t(window.bottom + 1 - 2);
    uint8_t x = WhereX(), y = WhereY();
    if (MousePresent) MouseHide();
    if (clear) {
        NormalColours();
        GotoXY(2, row);
        // Only columns 2 to right - 2 are blanked, so column right - 1 keeps what it held, as the
        // 'M' test shows.
        for (int column = 2; column <= right - 2; ++column) WriteChar(' ');
    } else {
        int length = int(std::strlen(text));
        // strlen counts a leading bell too, so an error message starts one column further left.
        // "Saved" starts at (79 - 5) / 2 = 37.
        GotoXY(uint8_t((right - 1 - length) / 2), row);
        InverseColours();
        WriteChar(' ');
        WriteText(text);
        WriteChar(' ');
        NormalColours();
    }
    if (MousePresent) MouseShow();
    // The console position is put back, so the caller's cursor survives the message.
    GotoXY(x, y);
}

// Redraws all 26 cells in normal colours, each as a blanked field followed by the full cell, then
// clears the status row. That clear hides and shows the pointer again, nested inside this pair.
void Page(uint8_t page) {
    if (MousePresent) MouseHide();
    SetCursorShape('O');
    NormalColours();
    for (uint8_t r = 1; r <= 13; ++r) {
        BlankLabelField(r);
        WriteCell(page, r);
        BlankLabelField(uint8_t(r + 13));
        WriteCell(page, uint8_t(r + 13));
    }
    Status("", true);
    if (MousePresent) MouseShow();
}

// Slot 30 means the shown cell is drawn again in inverse. Otherwise a page change draws the new
// page first and the target cell goes to inverse. The old slot is rewritten in normal colours when
// the page stays, or when the slot differs. For example, 1/1 to 1/2 writes slot 2 and then slot 1,
// while 1/2 to 2/2 writes only slot 2 after the page.
void Highlight(uint8_t& shownPage, uint8_t& shownSlot, uint8_t page, uint8_t slot) {
    if (MousePresent) MouseHide();
    if (slot != shownSlot || page != shownPage) {
        bool redraw = slot == 30;
        if (redraw) slot = shownSlot;
        if (page != shownPage) Page(page);
        InverseColours();
        BlankLabelField(slot);
        WriteCell(page, slot);
        if (!redraw && (page == shownPage || slot != shownSlot)) {
            NormalColours();
            WriteCell(page, shownSlot);
        }
    }
    // The shown position is stored even when nothing moved, and the page digit is written every
    // time.
    shownSlot = slot;
    shownPage = page;
    const ConfigHeader& h = Config().Header;
    // PageClock 12 and Foreground 14 give the digit's 4Eh.
    SetColours(h.PageClockColour, h.ForegroundColour, false);
    // The digit goes in column 78 of the row above the last, which is row 24 on 25 rows.
    GotoXY(78, uint8_t(ScreenRows() - 1));
    WriteChar(char('0' + shownPage));
    NormalColours();
    if (MousePresent) MouseShow();
}

}  // namespace plain

// Holds the three entry points a step can call, so one step list plays through either drawing.
struct Drawing {
    void (*page)(uint8_t);
    void (*highlight)(uint8_t&, uint8_t&, uint8_t, uint8_t);
    void (*status)(const char*, bool);
};

// Skipping pairs the menu's own functions; Plain pairs the ones above.
const Drawing Skipping{DrawPage, MoveHighlight, StatusMessage};
const Drawing Plain{plain::Page, plain::Highlight, plain::Status};

struct Step {
    // RandomSteps reaches all nine kinds through random() % 9.
    enum Kind { Move, Redraw, Page, Message, Clear, Relabel, Cursor, Scribble, InWindow } kind;
    // page is 1 to 4 and slot is 1 to 26 when made by RandomSteps; several kinds use them in their
    // own ways.
    uint8_t page, slot;
    std::string text;
};

// What a step leaves behind.
struct Snapshot {
    std::vector<uint16_t> cells;
    int cursorColumn, cursorRow, whereX, whereY;
    uint8_t attribute, cursorStart, cursorEnd;
    uint8_t shownPage, shownSlot;
    std::vector<uint16_t> mouseCalls;
    int bells;
    // Two plays agree at a step only when every field matches.
    bool operator==(const Snapshot& o) const {
        return cells == o.cells && cursorColumn == o.cursorColumn && cursorRow == o.cursorRow &&
               whereX == o.whereX && whereY == o.whereY && attribute == o.attribute &&
               cursorStart == o.cursorStart && cursorEnd == o.cursorEnd &&
               shownPage == o.shownPage && shownSlot == o.shownSlot &&
               mouseCalls == o.mouseCalls && bells == o.bells;
    }
};

std::string RandomText(std::mt19937& random, int maxLength, bool controls) {
    // The length is 0 to maxLength. Each character is printable, 32 to 126, and one in four is
    // forced to a blank. With controls, one in forty is replaced by a bell, backspace, line feed
    // or carriage return.
    std::string text(size_t(random() % unsigned(maxLength + 1)), ' ');
    for (char& c : text) {
        c = char(' ' + random() % 95);
        if (random() % 4 == 0) c = ' ';
        if (controls && random() % 40 == 0) {
            const char odd[] = {7, 8, 10, 13};
            c = odd[random() % 4];
        }
    }
    return text;
}

std::vector<Step> RandomSteps(std::mt19937& random, int count, bool controls) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step s{Step::Kind(random() % 9), uint8_t(1 + random() % 4), uint8_t(1 + random() % 26),
               ""};
        if (s.kind == Step::Message || s.kind == Step::InWindow)
            s.text = (random() % 3 == 0 ? "\a" : "") + RandomText(random, 30, false);
        if (s.kind == Step::Relabel) s.text = RandomText(random, 29, controls);
        // Up to 200 characters, enough to run over several rows.
        if (s.kind == Step::Scribble) s.text = RandomText(random, 200, false);
        steps.push_back(s);
    }
    return steps;
}

class PlainStepsTest : public MainScreenScene {
protected:
    // Plays the steps in a fresh program run and returns one snapshot per step. The mouse driver
    // and the bell count are reset first, so both drawings start alike.
    std::vector<Snapshot> Play(const Drawing& drawing, const std::vector<Step>& steps,
                               uint8_t lastPage, uint8_t lastSlot, bool mouse) {
        std::vector<Snapshot> snapshots;
        pc.mouse = sim::MouseDriver();
        pc.mouse.installed = mouse;
        pc.bells = 0;
        Run([&] {
            SetUpMenu(lastPage, lastSlot);
            if (mouse) MouseReset();
            MenuState& m = Menu();
            // Uses the same layout as the main screen: spaced only with the 43/50-row modes and
            // more than 41 rows.
            bool spaced = m.Mode4350Available && ScreenRows() > 41;
            m.FirstRow = spaced ? 13 : 9;
            m.RowStep = spaced ? 2 : 1;
            DrawMainFrame(79, uint8_t(ScreenRows() - 1));
            uint8_t shownPage = 1, shownSlot = 1;
            // At 1/1 the shown page is set to 4, so the highlight sees a page change and draws
            // page 1 itself. Otherwise the page is drawn first, and then the highlight moves from
            // 1/1 to the stored slot.
            if (lastPage == 1 && lastSlot == 1)
                shownPage = 4;
            else
                drawing.page(lastPage);
            drawing.highlight(shownPage, shownSlot, lastPage, lastSlot);
            // Mode 7 keeps its text at B000h, and the colour modes at B800h.
            uint16_t segment = pc.VideoMode() == 7 ? 0xB000 : 0xB800;
            for (const Step& s : steps) {
                pc.mouse.calls.clear();
                switch (s.kind) {
                    case Step::Move:
                        // Odd slots stay on the shown page; even slots move to s.page.
                        drawing.highlight(shownPage, shownSlot, s.slot % 2 ? shownPage : s.page,
                                          s.slot);
                        break;
                    case Step::Redraw: {
                        uint8_t slot = shownSlot;  // as the editor calls it
                        // The page changes only when slot is a multiple of 5.
                        drawing.highlight(shownPage, slot, s.slot % 5 ? shownPage : s.page, 30);
                        shownSlot = slot;
                        break;
                    }
                    case Step::Page: drawing.page(s.page); break;
                    case Step::Message: drawing.status(s.text.c_str(), false); break;
                    case Step::Clear: drawing.status("", true); break;
                    case Step::InWindow:
                        // A dialog's message, or a clear, in a window of its own.
                        SetWindow(s.page, uint8_t(s.page + 1), uint8_t(80 - s.slot % 4),
                                  uint8_t(10 + s.slot));
                        drawing.status(s.text.c_str(), s.slot % 2 == 0);
                        // The full screen is restored, so later steps use the whole window again.
                        SetWindow(1, 1, 80, ScreenRows());
                        break;
                    case Step::Relabel: Label(s.page, s.slot, s.text); break;
                    // Moves the cursor to a column from 3 to 78 and a row from 5 to 20.
                    case Step::Cursor: GotoXY(uint8_t(s.slot * 3), uint8_t(s.page * 5)); break;
                    case Step::Scribble:
                        // Other screens leave all sorts behind.
                        SetTextAttribute(uint8_t(s.slot * 9));
                        GotoXY(uint8_t(s.slot), uint8_t(s.page * 3));
                        WriteText(s.text.c_str());
                        break;
                }
                Snapshot shot;
                // Reads every cell of the current mode, so 50-row and monochrome screens are read
                // whole.
                for (int cell = 0; cell < pc.Columns() * pc.Rows(); ++cell)
                    shot.cells.push_back(pc.ReadWord(segment, uint16_t(cell * 2)));
                // The BIOS cursor follows the console's where it is seen.
                UpdateBiosCursor();
                shot.cursorColumn = pc.cursorColumn();
                shot.cursorRow = pc.cursorRow();
                shot.whereX = WhereX();
                shot.whereY = WhereY();
                shot.attribute = TextAttribute();
                shot.cursorStart = pc.cursorStart;
                shot.cursorEnd = pc.cursorEnd;
                shot.shownPage = shownPage;
                shot.shownSlot = shownSlot;
                shot.mouseCalls = pc.mouse.calls;
                shot.bells = pc.bells;
                snapshots.push_back(shot);
            }
        });
        return snapshots;
    }

    // One seed fixes the steps, the start position and the mouse, and both plays get the same.
    // Only the first differing step is reported.
    void Compare(unsigned seed, bool controls) {
        std::mt19937 random(seed);
        std::vector<Step> steps = RandomSteps(random, 60, controls);
        uint8_t lastPage = uint8_t(1 + random() % 4);
        // A third of the runs start on slot 1, so with page 1 Play's 1/1 path comes up.
        uint8_t lastSlot = random() % 3 ? uint8_t(1 + random() % 26) : 1;
        bool mouse = random() % 2;
        std::vector<Snapshot> skipping = Play(Skipping, steps, lastPage, lastSlot, mouse);
        std::vector<Snapshot> plainSteps = Play(Plain, steps, lastPage, lastSlot, mouse);
        ASSERT_EQ(skipping.size(), plainSteps.size());
        for (size_t i = 0; i < skipping.size(); ++i) {
            if (skipping[i] == plainSteps[i]) continue;
            ADD_FAILURE() << "seed " << seed << ": step " << i << " (kind " << int(steps[i].kind)
                          << ", page " << int(steps[i].page) << ", slot " << int(steps[i].slot)
                          << ") differs from the plain steps";
            return;
        }
    }
};

TEST_F(PlainStepsTest, SameScreenAsThePlainStepsOnColourAndMonochrome) {
    // Display 0 is the PC as the fixture made it. Display 1 switches to 50-row VGA with the 43/50
    // modes, and display 2 to monochrome mode 7 without them. The settings carry over, since pc is
    // not rebuilt between displays.
    for (int display = 0; display < 3; ++display) {
        if (display == 1) {
            pc.adapter = sim::Adapter::Vga;
            pc.SetVideoMode(3, 50);
            mode4350Available = true;
        }
        if (display == 2) {
            pc.adapter = sim::Adapter::Mda;
            pc.SetVideoMode(7);
            mode4350Available = false;
        }
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("display " + std::to_string(display));
            // seed × 7 + display keeps each display's seeds apart.
            Compare(seed * 7 + unsigned(display), false);
        }
    }
}

// Labels from a damaged file may hold characters the console acts on.
TEST_F(PlainStepsTest, SameScreenWithControlCharactersInLabels) {
    // Runs on the default display only, with control characters in relabelled entries.
    for (unsigned seed = 1; seed <= 20; ++seed) Compare(seed, true);
}

}  // namespace
}  // namespace main_screen_test
