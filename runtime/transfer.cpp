#include "runtime/transfer.h"

platform::FarPointer PutText(const char* text) {
    platform::FarPointer buffer = platform::TransferBuffer();
    uint16_t length = 0;
    while (text[length] && length < platform::TransferBufferSize - 1) ++length;
    platform::CopyToFar(buffer.segment, buffer.offset, text, length);
    platform::PokeByte(buffer.segment, uint16_t(buffer.offset + length), 0);
    return buffer;
}

void PointDsDx(platform::Registers& regs, platform::FarPointer where) {
    regs.ds = where.segment;
    regs.dx = where.offset;
}
