/*
 * Thin calls onto DOS memory functions: allocate (48h) by paragraphs, free (49h) by segment, and
 * set the allocation strategy (5801h).
 */
#include "runtime/heap.h"

#include "platform/machine.h"
#include "runtime/program.h"
#include "runtime/runtime_state.h"

// Not inlined, so the return address is the caller's, which the run-time error reports.
__attribute__((noinline)) uint16_t AllocateFar(uint16_t bytes) {
    platform::Registers regs;
    regs.ax = 0x4800;
    // Rounds up to paragraphs in 32 bits: 100 bytes gives 7, and 65535 gives 4096 without
    // wrapping.
    regs.bx = uint16_t((uint32_t(bytes) + 15) >> 4);
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag)
        RunErrorAt(ErrorHeapOverflow, CodeOffset(__builtin_return_address(0)));
    return regs.ax;
}

void FreeFar(uint16_t segment) {
    platform::Registers regs;
    regs.ax = 0x4900;
    regs.es = segment;
    platform::Interrupt(0x21, regs);
}

void AllocateFromTop(bool on) {
    constexpr uint16_t FirstFit = 0, LastFit = 2;
    platform::Registers regs;
    regs.ax = 0x5801;
    regs.bx = on ? LastFit : FirstFit;
    platform::Interrupt(0x21, regs);
}
