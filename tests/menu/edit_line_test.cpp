/*
 * Drives EditLine, the one-line field editor, on a simulated PC. Each test queues keys and runs
 * the editor inside RunInline on a fresh field in a fixed dialog window. It then checks the edited
 * text, the EditResult left in Menu(), the cursor's cell and shape, and the colours drawn. The
 * Keys table covers insert, overwrite, deletion, restoring and the keys that end a field. The
 * other tests cover the early return, the drawing, a field against the right edge and a text that
 * wraps onto the next row.
 */
#include <new>
#include <string>

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/edit_line.h"
#include "menu/editor_header.h"
#include "menu/menu_state.h"
#include "platform/sim/pc.h"
#include "tests/menu/typed_keys.h"
#include "tests/support/run_inline.h"
#include "tests/support/screen.h"

namespace {


// Holds what Edit reads back after the editor returns. It is filled inside RunInline, because the
// edited field exists only there.
struct Outcome {
    std::string text;
    EditResult result = EditNone;
    int cursorColumn = 0, cursorRow = 0;  // screen cells
};

class EditLineTest : public ::testing::Test {
protected:
    sim::Pc pc;

    // Edits `text` on `row` of a dialog's inner window (screen columns 2-78,
    // rows 2-12), then keeps going until the keys run out.
    Outcome Edit(const std::string& text, uint8_t capacity, int8_t row, const std::string& keys,
                 EditResult onEntry = EditNone) {
        // The keys are queued before the run, so EditLine finds them all waiting. When they run
        // out the editor waits in the field, and the drawing tests rely on that by passing an
        // empty or short key string.
        typed_keys::Type(pc, keys);
        Outcome out;
        RunInline(pc, [&] {
            // The field editors' colours: normal 1Eh, inverse 61h. The
            // record's own differ, so a field drawn in them would show.
            Config().Header.BackgroundColour = 2;
            Config().Header.ForegroundColour = 3;
            // Background 1 and foreground 14 give the normal attribute 1Eh: 1 in the high nibble
            // and 14 (Eh) in the low nibble.
            ConfigHeader header{};
            header.BackgroundColour = 1;
            header.ForegroundColour = 14;
            SetEditorHeader(header);
            // With this window, row 3 lands on screen row 4 and the field starts at screen column
            // 22, the cells the tables below expect.
            SetWindow(2, 2, 78, 12);
            // EditLine returns at once, without reading a key or drawing, unless this is EditNone.
            // ReturnsAtOnceUnlessEditNone shows this, and every other case starts from EditNone.
            Menu().EditResult = onEntry;
            // The field can hold 79 characters, the largest capacity used below.
            ShortString<79> field;
            field.Assign(text.c_str());
            EditLine(field, capacity, row);
            out.text.assign(field.text, field.length);
            out.result = Menu().EditResult;
            out.cursorColumn = pc.cursorColumn();
            out.cursorRow = pc.cursorRow();
        });
        return out;
    }
};

struct KeyCase {
    const char* what;
    const char* text;
    uint8_t capacity;
    const char* keys;
    const char* edited;
    EditResult result;
    int cursorColumn;  // screen column afterwards; the field starts at 22
};

// The expected column is 21 plus the cursor's position. Take "Ctrl+R restores, the cursor stays":
// End puts the cursor at position 7 after "abcdef". Two Backspaces leave "abcd" with the cursor at
// 5. Ctrl+R brings back "abcdef" without moving it, and Z is inserted at 5, giving "abcdZef" with
// the cursor at position 6, column 27.
const KeyCase KeyCases[] = {
    {"a printable first key replaces the text", "old text", 29, "x{ENTER}", "x", EditNone, 23},
    {"a cursor key first keeps the text", "old", 29, "{END}x{ENTER}", "oldx", EditNone, 26},
    {"Right first, then insert", "abc", 29, "{RIGHT}X{ENTER}", "aXbc", EditNone, 24},
    {"Enter first keeps the text", "abc", 29, "{ENTER}", "abc", EditNone, 22},
    {"insert at full length is ignored", "abc", 3, "{HOME}x{ENTER}", "abc", EditNone, 22},
    {"insert fills up to the capacity", "", 3, "{HOME}abcd{ENTER}", "abc", EditNone, 24},
    {"overwrite at full length replaces", "abc", 3, "{INS}xy{ENTER}", "xyc", EditNone, 24},
    {"overwrite one past the end of a full field is ignored", "abc", 3, "{END}{INS}z{ENTER}",
     "abc", EditNone, 25},
    {"overwrite one past the end adds", "abc", 5, "{END}{INS}de{ENTER}", "abcde", EditNone, 26},
    {"overwrite stays on the last cell at the capacity", "", 3, "{INS}abcd{ENTER}", "abd",
     EditNone, 24},
    {"Ins twice is insert again", "abc", 5, "{INS}{INS}{HOME}x{ENTER}", "xabc", EditNone, 23},
    {"Backspace removes before the cursor", "abc", 29, "{END}{BKSP}{ENTER}", "ab", EditNone,
     24},
    {"Backspace in column 1 does nothing", "abc", 29, "{HOME}{BKSP}{ENTER}", "abc", EditNone,
     22},
    {"Del removes at the cursor", "abc", 29, "{HOME}{DEL}{ENTER}", "bc", EditNone, 22},
    {"Del one past the end is Backspace", "abc", 29, "{END}{DEL}{DEL}x{ENTER}", "ax",
     EditNone, 24},
    {"Del on the last character moves left", "abc", 29, "{END}{LEFT}{DEL}x{ENTER}", "axb",
     EditNone, 24},
    {"Del in an empty field", "", 29, "{DEL}{ENTER}", "", EditNone, 22},
    {"Left stops at 1, Right at length + 1", "ab", 29, "{LEFT}{RIGHT}{RIGHT}{RIGHT}x{ENTER}",
     "abx", EditNone, 25},
    {"Ctrl+X empties", "abc", 29, "{END}{^X}z{ENTER}", "z", EditNone, 23},
    {"Ctrl+Y empties", "abc", 29, "{END}{^Y}z{ENTER}", "z", EditNone, 23},
    {"Ctrl+R restores, the cursor stays", "abcdef", 29, "{END}{BKSP}{BKSP}{^R}Z{ENTER}",
     "abcdZef", EditNone, 27},
    {"Ctrl+R keeps the cursor within the text", "abc", 29, "zzzzz{^R}Y{ENTER}", "abcY",
     EditNone, 26},
    {"Ctrl+D restores", "abc", 29, "xy{^D}{ENTER}", "abc", EditNone, 24},
    {"an unnamed extended key restores", "abc", 29, "xy{F5}{ENTER}", "abc", EditNone, 24},
    {"other control keys do nothing", "abc", 29, "{END}\x01\x1f{ENTER}", "abc", EditNone, 25},
    {"Tab ends the field", "abc", 29, "x{TAB}", "x", EditNone, 23},
    {"Down ends the field", "abc", 29, "x{DOWN}", "x", EditNone, 23},
    {"Up keeps the edit and goes back", "abc", 29, "x{UP}", "x", EditBack, 23},
    {"F1 drops the typing", "abc", 29, "xyz{F1}", "abc", EditHelp, 25},
    {"Esc leaves the text as it was", "abc", 29, "xyz{ESC}", "abc", EditCancel, 25},
};

TEST_F(EditLineTest, Keys) {
    for (const KeyCase& c : KeyCases) {
        Outcome out = Edit(c.text, c.capacity, 3, c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(out.text, c.edited);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.cursorColumn, c.cursorColumn);
        EXPECT_EQ(out.cursorRow, 4);
        // Every key must be consumed, since the next case reuses the same pc without a reset and
        // would otherwise read what is left.
        EXPECT_EQ(pc.KeysWaiting(), 0u);
    }
}

TEST_F(EditLineTest, ReturnsAtOnceUnlessEditNone) {
    for (EditResult onEntry : {EditHelp, EditCancel, EditBack}) {
        Outcome out = Edit("abc", 29, 3, "x{ENTER}", onEntry);
        EXPECT_EQ(out.text, "abc");
        EXPECT_EQ(out.result, onEntry);
        // Both keys of "x{ENTER}" are still queued.
        EXPECT_EQ(pc.KeysWaiting(), 2u) << "no key read";
        EXPECT_EQ(AreaText(pc, {22, 4, 30, 4}), "") << "nothing drawn";
        // Rebuilding pc in place gives the next pass an empty key queue and a blank screen.
        // Without this, the two unread keys would reach the next Edit.
        pc.~Pc();
        new (&pc) sim::Pc();
    }
}

TEST_F(EditLineTest, DrawnInverseThenNormalWithBlanksAfterTheText) {
    Edit("abcd", 29, 3, "");  // waits in the field
    EXPECT_EQ(AreaText(pc, {22, 4, 60, 4}), "abcd");
    // Before any key, the text shows in inverse 61h over its own four cells only. The cell after
    // it keeps the screen's 07.
    EXPECT_EQ(AttributeMap(pc, "i61 .07", {22, 4, 26, 4}), "iiii.");
    EXPECT_EQ(pc.cursorColumn(), 22);
    EXPECT_EQ(pc.cursorStart, 6) << "small cursor in insert mode";

    pc.~Pc();
    new (&pc) sim::Pc();
    Edit("abcd", 29, 3, "{END}{BKSP}");
    // min(29, 77) - 3 + 1 = 27 blanks after the text: columns 25 to 51.
    EXPECT_EQ(AreaText(pc, {22, 4, 60, 4}), "abc");
    // Once a key is handled, the 3 characters and their 27 blanks (30 cells, columns 22 to 51) are
    // redrawn in normal 1Eh. Column 52 is left untouched.
    EXPECT_EQ(AttributeMap(pc, "n1E .07", {22, 4, 52, 4}), std::string(30, 'n') + ".");
    EXPECT_EQ(pc.cursorColumn(), 25);
    EXPECT_EQ(pc.cursorRow(), 4);
}

TEST_F(EditLineTest, InsOnWaitsWithTheBlockCursor) {
    Edit("abc", 29, 3, "{INS}");
    EXPECT_EQ(pc.cursorStart, 0);
    EXPECT_EQ(pc.cursorEnd, 7);
    pc.~Pc();
    new (&pc) sim::Pc();
    Edit("abc", 29, 3, "{INS}{INS}");
    EXPECT_EQ(pc.cursorStart, 6);
}

TEST_F(EditLineTest, NegativeRowPutsTheFieldAgainstTheRightEdge) {
    // Capacity 8 in a window whose right edge is screen column 78: window
    // column 77 - 7 = 70, screen columns 71 to 78 of window row 4.
    Edit("pw", 8, -4, "{END}x");
    EXPECT_EQ(AreaText(pc, {71, 5, 78, 5}), "pwx");
    // Column 70 lies outside the field and keeps 07. The eight cells 71 to 78 are the whole
    // capacity, drawn in normal colours.
    EXPECT_EQ(AttributeMap(pc, "n1E .07", {70, 5, 78, 5}), ".nnnnnnnn");
    // End puts the cursor after "pw" at position 3, and x moves it to position 4: screen column 71
    // + 3 = 74, on screen row 5 for window row 4.
    EXPECT_EQ(pc.cursorColumn(), 74);
    EXPECT_EQ(pc.cursorRow(), 5);
}

TEST_F(EditLineTest, CursorFollowsALongTextOntoTheNextRow) {
    // From column 21 of a 77-column window, positions 58 on lie on the row
    // below, from its first column.
    struct Case {
        const char* what;
        size_t length;
        const char* keys;
        int column, row;  // screen cell of the cursor
    } cases[] = {
        {"position 1", 60, "{HOME}", 22, 8},
        {"position 57, the window's last column", 60, "{END}{LEFT}{LEFT}{LEFT}{LEFT}", 78, 8},
        {"position 58, the first column below", 60, "{END}{LEFT}{LEFT}{LEFT}", 2, 9},
        {"position 80, after the 79th character", 79, "{END}", 24, 9},
    };
    for (const Case& c : cases) {
        pc.~Pc();
        new (&pc) sim::Pc();
        // Row 7 of the window is screen row 8, and capacity 79 lets every case fit.
        Edit(std::string(c.length, 'd'), 79, 7, c.keys);
        SCOPED_TRACE(c.what);
        // For "position 80": 80 - 58 = 22 cells into the next row, so the cursor sits at screen
        // column 2 + 22 = 24 on row 9.
        EXPECT_EQ(pc.cursorColumn(), c.column);
        EXPECT_EQ(pc.cursorRow(), c.row);
        // The first 57 characters always fill columns 22 to 78 of row 8, and the rest start at
        // column 2 of row 9.
        EXPECT_EQ(AreaText(pc, {22, 8, 78, 8}), std::string(57, 'd'));
        EXPECT_EQ(AreaText(pc, {2, 9, 78, 9}), std::string(c.length - 57, 'd'));
    }
}

}  // namespace
