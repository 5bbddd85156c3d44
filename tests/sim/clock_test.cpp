/*
 * Tests the simulated PC's clock as programs see it. It covers the DOS time and date calls, the
 * BIOS int 1Ah tick count, the timer word in the BIOS data area and the int 15h AH=86h wait.
 * SetDate and SetTime fix the starting point. Each reading moves time on by pollStepMicroseconds,
 * so a program polling the clock sees it advance. A wait moves time on by its length, tells the
 * timeWaiting hook first, and can carry the date over midnight.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using simtest::Call;

TEST(Clock, DosAndBiosReadTheTimeThatWasSet) {
    sim::Pc pc;
    pc.SetDate(1996, 1, 5);
    pc.SetTime(13, 7, 9, 50);
    platform::Registers time = Call(pc, 0x21, 0x2C00);
    platform::Registers date = Call(pc, 0x21, 0x2A00);
    EXPECT_EQ(date.cx, 1996);
    // DH holds the month and DL the day, so 0105h is 5 January.
    EXPECT_EQ(date.dx, 0x0105);
    EXPECT_EQ(platform::Low(date.ax), 5) << "5 January 1996 was a Friday";
    // CH:CL is hours:minutes, so 0D07h is 13:07. DH:DL is seconds:hundredths, so 0932h is 9
    // seconds and 50 hundredths.
    EXPECT_EQ(time.cx, 0x0D07);
    EXPECT_EQ(time.dx, 0x0932);

    pc.SetTime(12, 0, 0);
    platform::Registers ticks = Call(pc, 0x1A, 0x0000);
    uint32_t count = uint32_t(ticks.cx) << 16 | ticks.dx;
    // A day has 1800B0h ticks, so noon reads C0058h, split as CX:DX.
    EXPECT_EQ(count, 0x1800B0u / 2) << "noon is half of the day's ticks";
    // The BIOS data area holds the same count, with the high word at 40h:6Eh and the low word at
    // 40h:6Ch.
    EXPECT_EQ(count, uint32_t(platform::PeekWord(0x40, 0x6E)) << 16 | pc.ReadWord(0x40, 0x6C));
}

TEST(Clock, EveryReadingMovesTimeOnByAStep) {
    sim::Pc pc;
    pc.SetTime(8, 0, 0);
    for (uint16_t function : {0x2C00, 0x2A00}) Call(pc, 0x21, function);
    Call(pc, 0x1A, 0x0000);
    platform::PeekWord(0x40, 0x6C);  // a look at the timer count is a reading too
    // Four readings happened: two DOS calls, the int 1Ah call and the direct peek. So the clock is
    // exactly 4 steps past 08:00.
    EXPECT_EQ(pc.MicrosecondsSinceMidnight(), 8 * 3600000000ULL + 4 * pc.pollStepMicroseconds);
}

TEST(Clock, BusyLoopOnTheTimerCountEnds) {
    sim::Pc pc;
    uint16_t start = uint16_t(pc.Ticks());
    int reads = 0;
    while (uint16_t(platform::PeekWord(0x40, 0x6C) - start) < 18 && reads < 100000) ++reads;
    EXPECT_LT(reads, 100000);
}

TEST(Clock, WaitAdvancesByItsAmount) {
    sim::Pc pc;
    pc.SetTime(10, 0, 0);
    // CX:DX holds microseconds: 002Dh:C6C0h is 2DC6C0h, which is 3,000,000.
    platform::Registers regs = Call(pc, 0x15, 0x8600, 0, 0x002D, 0xC6C0);  // 3,000,000 us
    EXPECT_FALSE(simtest::Carry(regs));
    EXPECT_EQ(pc.MicrosecondsSinceMidnight(), 10 * 3600000000ULL + 3000000);
}

TEST(Clock, AHostSeesAWaitBeforeTheClockMoves) {
    sim::Pc pc;
    pc.SetTime(10, 0, 0);
    uint64_t seenAt = 0;
    uint32_t seenLength = 0;
    // The hook records the time at the moment it is called. It must see 10:00 exactly, which shows
    // the clock has not moved yet.
    pc.timeWaiting = [&](sim::Pc& p, uint32_t microseconds) {
        seenAt = p.MicrosecondsSinceMidnight();
        seenLength = microseconds;
    };
    Call(pc, 0x15, 0x8600, 0, 0x002D, 0xC6C0);
    EXPECT_EQ(seenLength, 3000000u);
    EXPECT_EQ(seenAt, 10 * 3600000000ULL);
    EXPECT_EQ(pc.MicrosecondsSinceMidnight(), 10 * 3600000000ULL + 3000000);
}

TEST(Clock, MidnightTurnsTheDate) {
    struct Case {
        uint16_t year;
        uint8_t month, day;
        uint16_t nextYear;
        uint8_t nextMonth, nextDay;
    } cases[] = {{1996, 1, 5, 1996, 1, 6}, {1996, 2, 28, 1996, 2, 29}, {1997, 2, 28, 1997, 3, 1},
                 {1999, 12, 31, 2000, 1, 1}, {2000, 2, 28, 2000, 2, 29}};
    // The cases cover an ordinary day, 28 February in the leap years 1996 and 2000, the non-leap
    // 1997 going to 1 March, and the end of 1999.
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.SetDate(c.year, c.month, c.day);
        pc.SetTime(23, 59, 59, 99);
        // Starting 10 ms before midnight, a 20000 us wait (CX 0, DX 20000) crosses into the next
        // day.
        Call(pc, 0x15, 0x8600, 0, 0, 20000);
        EXPECT_EQ(pc.Year(), c.nextYear);
        EXPECT_EQ(pc.Month(), c.nextMonth);
        EXPECT_EQ(pc.Day(), c.nextDay) << c.year << "-" << int(c.month) << "-" << int(c.day);
        EXPECT_EQ(Call(pc, 0x21, 0x2C00).cx, 0x0000);
        // AL of int 1Ah AH=0 reports a passed midnight. The next call gives 0, so the flag is
        // reported only once.
        EXPECT_EQ(platform::Low(Call(pc, 0x1A, 0x0000).ax), 1) << "the midnight flag";
        EXPECT_EQ(platform::Low(Call(pc, 0x1A, 0x0000).ax), 0) << "answered once";
    }
}

TEST(Clock, DosSetsTimeAndDateOnlyWhenValid) {
    sim::Pc pc;
    // CX 1730h asks for 23:48, which is accepted. 1800h asks for hour 24, which gets FFh.
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x2D00, 0, 0x1730, 0x0000).ax), 0);
    EXPECT_EQ(Call(pc, 0x21, 0x2C00).cx, 0x1730);
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x2D00, 0, 0x1800, 0x0000).ax), 0xFF);
    // DX 021Dh is month 2, day 29. It is refused in 2001 and accepted in the leap year 2004, which
    // then becomes the date.
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x2B00, 0, 2001, 0x021D).ax), 0xFF) << "29 February 2001";
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x2B00, 0, 2004, 0x021D).ax), 0);
    EXPECT_EQ(pc.Year(), 2004);
}

}  // namespace
