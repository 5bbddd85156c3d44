/*
 * Reads and writes the cursor's start and end scan lines through BIOS video interrupt 10h.
 */
#include "platform/machine.h"
#include "services/services.h"

using platform::High;
using platform::Low;
using platform::Registers;

void GetCursorLines(uint8_t& page, uint8_t& start, uint8_t& end) {
    Registers regs;
    regs.ax = 0x0F00;
    platform::Interrupt(0x10, regs);
    // GetCursorLines takes the active page from the video mode call, then uses it for the cursor
    // read.
    page = High(regs.bx);

    regs = Registers();
    regs.ax = 0x0300;
    regs.bx = uint16_t(page << 8);
    platform::Interrupt(0x10, regs);
    // Only the low five bits are kept, so the hide bit 5 never appears in the result.
    start = High(regs.cx) & 0x1F;
    end = Low(regs.cx) & 0x1F;
}

void SetCursorLines(uint8_t page, uint8_t start, uint8_t end) {
    Registers regs;
    regs.ax = platform::Word(0x01, page);
    regs.bx = uint16_t(page << 8);
    regs.cx = platform::Word(start, end);
    platform::Interrupt(0x10, regs);
}
