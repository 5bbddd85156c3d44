/*
 * Calls the mouse driver through interrupt 33h. The function number goes in AX and up to three
 * arguments in BX, CX and DX, and the registers come back as the driver left them. MousePresent
 * stays false until MouseReset finds a driver.
 */
#include "mouse/mouse.h"

#include "platform/machine.h"

bool MousePresent;

namespace {

constexpr uint8_t MouseInterrupt = 0x33;

platform::Registers CallDriver(uint16_t function, uint16_t bx = 0, uint16_t cx = 0,
                               uint16_t dx = 0) {
    platform::Registers regs;
    regs.ax = function;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    platform::Interrupt(MouseInterrupt, regs);
    return regs;
}

platform::Registers PositionAndButtons() { return CallDriver(3); }

}  // namespace

void MouseReset() {
    platform::Registers regs = CallDriver(0);
    // Function 0 answers FFFFh in AX when a driver is installed and 0 when none is, so the low bit
    // of the high byte tells the two apart.
    MousePresent = platform::High(regs.ax) & 1;
    if (!MousePresent) return;
    // Drivers answer 2 or FFFFh for two buttons and 3 for three.
    uint8_t k = uint8_t((regs.bx - 2) & 7);
    uint8_t kind = k == 5 ? 0 : k & 3;
    if (kind == 1) CallDriver(0x0100, 1, 7);
}

void MouseShow() { CallDriver(1); }
void MouseHide() { CallDriver(2); }

uint16_t MouseGetX() { return PositionAndButtons().cx; }
uint16_t MouseGetY() { return PositionAndButtons().dx; }

bool MouseButtonsUp(uint8_t mask) { return (PositionAndButtons().bx & mask) == 0; }

bool MouseAnyButton() {
    if (!MousePresent) return false;
    return (PositionAndButtons().bx & 7) != 0;
}

void MouseSetPosition(uint16_t x, uint16_t y) { CallDriver(4, 0, x, y); }

void MouseSetRange(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    // The corners may come in either order; each range goes to the driver lowest value first.
    if (x1 > x2) {
        uint16_t t = x1;
        x1 = x2;
        x2 = t;
    }
    if (y1 > y2) {
        uint16_t t = y1;
        y1 = y2;
        y2 = t;
    }
    CallDriver(7, 0, x1, x2);
    CallDriver(8, 0, y1, y2);
}

void MouseSetTextPointer(uint16_t firstScanLine, uint16_t lastScanLine) {
    CallDriver(0x0A, 1, firstScanLine, lastScanLine);  // BX 1: the hardware cursor
}

void MouseSoftReset() { CallDriver(0x21); }

void MouseRestart() {
    // The soft reset comes first and the pointer is shown again after it.
    MouseSoftReset();
    MouseShow();
}
