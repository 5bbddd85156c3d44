/*
 * Builds what DOS's exec call needs inside the one shared transfer buffer: the ASCIIZ path, a
 * command tail (length byte, text, CR), two FCBs filled by DOS's filename parser, and the 14-byte
 * parameter block that points at them. ProgramFileError writes only the path and asks DOS for that
 * name's attributes. RunChildProgram fills every piece and hands the registers to
 * platform::RunChild, together with StackMemoryLost for a child that keeps the lent memory. Both
 * functions overwrite the buffer's path area, so nothing else can be kept there across a call.
 */
#include "runtime/child_program.h"

#include "platform/machine.h"
#include "runtime/program.h"
#include "runtime/runtime_state.h"

namespace {

// Where the pieces go in the transfer buffer.
constexpr uint16_t PathAt = 0x000;      // ASCIIZ, up to 127 characters
constexpr uint16_t TailAt = 0x080;      // length byte, up to 126 characters, CR
constexpr uint16_t FirstFcbAt = 0x100;  // 37 bytes each
constexpr uint16_t SecondFcbAt = 0x130;
constexpr uint16_t ParametersAt = 0x160;
constexpr uint8_t FcbBytes = 37;
constexpr uint8_t MaxPath = 127;
constexpr uint8_t MaxTail = 126;
// The parameter block is seven words (14 bytes), and all of it must lie inside the buffer.
static_assert(ParametersAt + 14 <= platform::TransferBufferSize, "the exec block fits");

void Fill(platform::FarPointer buffer, uint16_t at, uint8_t value, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) platform::PokeByte(buffer.segment, uint16_t(buffer.offset + at + i), value);
}

// Int 21h AX=2901h: skips leading separators; returns where parsing stopped.
uint16_t ParseIntoFcb(platform::FarPointer buffer, uint16_t textOffset, uint16_t fcbAt) {
    // All 37 bytes are zeroed first, so any field the parser does not write starts at zero.
    Fill(buffer, fcbAt, 0, FcbBytes);
    platform::Registers regs;
    regs.ax = 0x2901;
    regs.ds = buffer.segment;
    regs.si = textOffset;
    regs.es = buffer.segment;
    regs.di = uint16_t(buffer.offset + fcbAt);
    platform::Interrupt(0x21, regs);
    // SI comes back just past the parsed name, so a second parse can begin where this one stopped.
    return regs.si;
}

void PutPath(platform::FarPointer buffer, const char* path, uint8_t pathLength) {
    // A longer path is cut to 127 characters, so its NUL lands no later than 7Fh, just before the
    // tail at 80h.
    if (pathLength > MaxPath) pathLength = MaxPath;
    platform::CopyToFar(buffer.segment, uint16_t(buffer.offset + PathAt), path, pathLength);
    platform::PokeByte(buffer.segment, uint16_t(buffer.offset + PathAt + pathLength), 0);
}

// The child kept the memory the stack had lent it: there is no way back.
void StackMemoryLost() { RunErrorAt(ErrorHeapOverflow, 0); }

}  // namespace

uint16_t ProgramFileError(const char* path, uint8_t pathLength) {
    constexpr uint16_t DirectoryAttribute = 0x10;
    constexpr uint16_t ErrorAccessDenied = 5;
    platform::FarPointer buffer = platform::TransferBuffer();
    PutPath(buffer, path, pathLength);
    platform::Registers regs;
    regs.ax = 0x4300;
    regs.ds = buffer.segment;
    regs.dx = uint16_t(buffer.offset + PathAt);
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag) return regs.ax;
    // Getting the attributes also succeeds for a directory, which is why a directory is answered
    // with 5 rather than 0. A missing file returns DOS's own error from AX.
    return (regs.cx & DirectoryAttribute) ? ErrorAccessDenied : 0;
}

uint16_t RunChildProgram(const char* path, uint8_t pathLength, const char* arguments,
                         uint8_t argumentsLength) {
    platform::FarPointer buffer = platform::TransferBuffer();
    PutPath(buffer, path, pathLength);

    uint8_t tailLength = 0;
    if (argumentsLength > 0) {
        // At most 125 argument characters: with the leading blank the length byte is at most 126,
        // and the CR then sits at 80h+127 = FFh, the last byte before the first FCB.
        if (argumentsLength > MaxTail - 1) argumentsLength = MaxTail - 1;
        // A blank comes before the arguments; for "A B" the length byte is 4, the text " A B",
        // then CR.
        platform::PokeByte(buffer.segment, uint16_t(buffer.offset + TailAt + 1), ' ');
        platform::CopyToFar(buffer.segment, uint16_t(buffer.offset + TailAt + 2), arguments, argumentsLength);
        tailLength = uint8_t(argumentsLength + 1);
    }
    platform::PokeByte(buffer.segment, uint16_t(buffer.offset + TailAt), tailLength);
    // With no arguments the tail is a length byte of 0 with the CR right after it.
    platform::PokeByte(buffer.segment, uint16_t(buffer.offset + TailAt + 1 + tailLength), '\r');

    // Parsing starts at the tail text, past its length byte. The first word fills the first FCB,
    // and the second parse begins where the first one stopped.
    uint16_t next = ParseIntoFcb(buffer, uint16_t(buffer.offset + TailAt + 1), FirstFcbAt);
    ParseIntoFcb(buffer, next, SecondFcbAt);

    // Block layout: environment segment, then far pointers (offset, then segment) to the tail, the
    // first FCB and the second FCB.
    uint16_t block = uint16_t(buffer.offset + ParametersAt);
    platform::PokeWord(buffer.segment, block, 0);  // 0: a copy of our environment
    platform::PokeWord(buffer.segment, uint16_t(block + 2), uint16_t(buffer.offset + TailAt));
    platform::PokeWord(buffer.segment, uint16_t(block + 4), buffer.segment);
    platform::PokeWord(buffer.segment, uint16_t(block + 6), uint16_t(buffer.offset + FirstFcbAt));
    platform::PokeWord(buffer.segment, uint16_t(block + 8), buffer.segment);
    platform::PokeWord(buffer.segment, uint16_t(block + 10), uint16_t(buffer.offset + SecondFcbAt));
    platform::PokeWord(buffer.segment, uint16_t(block + 12), buffer.segment);

    platform::Registers regs;
    regs.ax = 0x4B00;
    regs.ds = buffer.segment;
    regs.dx = uint16_t(buffer.offset + PathAt);
    regs.es = buffer.segment;
    regs.bx = block;
    platform::RunChild(regs, StackMemoryLost);
    // Carry means DOS did not start the child and AX holds its error. The child's own exit code is
    // not looked at here.
    return (regs.flags & platform::CarryFlag) ? regs.ax : 0;
}
