#include "console/console_state.h"
#include "console/keys.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/program.h"

using platform::Registers;

namespace {

void ClearBreakFlag() {
    uint8_t flag = platform::PeekByte(bios::Segment, bios::BreakFlag);
    platform::PokeByte(bios::Segment, bios::BreakFlag, uint8_t(flag & ~bios::BreakPending));
}

// Int 16h AH=01h: the next key without taking it.
bool PeekKey(uint16_t& key) {
    Registers regs;
    regs.ax = 0x0100;
    platform::Interrupt(0x16, regs);
    key = regs.ax;
    return !(regs.flags & platform::ZeroFlag);
}

uint16_t TakeKey() {
    Registers regs;
    regs.ax = 0x0000;
    platform::Interrupt(0x16, regs);
    return regs.ax;
}

void EraseTyped(uint8_t count) {
    for (; count > 0; --count) WriteText("\b \b", 3);
}

}  // namespace

void CheckBreak() {
    if (consoleState.breakCheck && (platform::PeekByte(bios::Segment, bios::BreakFlag) & bios::BreakPending))
        StopOnBreak(false);
}

void StopOnBreak(bool breakKeyTaken) {
    ClearBreakFlag();
    uint16_t key;
    if (!breakKeyTaken && PeekKey(key) && key == 0x0000) TakeKey();
    consoleState.breakCheck = false;  // the message itself must not stop again
    WriteText("^C", 2);
    WriteLineEnd();
    Halt(ExitBreak);
}

bool BreakCheck() { return consoleState.breakCheck; }

void SetBreakCheck(bool on) { consoleState.breakCheck = on; }

void BreakFromDos() {
    if (!consoleState.breakCheck) return;
    ClearBreakFlag();
    consoleState.breakCheck = false;
    Halt(ExitBreak);
}

bool KeyPressed() {
    CheckBreak();
    uint16_t key;
    return consoleState.scanCodePending || PeekKey(key);
}

char ReadKey() {
    CheckBreak();
    if (consoleState.scanCodePending) {
        consoleState.scanCodePending = false;
        return char(consoleState.pendingScanCode);
    }
    uint16_t key = TakeKey();
    if (key == 0x0000) {
        // The word the BIOS queues for Ctrl+Break.
        if (consoleState.breakCheck) StopOnBreak(true);
        ClearBreakFlag();
        return KeyCtrlC;
    }
    if (platform::Low(key) == 0) {
        consoleState.scanCodePending = true;
        consoleState.pendingScanCode = platform::High(key);
        return 0;
    }
    return char(platform::Low(key));
}

void ReadLineInput(char* text, uint8_t capacity, uint8_t& length) {
    length = 0;
    for (;;) {
        char c = ReadKey();
        if (c == KeyEnter) break;
        if (c == 0) {
            ReadKey();  // extended keys do not edit
        } else if (c == KeyBackspace) {
            if (length > 0) {
                --length;
                EraseTyped(1);
            }
        } else if (c == KeyEscape) {
            EraseTyped(length);
            length = 0;
        } else if (uint8_t(c) >= 32 && length < capacity) {
            text[length++] = c;
            WriteChar(c);
        }
    }
    WriteLineEnd();
}

bool DosBreakCheck() {
    Registers regs;
    regs.ax = 0x3300;
    platform::Interrupt(0x21, regs);
    return platform::Low(regs.dx) != 0;
}

void SetDosBreakCheck(bool on) {
    Registers regs;
    regs.ax = 0x3301;
    regs.dx = on ? 1 : 0;
    platform::Interrupt(0x21, regs);
}
