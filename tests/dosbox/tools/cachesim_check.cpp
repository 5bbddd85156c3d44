// CACHECHK: calls the resident CACHESIM the way a program would and checks
// its register contract: answers in AX (and DL), every other register kept,
// calls that are not its own passed on. Prints one "ok"/"FAIL" line per
// check and exits with the number of failed checks. Expects CACHESIM to be
// freshly installed with C: at 01h and D: at 41h; it leaves behind two
// resets and the drive requests below for CACHESIM /R to show.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

namespace {

uint8_t failures;

void Check(bool passed, const char* name) {
    tool::Write(passed ? "ok   " : "FAIL ");
    tool::Write(name);
    tool::Write("\r\n");
    if (!passed) ++failures;
}

// Every register but AX set to a pattern of its own.
Registers Call(uint16_t ax, uint16_t bx, uint16_t bp, uint16_t dx) {
    Registers regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = 0x1C2C;
    regs.dx = dx;
    regs.si = 0x5151;
    regs.di = 0xD1D1;
    regs.bp = bp;
    regs.ds = 0x1234;
    regs.es = 0x4321;
    platform::Interrupt(0x2F, regs);
    return regs;
}

bool Kept(const Registers& regs, uint16_t bx, uint16_t bp) {
    return regs.bx == bx && regs.cx == 0x1C2C && regs.si == 0x5151 && regs.di == 0xD1D1 && regs.bp == bp &&
           regs.ds == 0x1234 && regs.es == 0x4321;
}

// BX=0003h: AX=BABEh, DL = status, DH and all else as they were.
bool Answers(uint8_t drive, uint8_t subFunction, uint8_t status) {
    Registers regs = Call(0x4A10, 0x0003, drive, uint16_t(0x5A00 | subFunction));
    return regs.ax == 0xBABE && regs.dx == (0x5A00 | status) && Kept(regs, 0x0003, drive);
}

}  // namespace

extern "C" void DosStart() {
    Registers check = Call(0x4A10, 0x0000, 0xB0B0, 0xDDDD);
    Check(check.ax == 0xBABE && check.dx == 0xDDDD && Kept(check, 0x0000, 0xB0B0), "installation check");

    Check(Answers(2, 0, 0x01) && Answers(3, 0, 0x41), "status of C: and D:");
    Check(Answers(2, 4, 0x41) && Answers(2, 0, 0x41), "write caching off sets bit 6 of C:");
    Check(Answers(3, 3, 0x01) && Answers(3, 0, 0x01), "write caching on clears bit 6 of D:");
    Check(Answers(2, 0x34, 0x41), "only the low nibble of DL is the sub-function");
    Check(Answers(0, 3, 0xFF) && Answers(0, 0, 0xFF), "a drive it does not hold stays FFh");
    Check(Answers(30, 0, 0xFF), "a drive above Z: answers FFh");

    Registers reset = Call(0x4A10, 0x0002, 0xB0B0, 0xDDDD);
    Registers again = Call(0x4A10, 0x0002, 0xB0B0, 0xDDDD);
    Check(reset.ax == 0xBABE && reset.dx == 0xDDDD && Kept(reset, 0x0002, 0xB0B0) && again.ax == 0xBABE,
          "reset requests answered");

    // DOSBox's own handler answers the XMS check behind the stand-in.
    Registers xms = Call(0x4300, 0x0000, 0xB0B0, 0xDDDD);
    Check(platform::Low(xms.ax) == 0x80, "other functions reach the previous handler");
    Registers other = Call(0x4A10, 0x0001, 0xB0B0, 0xDDDD);
    Check(other.ax == 0x4A10 && Kept(other, 0x0001, 0xB0B0), "other 4A10h calls are passed on");

    platform::Terminate(failures);
}
