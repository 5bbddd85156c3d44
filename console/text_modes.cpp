#include "console/console_state.h"
#include "platform/machine.h"

using platform::High;
using platform::Low;
using platform::Registers;

namespace {


int8_t FromDisplayCode(uint8_t code) {
    switch (code) {
        case 0x01: return AdapterHercules;  // monochrome; see DetectAdapter
        case 0x02: return AdapterCga;
        case 0x04: return AdapterEga;
        case 0x05: return AdapterEgaMono;
        case 0x06: return AdapterCga;       // the PGA shows CGA text
        case 0x07:
        case 0x08: return AdapterVga;
        case 0x0A:
        case 0x0B:
        case 0x0C: return AdapterMcga;
        default: return AdapterNone;
    }
}

}  // namespace

void SetTextMode(uint16_t mode) {
    Registers regs;
    regs.ax = Low(mode);
    platform::Interrupt(0x10, regs);
    if (mode & ModeFont8x8) {
        regs = Registers();
        regs.ax = 0x1112;
        regs.bx = 0;
        platform::Interrupt(0x10, regs);
    }
    consoleState.window = TextWindow{0, 0, uint8_t(ScreenColumns() - 1), uint8_t(ScreenRows() - 1)};
    consoleState.column = 0;
    consoleState.row = 0;
    PlaceBiosCursor();
}

uint16_t CurrentTextMode() {
    uint16_t mode = BiosVideoModeNow();
    return ScreenRows() > 25 ? uint16_t(mode + ModeFont8x8) : mode;
}

// Hercules and MDA cards differ only in a status port that the machine seam
// does not reach, so every monochrome adapter before the EGA reports class 7.
int8_t DetectAdapter() {
    Registers regs;
    regs.ax = 0x1A00;
    platform::Interrupt(0x10, regs);
    if (Low(regs.ax) == 0x1A) {
        int8_t adapter = FromDisplayCode(Low(regs.bx));
        if (adapter != AdapterEga) return adapter;
        // An EGA behind a VGA BIOS: its memory decides between 3 and 4.
    }

    regs = Registers();
    regs.ax = 0x1200;
    regs.bx = 0x0010;
    platform::Interrupt(0x10, regs);
    if (Low(regs.bx) != 0x10) {
        if (High(regs.bx) != 0) return AdapterEgaMono;
        return Low(regs.bx) == 0 ? AdapterEga64 : AdapterEga;
    }

    if (BiosVideoModeNow() == ModeMono) return AdapterHercules;
    return AdapterCga;
}

void Delay(uint16_t milliseconds) {
    UpdateBiosCursor();
    uint32_t microseconds = uint32_t(milliseconds) * 1000;
    Registers regs;
    regs.ax = 0x8600;
    regs.cx = uint16_t(microseconds >> 16);
    regs.dx = uint16_t(microseconds);
    platform::Interrupt(0x15, regs);
}
