// PROOF: a program for a menu entry to run. It appends "ran in " and the
// current drive and directory as a line to C:\PROOF.TXT, so that a case
// sees that the entry ran, and where. Copied under the name the entry uses.
// Exit code 0, 1 when the file cannot be written.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

namespace {

bool DosCall(Registers& regs) {
    platform::Interrupt(0x21, regs);
    return !(regs.flags & platform::CarryFlag);
}

}  // namespace

extern "C" void DosStart() {
    platform::FarPointer buffer = platform::TransferBuffer();
    char line[80] = "ran in ?:\\";
    Registers regs;
    regs.ax = 0x1900;
    DosCall(regs);
    line[7] = char('A' + platform::Low(regs.ax));
    regs = Registers();
    regs.ax = 0x4700;
    regs.ds = buffer.segment;
    regs.si = buffer.offset;
    DosCall(regs);
    uint8_t length = 10;
    char directory[64];
    platform::CopyFromFar(directory, buffer.segment, buffer.offset, sizeof directory);
    for (uint8_t i = 0; i < sizeof directory && directory[i] && length < 76; ++i)
        line[length++] = directory[i];
    line[length++] = '\r';
    line[length++] = '\n';

    static const char name[] = "C:\\PROOF.TXT";
    platform::CopyToFar(buffer.segment, buffer.offset, name, sizeof name);
    regs = Registers();
    regs.ax = 0x3D01;  // open for writing, else create
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    if (!DosCall(regs)) {
        regs = Registers();
        regs.ax = 0x3C00;
        regs.ds = buffer.segment;
        regs.dx = buffer.offset;
        if (!DosCall(regs)) platform::Terminate(1);
    }
    uint16_t handle = regs.ax;
    regs = Registers();
    regs.ax = 0x4202;  // to the end
    regs.bx = handle;
    DosCall(regs);
    platform::CopyToFar(buffer.segment, buffer.offset, line, length);
    regs = Registers();
    regs.ax = 0x4000;
    regs.bx = handle;
    regs.cx = length;
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    bool written = DosCall(regs) && regs.ax == length;
    regs = Registers();
    regs.ax = 0x3E00;
    regs.bx = handle;
    DosCall(regs);
    platform::Terminate(written ? 0 : 1);
}
