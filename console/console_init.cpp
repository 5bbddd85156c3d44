/*
 * Brings the console to a known state before the program runs. A graphics mode is replaced by mode
 * 3, and the window is set to the whole screen. The cursor is taken from the BIOS and clamped onto
 * the screen, and the attribute under it is read. The key and break state is then reset.
 */
#include "console/console_state.h"
#include "platform/bios_data.h"
#include "platform/machine.h"

using platform::High;
using platform::Low;
using platform::Registers;

namespace {

bool IsTextMode(uint8_t mode) { return mode <= ModeColour80 || mode == ModeMono; }

// The BIOS never clears the break flag: one set before this program started
// is stale unless its key still waits in the buffer.
void ForgetStaleBreak() {
    Registers regs;
    regs.ax = 0x0100;
    platform::Interrupt(0x16, regs);
    // AH=01h clears ZF when a key waits, and the word 0000h is what the BIOS queues for
    // Ctrl+Break; any other waiting key leaves the flag stale.
    bool breakKeyWaiting = !(regs.flags & platform::ZeroFlag) && regs.ax == 0x0000;
    if (!breakKeyWaiting) {
        uint8_t flag = platform::PeekByte(bios::Segment, bios::BreakFlag);
        platform::PokeByte(bios::Segment, bios::BreakFlag, uint8_t(flag & ~bios::BreakPending));
    }
}

}  // namespace

void ConsoleInit() {
    if (!IsTextMode(BiosVideoModeNow())) {
        Registers regs;
        regs.ax = 0x0003;
        platform::Interrupt(0x10, regs);
    }
    uint8_t columns = ScreenColumns();
    uint8_t rows = ScreenRows();
    consoleState.window = TextWindow{0, 0, uint8_t(columns - 1), uint8_t(rows - 1)};

    Registers regs;
    regs.ax = 0x0300;
    regs.bx = 0;
    platform::Interrupt(0x10, regs);
    // The BIOS cursor may lie beyond the screen; for example, column 85 with 80 columns becomes
    // 79.
    consoleState.column = Low(regs.dx) < columns ? Low(regs.dx) : uint8_t(columns - 1);
    consoleState.row = High(regs.dx) < rows ? High(regs.dx) : uint8_t(rows - 1);

    uint16_t cell = uint16_t((uint16_t(consoleState.row) * columns + consoleState.column) * 2);
    // The attribute is the odd byte of the cell, and masking with 7Fh drops the blink bit.
    consoleState.attribute = platform::PeekByte(TextScreenSegment(), uint16_t(cell + 1)) & 0x7F;

    consoleState.breakCheck = true;
    consoleState.scanCodePending = false;
    consoleState.pendingScanCode = 0;
    consoleState.cursorMoved = false;
    ForgetStaleBreak();
}
