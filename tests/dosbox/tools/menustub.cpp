// MENUSTUB: stands in for QUORVN in a MENU.BAT loop, to time the loop
// without the menu. Unless a file STOP lies in the current directory, it
// writes a Batch_1.bat there that calls C:\STEP.BAT and MENU, and exits
// with 1; with STOP it exits with 0 at once.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

namespace {

// Puts the NUL-terminated text into the transfer buffer, DS:DX at it.
void PointAt(platform::Registers& regs, const char* text, uint16_t length) {
    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, text, length);
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
}

bool Exists(const char* name, uint16_t length) {
    platform::Registers regs;
    regs.ax = 0x4300;
    PointAt(regs, name, length);
    platform::Interrupt(0x21, regs);
    return !(regs.flags & platform::CarryFlag);
}

}  // namespace

extern "C" void DosStart() {
    static const char stop[] = "STOP";
    if (Exists(stop, sizeof stop)) platform::Terminate(0);

    static const char name[] = "Batch_1.bat";
    platform::Registers regs;
    regs.ax = 0x3C00;
    regs.cx = 0;
    PointAt(regs, name, sizeof name);
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag) platform::Terminate(201);
    uint16_t handle = regs.ax;

    static const char lines[] = "@ECHO OFF\r\nCALL C:\\STEP.BAT\r\nMENU\r\n";
    regs = platform::Registers();
    regs.ax = 0x4000;
    regs.bx = handle;
    regs.cx = sizeof lines - 1;
    PointAt(regs, lines, sizeof lines - 1);
    platform::Interrupt(0x21, regs);

    regs = platform::Registers();
    regs.ax = 0x3E00;
    regs.bx = handle;
    platform::Interrupt(0x21, regs);
    platform::Terminate(1);
}
