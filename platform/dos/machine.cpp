// The machine seam on a real PC in real mode. The data segment is DS = ES =
// SS throughout; far memory is reached through FS and GS only, so compiled
// code never sees a foreign ES.
#include "platform/machine.h"

extern "C" {
uint16_t DosProgramSegment;  // set by the start-up code
void DosInterrupt(uint32_t number, platform::Registers* regs);
}

static_assert(offsetof(platform::Registers, si) == 8 && offsetof(platform::Registers, bp) == 12 &&
                  offsetof(platform::Registers, ds) == 14 && offsetof(platform::Registers, es) == 16 &&
                  offsetof(platform::Registers, flags) == 18,
              "DosInterrupt below addresses the register block by these offsets");

// An interrupt number only known at run time: build the frame an INT would
// push (flags, return CS:IP), then enter the handler from the vector table
// with a far return. The handler's IRET or RETF 2 comes back to 1: with its
// result flags in FLAGS. No register is free while the block is loaded, so
// the block pointer waits on the stack.
asm(R"(
    .text
    .globl DosInterrupt
DosInterrupt:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    pushw   %ds
    pushw   %es
    movzbw  24(%esp), %bx
    shlw    $2, %bx
    movl    28(%esp), %esi
    pushl   %esi
    xorw    %ax, %ax
    movw    %ax, %es
    pushfw
    pushw   %cs
    pushw   $1f
    pushl   %es:(%bx)
    movw    0(%si), %ax
    movw    2(%si), %bx
    movw    4(%si), %cx
    movw    6(%si), %dx
    movw    10(%si), %di
    movw    12(%si), %bp
    movw    16(%si), %es
    pushw   14(%si)
    movw    8(%si), %si
    popw    %ds
    cli
    lretw
1:
    pushfw
    pushw   %ds
    pushw   %si
    movw    %ss, %si
    movw    %si, %ds
    movzwl  %sp, %esp
    movl    6(%esp), %esi
    movw    %ax, 0(%si)
    movw    %bx, 2(%si)
    movw    %cx, 4(%si)
    movw    %dx, 6(%si)
    movw    %di, 10(%si)
    movw    %bp, 12(%si)
    movw    %es, 16(%si)
    popw    8(%si)
    popw    14(%si)
    popw    18(%si)
    cld
    addw    $4, %sp
    popw    %es
    popw    %ds
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    retl
)");

namespace platform {

void Interrupt(uint8_t number, Registers& regs) { DosInterrupt(number, &regs); }

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(uint32_t(offset))
                 : "memory");
    return value;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    uint16_t value;
    asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0"
                 : "=r"(value)
                 : "r"(segment), "r"(uint32_t(offset))
                 : "memory");
    return value;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(uint32_t(offset)), "q"(value)
                 : "memory");
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    asm volatile("movw %w0, %%fs\n\tmovw %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(uint32_t(offset)), "r"(value)
                 : "memory");
}

static uint16_t DataSegment() {
    uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

static uint32_t Linear(uint16_t segment, uint16_t offset) { return uint32_t(segment) * 16 + offset; }

// Copies forwards or, when the target starts inside the source, backwards;
// DS and ES are borrowed for the string move and given back before any
// compiled code runs again. Forwards, the bulk moves four bytes at a time.
void MoveFar(uint16_t toSegment, uint16_t toOffset, uint16_t fromSegment, uint16_t fromOffset,
             uint16_t count) {
    if (count == 0) return;
    uint32_t to = Linear(toSegment, toOffset);
    uint32_t from = Linear(fromSegment, fromOffset);
    if (to > from && to < from + count) {
        fromOffset = uint16_t(fromOffset + count - 1);
        toOffset = uint16_t(toOffset + count - 1);
        asm volatile(
            "pushw %%ds\n\tpushw %%es\n\t"
            "movw %w3, %%ds\n\tmovw %w4, %%es\n\t"
            "std\n\trep movsb\n\tcld\n\t"
            "popw %%es\n\tpopw %%ds"
            : "+S"(fromOffset), "+D"(toOffset), "+c"(count)
            : "r"(fromSegment), "r"(toSegment)
            : "memory");
    } else {
        asm volatile(
            "pushw %%ds\n\tpushw %%es\n\t"
            "movw %w3, %%ds\n\tmovw %w4, %%es\n\t"
            "shrw $1, %%cx\n\tjnc 1f\n\tmovsb\n"
            "1:\tshrw $1, %%cx\n\tjnc 2f\n\tmovsw\n"
            "2:\trep movsl\n\t"
            "popw %%es\n\tpopw %%ds"
            : "+S"(fromOffset), "+D"(toOffset), "+c"(count)
            : "r"(fromSegment), "r"(toSegment)
            : "memory", "cc");
    }
}

void FillFarWords(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count) {
    uint32_t pair = uint32_t(value) << 16 | value;
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\t"
        "shrw $1, %%cx\n\tjnc 1f\n\tstosw\n"
        "1:\trep stosl\n\t"
        "popw %%es"
        : "+D"(offset), "+c"(count)
        : "a"(pair), "r"(segment)
        : "memory", "cc");
}

void FillFarEvery(uint16_t segment, uint16_t offset, uint16_t value, uint16_t count, uint16_t step) {
    asm volatile(
        "pushw %%es\n\tmovw %w3, %%es\n\t"
        "jcxz 2f\n"
        "1:\tmovw %w2, %%es:(%%di)\n\taddw %w4, %%di\n\tloop 1b\n"
        "2:\tpopw %%es"
        : "+D"(offset), "+c"(count)
        : "r"(value), "r"(segment), "r"(step)
        : "memory", "cc");
}

void StoreCellsFar(uint16_t segment, uint16_t offset, const char* text, uint16_t count,
                   uint8_t attribute) {
    uint16_t cell = uint16_t(attribute << 8);
    asm volatile(
        "pushw %%es\n\tmovw %w4, %%es\n\t"
        "jcxz 2f\n"
        "1:\tlodsb\n\tstosw\n\tloop 1b\n"
        "2:\tpopw %%es"
        : "+S"(text), "+D"(offset), "+c"(count), "+a"(cell)
        : "r"(segment)
        : "memory");
}

void CopyFromFar(void* to, uint16_t segment, uint16_t offset, uint16_t count) {
    MoveFar(DataSegment(), uint16_t(reinterpret_cast<uint32_t>(to)), segment, offset, count);
}

void CopyToFar(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
    MoveFar(segment, offset, DataSegment(), uint16_t(reinterpret_cast<uint32_t>(from)), count);
}

static uint8_t transferBuffer[TransferBufferSize];

FarPointer TransferBuffer() {
    return FarPointer{DataSegment(), uint16_t(reinterpret_cast<uint32_t>(transferBuffer))};
}

void InterruptFromBuffer(uint8_t number, Registers& regs, const void* data, uint16_t) {
    regs.ds = DataSegment();
    regs.dx = uint16_t(reinterpret_cast<uint32_t>(data));
    Interrupt(number, regs);
}

void InterruptIntoBuffer(uint8_t number, Registers& regs, void* buffer, uint16_t count) {
    InterruptFromBuffer(number, regs, buffer, count);
}

bool StaticDataZeroed() { return true; }

uint16_t ProgramSegment() { return DosProgramSegment; }

// The stack lies right above the BSS in the one data segment (SS = DS), so
// the offset of a local is the stack pointer.
extern "C" char __bss_end[];

__attribute__((noinline)) uint16_t StackRoom() {
    volatile char here = 0;
    uint16_t top = uint16_t(reinterpret_cast<uint32_t>(&here));
    uint16_t bottom = uint16_t(reinterpret_cast<uint32_t>(__bss_end));
    return top > bottom ? uint16_t(top - bottom) : 0;
}

void Terminate(uint8_t code) {
    asm volatile("int $0x21" : : "a"(uint16_t(0x4C00 | code)) : "memory");
    __builtin_unreachable();
}

}  // namespace platform
