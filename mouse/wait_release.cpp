#include "mouse/mouse.h"

#include "platform/machine.h"

namespace {

constexpr int32_t HundredthsPerDay = 8640000;
// How far past the target still counts as "reached": 6 minutes, so that a
// target just after midnight is not taken as long passed.
constexpr int32_t ReachedWindow = 36000;

int32_t HundredthsSinceMidnight() {
    platform::Registers regs;
    regs.ax = 0x2C00;
    platform::Interrupt(0x21, regs);
    int32_t hours = platform::High(regs.cx);
    int32_t minutes = platform::Low(regs.cx);
    int32_t seconds = platform::High(regs.dx);
    int32_t hundredths = platform::Low(regs.dx);
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

}  // namespace

void MouseWaitRelease(uint16_t limit) {
    int32_t target = (HundredthsSinceMidnight() + limit) % HundredthsPerDay;
    for (;;) {
        int32_t d = HundredthsSinceMidnight() - target;
        if (!MouseAnyButton()) return;
        if (d >= 0 && d < ReachedWindow) return;
    }
}
