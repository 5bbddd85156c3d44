// Byte helpers that both builds share. The real-mode build has no C library,
// so these stand in for memcpy and friends.
#pragma once

#include <stdint.h>

inline void MemoryCopy(void* to, const void* from, uint16_t count) {
    auto* t = static_cast<uint8_t*>(to);
    auto* f = static_cast<const uint8_t*>(from);
    while (count--) *t++ = *f++;
}

inline void MemoryFill(void* to, uint8_t value, uint16_t count) {
    auto* t = static_cast<uint8_t*>(to);
    while (count--) *t++ = value;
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
