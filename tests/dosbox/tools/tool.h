// Helpers shared by the DOSBox probe tools, which use nothing but the machine
// seam so that they work before and beside the runtime.
#pragma once

#include <stdint.h>

#include "platform/machine.h"

namespace tool {

// Writes to a DOS file handle: standard output (1) unless another is given,
// so batch files can redirect it.
inline void Write(const char* text, uint16_t handle = 1) {
    uint16_t length = 0;
    while (text[length]) ++length;
    platform::FarPointer buffer = platform::TransferBuffer();
    while (length > 0) {
        uint16_t chunk = length < platform::TransferBufferSize ? length : platform::TransferBufferSize;
        platform::CopyToFar(buffer.segment, buffer.offset, text, chunk);
        platform::Registers regs;
        regs.ax = 0x4000;
        regs.bx = handle;
        regs.cx = chunk;
        regs.ds = buffer.segment;
        regs.dx = buffer.offset;
        platform::Interrupt(0x21, regs);
        text += chunk;
        length = uint16_t(length - chunk);
    }
}

inline void WriteNumber(uint32_t value, uint16_t handle = 1) {
    char digits[11];
    int at = 10;
    digits[at] = '\0';
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    Write(digits + at, handle);
}

inline void WriteHex(uint16_t value, uint16_t handle = 1) {
    char digits[5];
    for (int i = 3; i >= 0; --i, value >>= 4) digits[i] = "0123456789ABCDEF"[value & 15];
    digits[4] = '\0';
    Write(digits, handle);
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

// Points the interrupt vector at segment:handler, having first stored the
// previous vector (offset, then segment) at segment:previous, where the
// handler chains through it.
inline void HookInterrupt(uint8_t number, uint16_t segment, uint16_t handler, uint16_t previous) {
    platform::Registers regs;
    regs.ax = platform::Word(0x35, number);
    platform::Interrupt(0x21, regs);
    platform::PokeWord(segment, previous, regs.bx);
    platform::PokeWord(segment, uint16_t(previous + 2), regs.es);
    regs = platform::Registers();
    regs.ax = platform::Word(0x25, number);
    regs.ds = segment;
    regs.dx = handler;
    platform::Interrupt(0x21, regs);
}

// Ends the program resident, keeping `paragraphs` from the PSP on; the
// environment goes back to DOS.
[[noreturn]] inline void StayResident(uint16_t paragraphs) {
    uint16_t psp = platform::ProgramSegment();
    platform::Registers regs;
    regs.ax = 0x4900;
    regs.es = platform::PeekWord(psp, 0x2C);
    platform::Interrupt(0x21, regs);
    platform::PokeWord(psp, 0x2C, 0);
    // Handles stay open across a resident exit: a redirected output file
    // would never be closed.
    for (uint16_t handle = 0; handle < 5; ++handle) {
        regs = platform::Registers();
        regs.ax = 0x3E00;
        regs.bx = handle;
        platform::Interrupt(0x21, regs);
    }
    regs = platform::Registers();
    regs.ax = 0x3100;
    regs.dx = paragraphs;
    platform::Interrupt(0x21, regs);
    platform::Terminate(0);  // not reached
}

}  // namespace tool
