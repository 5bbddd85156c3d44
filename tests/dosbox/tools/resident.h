// What the resident DOSBox tools share: they are real-mode programs only
// (a label's address is its offset in the code segment).
#pragma once

#include <stdint.h>

#include "platform/machine.h"

namespace tool {

// A label's offset in the code segment, where resident handlers and their
// state are assembled.
inline uint16_t CodeOffset(const char* label) { return uint16_t(reinterpret_cast<uint32_t>(label)); }

inline uint16_t CodeSegment() {
    uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// The segment of this program's resident copy, or 0: the copy is the
// current handler of `vector`, so its handler and its state (which begins
// with `signature`) lie at the same offsets in its code segment as here.
inline uint16_t FindResident(uint8_t vector, const char* handler, const char* state, const char* signature,
                             uint8_t signatureSize) {
    platform::Registers regs;
    regs.ax = platform::Word(0x35, vector);
    platform::Interrupt(0x21, regs);
    if (regs.bx != CodeOffset(handler)) return 0;
    for (uint8_t i = 0; i < signatureSize; ++i)
        if (platform::PeekByte(regs.es, uint16_t(CodeOffset(state) + i)) != uint8_t(signature[i])) return 0;
    return regs.es;
}

}  // namespace tool
