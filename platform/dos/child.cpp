// Starting a child program with the program's block cut down to what is in
// use. The stack sits at the top of the block and most of it is unused
// while the menu waits: its live part is copied down next to the BSS, the
// stack pointer moves onto a small stack right above that copy, and the
// block ends there while the child runs. Afterwards the block grows back
// and the live part returns to its place, so no pointer into the stack
// ever sees the move.
#include "platform/machine.h"

extern "C" {
extern char __bss_end[];
extern uint16_t DosProgramSegment;

// Kept below the cut, so they outlive it.
platform::Registers ChildRegisters;
uint16_t ChildStackTop;         // the stack's top, as the block had it
uint16_t ChildBlockParagraphs;  // the block's full size
uint16_t ChildLiveStart;        // where the live stack was
void (*ChildLostMemory)();
void DosRunChild();
}

static_assert(offsetof(platform::Registers, si) == 8 && offsetof(platform::Registers, ds) == 14 &&
                  offsetof(platform::Registers, es) == 16 && offsetof(platform::Registers, flags) == 18,
              "DosRunChild addresses the register block by these offsets");

// The exec itself, as DosInterrupt issues an interrupt: every register from
// ChildRegisters in, every register back out. DOS 3 and later give SS:SP
// back as they were at the call.
asm(R"(
    .text
ChildExec:
    pushl   %ebp
    movw    ChildRegisters + 0, %ax
    movw    ChildRegisters + 2, %bx
    movw    ChildRegisters + 4, %cx
    movw    ChildRegisters + 6, %dx
    movw    ChildRegisters + 8, %si
    movw    ChildRegisters + 10, %di
    movw    ChildRegisters + 12, %bp
    movw    ChildRegisters + 16, %es
    pushw   ChildRegisters + 14
    popw    %ds
    int     $0x21
    pushfw
    pushw   %ds
    pushw   %si
    movw    %ss, %si
    movw    %si, %ds
    movw    %si, %es
    movw    %ax, ChildRegisters + 0
    movw    %bx, ChildRegisters + 2
    movw    %cx, ChildRegisters + 4
    movw    %dx, ChildRegisters + 6
    movw    %di, ChildRegisters + 10
    movw    %bp, ChildRegisters + 12
    popw    ChildRegisters + 8
    popw    ChildRegisters + 14
    popw    ChildRegisters + 18
    cld
    popl    %ebp
    retl

    .globl DosRunChild
DosRunChild:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    // The live part runs from SP to the top; the waiting stack ends 2,048
    // bytes above its copy (DOS keeps its own stack during the call, but
    // interrupts and the lost-memory path run on this one). No room below
    // SP: start the child as things are.
    movw    %sp, %si
    movw    ChildStackTop, %cx
    subw    %si, %cx
    movw    $__bss_end, %di
    movw    %di, %ax
    addw    %cx, %ax
    jc      4f
    addw    $2048, %ax
    jc      4f
    andw    $0xFFFE, %ax
    cmpw    %si, %ax
    jae     4f
    movw    %ax, %bp
    movw    %si, ChildLiveStart
    cld
    rep movsb
    movw    %bp, %sp
    // The block up to the waiting stack's top.
    movw    %ss, %bx
    subw    DosProgramSegment, %bx
    movw    %bp, %ax
    addw    $15, %ax
    shrw    $4, %ax
    addw    %ax, %bx
    movw    DosProgramSegment, %es
    movb    $0x4A, %ah
    int     $0x21
    movw    %ds, %ax
    movw    %ax, %es
    jc      2f
    calll   ChildExec
    movw    DosProgramSegment, %es
    movw    ChildBlockParagraphs, %bx
    movb    $0x4A, %ah
    int     $0x21
    movw    %ds, %ax
    movw    %ax, %es
    jnc     1f
    calll   *ChildLostMemory
1:
    calll   PutLiveBack
    jmp     5f
2:
    calll   PutLiveBack
4:
    calll   ChildExec
5:
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    retl

// Copies the live part back and returns on it. The return address is on
// the waiting stack, so it is taken along by hand.
PutLiveBack:
    popl    %edx
    movw    ChildStackTop, %cx
    movw    ChildLiveStart, %di
    subw    %di, %cx
    movw    $__bss_end, %si
    cld
    rep movsb
    movw    ChildLiveStart, %sp
    pushl   %edx
    retl
)");

namespace platform {

void RunChild(Registers& regs, void (*lostMemory)()) {
    uint16_t stackSegment;
    asm("movw %%ss, %0" : "=r"(stackSegment));
    uint16_t psp = DosProgramSegment;
    uint16_t paragraphs = PeekWord(uint16_t(psp - 1), 3);
    uint32_t top = (uint32_t(psp) + paragraphs - stackSegment) * 16;
    ChildRegisters = regs;
    ChildLostMemory = lostMemory;
    ChildBlockParagraphs = paragraphs;
    ChildStackTop = uint16_t(top);
    if (top > 0xFFF0) {
        Interrupt(0x21, regs);
        return;
    }
    DosRunChild();
    regs = ChildRegisters;
}

}  // namespace platform
