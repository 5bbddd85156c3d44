// Int 33h: a mouse driver that counts shows and hides, keeps the position
// within its ranges, reports it in whole character cells in text modes,
// hands out scripted button states and hand movements, and records what the
// program set.
// Without a driver the call comes back unchanged, as through an IRET.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

bool TextMode(Pc& pc) {
    uint8_t mode = pc.VideoMode() & 0x7F;
    return mode <= 3 || mode == 7;
}

uint16_t Clamp(uint16_t value, uint16_t low, uint16_t high) {
    return value < low ? low : value > high ? high : value;
}

void Defaults(Pc& pc) {
    MouseDriver& d = pc.mouse;
    uint8_t mode = pc.VideoMode() & 0x7F;
    d.showCount = -1;
    d.minX = 0;
    d.maxX = 639;
    d.minY = 0;
    if (TextMode(pc)) d.maxY = uint16_t(pc.Rows() * 8 - 1);
    else if (mode == 0x11 || mode == 0x12) d.maxY = 479;
    else if (mode == 0x0F || mode == 0x10) d.maxY = 349;
    else d.maxY = 199;
    d.x = uint16_t((d.maxX + 1) / 2);
    d.y = uint16_t((d.maxY + 1) / 2);
}

// Brings the pointer and buttons to the scripted step of this moment.
void TakeSteps(Pc& pc) {
    MouseDriver& d = pc.mouse;
    Machine& m = Inside(pc);
    uint64_t now = m.elapsed;
    while (!d.steps.empty() && (!m.mouseStepsChained || now >= m.mouseStepEnds)) {
        uint64_t start = m.mouseStepsChained ? m.mouseStepEnds : now;
        MouseDriver::Step step = d.steps.front();
        d.steps.pop_front();
        d.x = Clamp(step.x, d.minX, d.maxX);
        d.y = Clamp(step.y, d.minY, d.maxY);
        d.buttons = step.buttons;
        m.mouseStepEnds = start + step.microseconds;
        m.mouseStepsChained = true;
        KeyActivity(pc);
    }
    if (d.steps.empty() && now >= m.mouseStepEnds) m.mouseStepsChained = false;
}

}  // namespace

void MouseDriverCall(Pc& pc, Registers& regs) {
    MouseDriver& d = pc.mouse;
    d.calls.push_back(regs.ax);
    if (!d.installed) return;
    switch (regs.ax) {
        case 0x0000:
            Defaults(pc);
            ++d.resets;
            regs.ax = 0xFFFF;
            regs.bx = d.buttonsReported;
            return;
        case 0x0001:
            if (d.showCount < 0) ++d.showCount;
            return;
        case 0x0002: --d.showCount; return;
        case 0x0003: {
            TakeSteps(pc);
            if (!d.buttonScript.empty()) {
                d.buttons = d.buttonScript.front();
                d.buttonScript.pop_front();
                KeyActivity(pc);
            }
            uint16_t cell = TextMode(pc) ? 0xFFF8 : 0xFFFF;
            regs.bx = d.buttons;
            regs.cx = uint16_t(d.x & cell);
            regs.dx = uint16_t(d.y & cell);
            return;
        }
        case 0x0004:
            d.x = Clamp(regs.cx, d.minX, d.maxX);
            d.y = Clamp(regs.dx, d.minY, d.maxY);
            return;
        case 0x0007:
            d.minX = regs.cx;
            d.maxX = regs.dx;
            d.x = Clamp(d.x, d.minX, d.maxX);
            return;
        case 0x0008:
            d.minY = regs.cx;
            d.maxY = regs.dx;
            d.y = Clamp(d.y, d.minY, d.maxY);
            return;
        case 0x0009:
            d.graphicsPointerSet = true;
            d.hotX = regs.bx;
            d.hotY = regs.cx;
            for (uint16_t i = 0; i < 32; ++i) d.graphicsMasks[i] = pc.ReadWord(regs.es, uint16_t(regs.dx + 2 * i));
            return;
        case 0x000A:
            d.textPointerSet = true;
            d.textPointerType = regs.bx;
            d.textFirst = regs.cx;
            d.textLast = regs.dx;
            return;
        case 0x0021:
            Defaults(pc);
            ++d.softResets;
            regs.ax = 0xFFFF;
            regs.bx = d.buttonsReported == 3 ? 3 : 2;
            return;
        default: return;  // recorded in `calls` only
    }
}

}  // namespace sim::detail
