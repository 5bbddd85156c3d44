/*
 * Sets, clears and tests one bit of a byte, counting from bit 0; any nonzero `on` sets it.
 */
#include "services/services.h"

void SetBit(uint8_t& byte, uint8_t bit, uint8_t on) {
    uint8_t mask = uint8_t(1 << bit);
    byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

bool TestBit(uint8_t value, uint8_t bit) { return (value >> bit) & 1; }
