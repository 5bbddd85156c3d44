/*
 * Tests the simulated int 33h mouse driver; the fixture marks the driver installed before each
 * test. Calls change the pc.mouse state that the tests read back. Reset (0000h) answers FFFFh with
 * the button count and sets the show count to -1. Show and hide (0001h/0002h) move that count. The
 * range and position calls clamp the pointer. Reads (0003h) take button states and timed steps
 * from scripted queues. Each call is also logged in mouse.calls, whether or not a driver is
 * installed.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using simtest::Call;

class MouseDriverTest : public ::testing::Test {
protected:
    sim::Pc pc;
    void SetUp() override { pc.mouse.installed = true; }
};

TEST_F(MouseDriverTest, ResetAnswersAndHidesThePointer) {
    for (uint16_t buttons : {2, 3, 0xFFFF}) {
        pc.mouse.buttonsReported = buttons;
        pc.mouse.showCount = 0;
        platform::Registers regs = Call(pc, 0x33, 0x0000);
        EXPECT_EQ(regs.ax, 0xFFFF);
        EXPECT_EQ(regs.bx, buttons);
        EXPECT_EQ(pc.mouse.showCount, -1);
    }
    // All three resets are counted, and each puts the pointer at 320,100, half of the 640 by 200
    // range seen in later clamping.
    EXPECT_EQ(pc.mouse.resets, 3);
    EXPECT_EQ(pc.mouse.x, 320);
    EXPECT_EQ(pc.mouse.y, 100);
}

TEST_F(MouseDriverTest, WithoutDriverCallsComeBackUnchangedButAreLogged) {
    pc.mouse.installed = false;
    platform::Registers regs = Call(pc, 0x33, 0x0000);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(pc.mouse.calls, std::vector<uint16_t>{0x0000});
    EXPECT_EQ(pc.mouse.resets, 0);
    // With no driver, DOS get-vector (AH=35h) for interrupt 33h answers a zero segment.
    EXPECT_EQ(Call(pc, 0x21, 0x3533).es, 0) << "no driver, no vector";
}

TEST_F(MouseDriverTest, ShowsCatchUpWithHides) {
    Call(pc, 0x33, 0x0000);  // hidden: -1
    Call(pc, 0x33, 0x0002);
    Call(pc, 0x33, 0x0002);
    Call(pc, 0x33, 0x0001);
    Call(pc, 0x33, 0x0001);
    EXPECT_EQ(pc.mouse.showCount, -1) << "two hides need two shows";
    Call(pc, 0x33, 0x0001);
    EXPECT_EQ(pc.mouse.showCount, 0);
    Call(pc, 0x33, 0x0001);
    EXPECT_EQ(pc.mouse.showCount, 0) << "surplus shows do nothing";
    // Function 21h hides the pointer again and counts as a soft reset, apart from the full resets.
    Call(pc, 0x33, 0x0021);
    EXPECT_EQ(pc.mouse.showCount, -1);
    EXPECT_EQ(pc.mouse.softResets, 1);
    EXPECT_EQ(pc.mouse.calls, (std::vector<uint16_t>{0, 2, 2, 1, 1, 1, 1, 0x21}));
}

TEST_F(MouseDriverTest, PositionStaysInRangeAndReadsInCellsInTextModes) {
    Call(pc, 0x33, 0x0000);
    // The horizontal range is 8..639 and the vertical 16..199. Setting the position to 3,300 then
    // clamps it to 8,199.
    Call(pc, 0x33, 0x0007, 0, 8, 639);
    Call(pc, 0x33, 0x0008, 0, 16, 199);
    Call(pc, 0x33, 0x0004, 0, 3, 300);
    EXPECT_EQ(pc.mouse.x, 8);
    EXPECT_EQ(pc.mouse.y, 199);
    platform::Registers regs = Call(pc, 0x33, 0x0003);
    EXPECT_EQ(regs.cx, 8);
    // In text mode the read reports whole 8-pixel cells, so y 199 reads as 192; x 8 is already a
    // multiple of 8.
    EXPECT_EQ(regs.dx, 192);

    pc.SetGraphicsMode(0x12);
    regs = Call(pc, 0x33, 0x0003);
    EXPECT_EQ(regs.dx, 199) << "pixels in graphics modes";
}

TEST_F(MouseDriverTest, ButtonScriptIsHandedOutOneStatePerRead) {
    pc.mouse.buttons = 4;
    pc.mouse.buttonScript = {1, 0};
    std::vector<uint16_t> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(Call(pc, 0x33, 0x0003).bx);
    // Each read takes the next scripted state. Once the script is spent, reads keep its last value
    // 0, not the 4 set before.
    EXPECT_EQ(seen, (std::vector<uint16_t>{1, 0, 0, 0}));
}

TEST_F(MouseDriverTest, StepsFollowTheClockFromTheFirstRead) {
    Call(pc, 0x33, 0x0000);
    // Each step is x, y, buttons and a duration in microseconds, counted on the simulated clock
    // from the first read.
    pc.mouse.steps = {{100, 40, 1, 30000}, {700, 60, 1, 5000}, {200, 80, 0, 30000}, {8, 8, 2, 0}};
    pc.AdvanceTime(1000000);  // time before the first read does not count
    struct Seen {
        uint16_t x, y, buttons;
        bool operator==(const Seen& o) const { return x == o.x && y == o.y && buttons == o.buttons; }
    };
    std::vector<Seen> seen;
    auto read = [&] {
        platform::Registers regs = Call(pc, 0x33, 0x0003);
        seen.push_back({regs.cx, regs.dx, regs.bx});
    };
    read();                  // 0 ms: the first step starts
    pc.AdvanceTime(29000);
    read();                  // 29 ms: still the first
    pc.AdvanceTime(7000);
    read();                  // 36 ms: past the second (30-35), into the third
    pc.AdvanceTime(28000);
    read();                  // 64 ms: the third
    pc.AdvanceTime(1000);
    read();                  // 65 ms: the last, which stays
    pc.AdvanceTime(1000000);
    read();
    // The first step's x of 100 reads as 96, rounded down to a cell. The 5 ms second step lies
    // wholly between the reads at 29 and 36 ms and is never seen. The zero-length last step stays
    // once reached and empties the queue.
    EXPECT_TRUE(seen == (std::vector<Seen>{{96, 40, 1}, {96, 40, 1}, {200, 80, 0},
                                           {200, 80, 0}, {8, 8, 2}, {8, 8, 2}}));
    EXPECT_TRUE(pc.mouse.steps.empty());

    // Within the range: 700 is kept to 639 when its step is shown.
    pc.mouse.steps = {{700, 500, 4, 1000}};
    read();
    EXPECT_EQ(pc.mouse.x, 639);
    EXPECT_EQ(pc.mouse.y, 199);
    // Only the position is clamped, to 639,199; the step's buttons still read back as 4.
    EXPECT_EQ(seen.back().buttons, 4);
}

TEST_F(MouseDriverTest, PointerShapesAreRecorded) {
    for (uint16_t i = 0; i < 32; ++i) pc.WriteWord(simtest::Buffer, uint16_t(2 * i), uint16_t(0x1000 + i));
    platform::Registers regs;
    regs.ax = 0x0009;
    regs.bx = 1;
    regs.cx = 2;
    regs.es = simtest::Buffer;
    regs.dx = 0;
    // Function 09h takes the hot spot in BX and CX and the 32 mask words at ES:DX, here
    // 1000h..101Fh from the transfer buffer.
    pc.Interrupt(0x33, regs);
    EXPECT_TRUE(pc.mouse.graphicsPointerSet);
    EXPECT_EQ(pc.mouse.hotX, 1);
    EXPECT_EQ(pc.mouse.hotY, 2);
    EXPECT_EQ(pc.mouse.graphicsMasks[0], 0x1000);
    EXPECT_EQ(pc.mouse.graphicsMasks[31], 0x101F);

    // Function 0Ah sets the text pointer, with the type in BX and the first and last values in CX
    // and DX.
    Call(pc, 0x33, 0x000A, 1, 10, 13);
    EXPECT_TRUE(pc.mouse.textPointerSet);
    EXPECT_EQ(pc.mouse.textPointerType, 1);
    EXPECT_EQ(pc.mouse.textFirst, 10);
    EXPECT_EQ(pc.mouse.textLast, 13);
}

TEST_F(MouseDriverTest, RangeFollowsTheScreenRowsAtReset) {
    pc.SetVideoMode(3, 50);
    Call(pc, 0x33, 0x0000);
    // A reset after choosing 50 rows gives a vertical range of 50 × 8 pixels, ending at 399.
    EXPECT_EQ(pc.mouse.maxY, 399);
}

}  // namespace
