// Helpers shared by the DOSBox probe tools, which use nothing but the machine
// seam so that they work before and beside the runtime.
#pragma once

#include <stdint.h>

#include "platform/machine.h"

namespace tool {

// Writes to DOS standard output (handle 1), so batch files can redirect it.
inline void Write(const char* text) {
    uint16_t length = 0;
    while (text[length]) ++length;
    platform::FarPointer buffer = platform::TransferBuffer();
    while (length > 0) {
        uint16_t chunk = length < platform::TransferBufferSize ? length : platform::TransferBufferSize;
        platform::CopyToFar(buffer.segment, buffer.offset, text, chunk);
        platform::Registers regs;
        regs.ax = 0x4000;
        regs.bx = 1;
        regs.cx = chunk;
        regs.ds = buffer.segment;
        regs.dx = buffer.offset;
        platform::Interrupt(0x21, regs);
        text += chunk;
        length = uint16_t(length - chunk);
    }
}

inline void WriteNumber(uint32_t value) {
    char digits[11];
    int at = 10;
    digits[at] = '\0';
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    Write(digits + at);
}

inline void WriteHex(uint16_t value) {
    char digits[5];
    for (int i = 3; i >= 0; --i, value >>= 4) digits[i] = "0123456789ABCDEF"[value & 15];
    digits[4] = '\0';
    Write(digits);
}

// The command tail from the PSP, without the leading blank DOS keeps.
struct CommandTail {
    char text[128];
    uint8_t length;
};

inline CommandTail ReadCommandTail() {
    CommandTail tail;
    uint16_t psp = platform::ProgramSegment();
    uint8_t length = platform::PeekByte(psp, 0x80);
    if (length > 126) length = 126;
    platform::CopyFromFar(tail.text, psp, 0x81, length);
    uint8_t start = 0;
    while (start < length && (tail.text[start] == ' ' || tail.text[start] == '\t')) ++start;
    tail.length = 0;
    for (uint8_t i = start; i < length && tail.text[i] != '\r'; ++i) tail.text[tail.length++] = tail.text[i];
    tail.text[tail.length] = '\0';
    return tail;
}

}  // namespace tool
