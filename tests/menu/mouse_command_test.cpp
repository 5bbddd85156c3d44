#include <string>
#include <vector>

#include "menu/exit.h"
#include "tests/menu/editor_scene.h"

namespace quorvn_test {
namespace {

constexpr uint16_t Left = 1, Right = 2, Middle = 4;

// The first driver unit of a screen column or row.
constexpr uint16_t At(int cell) { return uint16_t(8 * (cell - 1)); }

// What a click did besides moving the highlight.
enum class Action { None, Exit, Help, Edit, Run };

const char* Name(Action a) {
    switch (a) {
        case Action::None: return "nothing";
        case Action::Exit: return "exit";
        case Action::Help: return "help";
        case Action::Edit: return "editor";
        case Action::Run: return "run";
    }
    return "?";
}

// How a screen is had: the adapter and the start-up options.
struct Display {
    const char* name;
    sim::Adapter adapter;
    const char* options;
};
// "S639,799" lets the pointer down to the last units of the hint area.
const Display Rows25{"25 rows", sim::Adapter::Vga, "25LINES"};
const Display Rows50{"50 rows", sim::Adapter::Vga, "S639,799"};
const Display Rows43{"43 rows", sim::Adapter::Ega, ""};
const Display Rows25With4350{"25 rows, 43/50 lines asked on a CGA", sim::Adapter::Cga, "43LINES"};

// The slot drawn highlighted on a 25-row page: the one cell whose
// attribute differs from the others'.
int HighlightedSlot(sim::Pc& pc) {
    auto attribute = [&](int slot) {
        return pc.AttributeAt(slot <= 13 ? 10 : 45, 9 + (slot <= 13 ? slot : slot - 13));
    };
    for (int slot = 1; slot <= 26; ++slot) {
        int same = 0;
        for (int other = 1; other <= 26; ++other) same += attribute(other) == attribute(slot);
        if (same == 1) return slot;
    }
    return 0;
}

// Runs the menu with one scripted hand: each step lasts its microseconds.
// Once the hand has let go, the program gets Esc whenever it waits for a
// key, up to ten times; the screen at the first such wait is kept.
class MouseCommandTest : public EditorScene {
protected:
    std::string firstWait;
    char firstWaitPage = 0;  // the page digit then
    int escapes = 0;
    bool handStarted = false;
    uint64_t handStart = 0;
    // The page digit at each MouseCommand, whose settle wait is the only
    // 10 ms BIOS wait of the main screen.
    std::vector<char> commandPages;
    // The highlighted slot of a 25-row page at each command and at the first
    // wait, each change once.
    std::vector<int> highlights;

    void SetUp() override {
        EditorScene::SetUp();
        firstWait.clear();
        firstWaitPage = 0;
        escapes = 0;
        commandPages.clear();
        highlights.clear();
    }

    void NoteHighlight(sim::Pc& p) {
        int slot = HighlightedSlot(p);
        if (highlights.empty() || highlights.back() != slot) highlights.push_back(slot);
    }

    int RunHand(const Display& display, int page, int slot, std::vector<sim::MouseDriver::Step> steps) {
        pc.adapter = display.adapter;
        pc.mouse.installed = true;
        pc.mouse.buttonsReported = 3;
        record = Record(page, slot);
        PutEntry(record, page, slot, Entry{0x20, "Game", "\\GAMES", "PLAY.EXE"});
        WriteFile("C:\\QUORVN.CFG", record);
        size_t stepCount = steps.size();
        uint64_t handTime = 0;
        for (const auto& s : steps) {
            pc.mouse.steps.push_back(s);
            handTime += s.microseconds;
        }
        // A screen that does not read the mouse (the editor) leaves the
        // script where it was: the hand has let go once its time is over.
        handStarted = false;
        pc.keyboardWaiting = [this, stepCount, handTime](sim::Pc& p) {
            uint64_t now = p.MicrosecondsSinceMidnight();
            if (!handStarted && p.mouse.steps.size() < stepCount) {
                handStarted = true;
                handStart = now;
            }
            bool letGo = p.mouse.steps.empty() ? p.mouse.buttons == 0
                                               : handStarted && now - handStart > handTime;
            if (!letGo) return true;
            if (firstWait.empty()) {
                firstWait = sim::Cp437ToUtf8(p.ScreenText());
                firstWaitPage = p.CharAt(78, p.Rows() - 1);
                NoteHighlight(p);
            }
            if (escapes == 10) return false;
            ++escapes;
            p.QueueKey(27, 1);
            return true;
        };
        pc.timeWaiting = [this](sim::Pc& p, uint32_t microseconds) {
            if (microseconds != 10000) return;
            commandPages.push_back(p.CharAt(78, p.Rows() - 1));
            NoteHighlight(p);
        };
        return Run(display.options);
    }

    int SavedPage() { return ReadFile("C:\\QUORVN.CFG")[4]; }
    int SavedSlot() { return ReadFile("C:\\QUORVN.CFG")[5]; }

    Action ActionSeen(int code) {
        if (code == ExitRunHandoff) return Action::Run;
        if (code == 0 && escapes == 0) return Action::Exit;
        if (firstWait.find("QUORVN.HLP") != std::string::npos) return Action::Help;
        if (firstWait.find("Command Line") != std::string::npos) return Action::Edit;
        return Action::None;
    }
};

struct Click {
    const char* what;
    const Display& display;
    int column, row;  // where the pointer is: its first unit, or x and y below
    uint16_t buttons;
    int page, slot;   // where the highlight ends (it starts on page 2, slot G)
    Action action;
    int x = -1, y = -1;
};

const Click Clicks[] = {
    // 25 rows: one entry per row.
    {"row 10, column 12: A", Rows25, 12, 10, Left, 2, 1, Action::None},
    {"row 22, column 60: Z", Rows25, 60, 22, Left, 2, 26, Action::None},
    {"left frame column counts", Rows25, 1, 10, Left, 2, 1, Action::None},
    {"right frame column counts", Rows25, 80, 16, Left, 2, 20, Action::None},
    {"column 44 is the left half", Rows25, 44, 13, Left, 2, 4, Action::None},
    {"column 45 is the right half", Rows25, 45, 13, Left, 2, 17, Action::None},
    {"status row", Rows25, 20, 23, Left, 2, 7, Action::None},
    {"title", Rows25, 40, 3, Left, 2, 7, Action::None},
    {"separator row", Rows25, 30, 9, Left, 2, 7, Action::None},
    {"\"Page\"", Rows25, 74, 24, Left, 2, 7, Action::None},
    {"dashes before Esc Exit", Rows25, 5, 24, Left, 2, 7, Action::None},
    {"junction after Esc Exit", Rows25, 21, 24, Left, 2, 7, Action::None},
    {"dashes after F2 Edit", Rows25, 65, 24, Left, 2, 7, Action::None},
    {"Esc of Esc Exit", Rows25, 13, 24, Left, 2, 7, Action::Exit},
    {"last column of Esc Exit", Rows25, 20, 24, Left, 2, 7, Action::Exit},
    {"Esc Exit from the empty row below", Rows25, 16, 25, Left, 2, 7, Action::Exit},
    {"F1 Help", Rows25, 33, 24, Left, 2, 7, Action::Help},
    {"last column of F1 Help", Rows25, 40, 24, Left, 2, 7, Action::Help},
    {"F2 Edit", Rows25, 53, 24, Left, 2, 7, Action::Edit},
    {"last column of F2 Edit", Rows25, 60, 24, Left, 2, 7, Action::Edit},
    {"right button on the title", Rows25, 40, 3, Right, 3, 7, Action::None},
    {"right button on an entry turns the page only", Rows25, 12, 10, Right, 3, 7, Action::None},
    {"middle button on the title", Rows25, 40, 3, Middle, 2, 7, Action::Run},
    {"middle button on another entry runs the highlighted one", Rows25, 12, 10, Middle, 2, 7,
     Action::Run},
    {"left and right together", Rows25, 40, 3, Left | Right, 2, 7, Action::Run},
    {"left and middle together count as the left button", Rows25, 12, 10, Left | Middle, 2, 1,
     Action::None},
    {"right and middle together", Rows25, 33, 24, Right | Middle, 2, 7, Action::Run},
    // 50 rows: an entry and the blank row below it.
    {"50 rows: row 15, A", Rows50, 12, 15, Left, 2, 1, Action::None},
    {"50 rows: blank row below A", Rows50, 12, 16, Left, 2, 1, Action::None},
    {"50 rows: blank row above A", Rows50, 12, 14, Left, 2, 7, Action::None},
    {"50 rows: row 39, Z", Rows50, 60, 39, Left, 2, 26, Action::None},
    {"50 rows: blank row below Z", Rows50, 60, 40, Left, 2, 26, Action::None},
    {"50 rows: row 41", Rows50, 60, 41, Left, 2, 7, Action::None},
    {"50 rows: Esc Exit on the bottom border", Rows50, 13, 49, Left, 2, 7, Action::Exit},
    {"50 rows: F1 Help's columns on row 42", Rows50, 33, 42, Left, 2, 7, Action::Help},
    {"50 rows: F2 Edit's columns on the status row", Rows50, 60, 48, Left, 2, 7, Action::Edit},
    {"50 rows: last unit of the hint area", Rows50, 13, 0, Left, 2, 7, Action::Exit, 96, 768},
    {"50 rows: below the hint area", Rows50, 13, 0, Left, 2, 7, Action::None, 96, 776},
    {"43 rows: Esc Exit on the bottom border", Rows43, 13, 42, Left, 2, 7, Action::Exit},
    {"43 rows: row 40, below Z", Rows43, 50, 40, Left, 2, 26, Action::None},
    // The areas follow Mode4350Available, not the rows drawn.
    {"25 rows with 43/50: A's row does nothing", Rows25With4350, 12, 10, Left, 2, 7, Action::None},
    {"25 rows with 43/50: F's row gives A", Rows25With4350, 12, 15, Left, 2, 1, Action::None},
    {"25 rows with 43/50: Z's row gives Q", Rows25With4350, 60, 22, Left, 2, 17, Action::None},
    {"25 rows with 43/50: Esc Exit gives E", Rows25With4350, 13, 24, Left, 2, 5, Action::None},
    {"25 rows with 43/50: the empty last row gives F", Rows25With4350, 13, 25, Left, 2, 6,
     Action::None},
};

TEST_F(MouseCommandTest, ClickTable) {
    for (const Click& c : Clicks) {
        SetUp();
        uint16_t x = c.x >= 0 ? uint16_t(c.x) : At(c.column);
        uint16_t y = c.y >= 0 ? uint16_t(c.y) : At(c.row);
        int code = RunHand(c.display, 2, 7, {{x, y, c.buttons, 50000}, {x, y, 0, 0}});
        SCOPED_TRACE(std::string(c.display.name) + ": " + c.what);
        ASSERT_TRUE(code == 0 || code == ExitRunHandoff) << code;
        EXPECT_EQ(SavedPage(), c.page);
        EXPECT_EQ(SavedSlot(), c.slot);
        EXPECT_STREQ(Name(ActionSeen(code)), Name(c.action)) << firstWait;
        if (c.action == Action::Run)
            EXPECT_NE(ReadFile("C:\\Batch_1.bat").size(), 0u);
        else
            EXPECT_FALSE(Exists("C:\\Batch_1.bat"));
    }
}

TEST_F(MouseCommandTest, RightButtonOnTheLastPageShowsTheFirstWithTheSameSlot) {
    int code = RunHand(Rows25, 4, 20, {{At(40), At(3), Right, 50000}, {At(40), At(3), 0, 0}});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SavedPage(), 1);
    EXPECT_EQ(SavedSlot(), 20);
    EXPECT_EQ(firstWaitPage, '1');
    EXPECT_EQ(commandPages, std::vector<char>{'4'}) << "one command for the click";
}

TEST_F(MouseCommandTest, DraggingMovesTheHighlightAlong) {
    struct Drag {
        const char* what;
        std::vector<sim::MouseDriver::Step> steps;
        std::vector<int> highlights;  // each slot highlighted on the way, in turn
        Action action;
    } drags[] = {
        {"over entries of both columns, off them and back",
         {{At(12), At(10), Left, 60000},
          {At(12), At(12), Left, 60000},
          {At(12), At(3), Left, 60000},
          {At(50), At(15), Left, 60000},
          {At(50), At(15), 0, 0}},
         {7, 1, 3, 19},
         Action::None},
        {"down past the last row onto Esc Exit, which leaves",
         {{At(14), At(21), Left, 60000},
          {At(14), At(22), Left, 60000},
          {At(14), At(23), Left, 60000},
          {At(14), At(24), Left, 60000},
          {At(14), At(24), 0, 0}},
         {7, 12, 13},
         Action::Exit},
    };
    for (const Drag& d : drags) {
        SetUp();
        int code = RunHand(Rows25, 1, 7, d.steps);
        SCOPED_TRACE(d.what);
        EXPECT_STREQ(Name(ActionSeen(code)), Name(d.action));
        EXPECT_EQ(SavedSlot(), d.highlights.back());
        EXPECT_EQ(highlights, d.highlights);
        EXPECT_GE(commandPages.size(), d.steps.size() - 1) << "called again while the button stays down";
    }
}

// Each button test asks the driver again after the 10 ms wait, so what the
// hand does within it counts.
TEST_F(MouseCommandTest, ButtonsChangedDuringTheSettleWait) {
    struct Case {
        const char* what;
        uint16_t first, then;  // buttons for 5 ms, then for 50 ms
        int page, slot;
        Action action;
    } cases[] = {
        {"both outer buttons, right let go: the left button's click", Left | Right, Left, 2, 1,
         Action::None},
        {"middle let go: nothing", Middle, 0, 2, 7, Action::None},
        {"left let go, right held: the page turns", Left | Right, Right, 3, 7, Action::None},
        {"left joined by right: runs", Left, Left | Right, 2, 7, Action::Run},
    };
    for (const Case& c : cases) {
        SetUp();
        int code = RunHand(Rows25, 2, 7,
                           {{At(12), At(10), c.first, 5000},
                            {At(12), At(10), c.then, 50000},
                            {At(12), At(10), 0, 0}});
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SavedPage(), c.page);
        EXPECT_EQ(SavedSlot(), c.slot);
        EXPECT_STREQ(Name(ActionSeen(code)), Name(c.action));
    }
}

// Held for a second: the left button comes back at every pass of the main
// loop, the right one waits for the release up to 12 hundredths each time.
TEST_F(MouseCommandTest, HoldingAButton) {
    RunHand(Rows25, 1, 7, {{At(12), At(10), Left, 1000000}, {0, 0, 0, 0}});
    EXPECT_GE(commandPages.size(), 20u);

    SetUp();
    RunHand(Rows25, 1, 7, {{At(40), At(3), Right, 1000000}, {0, 0, 0, 0}});
    // At least 120 ms a command: no more than 9 in the second; a wait for
    // the release itself would give one.
    EXPECT_GE(commandPages.size(), 5u);
    EXPECT_LE(commandPages.size(), 9u);
    for (size_t i = 1; i < commandPages.size(); ++i)
        EXPECT_EQ(commandPages[i], char('1' + i % 4)) << "one page a command";
    EXPECT_EQ(SavedPage(), 1 + int(commandPages.size()) % 4);
}

}  // namespace
}  // namespace quorvn_test
