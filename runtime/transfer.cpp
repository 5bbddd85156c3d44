#include "runtime/transfer.h"

// Copies text into the platform's transfer buffer and sets DS:DX for DOS calls that read memory
// through a far address.
platform::FarPointer PutText(const char* text, uint16_t at) {
    platform::FarPointer buffer = platform::TransferBuffer();
    buffer.offset = uint16_t(buffer.offset + at);
    uint16_t length = 0;
    while (text[length] && at + length < platform::TransferBufferSize - 1) ++length;
    platform::CopyToFar(buffer.segment, buffer.offset, text, length);
    platform::PokeByte(buffer.segment, uint16_t(buffer.offset + length), 0);
    return buffer;
}

void PointDsDx(platform::Registers& regs, platform::FarPointer where) {
    regs.ds = where.segment;
    regs.dx = where.offset;
}
