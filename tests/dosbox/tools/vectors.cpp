// VECTORS: writes the whole interrupt vector table to standard output, one
// "nn ssss:oooo" line per vector, so that a case can compare the table
// before and after a program.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

extern "C" void DosStart() {
    for (uint16_t n = 0; n < 256; ++n) {
        char number[3] = {"0123456789ABCDEF"[n >> 4], "0123456789ABCDEF"[n & 15], '\0'};
        tool::Write(number);
        tool::Write(" ");
        tool::WriteHex(platform::PeekWord(0, uint16_t(n * 4 + 2)));
        tool::Write(":");
        tool::WriteHex(platform::PeekWord(0, uint16_t(n * 4)));
        tool::Write("\r\n");
    }
    platform::Terminate(0);
}
