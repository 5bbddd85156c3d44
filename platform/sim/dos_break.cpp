// DOS's Ctrl+C check. DOS looks for Ctrl+C at the start of its character
// functions (01h to 0Ch), and of every other call while BREAK is on: a
// Ctrl+C waiting in the keyboard buffer, or a Ctrl+Break that DOS's own
// int 1Bh handler noted. It takes the key, shows "^C" and calls int 23h;
// its own handler there ends the program, a program's may let the call go on.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

constexpr uint8_t CtrlC = 0x03;

// The calls DOS answers without its break check.
bool Unchecked(uint8_t function) {
    switch (function) {
        case 0x00:
        case 0x25:
        case 0x33:
        case 0x35:
        case 0x4C:
        case 0x50:
        case 0x51:
        case 0x59:
        case 0x62: return true;
        default: return false;
    }
}

}  // namespace

void BiosBreakKey(Pc& pc) {
    if (!ProgramAnswers(pc, 0x1B)) Inside(pc).dosBreakPending = true;
}

void DosBreakCheck(Pc& pc, uint8_t function) {
    Machine& m = Inside(pc);
    bool character = function >= 0x01 && function <= 0x0C;
    if (Unchecked(function) || (!character && !pc.dosBreak)) return;
    uint16_t word = 0;
    bool waiting = NextKeyWord(pc, word, false);
    if (m.dosBreakPending) {
        m.dosBreakPending = false;
        FlushBiosBuffer(pc);
    } else if (waiting && platform::Low(word) == CtrlC) {
        NextKeyWord(pc, word, true);
    } else {
        return;
    }
    const char shown[] = "^C\r\n";
    ConsoleWrite(pc, reinterpret_cast<const uint8_t*>(shown), sizeof shown - 1);
    if (ProgramAnswers(pc, 0x23) && m.traps.breakSeen) {
        m.traps.breakSeen();
        return;
    }
    throw ProgramEnd{Pc::DosEnded};
}

}  // namespace sim::detail
