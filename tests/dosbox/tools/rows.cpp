// ROWS: reports the text screen as the BIOS data area describes it, for
// instance "rows 50 columns 80 mode 3 height 8", and exits with the row count.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

extern "C" void DosStart() {
    uint8_t rows = uint8_t(platform::PeekByte(0x40, 0x84) + 1);
    tool::Write("rows ");
    tool::WriteNumber(rows);
    tool::Write(" columns ");
    tool::WriteNumber(platform::PeekWord(0x40, 0x4A));
    tool::Write(" mode ");
    tool::WriteNumber(platform::PeekByte(0x40, 0x49));
    tool::Write(" height ");
    tool::WriteNumber(platform::PeekByte(0x40, 0x85));
    tool::Write("\r\n");
    platform::Terminate(rows);
}
