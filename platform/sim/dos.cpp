// Int 21h: the dispatcher, DOS's console functions, version, break flag,
// vectors, PSP and DTA, program end and the extended error.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Dos runs the break check first, which may end the program. It then offers the call to the file,
// drive, memory, exec and clock groups in that order, and the first group that claims the function
// answers it, so the switch here sees only what no group took. The console functions share
// Machine's consolePendingScan with ConsoleReadKey: an extended key gives 0 on one read and its
// scan code on the next. DosFail records each error in lastError, where function 59h finds it
// later.
constexpr uint16_t ErrorInvalidFunction = 1;

void SetVector(Pc& pc, uint8_t number, uint16_t segment, uint16_t offset) {
    // The vector table sits at segment 0 with four bytes per vector, offset word first: vector 23h
    // is at 0000:008C and 0000:008E.
    pc.WriteWord(0, uint16_t(number * 4), offset);
    pc.WriteWord(0, uint16_t(number * 4 + 2), segment);
    Inside(pc).vectorSetByProgram[number] = true;
}

// A key without waiting for DOS function 06h and 0Bh: time moves on when
// there is none.
bool ConsoleKeyReady(Pc& pc) {
    if (Inside(pc).consolePendingScan >= 0) return true;
    uint16_t word = 0;
    // false only looks at the next key word without taking it, the same peek the break check uses.
    if (NextKeyWord(pc, word, false)) return true;
    EmptyPoll(pc);
    return false;
}

void ConsoleFunction(Pc& pc, Registers& regs) {
    uint8_t function = platform::High(regs.ax);
    switch (function) {
        case 0x01: platform::SetLow(regs.ax, ConsoleReadKey(pc, true)); return;
        case 0x02: {
            uint8_t c = platform::Low(regs.dx);
            ConsoleWrite(pc, &c, 1);
            platform::SetLow(regs.ax, c);
            return;
        }
        case 0x06:
            // A DL other than FFh is written out; DL = FFh asks for input without waiting, with AL
            // zero and ZF set when no key is there.
            if (platform::Low(regs.dx) != 0xFF) {
                uint8_t c = platform::Low(regs.dx);
                ConsoleWrite(pc, &c, 1);
                platform::SetLow(regs.ax, c);
            } else if (ConsoleKeyReady(pc)) {
                platform::SetLow(regs.ax, ConsoleReadKey(pc, false));
            } else {
                platform::SetLow(regs.ax, 0);
                regs.flags |= platform::ZeroFlag;
            }
            return;
        case 0x07:
        case 0x08: platform::SetLow(regs.ax, ConsoleReadKey(pc, false)); return;
        case 0x09: {
            std::string text;
            // Copies bytes until '$' or the end of memory; the '$' itself is not written.
            for (uint32_t at = Linear(regs.ds, regs.dx); at < MemorySize && pc.memory[at] != '$'; ++at)
                text += char(pc.memory[at]);
            ConsoleWrite(pc, reinterpret_cast<const uint8_t*>(text.data()), text.size());
            platform::SetLow(regs.ax, '$');
            return;
        }
        case 0x0B: platform::SetLow(regs.ax, ConsoleKeyReady(pc) ? 0xFF : 0x00); return;
        case 0x0C: {
            // Also drops the second half of an extended key, so the next read starts from a fresh
            // key.
            Inside(pc).consolePendingScan = -1;
            FlushBiosBuffer(pc);
            uint8_t then = platform::Low(regs.ax);
            // Only the input functions run after the flush, and any other AL just flushes; Word
            // moves AL's function number into AH.
            if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08) {
                regs.ax = platform::Word(then, platform::Low(regs.ax));
                ConsoleFunction(pc, regs);
            }
            return;
        }
    }
}

void Version(Pc& pc, Registers& regs) {
    // AL gets the major version and AH the minor.
    regs.ax = platform::Word(pc.dosMinor, pc.dosMajor);
    regs.bx = 0xFF00;  // MS-DOS
    regs.cx = 0;
}

void BreakFlag(Pc& pc, Registers& regs) {
    switch (platform::Low(regs.ax)) {
        case 0x00: platform::SetLow(regs.dx, pc.dosBreak ? 1 : 0); return;
        case 0x01: pc.dosBreak = platform::Low(regs.dx) != 0; return;
        case 0x02: {
            bool old = pc.dosBreak;
            pc.dosBreak = platform::Low(regs.dx) != 0;
            platform::SetLow(regs.dx, old ? 1 : 0);
            return;
        }
        case 0x05: platform::SetLow(regs.dx, 3); return;  // booted from C:
        case 0x06:
            regs.bx = platform::Word(pc.dosMinor, pc.dosMajor);
            regs.dx = 0x1000;  // DOS in the high memory area
            return;
        default: platform::SetLow(regs.ax, 0xFF); return;
    }
}

void ExtendedError(Pc& pc, Registers& regs) {
    // lastError is not cleared by this call. A known code gets a fixed class, action and locus,
    // and any other code falls back to 7, 4 and 1.
    uint16_t error = Inside(pc).lastError;
    uint8_t errorClass = 0, action = 0, locus = 0;
    switch (error) {
        case 0: break;
        case 2:
        case 3: errorClass = 8; action = 3; locus = 2; break;
        case 4:
        case 8: errorClass = 1; action = 4; locus = error == 8 ? 5 : 1; break;
        case 5: errorClass = 3; action = 3; locus = 2; break;
        case 80: errorClass = 12; action = 3; locus = 2; break;
        default: errorClass = 7; action = 4; locus = 1; break;
    }
    // AX holds the error, BH the class, BL the action, CH the locus and CL zero.
    regs.ax = error;
    regs.bx = platform::Word(errorClass, action);
    regs.cx = platform::Word(locus, 0);
}

}  // namespace

void DosFail(Pc& pc, Registers& regs, uint16_t error) {
    regs.ax = error;
    regs.flags |= platform::CarryFlag;
    // Remembered for function 59h.
    Inside(pc).lastError = error;
}

void DosSucceed(Registers& regs) { regs.flags &= uint16_t(~platform::CarryFlag); }

uint8_t ConsoleReadKey(Pc& pc, bool echo) {
    Machine& m = Inside(pc);
    uint8_t c;
    // The scan code held back from an extended key comes first and is never echoed.
    if (m.consolePendingScan >= 0) {
        c = uint8_t(m.consolePendingScan);
        m.consolePendingScan = -1;
        return c;
    }
    uint16_t word = 0;
    while (!NextKeyWord(pc, word, true)) WaitForKey(pc);
    c = platform::Low(word);
    if (word == 0x0000) {
        c = 0x03;  // the console driver reads Ctrl+Break as Ctrl+C
    } else if (c == 0x00 || c == 0xE0) {
        m.consolePendingScan = platform::High(word);
        c = 0;
    }
    if (echo && c != 0) ConsoleWrite(pc, &c, 1);
    return c;
}

void Dos(Pc& pc, Registers& regs) {
    Machine& m = Inside(pc);
    // May write ^C and throw ProgramEnd before any function runs.
    DosBreakCheck(pc, platform::High(regs.ax));
    // The first group that returns true answers the call, and no later group or the switch below
    // sees it.
    if (DosFileFunctions(pc, regs) || DosDriveFunctions(pc, regs) || DosMemoryFunctions(pc, regs) ||
        DosExecFunctions(pc, regs) || DosClockFunctions(pc, regs))
        return;
    uint8_t function = platform::High(regs.ax);
    switch (function) {
        case 0x01:
        case 0x02:
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x0B:
        case 0x0C: ConsoleFunction(pc, regs); return;
        case 0x0D: return;  // disk reset: our writes are never held back
        case 0x1A:
            m.dtaSegment = regs.ds;
            m.dtaOffset = regs.dx;
            return;
        case 0x2F:
            regs.es = m.dtaSegment;
            regs.bx = m.dtaOffset;
            return;
        case 0x25: SetVector(pc, platform::Low(regs.ax), regs.ds, regs.dx); return;
        case 0x35: {
            uint8_t number = platform::Low(regs.ax);
            regs.bx = pc.ReadWord(0, uint16_t(number * 4));
            regs.es = pc.ReadWord(0, uint16_t(number * 4 + 2));
            return;
        }
        case 0x2E: return;  // verify flag
        case 0x54: platform::SetLow(regs.ax, 0); return;
        case 0x30: Version(pc, regs); return;
        case 0x33: BreakFlag(pc, regs); return;
        case 0x37:
            // Subfunction 0 gives '/' as the switch character in DL with AL = 0; any other
            // subfunction answers AL = FFh.
            if (platform::Low(regs.ax) == 0) {
                platform::SetLow(regs.ax, 0);
                platform::SetLow(regs.dx, '/');
            } else {
                platform::SetLow(regs.ax, 0xFF);
            }
            return;
        // The program's end unwinds as an exception that carries the return code from AL.
        case 0x4C: throw ProgramEnd{platform::Low(regs.ax)};
        case 0x51:
        // Both return the current PSP, which Exec swaps while a child runs.
        case 0x62: regs.bx = m.psp; return;
        case 0x59: ExtendedError(pc, regs); return;
        default:
            // Unknown functions are reported, then fail with error 1 and carry set.
            Unhandled(pc, 0x21, regs);
            DosFail(pc, regs, ErrorInvalidFunction);
            return;
    }
}

}  // namespace sim::detail
