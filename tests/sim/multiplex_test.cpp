/*
 * Tests the simulated int 2Fh multiplex handling: a disk cache answering AX=4A10h, installation
 * checks at multiplex identifiers, a null vector reported through AH=35h, and a count of int 13h
 * hard-disk resets. CacheCall puts the cache function in BX, the drive in BP and a subfunction in
 * DX, because simtest::Call sets no BP.
 */
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using simtest::Call;

platform::Registers CacheCall(sim::Pc& pc, uint16_t bx, uint16_t drive = 0, uint8_t sub = 0) {
    platform::Registers regs;
    regs.ax = 0x4A10;
    regs.bx = bx;
    regs.bp = drive;
    regs.dx = sub;
    pc.Interrupt(0x2F, regs);
    return regs;
}

TEST(Multiplex, CacheAnswersAndSwitchesWriteCachingPerDrive) {
    sim::Pc pc;
    pc.cache.installed = true;
    pc.cache.status[2] = 0x05;
    // With the cache installed, BX=0 answers with its fixed AX value, which every later cache call
    // repeats.
    EXPECT_EQ(CacheCall(pc, 0).ax, 0xBABE);

    struct Step {
        uint16_t drive;
        uint8_t sub;
        uint8_t answer;
    } steps[] = {{2, 0, 0x05}, {2, 4, 0x45}, {2, 4, 0x45}, {2, 0, 0x45}, {2, 3, 0x05}, {0, 0, 0x40}};
    for (const Step& s : steps) {
        platform::Registers regs = CacheCall(pc, 3, s.drive, s.sub);
        EXPECT_EQ(regs.ax, 0xBABE);
        EXPECT_EQ(platform::Low(regs.dx), s.answer) << "drive " << s.drive << " sub " << int(s.sub);
    }
    // Each BX=2 call is logged as a reset. The status byte ends back at 05h after the on/off round
    // trip.
    CacheCall(pc, 2);
    CacheCall(pc, 2);
    EXPECT_EQ(pc.cache.resets, 2);
    EXPECT_EQ(pc.cache.calls,
              (std::vector<std::string>{"get C", "off C", "off C", "get C", "on C", "get A", "reset", "reset"}));
    EXPECT_EQ(pc.cache.status[2], 0x05);
}

TEST(Multiplex, WithoutCacheTheCallComesBackUnchanged) {
    sim::Pc pc;
    platform::Registers regs = CacheCall(pc, 3, 2, 4);
    // Without a cache, AX and DX come back as passed, and the call is recorded only in
    // multiplexCalls.
    EXPECT_EQ(regs.ax, 0x4A10);
    EXPECT_EQ(regs.dx, 4);
    EXPECT_TRUE(pc.cache.calls.empty());
    EXPECT_EQ(pc.multiplexCalls, std::vector<uint16_t>{0x4A10});
}

TEST(Multiplex, InstallationChecksAtEachIdentifier) {
    sim::Pc pc;
    pc.hyperDisk.installed = true;
    pc.hyperDisk.identifier = 0xE2;
    pc.answeringIdentifiers = {0xDF};
    struct Case {
        uint16_t ax, bx;
        uint8_t al;
        uint16_t cx;
    } cases[] = {
        {0xE200, 0x4448, 0xFF, 0x5948},  // HyperDisk with its signature
        {0xE200, 0x0000, 0xFF, 0x0000},  // taken, but no signature without the "DH" query
        {0xDF00, 0x4448, 0xFF, 0x0000},  // another driver
        {0xE000, 0x4448, 0x00, 0x0000},  // free
    };
    // An identifier answers AL=FFh when the cache driver holds it or when it is listed in
    // answeringIdentifiers. CX gets the signature only at the driver's own identifier, and only
    // when BX carries the query word.
    for (const Case& c : cases) {
        platform::Registers regs = Call(pc, 0x2F, c.ax, c.bx);
        EXPECT_EQ(platform::Low(regs.ax), c.al) << std::hex << c.ax;
        EXPECT_EQ(regs.cx, c.cx) << std::hex << c.ax;
    }
}

TEST(Multiplex, NullVectorIsWhatDosReports) {
    sim::Pc pc;
    platform::Registers regs = Call(pc, 0x21, 0x352F);
    // By default the int 2Fh vector has a non-zero segment; nullMultiplexVector makes AH=35h
    // report 0000:0000.
    EXPECT_NE(regs.es, 0);
    pc.nullMultiplexVector = true;
    regs = Call(pc, 0x21, 0x352F);
    EXPECT_EQ(regs.es, 0);
    EXPECT_EQ(regs.bx, 0);
}

TEST(Multiplex, HardDiskResetIsCounted) {
    sim::Pc pc;
    // DX 0080h puts 80h in DL, the first hard disk; that reset succeeds and is counted, unlike the
    // DL=0 call after it.
    EXPECT_FALSE(simtest::Carry(Call(pc, 0x13, 0x0000, 0, 0, 0x0080)));
    Call(pc, 0x13, 0x0000, 0, 0, 0x0000);
    EXPECT_EQ(pc.diskResets, 1) << "only the first hard disk counts";
}

}  // namespace
