// Byte helpers that both builds share. Copies and fills go to memcpy and
// memset, which the real-mode build has as string instructions
// (platform/dos/memory.cpp) and the hosted build from its C library.
#pragma once

#include <stdint.h>

inline void MemoryCopy(void* to, const void* from, uint16_t count) {
    __builtin_memcpy(to, from, count);
}

inline void MemoryFill(void* to, uint8_t value, uint16_t count) {
    __builtin_memset(to, value, count);
}

inline bool MemoryEqual(const void* a, const void* b, uint16_t count) {
    auto* x = static_cast<const uint8_t*>(a);
    auto* y = static_cast<const uint8_t*>(b);
    while (count--)
        if (*x++ != *y++) return false;
    return true;
}

inline uint16_t TextLength(const char* s) {
    uint16_t n = 0;
    while (s[n]) ++n;
    return n;
}
