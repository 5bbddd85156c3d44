// KEYLOG: empties the BIOS keyboard buffer and prints each key as four hex
// digits (scan code, character), e.g. "1E61 1C0D 3B00"; exits with the count.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

extern "C" void DosStart() {
    uint8_t count = 0;
    for (;;) {
        platform::Registers regs;
        regs.ax = 0x0100;
        platform::Interrupt(0x16, regs);
        if (regs.flags & platform::ZeroFlag) break;
        regs.ax = 0x0000;
        platform::Interrupt(0x16, regs);
        if (count++ > 0) tool::Write(" ");
        tool::WriteHex(regs.ax);
    }
    tool::Write("\r\n");
    platform::Terminate(count);
}
