// FAULTS: the entries of the vectors a program takes over (TakeOverVectors)
// on real DOS. DOSBox raises no Ctrl+C check and no critical error of its
// own, so those entries are called as software interrupts here:
//   FAULTS D  divides by zero: run-time error 200.
//   FAULTS C  int 23h while BreakCheck is on: the console's end, code 255.
//   FAULTS P  int 23h while BreakCheck is off: back with every register
//             as it was, code 0.
//   FAULTS E  int 24h: Fail where DOS allows it, else Ignore, else Abort,
//             code 0.
//   FAULTS B  int 1Bh: straight back, code 0.
// Code 1: the entry did something else.
#include "console/console.h"
#include "platform/machine.h"
#include "runtime/program.h"
#include "runtime/vectors.h"

namespace {

volatile int32_t divisor = 0;

bool SameRegisters(uint8_t vector) {
    platform::Registers regs;
    regs.ax = 0x1111;
    regs.bx = 0x2222;
    regs.cx = 0x3333;
    regs.dx = 0x4444;
    regs.si = 0x5555;
    regs.di = 0x6666;
    regs.bp = 0x7777;
    platform::Registers before = regs;
    platform::Interrupt(vector, regs);
    return regs.ax == before.ax && regs.bx == before.bx && regs.cx == before.cx && regs.dx == before.dx &&
           regs.si == before.si && regs.di == before.di && regs.bp == before.bp && regs.ds == before.ds &&
           regs.es == before.es;
}

// AL that the critical-error entry answers for the actions DOS allows in AH.
uint8_t CriticalAnswer(uint8_t allowed) {
    platform::Registers regs;
    regs.ax = platform::Word(allowed, 0xFF);
    platform::Interrupt(0x24, regs);
    return platform::Low(regs.ax);
}

}  // namespace

void FaultsMain() {
    constexpr uint8_t FailAllowed = 0x08, RetryAllowed = 0x10, IgnoreAllowed = 0x20;
    char what = ParamStr(1).At(1);
    TakeOverVectors();
    switch (what) {
        case 'D': {
            volatile int32_t quotient = 1000 / divisor;
            (void)quotient;
            break;
        }
        case 'C':
            SetBreakCheck(true);
            SameRegisters(0x23);
            break;
        case 'P':
            SetBreakCheck(false);
            Halt(SameRegisters(0x23) ? 0 : 1);
        case 'E':
            Halt(CriticalAnswer(FailAllowed | RetryAllowed | IgnoreAllowed) == 3 &&
                         CriticalAnswer(IgnoreAllowed | RetryAllowed) == 0 &&
                         CriticalAnswer(RetryAllowed) == 2
                     ? 0
                     : 1);
        case 'B': Halt(SameRegisters(0x1B) ? 0 : 1);
        default: break;
    }
    Halt(1);
}
