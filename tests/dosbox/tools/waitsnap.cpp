// WAITSNAP: catches the text screen as it is when a program first waits
// through the BIOS (int 15h AH=86h), so that a case can read a message that
// a program shows only while it waits; or as it is when a program takes its
// n-th key (int 16h AH=00h or 10h), so that a case can read a screen that
// waits for a key.
//
//   WAITSNAP     installs it resident (once; again it only reports 1).
//   WAITSNAP /K n  installs it if need be and from now on counts the keys
//                taken, catching the screen at the n-th; run again, it starts
//                counting afresh.
//   WAITSNAP /P n  as /K, counting the polls for a key instead (int 16h
//                AH=01h or 11h): a program's passes through a wait loop.
//   WAITSNAP /R  (resident) writes "waits N" (or "keys N" or "polls N", and
//                "ticks" with the BIOS tick count at each of the first 16)
//                and then
//                the screen caught, one line per row, blanks at the ends
//                dropped.
//   WAITSNAP /A  as /R, with each row's attributes as two hexadecimal digits
//                per cell instead of its characters.
// Exit codes: 0 installed, armed or reported, 1 resident already, 2 bad
// argument, 3 /R without a resident copy.
#include "platform/machine.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"
#include "tests/dosbox/tools/waitsnap_layout.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char WaitSnapHandler[], WaitSnapKeyHandler[], WaitSnapState[],
    WaitSnapResidentEnd[];
}

namespace {

constexpr char signature[] = "WAITSNAP";

using tool::CodeOffset;
using tool::CodeSegment;

uint16_t FindResident() {
    return tool::FindResident(0x15, WaitSnapHandler, WaitSnapState, signature, WAITSNAP_SIGNATURE_SIZE);
}

// The characters of each row, or with `attributes` their attribute bytes
// as two hexadecimal digits per cell.
void Report(uint16_t segment, bool attributes) {
    uint16_t state = CodeOffset(WaitSnapState);
    uint8_t kind = platform::PeekByte(segment, uint16_t(state + WAITSNAP_KIND));
    bool keys = kind != WAITSNAP_KIND_WAITS;
    uint32_t count = platform::PeekWord(segment, uint16_t(state + WAITSNAP_WAITS)) |
                     uint32_t(platform::PeekWord(segment, uint16_t(state + WAITSNAP_WAITS_HIGH))) << 16;
    tool::Write(kind == WAITSNAP_KIND_POLLS ? "polls " : keys ? "keys " : "waits ");
    tool::WriteNumber(count);
    tool::Write("\r\n");
    if (keys) {
        tool::Write("ticks");
        for (uint16_t i = 0; i < count && i < WAITSNAP_TICK_COUNT; ++i) {
            tool::Write(" ");
            tool::WriteNumber(platform::PeekWord(segment, uint16_t(state + WAITSNAP_TICKS + 2 * i)));
        }
        tool::Write("\r\n");
    }
    uint8_t rows = uint8_t(platform::PeekByte(segment, uint16_t(state + WAITSNAP_ROWS)) + 1);
    if (rows > 50) rows = 50;
    for (uint8_t row = 0; row < rows; ++row) {
        if (attributes) {
            char hex[161];
            for (uint8_t column = 0; column < 80; ++column) {
                uint8_t a = platform::PeekByte(
                    segment, uint16_t(state + WAITSNAP_SCREEN + (row * 80 + column) * 2 + 1));
                hex[2 * column] = "0123456789ABCDEF"[a >> 4];
                hex[2 * column + 1] = "0123456789ABCDEF"[a & 15];
            }
            hex[160] = '\0';
            tool::Write(hex);
            tool::Write("\r\n");
            continue;
        }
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
    tool::HookInterrupt(0x16, code, CodeOffset(WaitSnapKeyHandler),
                        uint16_t(state + WAITSNAP_PREVIOUS_KEYS));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() +
                                (CodeOffset(WaitSnapResidentEnd) + 15) / 16));
}

// Counts keys (or polls) from now on, catching the screen at the n-th.
void ArmForKeys(uint16_t segment, uint16_t n, uint8_t kind) {
    uint16_t state = CodeOffset(WaitSnapState);
    platform::PokeWord(segment, uint16_t(state + WAITSNAP_WAITS), 0);
    platform::PokeWord(segment, uint16_t(state + WAITSNAP_WAITS_HIGH), 0);
    platform::PokeWord(segment, uint16_t(state + WAITSNAP_TRIGGER), n);
    platform::PokeByte(segment, uint16_t(state + WAITSNAP_ROWS), 0);
    platform::PokeByte(segment, uint16_t(state + WAITSNAP_KIND), kind);
}

[[noreturn]] void BadArgument() {
    tool::Write("WAITSNAP: unknown argument; use /R, /A, /K n or /P n\r\n");
    platform::Terminate(2);
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    uint8_t at = 0;
    while (at < tail.length && (tail.text[at] == ' ' || tail.text[at] == '\t')) ++at;
    bool report = false, attributes = false;
    if (at < tail.length) {
        if (tail.length - at < 2 || tail.text[at] != '/') BadArgument();
        char option = char(tail.text[at + 1] | 0x20);
        if (option == 'k' || option == 'p') {
            uint8_t kind = option == 'k' ? WAITSNAP_KIND_KEYS : WAITSNAP_KIND_POLLS;
            uint16_t n = 0;
            for (at = uint8_t(at + 2); at < tail.length; ++at) {
                char c = tail.text[at];
                if (c >= '0' && c <= '9') n = uint16_t(n * 10 + (c - '0'));
                else if (c != ' ') BadArgument();
            }
            if (n == 0) BadArgument();
            uint16_t resident = FindResident();
            if (resident != 0) {
                ArmForKeys(resident, n, kind);
                platform::Terminate(0);
            }
            ArmForKeys(CodeSegment(), n, kind);
            Install();
        }
        if (option != 'r' && option != 'a') BadArgument();
        report = true;
        attributes = option == 'a';
    }
    uint16_t resident = FindResident();
    if (report) {
        if (resident == 0) {
            tool::Write("WAITSNAP: not resident\r\n");
            platform::Terminate(3);
        }
        Report(resident, attributes);
        platform::Terminate(0);
    }
    if (resident != 0) platform::Terminate(1);
    Install();
}
