/*
 * Tests the simulated int 16h keyboard services against keys queued on a sim::Pc. The calls
 * covered are the old read and peek (AH=00h, 01h), their enhanced forms (10h, 11h), key stores
 * (05h), shift flags (02h) and Ctrl-Break. Results are key words, with the scan code in the high
 * byte and the character in the low byte. An empty keyboard ends a program run through RunInline
 * with Pc::KeysExhausted. A waiting read ends it at once. A program that only polls ends after
 * idleLimitMicroseconds of simulated time, and each empty poll moves the clock by
 * pollStepMicroseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"
#include "tests/support/run_inline.h"

namespace {

using simtest::Call;
using simtest::Zero;

TEST(KeyboardBios, OldFunctionsTranslateOrDropEnhancedKeys) {
    sim::Pc pc;
    pc.QueueText("a\r");
    pc.QueueExtendedKey(0x48);  // Up
    pc.QueueKey(0xE0, 0x48);    // grey Up
    pc.QueueKey(0x00, 0x85);    // F11: only the enhanced functions know it
    pc.QueueText("z");
    std::vector<uint16_t> words;
    for (int i = 0; i < 5; ++i) words.push_back(Call(pc, 0x16, 0x0000).ax);
    // 'a' is 1E61h and CR 1C0Dh. The old read turns the grey Up into the same 4800h as the plain
    // Up and drops F11 entirely, so the fifth read gets 'z' and nothing is left.
    EXPECT_EQ(words, (std::vector<uint16_t>{0x1E61, 0x1C0D, 0x4800, 0x4800, 0x2C7A}));
    EXPECT_EQ(pc.KeysWaiting(), 0u);

    pc.QueueKey(0xE0, 0x48);
    pc.QueueKey(0x00, 0x85);
    // The enhanced read keeps E0h in the low byte of the grey Up. The enhanced peek shows F11
    // without taking it, so the next read returns it again.
    EXPECT_EQ(Call(pc, 0x16, 0x1000).ax, 0x48E0);
    EXPECT_EQ(Call(pc, 0x16, 0x1100).ax, 0x8500);
    EXPECT_EQ(Call(pc, 0x16, 0x1000).ax, 0x8500);
}

TEST(KeyboardBios, PeekLeavesTheKeyAndSetsZeroWhenEmpty) {
    sim::Pc pc;
    pc.QueueText("q");
    platform::Registers first = Call(pc, 0x16, 0x0100);
    platform::Registers again = Call(pc, 0x16, 0x0100);
    EXPECT_FALSE(Zero(first));
    EXPECT_EQ(first.ax, 0x1071);
    EXPECT_EQ(again.ax, 0x1071);
    EXPECT_EQ(Call(pc, 0x16, 0x0000).ax, 0x1071);
    EXPECT_TRUE(Zero(Call(pc, 0x16, 0x0100)));
    EXPECT_TRUE(Zero(Call(pc, 0x16, 0x1100)));
}

TEST(KeyboardBios, ReadingAnEmptyKeyboardEndsTheProgram) {
    sim::Pc pc;
    pc.QueueText("k");
    std::vector<uint16_t> read;
    int code = RunInline(pc, [&] {
        // The first read takes 'k' (256Bh). The second finds the keyboard empty and ends the run,
        // so its push never happens.
        for (;;) read.push_back(Call(pc, 0x16, 0x0000).ax);
    });
    EXPECT_EQ(code, sim::Pc::KeysExhausted);
    EXPECT_EQ(read, std::vector<uint16_t>{0x256B});
}

TEST(KeyboardBios, PollingAnEmptyKeyboardEndsAfterTheIdleLimit) {
    sim::Pc pc;
    pc.idleLimitMicroseconds = 5000000;
    pc.QueueText("12");
    int taken = 0;
    uint64_t start = pc.MicrosecondsSinceMidnight();
    int code = RunInline(pc, [&] {
        for (;;)
            if (!Zero(Call(pc, 0x16, 0x0100))) {
                Call(pc, 0x16, 0x0000);
                ++taken;
            }
    });
    uint64_t waited = pc.MicrosecondsSinceMidnight() - start;
    EXPECT_EQ(code, sim::Pc::KeysExhausted);
    EXPECT_EQ(taken, 2);
    // Taking the two keys costs no time. After that, each empty poll adds a step until 5 s of
    // idleness pass, so the wait ends just past the limit.
    EXPECT_GE(waited, 5000000u);
    EXPECT_LT(waited, 5100000u);
}

TEST(KeyboardBios, EachProgramPollsForItsOwnIdleSpell) {
    sim::Pc pc;
    pc.idleLimitMicroseconds = 2000000;
    auto pollForever = [&] {
        for (;;) Call(pc, 0x16, 0x1100);
    };
    EXPECT_EQ(RunInline(pc, pollForever), sim::Pc::KeysExhausted);
    uint64_t start = pc.MicrosecondsSinceMidnight();
    // The idle spell counts per run: the second program waits its full 2 s instead of ending at
    // once on the time the first one used.
    EXPECT_EQ(RunInline(pc, pollForever), sim::Pc::KeysExhausted);
    EXPECT_GE(pc.MicrosecondsSinceMidnight() - start, 2000000u);
}

TEST(KeyboardBios, EmptyPollsMoveTimeByAStep) {
    sim::Pc pc;
    uint64_t start = pc.MicrosecondsSinceMidnight();
    Call(pc, 0x16, 0x0100);
    Call(pc, 0x16, 0x1100);
    EXPECT_EQ(pc.MicrosecondsSinceMidnight() - start, 2 * uint64_t(pc.pollStepMicroseconds));
    pc.QueueText("x");
    Call(pc, 0x16, 0x0100);
    EXPECT_EQ(pc.MicrosecondsSinceMidnight() - start, 2 * uint64_t(pc.pollStepMicroseconds))
        << "a poll that finds a key takes no time";
}

TEST(KeyboardBios, StoredKeysFillTheFifteenPlaceBuffer) {
    sim::Pc pc;
    pc.QueueText("t");  // typed keys come after what the buffer holds
    // Stored words 3000h..300Eh fill all fifteen places. The sixteenth store answers AL=1 and is
    // lost, which is why KeysWaiting counts the fifteen plus the typed 't'.
    for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(platform::Low(Call(pc, 0x16, 0x0500, 0, 0x3000 + i).ax), 0) << i;
    EXPECT_EQ(platform::Low(Call(pc, 0x16, 0x0500, 0, 0x3FFF).ax), 1) << "the buffer is full";
    EXPECT_EQ(pc.KeysWaiting(), 16u);
    for (uint16_t i = 0; i < 15; ++i) EXPECT_EQ(Call(pc, 0x16, 0x1000).ax, 0x3000 + i);
    EXPECT_EQ(Call(pc, 0x16, 0x1000).ax, 0x1474);
}

TEST(KeyboardBios, CtrlBreakReachesTheBiosInItsTurn) {
    sim::Pc pc;
    pc.QueueText("a");
    pc.PressCtrlBreak();
    pc.QueueText("b");
    // Ctrl-Break sits between 'a' and 'b'. Reading 'a' leaves the break flag, bit 7 of 0040:0071,
    // still clear.
    EXPECT_EQ(Call(pc, 0x16, 0x0000).ax, 0x1E61);
    EXPECT_FALSE(pc.Byte(0x40, 0x71) & 0x80) << "not before the keys typed earlier are read";

    platform::Registers peek = Call(pc, 0x16, 0x0100);
    EXPECT_FALSE(Zero(peek));
    // The break arrives as key word 0000h, and peeking it is what sets the flag; a read then takes
    // it, and 'b' (3062h) follows.
    EXPECT_EQ(peek.ax, 0x0000);
    EXPECT_TRUE(pc.Byte(0x40, 0x71) & 0x80);
    EXPECT_EQ(Call(pc, 0x16, 0x0000).ax, 0x0000);
    EXPECT_EQ(Call(pc, 0x16, 0x0000).ax, 0x3062);
}

TEST(KeyboardBios, BreakFlagIsSeenThroughTheDataArea) {
    sim::Pc pc;
    pc.PressCtrlBreak();
    EXPECT_TRUE(platform::PeekByte(0x40, 0x71) & 0x80) << "a look at the flag lets the key arrive";
}

TEST(KeyboardBios, ShiftFlags) {
    sim::Pc pc;
    // AH=02h returns the shift-flags byte at 0040:0017 unchanged in AL.
    pc.Byte(0x40, 0x17) = 0x43;
    EXPECT_EQ(platform::Low(Call(pc, 0x16, 0x0200).ax), 0x43);
}

}  // namespace
