#include "mouse/mouse.h"

#include "platform/machine.h"

const uint16_t ArrowPointerMasks[32] = {
    // screen mask
    0xFFFF, 0x8FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F,
    0x803F, 0x801F, 0x800F, 0x801F, 0x807F, 0x887F, 0xDC3F, 0xFC3F,
    // pointer mask
    0x0000, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00,
    0x3F80, 0x3FC0, 0x3FE0, 0x3E00, 0x3300, 0x2300, 0x0180, 0x0180,
};

void MouseSetGraphicsPointer(uint8_t hotX, uint8_t hotY, const uint16_t masks[32]) {
    // The driver reads the masks at ES:DX, so they go through low memory.
    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, masks, 32 * sizeof(uint16_t));
    platform::Registers regs;
    regs.ax = 9;
    regs.bx = hotX;
    regs.cx = hotY;
    regs.dx = buffer.offset;
    regs.es = buffer.segment;
    platform::Interrupt(0x33, regs);
}
