// TIMELOG: notes the emulated time of every program end and every key taken,
// for timing a MENU.BAT loop from inside the PC. The time is the BIOS tick
// count with the 8253 channel 0 counter beside it, about 0.84 us a step.
// To see where a program's own time goes, put marks into it by hand: int 21h
// with AH=FEh and a number in AL, which TIMELOG notes and answers itself.
//
//   TIMELOG     installs it resident and sets the timer to mode 2 (the same
//               18.2 ticks a second); resident already, it empties the log.
//   TIMELOG /R  (resident) writes one line per event: its kind ("X" a
//               program ended, "K" a key taken, "M" a mark), the exit
//               code (0 for keys, AL for marks), the tick count and the counter as read, and first a
//               line "events N" ("events N full" once the log ran over).
// Exit codes: 0 installed, emptied or reported, 2 bad argument, 3 /R
// without a resident copy.
#include "platform/machine.h"
#include "tests/dosbox/tools/timelog_layout.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char TimeLogDosHandler[], TimeLogKeyHandler[], TimeLogState[], TimeLogResidentEnd[];
}

namespace {

constexpr char signature[] = "TIMELOG!";

using tool::CodeOffset;
using tool::CodeSegment;

uint16_t FindResident() {
    return tool::FindResident(0x16, TimeLogKeyHandler, TimeLogState, signature, TIMELOG_SIGNATURE_SIZE);
}

// Mode 2 counts down once from 65536 per tick; the BIOS's mode 3 counts
// down twice, so its counter cannot tell the halves of a tick apart.
void SetTimerMode2() {
    asm volatile(
        "cli\n\t"
        "movb $0x34, %%al\n\toutb %%al, $0x43\n\t"
        "xorb %%al, %%al\n\toutb %%al, $0x40\n\toutb %%al, $0x40\n\t"
        "sti"
        :
        :
        : "eax", "memory");
}

void Report(uint16_t segment) {
    uint16_t state = CodeOffset(TimeLogState);
    uint16_t count = platform::PeekWord(segment, uint16_t(state + TIMELOG_COUNT));
    tool::Write("events ");
    tool::WriteNumber(count);
    tool::Write(count >= TIMELOG_CAPACITY ? " full\r\n" : "\r\n");
    for (uint16_t i = 0; i < count && i < TIMELOG_CAPACITY; ++i) {
        uint16_t event = uint16_t(state + TIMELOG_EVENTS + i * TIMELOG_EVENT_SIZE);
        char kind[3] = {char(platform::PeekByte(segment, uint16_t(event + TIMELOG_EVENT_KIND))), ' ', '\0'};
        tool::Write(kind);
        tool::WriteNumber(platform::PeekByte(segment, uint16_t(event + TIMELOG_EVENT_CODE)));
        tool::Write(" ");
        uint32_t low = platform::PeekWord(segment, uint16_t(event + TIMELOG_EVENT_TICKS));
        uint32_t high = platform::PeekWord(segment, uint16_t(event + TIMELOG_EVENT_TICKS + 2));
        tool::WriteNumber(high << 16 | low);
        tool::Write(" ");
        tool::WriteNumber(platform::PeekWord(segment, uint16_t(event + TIMELOG_EVENT_COUNTER)));
        tool::Write("\r\n");
    }
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    uint16_t resident = FindResident();
    if (tail.length > 0) {
        if (tail.length != 2 || tail.text[0] != '/' || (tail.text[1] | 0x20) != 'r') {
            tool::Write("TIMELOG: unknown argument; use /R or nothing\r\n");
            platform::Terminate(2);
        }
        if (resident == 0) {
            tool::Write("TIMELOG: not resident\r\n");
            platform::Terminate(3);
        }
        Report(resident);
        platform::Terminate(0);
    }
    SetTimerMode2();
    if (resident != 0) {
        platform::PokeWord(resident, uint16_t(CodeOffset(TimeLogState) + TIMELOG_COUNT), 0);
        platform::Terminate(0);
    }
    uint16_t code = CodeSegment();
    uint16_t state = CodeOffset(TimeLogState);
    tool::HookInterrupt(0x21, code, CodeOffset(TimeLogDosHandler), uint16_t(state + TIMELOG_PREVIOUS_DOS));
    tool::HookInterrupt(0x16, code, CodeOffset(TimeLogKeyHandler), uint16_t(state + TIMELOG_PREVIOUS_KEYS));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() + (CodeOffset(TimeLogResidentEnd) + 15) / 16));
}
