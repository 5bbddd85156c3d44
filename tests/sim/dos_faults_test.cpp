// DOS's Ctrl+C check, critical errors and the divide error on the simulated
// PC: what DOS's own handlers do, and what a program that takes the vectors
// over (the runtime's TakeOverVectors) gets instead.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "runtime/program.h"
#include "runtime/vectors.h"
#include "tests/sim/sim_support.h"
#include "tests/support/run_inline.h"

namespace {

using simtest::Call;
using simtest::Carry;

// The run's result must equal code, and output only has to appear somewhere in standardOutput.
struct Case {
    const char* what;
    bool takeOver;          // the program answers the vectors itself
    bool breakCheck;        // the console's rule
    std::function<void(sim::Pc&)> scene;
    std::function<void(sim::Pc&)> body;  // what the program does
    int code;               // how the run ends
    const char* output;     // in standard output
};

// 2Ch serves as an ordinary DOS call. The cases show that it checks for Ctrl+C only when BREAK is
// on.
void ClockCall(sim::Pc& pc) { Call(pc, 0x21, 0x2C00); }

// QueueKey(3, ...) types character 3, Ctrl+C. PressCtrlBreak stands for the Ctrl+Break key, which
// reaches DOS through int 1Bh.
const Case Cases[] = {
    {"typed Ctrl+C, BREAK on: DOS's handler ends the program", false, true,
     [](sim::Pc& pc) { pc.dosBreak = true; pc.QueueKey(3, 0x2E); }, ClockCall, sim::Pc::DosEnded, "^C\r\n"},
    {"typed Ctrl+C, BREAK off: the clock call does not look", false, true,
     [](sim::Pc& pc) { pc.QueueKey(3, 0x2E); }, ClockCall, 0, ""},
    {"typed Ctrl+C, BREAK off: a character call looks", false, true,
     [](sim::Pc& pc) { pc.QueueKey(3, 0x2E); }, [](sim::Pc& pc) { Call(pc, 0x21, 0x0B00); },
     sim::Pc::DosEnded, "^C"},
    {"Ctrl+Break, BREAK on: DOS's int 1Bh noted it", false, true,
     [](sim::Pc& pc) { pc.dosBreak = true; pc.PressCtrlBreak(); },
     [](sim::Pc& pc) { Call(pc, 0x16, 0x0100); ClockCall(pc); }, sim::Pc::DosEnded, "^C"},
    {"typed Ctrl+C, BREAK on, taken over, BreakCheck on: the console's end", true, true,
     [](sim::Pc& pc) { pc.dosBreak = true; pc.QueueKey(3, 0x2E); }, ClockCall, ExitBreak, "^C"},
    {"typed Ctrl+C, BREAK on, taken over, BreakCheck off: the call goes on", true, false,
     [](sim::Pc& pc) { pc.dosBreak = true; pc.QueueKey(3, 0x2E); },
     [](sim::Pc& pc) {
         // CH is the hour. Getting it back shows the call finished after the handler returned,
         // instead of the program ending.
         platform::Registers regs = Call(pc, 0x21, 0x2C00);
         EXPECT_EQ(platform::High(regs.cx), 12) << "the call answered after the handler";
     },
     0, "^C"},
    {"Ctrl+Break, BREAK on, taken over: DOS never hears of it", true, false,
     [](sim::Pc& pc) { pc.dosBreak = true; },
     [](sim::Pc& pc) {
         // With the vectors taken over, neither the keyboard check nor the clock call ends the
         // run. Int 16h AH=0 then reads the 0000h word that stands for Ctrl+Break, left for the
         // console to handle.
         pc.PressCtrlBreak();
         Call(pc, 0x16, 0x0100);
         ClockCall(pc);
         EXPECT_EQ(Call(pc, 0x16, 0x0000).ax, 0x0000) << "the key waits for the console";
     },
     0, ""},
    {"a drive not ready: DOS's prompt, and Abort", false, true,
     [](sim::Pc& pc) { pc.notReadyDrives.insert('A'); },
     [](sim::Pc& pc) { simtest::Named(pc, 0x4300, "A:\\QUORVN.CFG"); }, sim::Pc::DosEnded,
     "Not ready reading drive A\r\nAbort, Retry, Fail?"},
    {"a drive not ready, taken over: the call fails with 83", true, true,
     [](sim::Pc& pc) { pc.notReadyDrives.insert('A'); },
     [](sim::Pc& pc) {
         // The program's own critical-error handler makes the call fail, and DOS returns error 83.
         platform::Registers regs = simtest::Named(pc, 0x4300, "A:\\QUORVN.CFG");
         EXPECT_TRUE(Carry(regs));
         EXPECT_EQ(regs.ax, 83);
     },
     0, ""},
    {"a divide error: DOS's handler", false, true, [](sim::Pc&) {},
     [](sim::Pc& pc) { Call(pc, 0x00, 0); }, sim::Pc::DosEnded, "Divide overflow"},
    {"a divide error, taken over: run-time error 200", true, true, [](sim::Pc&) {},
     [](sim::Pc& pc) { Call(pc, 0x00, 0); }, ErrorDivisionByZero, "Runtime error 200 at 0000:"},
    {"a divide error the processor raises, taken over", true, true,
     [](sim::Pc&) {},
     [](sim::Pc& pc) {
         // The processor raises the divide error on the second call after this one, inside the
         // five clock calls. No int 0 call is involved.
         pc.processor.divideErrorAfterCalls = pc.processor.calls + 2;
         for (int i = 0; i < 5; ++i) ClockCall(pc);
     },
     ErrorDivisionByZero, "Runtime error 200"},
};

// Each case gets a fresh PC and its scene. The first 1024 bytes, the 256 four-byte interrupt
// vectors, are saved. The body runs with the case's vector and break-check settings. The result
// and the output are then compared.
TEST(DosFaults, DosHandlersAndTheProgramsOwn) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        sim::Pc pc;
        c.scene(pc);
        std::vector<uint8_t> before(pc.memory.begin(), pc.memory.begin() + 1024);
        int code = RunInline(pc, [&] {
            if (c.takeOver) TakeOverVectors();
            SetBreakCheck(c.breakCheck);
            c.body(pc);
        });
        EXPECT_EQ(code, c.code);
        EXPECT_NE(pc.standardOutput.find(c.output), std::string::npos) << pc.standardOutput;
        // Only runs that ended with a non-negative code are checked for having put every vector
        // back.
        if (code >= 0) {
            EXPECT_TRUE(std::equal(before.begin(), before.end(), pc.memory.begin())) << "vectors given back";
        }
    }
}

// Around a child program the vectors are DOS's; afterwards the program's again.
TEST(DosFaults, VectorsGivenBackAndTakenAgain) {
    sim::Pc pc;
    // A vector's segment is at n*4+2 and its offset at n*4, so this reads it as segment:offset in
    // one 32-bit value.
    auto vector = [&](uint8_t n) { return pc.ReadWord(0, uint16_t(n * 4 + 2)) << 16 | pc.ReadWord(0, uint16_t(n * 4)); };
    uint32_t dos23 = vector(0x23);
    std::vector<uint32_t> seen;
    RunInline(pc, [&] {
        TakeOverVectors();
        seen.push_back(vector(0x23));
        GiveVectorsBack();
        seen.push_back(vector(0x23));
        TakeOverVectors();
        seen.push_back(vector(0x23));
    });
    // The handler is the program's after taking over, DOS's after giving back, and the program's
    // again after a second takeover. After the run it is DOS's once more.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0], dos23);
    EXPECT_EQ(seen[1], dos23);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(vector(0x23), dos23) << "the end gives it back";
}

}  // namespace
