// Int 13h: only the reset is asked for, to make disk caches write out.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

void DiskBios(Pc& pc, Registers& regs) {
    if (platform::High(regs.ax) == 0x00) {
        if (platform::Low(regs.dx) == 0x80) ++pc.diskResets;
        platform::SetHigh(regs.ax, 0);
        return;
    }
    Unhandled(pc, 0x13, regs);
    platform::SetHigh(regs.ax, 0x01);  // invalid function
    regs.flags |= platform::CarryFlag;
}

}  // namespace sim::detail
