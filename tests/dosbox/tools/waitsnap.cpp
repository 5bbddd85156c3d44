// WAITSNAP: catches the text screen as it is when a program first waits
// through the BIOS (int 15h AH=86h), so that a case can read a message that
// a program shows only while it waits.
//
//   WAITSNAP     installs it resident (once; again it only reports 1).
//   WAITSNAP /R  (resident) writes "waits N" and then the screen caught at
//                the first wait, one line per row, blanks at the ends dropped.
// Exit codes: 0 installed or reported, 1 resident already, 2 bad argument,
// 3 /R without a resident copy.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"
#include "tests/dosbox/tools/waitsnap_layout.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char WaitSnapHandler[], WaitSnapState[], WaitSnapResidentEnd[];
}

namespace {

constexpr char signature[] = "WAITSNAP";

uint16_t CodeOffset(const char* label) { return uint16_t(reinterpret_cast<uint32_t>(label)); }

uint16_t CodeSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// The resident copy is the current int 15h handler: the same program, so
// its state lies at the same offset in its code segment.
uint16_t FindResident() {
    Registers regs;
    regs.ax = 0x3515;
    platform::Interrupt(0x21, regs);
    if (regs.bx != CodeOffset(WaitSnapHandler)) return 0;
    for (uint8_t i = 0; i < WAITSNAP_SIGNATURE_SIZE; ++i)
        if (platform::PeekByte(regs.es, uint16_t(CodeOffset(WaitSnapState) + i)) !=
            uint8_t(signature[i]))
            return 0;
    return regs.es;
}

void Report(uint16_t segment) {
    uint16_t state = CodeOffset(WaitSnapState);
    tool::Write("waits ");
    tool::WriteNumber(platform::PeekWord(segment, uint16_t(state + WAITSNAP_WAITS)));
    tool::Write("\r\n");
    uint8_t rows = uint8_t(platform::PeekByte(segment, uint16_t(state + WAITSNAP_ROWS)) + 1);
    if (rows > 50) rows = 50;
    for (uint8_t row = 0; row < rows; ++row) {
        char line[81];
        uint8_t length = 0;
        for (uint8_t column = 0; column < 80; ++column) {
            char c = char(platform::PeekByte(
                segment, uint16_t(state + WAITSNAP_SCREEN + (row * 80 + column) * 2)));
            line[column] = c == '\0' ? ' ' : c;
            if (line[column] != ' ') length = uint8_t(column + 1);
        }
        line[length] = '\0';
        tool::Write(line);
        tool::Write("\r\n");
    }
}

// Keeps the PSP and the code segment up to the end of the screen copy.
[[noreturn]] void Install() {
    uint16_t code = CodeSegment();
    uint16_t state = CodeOffset(WaitSnapState);
    tool::HookInterrupt(0x15, code, CodeOffset(WaitSnapHandler),
                        uint16_t(state + WAITSNAP_PREVIOUS));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() +
                                (CodeOffset(WaitSnapResidentEnd) + 15) / 16));
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    uint8_t at = 0;
    while (at < tail.length && (tail.text[at] == ' ' || tail.text[at] == '\t')) ++at;
    bool report = false;
    if (at < tail.length) {
        if (tail.length - at < 2 || tail.text[at] != '/' || (tail.text[at + 1] | 0x20) != 'r') {
            tool::Write("WAITSNAP: unknown argument; use /R\r\n");
            platform::Terminate(2);
        }
        report = true;
    }
    uint16_t resident = FindResident();
    if (report) {
        if (resident == 0) {
            tool::Write("WAITSNAP: not resident\r\n");
            platform::Terminate(3);
        }
        Report(resident);
        platform::Terminate(0);
    }
    if (resident != 0) platform::Terminate(1);
    Install();
}
