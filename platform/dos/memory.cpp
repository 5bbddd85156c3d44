// The four C library functions g++ emits calls to on its own (block copies,
// zeroing of large objects). String instructions, so that the compiler
// cannot turn the loops back into calls to these very functions.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
    void* t = to;
    asm volatile(
        "shrw $1, %%cx\n\tjnc 1f\n\tmovsb\n"
        "1:\tshrw $1, %%cx\n\tjnc 2f\n\tmovsw\n"
        "2:\trep movsl"
        : "+D"(t), "+S"(from), "+c"(count)
        :
        : "memory", "cc");
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    if (to <= from || static_cast<const uint8_t*>(from) + count <= to) return memcpy(to, from, count);
    void* t = static_cast<uint8_t*>(to) + count - 1;
    const void* f = static_cast<const uint8_t*>(from) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(t), "+S"(f), "+c"(count) : : "memory");
    return to;
}

void* memset(void* to, int value, size_t count) {
    void* t = to;
    uint32_t pattern = uint8_t(value) * 0x01010101u;
    asm volatile(
        "shrw $1, %%cx\n\tjnc 1f\n\tstosb\n"
        "1:\tshrw $1, %%cx\n\tjnc 2f\n\tstosw\n"
        "2:\trep stosl"
        : "+D"(t), "+c"(count)
        : "a"(pattern)
        : "memory", "cc");
    return to;
}

int memcmp(const void* a, const void* b, size_t count) {
    auto* x = static_cast<const uint8_t*>(a);
    auto* y = static_cast<const uint8_t*>(b);
    for (; count; --count, ++x, ++y)
        if (*x != *y) return *x - *y;
    return 0;
}

// Reached only if an abstract method is called through a half-built object.
void __cxa_pure_virtual() {
    asm volatile("int $0x21" : : "a"(uint16_t(0x4CFF)));
    __builtin_unreachable();
}
}
