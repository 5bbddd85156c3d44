#include "runtime/program.h"

#include "console/console.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "runtime/number.h"
#include "runtime/runtime_state.h"
#include "runtime/transfer.h"
#include "runtime/vectors.h"

namespace {

constexpr uint8_t MaxExitHandlers = 16;

struct ExitHandlers {
    ExitHandler handler[MaxExitHandlers];
    uint8_t count;
};

ExitHandlers exitHandlers;

void AppendHex4(String& to, uint16_t value) {
    const char* digits = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) to.Append(digits[(value >> shift) & 0x0F]);
}

bool BiosCursorAtLineStart() { return platform::PeekByte(bios::Segment, bios::CursorPositions) == 0; }

}  // namespace

void WriteToStandardOutput(const char* text, uint8_t length) {
    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, text, length);
    platform::Registers regs;
    regs.ax = 0x4000;
    regs.bx = 1;
    regs.cx = length;
    PointDsDx(regs, buffer);
    platform::Interrupt(0x21, regs);
}

void ResetExitHandlers() { exitHandlers.count = 0; }

void RunProgram(ProgramMain main) {
    ResetExitHandlers();
    ResetFileLayer();
    ResetVectors();
    ConsoleInit();
    main();
    Halt(0);
}

void AddExitHandler(ExitHandler handler) {
    if (exitHandlers.count < MaxExitHandlers) exitHandlers.handler[exitHandlers.count++] = handler;
}

void Halt(uint8_t code) {
    // Each handler leaves the list before it runs, so a handler that halts
    // again only runs the ones installed before it.
    while (exitHandlers.count > 0) {
        ExitHandler handler = exitHandlers.handler[--exitHandlers.count];
        handler();
    }
    GiveVectorsBack();
    platform::Terminate(code);
}

void RunErrorAt(uint8_t code, uint16_t offset) {
    String message;
    message.Clear();
    // The console may have left the cursor mid-row; DOS output starts there.
    if (!BiosCursorAtLineStart()) message.Append("\r\n");
    message.Append("Runtime error ");
    AppendNumber(message, code);
    // The code is one segment at the start of the image: its relative segment is 0.
    message.Append(" at 0000:");
    AppendHex4(message, offset);
    message.Append(".\r\n");
    WriteToStandardOutput(message.text, message.length);
    Halt(code);
}

__attribute__((noinline)) void CheckStack(uint16_t bytes) {
    if (platform::StackRoom() < bytes)
        RunErrorAt(ErrorStackOverflow, CodeOffset(__builtin_return_address(0)));
}

__attribute__((noinline)) void RunError(uint8_t code) {
    RunErrorAt(code, CodeOffset(__builtin_return_address(0)));
}
