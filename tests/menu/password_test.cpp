/*
 * Checks the start-up password prompt on a simulated PC: where its box sits on screens of 25, 43
 * and 50 rows, how typed keys are compared with the stored password, what is left on the screen
 * afterwards, and how break checking and the mouse pointer are handled. Each test fills the screen
 * with dots, queues keys and runs the prompt through RunInline. SetUpPrompt has to run inside that
 * call, before AskPassword, because it stores the password in the configuration and turns break
 * checking off.
 */
#include <string>
#include <vector>

#include "menu/password.h"
#include "tests/menu/main_screen_scene.h"

namespace main_screen_test {
namespace {

// Each letter of the attribute maps below is followed by the attribute it stands for: '.' is 07h,
// the attribute FillScreen writes, f is 14h and i is 61h.
const std::string Legend = ".07 f14 i61";

class PasswordTest : public MainScreenScene {
protected:
    void SetUp() override { FillScreen(); }

    // Writes 2Eh, a '.', with attribute 07h into every cell of the text buffer at B800h. A cell is
    // two bytes, the character then the attribute, so cell n sits at offset 2n.
    void FillScreen() {
        for (int cell = 0; cell < pc.Columns() * pc.Rows(); ++cell)
            pc.WriteWord(0xB800, uint16_t(cell * 2), 0x072E);
    }

    // Start-up as the menu has it before it asks: break checking off, the
    // value found at start kept.
    void SetUpPrompt(const std::string& password, bool savedBreakCheck = true) {
        SetUpMenu(1, 1);
        Config().Header.Password.Assign("");
        // Assign empties the text first, and Append copies with an explicit length, so a password
        // holding a zero byte keeps it, as the F1 test needs.
        Config().Header.Password.Append(password.data(), uint16_t(password.size()));
        Menu().SavedBreakCheck = savedBreakCheck;
        SetBreakCheck(false);
    }

    // Runs the prompt until it returns or the keys run out.
    int Ask(const std::string& password) {
        return RunInline(pc, [&] {
            SetUpPrompt(password);
            AskPassword();
        });
    }
};

// The box while it waits for the second attempt, "ab" typed so far: a
// frame of 26 x 14 with its shadow, centred on the screen.
const std::string BoxText = Rows({
    ".............................",
    ".╔════════════════════════╗ .",
    ".║                        ║▒.",
    ".║                        ║▒.",
    ".║                        ║▒.",
    ".║                        ║▒.",
    ".║    Enter Password:     ║▒.",
    ".║                        ║▒.",
    ".║    XX                  ║▒.",
    ".║                        ║▒.",
    ".║                        ║▒.",
    ".║    Please Reenter!     ║▒.",
    ".║                        ║▒.",
    ".║                        ║▒.",
    ".╚════════════════════════╝▒.",
    ". ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒.",
    ".............................",
});
const std::string BoxMap = Rows({
    ".............................",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffiiiiiiiiiiiiiiifffffff.",  // the input field
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".ffiiiiiiiiiiiiiiiiiiiiiffff.",  // the message
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".fffffffffffffffffffffffffff.",
    ".............................",
});

// The keys give one wrong attempt, "no", and then "ab" with no Enter. The prompt is therefore
// still waiting on its second attempt, drawn as BoxText shows it, and has rung exactly once.
TEST_F(PasswordTest, BoxIsCentredOnEveryScreenHeight) {
    struct Case {
        sim::Adapter adapter;
        int rows;
        int top;  // screen row of the frame's top
    } cases[] = {{sim::Adapter::Vga, 25, 5}, {sim::Adapter::Ega, 43, 14}, {sim::Adapter::Vga, 50, 17}};
    for (const Case& c : cases) {
        pc.adapter = c.adapter;
        pc.SetVideoMode(3, uint8_t(c.rows));
        FillScreen();
        pc.bells = 0;
        pc.QueueText("no\rab");
        EXPECT_EQ(Ask("Secret"), sim::Pc::KeysExhausted);
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        // The area reaches one cell beyond the frame and shadow on every side: columns 25 to 53,
        // and rows from the one above the top to the one below the shadow, 17 rows in all.
        ScreenArea box{25, c.top - 1, 53, c.top + 15};
        EXPECT_EQ(Text(box), BoxText);
        EXPECT_EQ(AttributeMap(pc, Legend, box), BoxMap);
        EXPECT_EQ(pc.bells, 1);
        // Waiting with the small cursor after the two X.
        EXPECT_EQ(pc.cursorColumn(), 33);
        // The input field is BoxText's ninth row, seven rows below the frame's top. Column 33 is
        // the cell after the X at 31 and 32.
        EXPECT_EQ(pc.cursorRow(), c.top + 7);
        EXPECT_EQ(pc.cursorStart, 6);
        EXPECT_EQ(pc.cursorEnd, 7);
        // Nothing outside the box.
        EXPECT_EQ(AreaText(pc, {1, 1, 24, 0}), Repeat(Repeat(".", 24) + "\n", c.rows - 1) + Repeat(".", 24));
    }
}

// Every case has to end with the right password, code 0 and no keys left over. A wrong entry is
// rejected as a whole, and Backspace, Esc and a blank count as characters, not as edits. Each
// wrong attempt rings once and costs at least 3 s of simulated time.
TEST_F(PasswordTest, WrongAttemptsUntilTheRightOne) {
    struct Case {
        const char* what;
        std::string typed;
        int wrong;
    } cases[] = {
        {"right at once", "Secret\r", 0},
        {"other case", "secret\rSecret\r", 1},
        {"trailing blank", "Secret \rSecret\r", 1},
        {"Backspace is a character", "Secret\b\rSecret\r", 1},
        {"Backspace does not take back", "Secrex\bt\rSecret\r", 1},
        {"Enter at once", "\rSecret\r", 1},
        {"Esc is a character", "\x1bSecret\rSecret\r", 1},
        {"prefix", "Sec\rSecret\r", 1},
        {"three tries", "a\rb\rSecret\r", 2},
    };
    for (const Case& c : cases) {
        FillScreen();
        pc.bells = 0;
        pc.QueueText(c.typed);
        uint64_t start = pc.MicrosecondsSinceMidnight();
        TextWindow window{};
        uint8_t attribute = 0;
        int code = RunInline(pc, [&] {
            SetUpPrompt("Secret");
            AskPassword();
            window = CurrentWindow();
            attribute = TextAttribute();
        });
        SCOPED_TRACE(c.what);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pc.KeysWaiting(), 0u);
        EXPECT_EQ(pc.bells, c.wrong);
        // For "three tries", two wrong attempts mean at least 2 × 3 000 000 µs.
        EXPECT_GE(pc.MicrosecondsSinceMidnight() - start, uint64_t(c.wrong) * 3000000);
        // The screen as it was, the whole screen the window again; inverse
        // colours and the cursor off are left for the caller.
        EXPECT_EQ(AreaText(pc), Repeat(Repeat(".", 80) + "\n", 24) + Repeat(".", 80));
        EXPECT_EQ(AttributeMap(pc, Legend), Repeat(Repeat(".", 80) + "\n", 24) + Repeat(".", 80));
        EXPECT_EQ(window.left, 0);
        EXPECT_EQ(window.top, 0);
        EXPECT_EQ(window.right, 79);
        EXPECT_EQ(window.bottom, 24);
        EXPECT_EQ(attribute, 0x61);
        EXPECT_FALSE(pc.CursorVisible());
    }
}

// With break checking off, the pending Ctrl+Break reaches the prompt as character 3, ahead of the
// queued "K", so the password "\x03K" matches. After that right answer, checking stays off even
// though SavedBreakCheck is on.
TEST_F(PasswordTest, CtrlBreakIsCharacterThree) {
    pc.PressCtrlBreak();
    pc.QueueText("K\r");
    bool breakCheckAfter = true;
    int code = RunInline(pc, [&] {
        SetUpPrompt(std::string("\x03K"));
        AskPassword();
        breakCheckAfter = BreakCheck();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pc.bells, 0);
    EXPECT_FALSE(breakCheckAfter);
}

// F1 comes as two characters, 0 and 59 (';'), so the two-byte password "\0;" matches it. Against
// "Secret" the same key is echoed as two X, and the prompt waits for more.
TEST_F(PasswordTest, ExtendedKeyIsTwoCharacters) {
    pc.QueueExtendedKey(59);  // F1: 0 and 59
    pc.QueueText("\r");
    EXPECT_EQ(Ask(std::string("\0;", 2)), 0);
    EXPECT_EQ(pc.bells, 0);

    FillScreen();
    pc.QueueExtendedKey(59);
    EXPECT_EQ(Ask("Secret"), sim::Pc::KeysExhausted);
    EXPECT_EQ(Text({31, 12, 34, 12}), "XX");
}

// With no Enter the prompt is still waiting. The 25 characters split into 21 on the field's row
// and 4 on the next.
TEST_F(PasswordTest, EchoRunsPastTheFieldAndWraps) {
    pc.QueueText(std::string(25, 'z'));
    EXPECT_EQ(Ask("Secret"), sim::Pc::KeysExhausted);
    // 21 X to the inner window's right edge (over the frame's side), the
    // rest from its left edge one row down.
    EXPECT_EQ(Text({26, 12, 52, 13}), Rows({
                                          "║    " + Repeat("X", 21) + "▒",
                                          "║XXXX                    ║▒",
                                      }));
}

// The prompt makes one mouse call, function 2, which hides the pointer. Nothing shows it again, so
// the show count is still below zero after the right password.
TEST_F(PasswordTest, PointerHiddenAndLeftHidden) {
    pc.mouse.installed = true;
    pc.QueueText("Secret\r");
    std::vector<uint16_t> calls;
    int code = RunInline(pc, [&] {
        SetUpPrompt("Secret");
        MouseReset();
        MouseShow();
        pc.mouse.calls.clear();
        AskPassword();
        calls = pc.mouse.calls;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(calls, std::vector<uint16_t>{2});
    EXPECT_LT(pc.mouse.showCount, 0);
}

// Runs once with break checking on at start and once with it off. With an empty password the
// prompt draws nothing, makes no mouse call and restores the saved checking. The following ReadKey
// then meets the pending Ctrl+Break: with checking on, the run stops with 255; with it off, the
// break is read as a key and the run ends with 0.
TEST_F(PasswordTest, WithoutPasswordNothingIsShownAndBreakCheckComesBack) {
    for (bool saved : {true, false}) {
        FillScreen();
        pc.mouse = sim::MouseDriver{};
        pc.mouse.installed = true;
        pc.PressCtrlBreak();
        bool breakCheckAfter = !saved;
        std::vector<uint16_t> calls;
        std::string screen;
        int code = RunInline(pc, [&] {
            SetUpPrompt("", saved);
            MouseReset();
            pc.mouse.calls.clear();
            AskPassword();
            calls = pc.mouse.calls;
            breakCheckAfter = BreakCheck();
            screen = AreaText(pc) + "\n" + AttributeMap(pc, Legend);
            ReadKey();  // Ctrl+Break stops here when checking is back on
        });
        SCOPED_TRACE(saved ? "checking on at start" : "checking off at start");
        EXPECT_EQ(breakCheckAfter, saved);
        EXPECT_EQ(code, saved ? 255 : 0);
        EXPECT_TRUE(calls.empty());
        const std::string dots = Repeat(Repeat(".", 80) + "\n", 24) + Repeat(".", 80);
        EXPECT_EQ(screen, dots + "\n" + dots);
        EXPECT_EQ(pc.bells, 0);
    }
}

}  // namespace
}  // namespace main_screen_test
