// The machine seam: everything above this header runs unchanged on a real PC
// in real mode and on the simulated PC of the hosted build.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace platform {

// 16-bit register block of one interrupt call. Pointers never go in here:
// buffers travel through the transfer buffer below.
struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0;
    uint16_t ds = 0, es = 0;
    uint16_t flags = 0;  // out only
};

constexpr uint16_t CarryFlag = 0x0001;
constexpr uint16_t ZeroFlag = 0x0040;

inline uint8_t High(uint16_t word) { return uint8_t(word >> 8); }
inline uint8_t Low(uint16_t word) { return uint8_t(word); }
inline uint16_t Word(uint8_t high, uint8_t low) { return uint16_t(high << 8 | low); }
inline void SetHigh(uint16_t& word, uint8_t value) { word = uint16_t((word & 0x00FF) | value << 8); }
inline void SetLow(uint16_t& word, uint8_t value) { word = uint16_t((word & 0xFF00) | value); }

// Loads every register of the block (DS and ES included), issues the
// software interrupt and stores every register back.
void Interrupt(uint8_t number, Registers& regs);

// Conventional memory by segment:offset (BIOS data area, text screen,
// blocks taken from DOS).
uint8_t PeekByte(uint16_t segment, uint16_t offset);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
void CopyFromFar(void* to, uint16_t segment, uint16_t offset, uint16_t count);
void CopyToFar(uint16_t segment, uint16_t offset, const void* from, uint16_t count);
void MoveFar(uint16_t toSegment, uint16_t toOffset, uint16_t fromSegment, uint16_t fromOffset,
             uint16_t count);

struct FarPointer {
    uint16_t segment;
    uint16_t offset;
};

// A block in low memory for calls that take a buffer address in registers.
constexpr uint16_t TransferBufferSize = 512;
FarPointer TransferBuffer();

// Segment of the program segment prefix (command tail at 80h, environment
// segment at 2Ch).
uint16_t ProgramSegment();

// Bytes of stack left below the caller's frame. In real mode nothing stops
// the stack running into the program's data, so deep code asks first.
uint16_t StackRoom();

// The program's own answers to the divide error (vector 00h), the BIOS's
// Ctrl+Break (1Bh), DOS's Ctrl+C (23h) and DOS's critical error (24h).
// TrapEntry gives the address to put into one of these vectors. The
// Ctrl+Break entry returns at once, leaving the BIOS's flag and key for the
// console; the critical-error entry fails the DOS call (where DOS allows no
// failing: ignores it, or else aborts). The other two call the handlers
// below on the program's own stack: divideError must not return; breakSeen
// returning lets DOS go on with the call it was in.
struct TrapHandlers {
    void (*divideError)(uint16_t codeOffset);
    void (*breakSeen)();
};
void SetTrapHandlers(const TrapHandlers& handlers);
FarPointer TrapEntry(uint8_t vector);

// Starts a child program: int 21h AX=4B00h with the registers as for
// Interrupt, back when the child has ended. In real mode the unused part of
// the stack goes back to DOS for the child's time; should the child keep
// that memory, lostMemory (which must not return) is called instead of
// coming back.
void RunChild(Registers& regs, void (*lostMemory)());

// Ends the program with a DOS exit code. Exit handlers are the runtime's
// business: call Halt, not this.
[[noreturn]] void Terminate(uint8_t code);

}  // namespace platform
