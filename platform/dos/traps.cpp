// The program's entries for vectors 00h, 1Bh, 23h and 24h. An interrupt
// may come while DS and ES hold anything, but SS is always the program's
// (a divide error in its own code; DOS calls int 23h on the caller's
// stack), and SS is the data segment: compiled code runs once DS and ES
// are set from it.
#include "platform/machine.h"

namespace {
platform::TrapHandlers handlers;
}

extern "C" {
void TrapDivideEntry();
void TrapBreakKeyEntry();
void TrapBreakEntry();
void TrapCriticalEntry();

void TrapDivideError(uint32_t codeOffset) { handlers.divideError(uint16_t(codeOffset)); }
void TrapBreak() {
    if (handlers.breakSeen) handlers.breakSeen();
}
}

// The divide error passes the offset of the faulting instruction (the IP
// the processor pushed) and never comes back. The Ctrl+C entry keeps every
// register, since DOS repeats its call with them when the handler returns.
asm(R"(
    .text
TrapDivideEntry:
    movw    %ss, %ax
    movw    %ax, %ds
    movw    %ax, %es
    movzwl  %sp, %esp
    movzwl  (%esp), %eax
    cld
    sti
    pushl   %eax
    calll   TrapDivideError
1:  jmp     1b

TrapBreakKeyEntry:
    iretw

TrapBreakEntry:
    pushal
    pushw   %ds
    pushw   %es
    pushw   %fs
    pushw   %gs
    movw    %ss, %ax
    movw    %ax, %ds
    movw    %ax, %es
    movzwl  %sp, %esp
    cld
    sti
    calll   TrapBreak
    popw    %gs
    popw    %fs
    popw    %es
    popw    %ds
    popal
    iretw

TrapCriticalEntry:
    testb   $0x08, %ah
    jz      1f
    movb    $3, %al
    iretw
1:  testb   $0x20, %ah
    jz      2f
    movb    $0, %al
    iretw
2:  movb    $2, %al
    iretw
)");

namespace platform {

void SetTrapHandlers(const TrapHandlers& trapHandlers) { handlers = trapHandlers; }

FarPointer TrapEntry(uint8_t vector) {
    void (*entry)() = nullptr;
    switch (vector) {
        case 0x00: entry = TrapDivideEntry; break;
        case 0x1B: entry = TrapBreakKeyEntry; break;
        case 0x23: entry = TrapBreakEntry; break;
        case 0x24: entry = TrapCriticalEntry; break;
        default: return FarPointer{0, 0};
    }
    uint16_t codeSegment;
    asm("movw %%cs, %0" : "=r"(codeSegment));
    return FarPointer{codeSegment, uint16_t(reinterpret_cast<uint32_t>(entry))};
}

}  // namespace platform
