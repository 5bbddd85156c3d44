/*
 * Tests the mouse unit against a simulated PC whose driver records the function number of every
 * call, so each test checks both the unit's answers and the exact sequence of driver calls.
 * MousePresent is a global shared by the unit and the tests. SetUp clears it, and CallsOf runs
 * MouseReset first so that a body starts with a driver found and gets back only its own calls.
 * Button states can be scripted, with each status read taking the next entry. The simulated clock
 * is read back through the DOS time-of-day service to measure how long MouseWaitRelease waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mouse/mouse.h"
#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "runtime/program.h"
#include "tests/support/run_inline.h"

namespace {

using Calls = std::vector<uint16_t>;

class MouseTest : public ::testing::Test {
protected:
    sim::Pc pc;
    void SetUp() override {
        // Tests change the global flag, so each one starts with a driver installed and the flag
        // false.
        pc.mouse.installed = true;
        MousePresent = false;
    }
    // Runs `body` with a driver already found, and returns the driver calls
    // that the body made.
    Calls CallsOf(std::function<void()> body) {
        size_t before = 0;
        RunInline(pc, [&] {
            MouseReset();
            // Calls made by MouseReset itself are dropped by slicing from the count taken after it
            // returns.
            before = pc.mouse.calls.size();
            body();
        });
        return Calls(pc.mouse.calls.begin() + long(before), pc.mouse.calls.end());
    }
};

// --- MouseInit and the exit handler -------------------------------------------

TEST_F(MouseTest, MouseOffInAnyCaseLeavesTheDriverAlone) {
    // The switch matches the word in any letter case and at any position among the other words of
    // the tail.
    for (const char* tail : {"MOUSE=OFF", "mouse=off", "Mouse=oFf", "25LINES mouse=OFF /NOCACHE"}) {
        pc.mouse.calls.clear();
        // Setting the flag true first shows that MouseInit clears it rather than just leaving it
        // alone.
        MousePresent = true;
        bool present = true;
        RunInline(pc, [&] {
            MouseInit();
            present = MousePresent;
        }, tail);
        EXPECT_FALSE(present) << tail;
        EXPECT_TRUE(pc.mouse.calls.empty()) << tail << ": not even at the end of the program";
    }
}

TEST_F(MouseTest, OtherWordsDoNotSwitchTheMouseOff) {
    // Only the exact word counts: a suffix, a prefix, blanks around the sign or another value
    // leave the mouse on, as does an empty tail.
    for (const char* tail : {"", "MOUSE=ON", "MOUSE=OFFX", "MOUSE = OFF", "XMOUSE=OFF"}) {
        pc.mouse.calls.clear();
        bool present = false;
        RunInline(pc, [&] {
            MouseInit();
            present = MousePresent;
        }, tail);
        EXPECT_TRUE(present) << tail;
        EXPECT_FALSE(pc.mouse.calls.empty()) << tail;
    }
}

TEST_F(MouseTest, InitResetsAndSetsTheArrowPointer) {
    const uint16_t arrow[32] = {
        0xFFFF, 0x8FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F,
        0x803F, 0x801F, 0x800F, 0x801F, 0x807F, 0x887F, 0xDC3F, 0xFC3F,
        0x0000, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00,
        0x3F80, 0x3FC0, 0x3FE0, 0x3E00, 0x3300, 0x2300, 0x0180, 0x0180,
    };
    Calls during;
    RunInline(pc, [&] {
        MouseInit();
        during = pc.mouse.calls;
    });
    // Init makes exactly two driver calls. The first is a reset, and the second sets the graphics
    // pointer with its hot spot at (1,1) and the 32 mask words compared below.
    EXPECT_EQ(during, (Calls{0x0000, 0x0009}));
    ASSERT_TRUE(pc.mouse.graphicsPointerSet);
    EXPECT_EQ(pc.mouse.hotX, 1);
    EXPECT_EQ(pc.mouse.hotY, 1);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(pc.mouse.graphicsMasks[i], arrow[i]) << "word " << i;
}

TEST_F(MouseTest, InitWithoutDriverFindsNoMouse) {
    pc.mouse.installed = false;
    bool present = true;
    bool anyButton = true;
    RunInline(pc, [&] {
        MouseInit();
        present = MousePresent;
        // With no driver, a button query answers false without calling it.
        anyButton = MouseAnyButton();
    });
    EXPECT_FALSE(present);
    EXPECT_FALSE(anyButton);
}

// However the program ends, the driver is reset after the program's own calls.
TEST_F(MouseTest, ExitHandlerResetsTheDriverAtEveryEnd) {
    // Each case ends the program a different way, and the exit code checks that the end really
    // took that path.
    struct Case {
        const char* name;
        void (*end)();
        int exitCode;
    } cases[] = {
        {"normal end", [] {}, 0},
        {"Halt", [] { Halt(3); }, 3},
        {"run-time error", [] { RunError(ErrorHeapOverflow); }, 203},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh driver, since the reset and show counters would otherwise carry
        // over between cases.
        pc.mouse = sim::MouseDriver();
        pc.mouse.installed = true;
        int resetsBeforeEnd = -1;
        int code = RunInline(pc, [&] {
            MouseInit();
            MouseShow();
            resetsBeforeEnd = pc.mouse.resets;
            c.end();
        });
        EXPECT_EQ(code, c.exitCode) << c.name;
        // One reset comes from MouseInit. The second is made after the body has ended, and it is
        // also the last call recorded.
        EXPECT_EQ(resetsBeforeEnd, 1) << c.name;
        EXPECT_EQ(pc.mouse.resets, 2) << c.name;
        ASSERT_FALSE(pc.mouse.calls.empty());
        EXPECT_EQ(pc.mouse.calls.back(), 0x0000) << c.name;
        // A negative show count means hidden, so the final reset also hides the pointer that
        // MouseShow made visible.
        EXPECT_LT(pc.mouse.showCount, 0) << c.name << ": pointer left visible";
    }
}

// --- reset ---------------------------------------------------------------------

TEST_F(MouseTest, ResetAsksThreeButtonDriversOnceMore) {
    struct Case {
        uint16_t buttons;
        Calls calls;
    } cases[] = {
        {0xFFFF, {0x0000}},
        {2, {0x0000}},
        {3, {0x0000, 0x0100}},
    };
    for (const Case& c : cases) {
        pc.mouse.calls.clear();
        // A report of 0xFFFF or 2 buttons gives only the reset, while exactly 3 adds the further
        // call 0x0100. In every case the driver counts as present.
        pc.mouse.buttonsReported = c.buttons;
        bool present = false;
        RunInline(pc, [&] {
            MouseReset();
            present = MousePresent;
        });
        EXPECT_TRUE(present) << c.buttons;
        EXPECT_EQ(pc.mouse.calls, c.calls) << "buttons reported " << c.buttons;
    }
}

TEST_F(MouseTest, ResetWithoutDriverClearsPresent) {
    pc.mouse.installed = false;
    // The flag is set true first so the test sees the reset clear it.
    MousePresent = true;
    bool present = true;
    RunInline(pc, [&] {
        MouseReset();
        present = MousePresent;
    });
    EXPECT_FALSE(present);
}

// --- position, buttons, range, shapes ------------------------------------------------

TEST_F(MouseTest, PositionAndButtonsAreAskedAnewEachTime) {
    // Each status read (call 3) takes the next scripted state. GetX takes 2, GetY takes 1, and the
    // three button tests then see 4, 1 and 0.
    pc.mouse.buttonScript = {2, 1, 4, 1, 0};
    uint16_t x = 0, y = 0;
    bool leftUp[3] = {};
    Calls calls = CallsOf([&] {
        MouseSetPosition(8 * 9, 8 * 4);
        x = MouseGetX();
        y = MouseGetY();
        for (bool& up : leftUp) up = MouseButtonsUp(1);
    });
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 32);
    // Nothing is cached. The set call is followed by a separate status read for each query, five
    // in all.
    EXPECT_EQ(calls, (Calls{4, 3, 3, 3, 3, 3}));
    // The two position reads took the first two states.
    EXPECT_TRUE(leftUp[0]) << "middle only";
    EXPECT_FALSE(leftUp[1]) << "left held";
    EXPECT_TRUE(leftUp[2]) << "released";
}

TEST_F(MouseTest, ButtonsUpTestsOnlyTheMask) {
    struct Case {
        uint16_t buttons;
        uint8_t mask;
        bool up;
    } cases[] = {
        {0, 7, true}, {1, 1, false}, {1, 2, true}, {2, 3, false}, {4, 3, true}, {4, 4, false},
    };
    for (const Case& c : cases) {
        pc.mouse.buttons = c.buttons;
        // With the script empty, every read reports the fixed buttons value.
        pc.mouse.buttonScript.clear();
        // Starting from the opposite answer makes a call that never assigns fail. Up means buttons
        // AND mask is zero: 4 with mask 3 gives 0, so up, while 2 with mask 3 gives 2, so held.
        bool up = !c.up;
        CallsOf([&] { up = MouseButtonsUp(c.mask); });
        EXPECT_EQ(up, c.up) << "buttons " << c.buttons << " mask " << int(c.mask);
    }
}

TEST_F(MouseTest, AnyButtonLooksAtTheThreeButtons) {
    for (uint16_t buttons : {0, 1, 2, 4, 7}) {
        pc.mouse.buttons = buttons;
        // This starts from the opposite answer, for the same reason as above.
        bool any = buttons == 0;
        CallsOf([&] { any = MouseAnyButton(); });
        EXPECT_EQ(any, buttons != 0) << buttons;
    }
}

TEST_F(MouseTest, AnyButtonWithoutMouseMakesNoDriverCall) {
    pc.mouse.buttons = 1;
    bool any = true;
    Calls calls = CallsOf([&] {
        // Clearing the flag after the reset leaves a driver installed with the left button held.
        // The false answer and the empty call list therefore come from the flag alone.
        MousePresent = false;
        any = MouseAnyButton();
    });
    EXPECT_FALSE(any);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MouseTest, SetRangeTakesTheCornersInEitherOrder) {
    struct Case {
        uint16_t x1, y1, x2, y2;
    } cases[] = {{1, 1, 639, 199}, {639, 199, 1, 1}, {1, 199, 639, 1}, {639, 1, 1, 199}};
    for (const Case& c : cases) {
        // The bounds are zeroed so that each case must set all four itself.
        pc.mouse.minX = pc.mouse.maxX = pc.mouse.minY = pc.mouse.maxY = 0;
        Calls calls = CallsOf([&] { MouseSetRange(c.x1, c.y1, c.x2, c.y2); });
        // Whatever the order of the corners, the X range (7) is set before the Y range (8), each
        // with the smaller value as its minimum.
        EXPECT_EQ(calls, (Calls{7, 8}));
        EXPECT_EQ(pc.mouse.minX, 1);
        EXPECT_EQ(pc.mouse.maxX, 639);
        EXPECT_EQ(pc.mouse.minY, 1);
        EXPECT_EQ(pc.mouse.maxY, 199);
    }
}

TEST_F(MouseTest, SetRangeComparesUnsigned) {
    // Compared as signed 16-bit values, 0x8000 would be negative and become the X minimum.
    // Compared unsigned, it is larger than 1, and 0xFFFF is larger than 0.
    CallsOf([&] { MouseSetRange(0x8000, 0, 1, 0xFFFF); });
    EXPECT_EQ(pc.mouse.minX, 1);
    EXPECT_EQ(pc.mouse.maxX, 0x8000);
    EXPECT_EQ(pc.mouse.minY, 0);
    EXPECT_EQ(pc.mouse.maxY, 0xFFFF);
}

TEST_F(MouseTest, PositionAndTextPointerReachTheDriver) {
    Calls calls = CallsOf([&] {
        MouseSetPosition(8 * 5, 8 * 5);
        MouseSetTextPointer(10, 13);
    });
    EXPECT_EQ(calls, (Calls{4, 0x0A}));
    EXPECT_EQ(pc.mouse.x, 40);
    EXPECT_EQ(pc.mouse.y, 40);
    EXPECT_TRUE(pc.mouse.textPointerSet);
    EXPECT_EQ(pc.mouse.textFirst, 10);
    EXPECT_EQ(pc.mouse.textLast, 13);
}

TEST_F(MouseTest, ShowHideAndRestart) {
    int shownAfterShow = 0, shownAfterHide = 0, shownAfterSoftReset = 0;
    Calls calls = CallsOf([&] {
        MouseShow();
        shownAfterShow = pc.mouse.showCount;
        MouseHide();
        shownAfterHide = pc.mouse.showCount;
        MouseSoftReset();
        shownAfterSoftReset = pc.mouse.showCount;
        MouseHide();
        MouseRestart();
    });
    // MouseSoftReset is call 0x21 and leaves the pointer hidden. MouseRestart is the same soft
    // reset followed by a show, hence the trailing 0x21, 1.
    EXPECT_EQ(calls, (Calls{1, 2, 0x21, 2, 0x21, 1}));
    EXPECT_GE(shownAfterShow, 0);
    EXPECT_LT(shownAfterHide, 0);
    EXPECT_LT(shownAfterSoftReset, 0);
    EXPECT_GE(pc.mouse.showCount, 0) << "restart shows the pointer again";
    EXPECT_EQ(pc.mouse.softResets, 2);
}

// --- waiting for release ------------------------------------------------------------

int32_t Hundredths(const platform::Registers& r) {
    // The time-of-day service returns hours and minutes in CH and CL, and seconds and hundredths
    // in DH and DL. For 12:00:00.50 this gives ((12*60+0)*60+0)*100+50 = 4320050 hundredths since
    // midnight.
    return ((platform::High(r.cx) * 60 + platform::Low(r.cx)) * 60 + platform::High(r.dx)) * 100 +
           platform::Low(r.dx);
}

int32_t TimeOfDay() {
    platform::Registers regs;
    regs.ax = 0x2C00;
    platform::Interrupt(0x21, regs);
    return Hundredths(regs);
}

TEST_F(MouseTest, WaitReleaseReturnsAtOnceWhenNothingIsHeld) {
    pc.mouse.buttons = 0;
    Calls calls = CallsOf([&] { MouseWaitRelease(12); });
    // A single status read is enough when no button is held.
    EXPECT_EQ(calls, Calls{3});
}

TEST_F(MouseTest, WaitReleaseEndsWhenTheButtonIsLetGo) {
    pc.mouse.buttonScript = {1, 1, 1, 0};
    Calls calls = CallsOf([&] { MouseWaitRelease(6000); });
    // Calls(4, 3) is four reads of call 3: three while the script reports a button held, and one
    // for the release. All of them come well inside the limit of 6000 hundredths.
    EXPECT_EQ(calls, Calls(4, 3));
}

TEST_F(MouseTest, WaitReleaseGivesUpAfterTheLimitWhileAButtonIsHeld) {
    struct Case {
        uint8_t hours, minutes, seconds, hundredths;
        uint16_t limit;
    } cases[] = {
        {12, 0, 0, 0, 12},
        {12, 0, 0, 50, 15},
        {23, 59, 59, 95, 12},  // the target lies after midnight
    };
    for (const Case& c : cases) {
        // Button 2 stays held for the whole case, so only the time limit can end the wait.
        pc.mouse.buttons = 2;
        pc.SetTime(c.hours, c.minutes, c.seconds, c.hundredths);
        int32_t start = 0, end = 0;
        CallsOf([&] {
            start = TimeOfDay();
            MouseWaitRelease(c.limit);
            end = TimeOfDay();
        });
        // 8640000 is the number of hundredths in a day, and adding it before the remainder keeps a
        // wait across midnight positive. From 23:59:59.95 (8639995), an end near 00:00:00.07 gives
        // 7 - 8639995 + 8640000 = 12.
        int32_t waited = (end - start + 8640000) % 8640000;
        EXPECT_GE(waited, c.limit) << int(c.hours) << ":" << int(c.minutes);
        // The wait, counted in hundredths, must reach the limit yet end within the following
        // second.
        EXPECT_LT(waited, c.limit + 100) << "kept waiting past the limit";
    }
}

}  // namespace
