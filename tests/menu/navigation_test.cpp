/*
 * Drives the menu's main loop with queued keystrokes and checks where the highlight lands, what
 * the menu state records and what the screen then shows. Each run queues its keys, ends them with
 * Esc, and inside Run sets up the menu, draws the screen for the first time and enters MainLoop
 * before copying the menu state out for checking. Further tests pin down that only an ascii 27
 * ends the loop, and that F3 redraws the whole screen in colours changed after the first drawing.
 */
#include <vector>

#include "menu/main_loop.h"
#include "menu/main_loop.h"
#include "menu/main_screen.h"
#include "menu/status_message.h"
#include "tests/menu/main_screen_scene.h"

namespace main_screen_test {
namespace {

// One keystroke as queued: ascii code and scan code; ascii 0 marks an extended key, known by its
// scan code alone.
struct Key {
    uint8_t ascii, scan;
};

constexpr Key Up{0, 72}, Down{0, 80}, Left{0, 75}, Right{0, 77}, Home{0, 71}, End{0, 79},
    PgUp{0, 73}, PgDn{0, 81}, Enter{13, 0x1C}, Tab{9, 0x0F}, Ins{0, 82}, F4{0, 62};
// Every letter gets scan 0x10, so the ascii value alone must pick the slot: 'c' gives slot 3 and
// 'Q' gives 17, so case does not matter.
constexpr Key Letter(char c) { return Key{uint8_t(c), 0x10}; }

struct Case {
    const char* what;
    int page, slot;  // where the highlight starts
    std::vector<Key> keys;
    int toPage, toSlot;
};

// Entries have empty command lines, so a letter only moves the highlight.
const Case Cases[] = {
    {"Up from the first entry", 1, 1, {Up}, 4, 26},
    {"Down from the last entry", 4, 26, {Down}, 1, 1},
    {"Down from slot Z", 2, 26, {Down}, 3, 1},
    {"Up from slot A", 3, 1, {Up}, 2, 26},
    {"Down into the right column", 2, 13, {Down}, 2, 14},
    {"Up into the left column", 2, 14, {Up}, 2, 13},
    {"Right from slot 26", 2, 26, {Right}, 3, 1},
    {"Right from slot 26 of the last page", 4, 26, {Right}, 1, 1},
    {"Right from slot 14", 2, 14, {Right}, 2, 1},
    {"Right from slot 20", 2, 20, {Right}, 2, 7},
    {"Right from slot 5", 2, 5, {Right}, 2, 18},
    {"Left from slot 5", 2, 5, {Left}, 2, 18},
    {"Left from slot 18", 2, 18, {Left}, 2, 5},
    {"Left from slot 13", 2, 13, {Left}, 2, 26},
    {"Left from slot 14", 2, 14, {Left}, 2, 1},
    {"PgDn on the last page", 4, 9, {PgDn}, 1, 9},
    {"PgUp on the first page", 1, 9, {PgUp}, 4, 9},
    {"PgDn keeps the slot", 2, 20, {PgDn}, 3, 20},
    {"Home stays on the page", 3, 9, {Home}, 3, 1},
    {"End stays on the page", 3, 9, {End}, 3, 26},
    {"lower-case letter", 1, 1, {Letter('c')}, 1, 3},
    {"y is the letter, not Ctrl+Y", 2, 1, {Letter('y')}, 2, 25},
    {"upper-case letter", 3, 2, {Letter('Q')}, 3, 17},
    {"Enter on an entry without command", 2, 7, {Enter}, 2, 7},
    {"keys without a meaning", 2, 7, {Letter('1'), Tab, Ins, F4}, 2, 7},
    {"Down, Down, Up across a page", 1, 25, {Down, Down, Up}, 1, 26},
    {"End then Right", 3, 4, {End, Right}, 4, 1},
};

class NavigationTest : public MainScreenScene {};

// The trailing Esc is the only key meant to end the loop, so zero keys left afterwards shows every
// key before it was read.
TEST_F(NavigationTest, Moves) {
    for (const Case& c : Cases) {
        for (const Key& k : c.keys) pc.QueueKey(k.ascii, k.scan);
        pc.QueueKey(27, 1);
        MenuState state{};
        Run([&] {
            SetUpMenu(c.page, c.slot);
            DrawMainScreenFirstTime();
            MainLoop();
            state = Menu();
        });
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pc.KeysWaiting(), 0u) << "Esc ends the loop";
        EXPECT_EQ(state.CurrentPage, c.toPage);
        EXPECT_EQ(state.CurrentSlot, c.toSlot);
        EXPECT_EQ(state.ShownPage, c.toPage);
        EXPECT_EQ(state.ShownSlot, c.toSlot);
        // That page on the screen, its entry alone highlighted.
        EXPECT_EQ(SlotsIn(0x61), std::vector<int>{c.toSlot});
        EXPECT_EQ(SlotsIn(0x1E).size(), 25u);
        // The first, destination and last slots must show their letter and the destination page's
        // label, so a page change redraws the entries, not just the highlight.
        for (int slot : {1, c.toSlot, 26})
            EXPECT_EQ(CellText(slot, 9, 1),
                      Cell(char('A' + slot - 1), NumberedLabel(c.toPage, slot)));
        // The page digit sits at column 78 of the bottom row of a 25-row screen, counted from 0.
        EXPECT_EQ(pc.CharAt(78, 24), char('0' + c.toPage));
    }
}

// Esc is queued before Down, so the loop stops with Down still waiting and slot 3 untouched.
TEST_F(NavigationTest, EscEndsTheLoopAtOnce) {
    pc.QueueKey(27, 1);
    pc.QueueExtendedKey(80);
    MenuState state{};
    Run([&] {
        SetUpMenu(2, 3);
        DrawMainScreenFirstTime();
        MainLoop();
        state = Menu();
    });
    EXPECT_EQ(pc.KeysWaiting(), 1u);
    EXPECT_EQ(state.CurrentSlot, 3);
}

TEST_F(NavigationTest, SecondCodeOfEscDoesNotEndTheLoop) {
    // An extended key whose second code is 27 is not Esc.
    pc.QueueKey(0, 27);
    pc.QueueExtendedKey(80);
    pc.QueueKey(27, 1);
    MenuState state{};
    Run([&] {
        SetUpMenu(2, 3);
        DrawMainScreenFirstTime();
        MainLoop();
        state = Menu();
    });
    EXPECT_EQ(pc.KeysWaiting(), 0u);
    // Slot 3 became 4 because the extended Down was acted on while the 0/27 key was not taken as
    // Esc.
    EXPECT_EQ(state.CurrentSlot, 4);
}

// Setup may change the colours: F3 draws the whole screen again in them, on
// the same entry, just as a first drawing there would.
TEST_F(NavigationTest, F3DrawsTheWholeScreenAgainInTheNewColours) {
    // Collects the character and attribute words of the 80x25 text buffer at segment B800,
    // skipping row index 7 from column index 61 onward.
    auto screen = [this] {
        std::vector<uint16_t> cells;
        // The clock (row 8 from column 62) runs on; it is not part of the drawing.
        for (int cell = 0; cell < 80 * 25; ++cell)
            if (cell / 80 != 7 || cell % 80 < 61) cells.push_back(pc.ReadWord(0xB800, uint16_t(cell * 2)));
        return cells;
    };
    auto newColours = [] {
        ConfigHeader& h = Config().Header;
        h.BackgroundColour = 2;
        h.ForegroundColour = 15;
        h.BorderColour = 11;
        h.PageClockColour = 5;
    };
    // Reference: a first drawing made directly in the new colours.
    Run([&] {
        SetUpMenu(3, 20);
        newColours();
        DrawMainScreenFirstTime();
    });
    std::vector<uint16_t> expected = screen();

    pc.QueueExtendedKey(61);
    pc.QueueKey(27, 1);  // leaves the setup screen unchanged
    pc.QueueKey(27, 1);
    MenuState state{};
    // Drawn in the old colours with a status message, then recoloured; F3 (scan 61) must repaint
    // everything, message included, to match the reference.
    Run([&] {
        SetUpMenu(3, 20);
        DrawMainScreenFirstTime();
        StatusMessage("Saved", false);
        newColours();
        MainLoop();
        state = Menu();
    });
    EXPECT_EQ(state.CurrentPage, 3);
    EXPECT_EQ(state.CurrentSlot, 20);
    EXPECT_EQ(state.ShownPage, 3);
    EXPECT_EQ(state.ShownSlot, 20);
    EXPECT_TRUE(screen() == expected) << Readable(AreaText(pc));
    EXPECT_EQ(pc.AttributeAt(45, 16), 0x72) << "the highlight in the new inverse colours";
}

}  // namespace
}  // namespace main_screen_test
