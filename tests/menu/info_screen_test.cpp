// The first-run and usage screens, cell by cell, as they stand while the
// program waits for the key that ends it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "tests/menu/quorvn_fixture.h"
#include "tests/support/screen.h"

namespace quorvn_test {
namespace {

// A row of an attribute map from runs of letters, padded with '.' to 80.
std::string Cells(std::initializer_list<std::pair<char, int>> runs) {
    // Each run appends run.second copies of its letter, and resize then pads the row to 80 with
    // '.' (or cuts a longer row to 80). For example, {{'W', 39}, {'L', 5}, {'W', 26}} gives 70
    // letters and 10 dots.
    std::string row;
    for (const auto& run : runs) row += std::string(size_t(run.second), run.first);
    row.resize(80, '.');
    return row;
}

// Every one of the 80 cells is in the attribute the legend gives '.'.
std::string Blank() { return Cells({}); }

// The text starts in column blanks + 1, so Indented(28, "The Quorvane") fills columns 29 to 40.
std::string Indented(int blanks, const std::string& text) { return std::string(size_t(blanks), ' ') + text; }

// Each token is a map letter followed by the attribute, in hex, that AttributeMap shows as that
// letter.
const char* const Legend = ".07 b01 r04 W0F L09 Y0E M70";

class InfoScreenTest : public QuorvnFixture {};

TEST_F(InfoScreenTest, FirstRunScreen) {
    // Holds the letter each colour is expected to show as on that adapter; on Hercules three of
    // them fall together as '.'.
    struct Case {
        sim::Adapter adapter;
        char blue, red, white, lightBlueInverse;
    } cases[] = {{sim::Adapter::Vga, 'b', 'r', 'W', 'L'},
                 // Monochrome: light grey on black, the inverse word black on grey.
                 {sim::Adapter::Hercules, '.', '.', '.', 'M'}};
    for (const Case& c : cases) {
        // The fixture is set up again for each case, so both runs start from the same state.
        SetUp();
        pc.adapter = c.adapter;
        // "/?" cannot show the usage screen before the new file is written.
        EXPECT_EQ(Run("/?"), sim::Pc::KeysExhausted);

        // Nine written rows and sixteen empty ones make the 25 rows of the whole screen.
        EXPECT_EQ(AreaText(pc),
                  Rows({Indented(28, "The Quorvane"),
                        Indented(34, "Version 1.70"),
                        "",
                        "",
                        Indented(13, "To successfully use this program package, you MUST use"),
                        Indented(9, "the batch file, MENU.BAT. Please rerun the program with this"),
                        Indented(9, "batch file at all times. Type MENU at the prompt to continue."),
                        "",
                        Indented(25, "Press any key to continue..."),
                        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
        char W = c.white;
        // Only the top ten rows are checked. On rows 1, 2 and 5 to 7 the coloured runs take in the
        // indents: 28 + 12 = 40, 34 + 12 = 46 and 13 + 54 = 67. The prompt on row 9 leaves its 25
        // leading cells at '.'. On row 7 the five inverse cells are "MENU" and the blank after it,
        // columns 40 to 44.
        EXPECT_EQ(AttributeMap(pc, Legend, {1, 1, 80, 10}),
                  Rows({Cells({{c.blue, 40}}),
                        Cells({{c.red, 46}}),
                        Blank(),
                        Blank(),
                        Cells({{W, 67}}),
                        Cells({{W, 69}}),
                        Cells({{W, 39}, {c.lightBlueInverse, 5}, {W, 26}}),
                        Blank(),
                        Cells({{'.', 25}, {W, 28}}),
                        Blank()}));
        EXPECT_EQ(pc.cursorRow(), 9);
        EXPECT_EQ(pc.cursorColumn(), 54);
    }
}

// A configuration file is written before the run, so the usage text comes above the same closing
// paragraph and prompt.
TEST_F(InfoScreenTest, UsageScreenIsWrittenFromTheCursorOn) {
    WriteFile("C:\\QUORVN.CFG", Record());
    // No key is queued, so the run ends at the wait for the closing key.
    EXPECT_EQ(Run("/HELP"), sim::Pc::KeysExhausted);

    // Rows 1 to 18 are checked. In the attribute map, rows 4 and 10 leave their indents at '.' (28
    // and 18 cells), while rows 6 to 8 colour theirs yellow: 9 + 9 = 18 for "MENU [/?]".
    EXPECT_EQ(AreaText(pc, {1, 1, 80, 18}),
              Rows({Indented(28, "The Quorvane"),
                    Indented(34, "Version 1.70"),
                    "",
                    Indented(28, "Command Line option(s)"),
                    "",
                    Indented(9, "MENU [/?]"),
                    Indented(9, "QUORVN [25LINES | 43LINES] [SXXXX,YYY]"),
                    Indented(16, "[MOUSE=ON|OFF] [/NOCACHE] [/?]"),
                    "",
                    Indented(18, "Please see QUORVN.DOC for more information."),
                    "",
                    "",
                    Indented(13, "To successfully use this program package, you MUST use"),
                    Indented(9, "the batch file, MENU.BAT. Please rerun the program with this"),
                    Indented(9, "batch file at all times. Type MENU at the prompt to continue."),
                    "",
                    Indented(25, "Press any key to continue..."),
                    ""}));
    // The usage screen puts back the attribute it found: the prompt shows in it.
    EXPECT_EQ(AttributeMap(pc, Legend, {1, 1, 80, 18}),
              Rows({Cells({{'b', 40}}),
                    Cells({{'r', 46}}),
                    Blank(),
                    Cells({{'.', 28}, {'W', 22}}),
                    Blank(),
                    Cells({{'Y', 18}}),
                    Cells({{'Y', 47}}),
                    Cells({{'Y', 47}}),
                    Blank(),
                    Cells({{'.', 18}, {'W', 43}}),
                    Blank(),
                    Blank(),
                    Cells({{'W', 67}}),
                    Cells({{'W', 69}}),
                    Cells({{'W', 39}, {'L', 5}, {'W', 26}}),
                    Blank(),
                    Blank(),
                    Blank()}));
}

}  // namespace
}  // namespace quorvn_test
