/*
 * Tests how sim::Pc runs programs. RunInline hands a function to the machine as a program with a
 * command tail. The tests check the PSP layout DOS gives it, the exit code from each way out, what
 * carries from one run to the next, and that a nested Run is refused. The Exec fixture starts a
 * child with int 21h AX=4B00h from a parameter block it builds in the transfer buffer. The child
 * is a function registered in pc.programs, and each exec, failed or not, is recorded in pc.execs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"
#include "tests/support/run_inline.h"

namespace {

using simtest::Buffer;
using simtest::Call;
using simtest::Carry;
using simtest::GetText;
using simtest::PutText;

std::string TailOf(sim::Pc& pc) {
    uint16_t psp = platform::ProgramSegment();
    // The tail length is at PSP offset 80h and the text at 81h; reading one byte more than the
    // length also takes the closing CR.
    return GetText(pc, psp, 0x81, platform::PeekByte(psp, 0x80) + 1);
}

// The environment block as text, NULs shown as '|'.
std::string EnvironmentOf(sim::Pc& pc) {
    uint16_t environment = platform::PeekWord(platform::ProgramSegment(), 0x2C);
    std::string text;
    int nuls = 0;
    // Reading stops at four NULs in a row or at 200 bytes. The block holds the variables, an extra
    // NUL, a count word shown as '1' and '|', and then the program path.
    for (uint16_t i = 0; i < 200 && nuls < 4; ++i) {
        uint8_t c = platform::PeekByte(environment, i);
        nuls = c == 0 ? nuls + 1 : 0;
        text += c == 0 ? '|' : c == 1 ? '1' : char(c);
    }
    return text.substr(0, text.find("||||"));
}

TEST(ProgramRun, CommandTailAndEnvironmentAsDosLaysThemOut) {
    sim::Pc pc;
    pc.environment = {{"PATH", "C:\\DOS;C:\\UTIL"}, {"COMSPEC", "C:\\COMMAND.COM"}};
    std::string tail, environment, blockOne;
    RunInline(pc, [&] {
        tail = TailOf(pc);
        environment = EnvironmentOf(pc);
        blockOne = GetText(pc, platform::ProgramSegment(), 0x5C, 12);
    }, "25LINES  mouse=off");
    EXPECT_EQ(tail, " 25LINES  mouse=off\r");
    EXPECT_EQ(environment, "COMSPEC=C:\\COMMAND.COM|PATH=C:\\DOS;C:\\UTIL||1|C:\\QUORVN.EXE");
    // The first file control block at PSP 5Ch gets drive byte 0 and the first tail word padded
    // with spaces to the 11-byte name field.
    EXPECT_EQ(blockOne, std::string("\0" "25LINES    ", 12));

    RunInline(pc, [&] { tail = TailOf(pc); });
    EXPECT_EQ(tail, "\r") << "an empty tail is length 0 and CR";
}

TEST(ProgramRun, ExitCodesComeBackFromEveryWayOut) {
    sim::Pc pc;
    EXPECT_EQ(RunInline(pc, [] { platform::Terminate(7); }), 7);
    // AH=4Ch ends the run with AL as its code, here 2Ah = 42.
    EXPECT_EQ(RunInline(pc, [&] { Call(pc, 0x21, 0x4C2A); }), 42);
    EXPECT_EQ(RunInline(pc, [] {}), 0);
}

TEST(ProgramRun, ProgramsFollowEachOtherOnTheSameMachine) {
    sim::Pc pc;
    pc.SetVideoMode(3);
    uint16_t firstBlock = 0, secondBlock = 0;
    RunInline(pc, [&] {
        firstBlock = Call(pc, 0x21, 0x4800, 0x100).ax;
        pc.Byte(0xB800, 0) = 'S';
        Call(pc, 0x10, 0x0200, 0, 0, 0x0505);
    });
    RunInline(pc, [&] { secondBlock = Call(pc, 0x21, 0x4800, 0x100).ax; });
    // The block allocated by the first program is freed when it ends, so the second run gets the
    // same segment. The screen and the cursor position (row 5 from zero, 6 from one) carry over to
    // the next run.
    EXPECT_EQ(secondBlock, firstBlock) << "the first program's block went with it";
    EXPECT_EQ(pc.CharAt(1, 1), 'S') << "the screen stays";
    EXPECT_EQ(pc.cursorRow(), 6);
}

TEST(ProgramRun, RunInsideARunIsRefused) {
    sim::Pc pc;
    bool refused = false;
    RunInline(pc, [&] {
        try {
            // Calling pc.Run while a run is active throws std::logic_error.
            pc.Run([] {}, "");
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    EXPECT_TRUE(refused);
}

class Exec : public simtest::DiskTest {
protected:
    // Builds the exec parameter block at Buffer:100h: a zero environment word, then the far
    // pointer to the command tail at Buffer:80h. The path goes as a NUL-ended string at Buffer:0.
    platform::Registers Start(const std::string& path, const std::string& tail) {
        PutText(pc, 0, path);
        pc.Byte(Buffer, 0x80) = uint8_t(tail.size());
        PutText(pc, 0x81, tail + "\r");
        pc.WriteWord(Buffer, 0x100, 0);     // environment: the parent's
        pc.WriteWord(Buffer, 0x102, 0x80);  // command tail
        pc.WriteWord(Buffer, 0x104, Buffer);
        platform::Registers regs;
        regs.ax = 0x4B00;
        regs.ds = Buffer;
        regs.dx = 0;
        regs.es = Buffer;
        regs.bx = 0x100;
        pc.Interrupt(0x21, regs);
        return regs;
    }
};

TEST_F(Exec, ChildRunsWhileTheParentWaits) {
    WriteHost("SAVER/ZARURAVI.COM", "");
    std::string seenTail;
    uint16_t childPsp = 0, parentPsp = pc.ProgramSegment();
    // The key is a bare file name in mixed case, yet it matches the lower-case path: lookup
    // ignores case here, and the later full-path key matches too.
    pc.programs["ZARURAvi.COM"] = [&](sim::Pc& machine, const sim::ExecCall& call) {
        seenTail = call.commandTail;
        childPsp = machine.ProgramSegment();
        machine.Byte(0xB800, 0) = '*';
        return uint8_t(3);
    };
    platform::Registers regs = Start("c:\\saver\\zaruravi.com", " /s 5");
    EXPECT_FALSE(Carry(regs));
    ASSERT_EQ(pc.execs.size(), 1u);
    EXPECT_EQ(pc.execs[0].path, "C:\\SAVER\\ZARURAVI.COM");
    EXPECT_EQ(pc.execs[0].commandTail, " /s 5");
    EXPECT_EQ(pc.execs[0].exitCode, 3);
    EXPECT_EQ(seenTail, " /s 5");
    EXPECT_NE(childPsp, parentPsp);
    EXPECT_EQ(pc.ProgramSegment(), parentPsp);
    EXPECT_EQ(pc.CharAt(1, 1), '*');
    // AH=4Dh returns the child's exit code 3 in AL.
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x4D00).ax), 3);
    EXPECT_EQ(Call(pc, 0x21, 0x4D00).ax, 0) << "the code is answered once";
}

TEST_F(Exec, FailuresAsDosAnswersThem) {
    WriteHost("SAVER/X.COM", "");
    struct Case {
        const char* path;
        uint16_t paragraphsTaken;  // by the parent before the exec
        uint16_t error;
    } cases[] = {
        {"C:\\SAVER\\MISSING.COM", 0, 2},
        {"C:\\NODIR\\X.COM", 0, 3},
        {"C:\\SAVER\\", 0, 2},
        {"C:\\SAVER", 0, 5},
        {"", 0, 2},
        {"C:\\SAVER\\X.COM", 0x8000, 8},
    };
    // The error codes are 2 for a missing file, trailing backslash or empty name, 3 for a missing
    // folder, 5 for a folder named as a file, and 8 once the parent's 8000h paragraphs leave too
    // little for the child.
    for (const Case& c : cases) {
        pc.execs.clear();
        // Only the last case allocates. Its block stays taken, which is harmless because no case
        // follows it.
        if (c.paragraphsTaken) {
            ASSERT_FALSE(Carry(Call(pc, 0x21, 0x4800, c.paragraphsTaken)));
        }
        platform::Registers regs = Start(c.path, "");
        EXPECT_TRUE(Carry(regs)) << c.path;
        EXPECT_EQ(regs.ax, c.error) << c.path;
        ASSERT_EQ(pc.execs.size(), 1u);
        EXPECT_EQ(pc.execs[0].error, c.error) << c.path;
    }
}

TEST_F(Exec, ChildEndingThroughDosEndsOnlyTheChild) {
    WriteHost("CHILD.EXE", "");
    pc.programs["C:\\CHILD.EXE"] = [](sim::Pc& machine, const sim::ExecCall&) -> uint8_t {
        // The child ends through AH=4Ch with code 9, and that is the exit code recorded, not the
        // function's 0. Only the child ends: the parent's exec returns with carry clear, and the
        // parent then ends with code 1.
        Call(machine, 0x21, 0x4C09);
        return 0;
    };
    int code = RunInline(pc, [&] {
        EXPECT_FALSE(Carry(Start("CHILD.EXE", "")));
        platform::Terminate(1);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(pc.execs.at(0).exitCode, 9);
}

TEST_F(Exec, ProgramWithoutAChildProgramEndsAtOnce) {
    WriteHost("TOOL.COM", "");
    // TOOL.COM has no entry in pc.programs, yet the exec succeeds and records exit code 0.
    EXPECT_FALSE(Carry(Start("TOOL.COM", "")));
    EXPECT_EQ(pc.execs.at(0).exitCode, 0);
}

}  // namespace

// A PC reset after a run that changed its scene, screen, clock, keys and
// memory is what a new one is, down to the last byte of memory.
TEST(ProgramRun, ResetGivesANewPc) {
    sim::Pc pc;
    pc.adapter = sim::Adapter::Hercules;
    pc.cache.installed = true;
    pc.drives['C'] = ::testing::TempDir();
    pc.QueueText("ab");
    RunInline(pc, [&] {
        platform::Registers regs;
        regs.ax = 0x4800;  // a memory block the program leaves behind
        regs.bx = 0x100;
        platform::Interrupt(0x21, regs);
        platform::PokeByte(0xB000, 0, 'X');
        pc.AdvanceTime(5000000);
    });
    // Comparing with a freshly built Pc covers the block left allocated and the byte written at
    // B000h. Matching Ticks shows the 5 s advance is undone, and a run after the reset still ends
    // with code 0.
    pc.Reset();
    sim::Pc fresh;
    EXPECT_EQ(pc.memory, fresh.memory);
    EXPECT_EQ(pc.adapter, sim::Adapter::Vga);
    EXPECT_FALSE(pc.cache.installed);
    EXPECT_TRUE(pc.drives.empty());
    EXPECT_EQ(pc.KeysWaiting(), 0u);
    EXPECT_EQ(pc.Ticks(), fresh.Ticks());
    EXPECT_EQ(RunInline(pc, [] {}), 0);
}
