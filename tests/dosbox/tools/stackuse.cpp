// STACKUSE: how deep a program's stack went, for a DOSBox run.
//
//   STACKUSE     installs it resident (on int 21h; once).
//   STACKUSE /F  fills the free conventional memory with a pattern, so that
//                the next program loaded finds it where its stack will be.
//   STACKUSE /R  (resident) writes one line per program that ended since it
//                was installed: its name, its exit code and the bytes of
//                its stack found used, counted down from the top of its
//                memory ("-" when the stack is not the 30,000 bytes below
//                that top the search assumes).
// Exit codes: 0 done, 1 resident already, 2 bad argument, 3 not resident.
#include "platform/machine.h"
#include "tests/dosbox/tools/stackuse_layout.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char StackUseHandler[], StackUseState[], StackUseResidentEnd[];
}

namespace {

constexpr char signature[] = "STACKUSE";

using tool::CodeOffset;
using tool::CodeSegment;

uint16_t FindResident() {
    return tool::FindResident(0x21, StackUseHandler, StackUseState, signature, STACKUSE_SIGNATURE_SIZE);
}

// The largest free block taken, filled and given back.
void FillFreeMemory() {
    Registers regs;
    regs.ax = 0x4800;
    regs.bx = 0xFFFF;
    platform::Interrupt(0x21, regs);
    uint16_t paragraphs = regs.bx;
    regs = Registers();
    regs.ax = 0x4800;
    regs.bx = paragraphs;
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag) return;
    uint16_t block = regs.ax;
    constexpr uint16_t Step = 0x0800;  // paragraphs a fill, 32 KB
    for (uint16_t done = 0; done < paragraphs;) {
        uint16_t piece = paragraphs - done < Step ? uint16_t(paragraphs - done) : Step;
        platform::FillFarWords(uint16_t(block + done), 0, STACKUSE_PATTERN, uint16_t(piece * 8));
        done = uint16_t(done + piece);
    }
    regs = Registers();
    regs.ax = 0x4900;
    regs.es = block;
    platform::Interrupt(0x21, regs);
}

void Report(uint16_t segment) {
    uint16_t state = CodeOffset(StackUseState);
    uint16_t count = platform::PeekWord(segment, uint16_t(state + STACKUSE_COUNT));
    for (uint16_t i = 0; i < count && i < STACKUSE_CAPACITY; ++i) {
        uint16_t end = uint16_t(state + STACKUSE_ENDS + i * STACKUSE_END_SIZE);
        char name[9];
        platform::CopyFromFar(name, segment, uint16_t(end + STACKUSE_END_NAME), 8);
        name[8] = '\0';
        for (char& c : name)
            if (c == ' ') c = '\0';
        tool::Write(name);
        tool::Write(" ");
        tool::WriteNumber(platform::PeekByte(segment, uint16_t(end + STACKUSE_END_CODE)));
        tool::Write(" ");
        uint16_t used = platform::PeekWord(segment, uint16_t(end + STACKUSE_END_USED));
        if (used == 0xFFFF)
            tool::Write("-");
        else
            tool::WriteNumber(used);
        tool::Write("\r\n");
    }
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    uint16_t resident = FindResident();
    if (tail.length > 0) {
        char option = tail.length == 2 && tail.text[0] == '/' ? char(tail.text[1] | 0x20) : '\0';
        if (option != 'f' && option != 'r') {
            tool::Write("STACKUSE: unknown argument; use /F, /R or nothing\r\n");
            platform::Terminate(2);
        }
        if (resident == 0) {
            tool::Write("STACKUSE: not resident\r\n");
            platform::Terminate(3);
        }
        if (option == 'f')
            FillFreeMemory();
        else
            Report(resident);
        platform::Terminate(0);
    }
    if (resident != 0) platform::Terminate(1);
    uint16_t code = CodeSegment();
    uint16_t state = CodeOffset(StackUseState);
    tool::HookInterrupt(0x21, code, CodeOffset(StackUseHandler), uint16_t(state + STACKUSE_PREVIOUS));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() + (CodeOffset(StackUseResidentEnd) + 15) / 16));
}
