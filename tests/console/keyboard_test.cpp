/*
 * Runs console keyboard calls inline on a simulated PC, checking what they read and how Ctrl+Break
 * stops a program. Each test queues key words or presses break before the run, then looks at what
 * the body saw, the exit code, the screen and the BIOS break flag. A run that waits with no keys
 * left ends with KeysExhausted instead of blocking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "runtime/program.h"
#include "tests/support/run_inline.h"

namespace {

constexpr uint8_t EnterScan = 0x1C;

// Filled by NoteExit when the console runs its exit handlers. It is cleared in SetUp because it is
// shared across tests.
std::vector<std::string> handled;
void NoteExit() { handled.push_back("exit"); }

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        handled.clear();
        pc.SetVideoMode(3);
    }
    int Run(std::function<void()> body) { return RunInline(pc, std::move(body)); }
    // Bit 7 of byte 40h:71h, the BIOS break flag.
    bool BreakFlag() { return pc.Byte(0x40, 0x71) & 0x80; }

    sim::Pc pc;
};

TEST_F(Keyboard, ExtendedKeysReadAsZeroThenScanCode) {
    pc.QueueKey('a', 0x1E);
    pc.QueueExtendedKey(ScanF1);
    pc.QueueKey('b', 0x30);
    std::vector<int> seen;
    int code = Run([&] {
        seen.push_back(ReadKey());
        seen.push_back(ReadKey());
        seen.push_back(KeyPressed());
        seen.push_back(ReadKey());
        seen.push_back(KeyPressed());
        seen.push_back(ReadKey());
        seen.push_back(KeyPressed());
    });
    EXPECT_EQ(code, 0);
    // F1 comes out over two reads: 0 and then its scan code. KeyPressed stays true between them
    // because the second half is still pending.
    EXPECT_EQ(seen, (std::vector<int>{'a', 0, true, ScanF1, true, 'b', false}));
}

TEST_F(Keyboard, WaitingWithoutKeysEndsTheSimulatedRun) {
    EXPECT_EQ(Run([] { ReadKey(); }), sim::Pc::KeysExhausted);
}

TEST_F(Keyboard, LineInputEditsAndEchoes) {
    struct Case {
        std::vector<sim::Key> keys;
        std::string line;
        std::string echo;
    } cases[] = {
        {{{'a', 0}, {'b', 0}, {'c', 0}, {13, EnterScan}}, "abc", "abc"},
        {{{'a', 0}, {'b', 0}, {8, 0x0E}, {'d', 0}, {13, EnterScan}}, "ad", "ad"},
        {{{8, 0x0E}, {'x', 0}, {'y', 0}, {27, 1}, {'z', 0}, {13, EnterScan}}, "z", "z"},
        {{{'a', 0}, {0, ScanF1}, {9, 0x0F}, {'b', 0}, {13, EnterScan}}, "ab", "ab"},
        {{{'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {13, EnterScan}}, "1234", "1234"},
        {{{13, EnterScan}}, "", ""},
    };
    for (const Case& c : cases) {
        // Each case has its own PC so that no keys or screen are left over from the case before.
        sim::Pc pc;
        pc.SetVideoMode(3);
        for (const sim::Key& key : c.keys) pc.QueueKey(key.ascii, key.scan);
        std::string line;
        uint8_t column = 0;
        RunInline(pc, [&] {
            GotoXY(5, 3);
            ShortString<4> text;
            ReadLineInput(text);
            line.assign(text.text, text.length);
            column = WhereX();
        });
        EXPECT_EQ(line, c.line);
        // GotoXY(5, 3) puts the echo from offset 4 of row 3. The six cells checked show that
        // erased characters leave blanks.
        EXPECT_EQ(pc.RowText(3).substr(4, 6), (c.echo + "      ").substr(0, 6)) << c.line;
        EXPECT_EQ(pc.cursorRow(), 4) << c.line;
        // After Enter the cursor is at the start of the next line.
        EXPECT_EQ(column, 1) << c.line;
    }
}

TEST_F(Keyboard, BreakStopsTheNextWriteWithCaretC) {
    pc.PressCtrlBreak();
    int code = Run([] {
        AddExitHandler(NoteExit);
        GotoXY(1, 2);
        WriteText("never shown");
    });
    // Break ends the program with 255 and writes "^C" where the text would have gone. Exit
    // handlers still run once, and the flag is cleared afterwards.
    EXPECT_EQ(code, 255);
    EXPECT_EQ(pc.RowText(2).substr(0, 11), "^C         ");
    EXPECT_EQ(pc.cursorRow(), 3);
    EXPECT_EQ(pc.cursorColumn(), 1);
    EXPECT_EQ(handled, std::vector<std::string>{"exit"});
    EXPECT_FALSE(BreakFlag());

    bool keyLeft = true;
    // A second run finds no key: handling the break left nothing in the queue.
    Run([&] { keyLeft = KeyPressed(); });
    EXPECT_FALSE(keyLeft);
}

TEST_F(Keyboard, BreakStopsReadsAndClearsToo) {
    struct Case {
        const char* what;
        void (*body)();
    } cases[] = {
        {"ReadKey", [] { ReadKey(); }},
        {"KeyPressed", [] { KeyPressed(); }},
        {"ClearScreen", [] { ClearScreen(); }},
        {"line input", [] {
             char text[10];
             uint8_t length;
             ReadLineInput(text, 10, length);
         }},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.SetVideoMode(3);
        pc.PressCtrlBreak();
        // Calls pc.Run directly with an empty second argument. Each of the four calls, not only
        // writes, checks the pending break.
        EXPECT_EQ(pc.Run(c.body, ""), 255) << c.what;
        EXPECT_NE(pc.ScreenText().find("^C"), std::string::npos) << c.what;
    }
}

TEST_F(Keyboard, BreakPressedWhileWaitingForAKeyStops) {
    pc.QueueKey('a', 0x1E);
    std::vector<int> seen;
    int code = Run([&] {
        seen.push_back(ReadKey());
        // A break that arrives during the run stops the next read, so the second ReadKey never
        // returns.
        sim::CurrentPc().PressCtrlBreak();
        seen.push_back(ReadKey());
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(seen, std::vector<int>{'a'});
}

TEST_F(Keyboard, TheBreakKeyAloneStopsAReadWhileBreakCheckIsOn) {
    pc.QueueKey('a', 0x1E);
    // The all-zero key word counts as break while break checking is on: the second read stops with
    // "^C".
    pc.QueueKey(0, 0);
    std::vector<int> seen;
    int code = Run([&] {
        seen.push_back(ReadKey());
        seen.push_back(ReadKey());
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(seen, std::vector<int>{'a'});
    EXPECT_NE(pc.ScreenText().find("^C"), std::string::npos);
}

TEST_F(Keyboard, WithBreakCheckOffBreakIsCharacterThree) {
    pc.PressCtrlBreak();
    pc.QueueKey('x', 0x2D);
    std::vector<int> seen;
    int code = Run([&] {
        SetBreakCheck(false);
        WriteText("written");
        seen.push_back(ReadKey());
        seen.push_back(ReadKey());
        SetBreakCheck(true);
        WriteText(" still");
        seen.push_back(BreakCheck());
    });
    EXPECT_EQ(code, 0);
    // With checking off, the break is read as character 3 and the write before it goes ahead.
    // Turning checking back on does not stop " still", because the break was already used up.
    EXPECT_EQ(seen, (std::vector<int>{3, 'x', true}));
    EXPECT_EQ(pc.RowText(1).substr(0, 13), "written still");
}

TEST_F(Keyboard, AStaleBreakFlagFromBeforeTheProgramIsForgotten) {
    pc.Byte(0x40, 0x71) = 0x80;
    pc.QueueKey('k', 0x25);
    bool check = false;
    int code = Run([&] {
        check = BreakCheck();
        WriteText("fine");
    });
    EXPECT_EQ(code, 0);
    // A flag left set before the program starts is cleared at start, so the write goes ahead and
    // checking stays on.
    EXPECT_TRUE(check);
    EXPECT_EQ(pc.RowText(1).substr(0, 4), "fine");
}

TEST_F(Keyboard, DosBreakSettingIsReadAndSet) {
    pc.dosBreak = true;
    bool before = false, after = true;
    Run([&] {
        before = DosBreakCheck();
        SetDosBreakCheck(false);
        after = DosBreakCheck();
    });
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    // DosBreakCheck reads pc.dosBreak and SetDosBreakCheck writes it back.
    EXPECT_FALSE(pc.dosBreak);
}

}  // namespace
