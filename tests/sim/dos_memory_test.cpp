/*
 * Exercises the simulated DOS memory calls under int 21h: allocate (AH=48h), free (AH=49h) and
 * resize (AH=4Ah). The tests check the control block that sits one paragraph before each block,
 * first-fit reuse of freed space, and the error codes for an oversize request, a bad segment and a
 * broken chain. Free and Resize build their register block by hand because they need ES, which
 * simtest::Call does not set. Each test starts from a fresh sim::Pc, so block segments come out of
 * the same free memory every time.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using simtest::Call;
using simtest::Carry;

platform::Registers Free(sim::Pc& pc, uint16_t segment) {
    platform::Registers regs;
    regs.ax = 0x4900;
    regs.es = segment;
    pc.Interrupt(0x21, regs);
    return regs;
}

platform::Registers Resize(sim::Pc& pc, uint16_t segment, uint16_t paragraphs) {
    platform::Registers regs;
    regs.ax = 0x4A00;
    regs.es = segment;
    regs.bx = paragraphs;
    pc.Interrupt(0x21, regs);
    return regs;
}

TEST(DosMemory, BlocksComeFromTheFreeMemoryAndGoBack) {
    sim::Pc pc;
    // A request for FFFFh paragraphs can never be met, so it fails with error 8 and BX reports the
    // largest free block; the test keeps that figure as its measure of free memory.
    platform::Registers probe = Call(pc, 0x21, 0x4800, 0xFFFF);
    ASSERT_TRUE(Carry(probe));
    EXPECT_EQ(probe.ax, 8);
    uint16_t largest = probe.bx;
    EXPECT_GT(largest, 0x8000) << "most of 640 KB is free";

    uint16_t a = Call(pc, 0x21, 0x4800, 0x200).ax;
    uint16_t b = Call(pc, 0x21, 0x4800, 0x200).ax;
    // Blocks of 200h paragraphs each use 201h, the extra paragraph being the next block's control
    // block.
    EXPECT_EQ(b, a + 0x201) << "each block has its control block before it";
    EXPECT_EQ(pc.Byte(uint16_t(a - 1), 0), 'M');
    EXPECT_EQ(pc.ReadWord(uint16_t(a - 1), 1), pc.ProgramSegment()) << "owned by the program";
    // The two allocations took 2 × 201h = 402h paragraphs out of the largest free block.
    EXPECT_EQ(Call(pc, 0x21, 0x4800, 0xFFFF).bx, largest - 0x402);

    EXPECT_FALSE(Carry(Free(pc, a)));
    // The 100h request fits in a's freed 200h, which comes first in the chain, so it gets a's
    // segment back.
    EXPECT_EQ(Call(pc, 0x21, 0x4800, 0x100).ax, a) << "first fit takes the freed block";
    EXPECT_EQ(Free(pc, 0x1234).ax, 9) << "not a block";
}

TEST(DosMemory, ResizeGrowsIntoFreeMemoryOrAnswersTheMost) {
    sim::Pc pc;
    uint16_t a = Call(pc, 0x21, 0x4800, 0x100).ax;
    uint16_t b = Call(pc, 0x21, 0x4800, 0x100).ax;
    // b's control block lies right after a, so a cannot grow to 200h; BX answers the most a can
    // have, its present 100h.
    platform::Registers regs = Resize(pc, a, 0x200);
    EXPECT_TRUE(Carry(regs));
    EXPECT_EQ(regs.ax, 8);
    EXPECT_EQ(regs.bx, 0x100);

    // Shrinking to 80h and regrowing to 100h both succeed, so the space given up stays next to a.
    EXPECT_FALSE(Carry(Resize(pc, a, 0x80)));
    EXPECT_FALSE(Carry(Resize(pc, a, 0x100)));
    Free(pc, b);
    // With b freed, a grows to 300h, and the size word at offset 3 of its control block reads
    // 300h.
    EXPECT_FALSE(Carry(Resize(pc, a, 0x300)));
    EXPECT_EQ(pc.ReadWord(uint16_t(a - 1), 3), 0x300);
}

TEST(DosMemory, WritingOverAControlBlockBreaksTheChain) {
    sim::Pc pc;
    uint16_t a = Call(pc, 0x21, 0x4800, 0x10).ax;
    pc.Byte(uint16_t(a + 0x10), 0) = 0;  // one past the block: the next control block
    // The next allocation walks the chain, meets the zeroed type byte and fails with carry set and
    // error 7.
    platform::Registers regs = Call(pc, 0x21, 0x4800, 0x10);
    EXPECT_TRUE(Carry(regs));
    EXPECT_EQ(regs.ax, 7);
}

}  // namespace
