// TICKS: writes the BIOS timer count (0040:006C, 18.2 a second) as
// "ticks N", so that a batch file can time what runs between two calls.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

extern "C" void DosStart() {
    uint32_t low = platform::PeekWord(0x40, 0x6C);
    uint32_t high = platform::PeekWord(0x40, 0x6E);
    tool::Write("ticks ");
    tool::WriteNumber(high << 16 | low);
    tool::Write("\r\n");
    platform::Terminate(0);
}
