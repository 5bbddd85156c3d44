// Program-wide runtime state that RunProgram resets before each program.
#pragma once

#include <stdint.h>

void ResetExitHandlers();
void ResetFileLayer();
void ResetVectors();

// A run-time error reported at a given code offset (RunError passes its
// caller's; the runtime's own checks pass the place their caller called from).
[[noreturn]] void RunErrorAt(uint8_t code, uint16_t offset);

inline uint16_t CodeOffset(void* returnAddress) {
    return uint16_t(reinterpret_cast<uintptr_t>(returnAddress));
}
