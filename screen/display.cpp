#include "platform/machine.h"
#include "screen/screen.h"

bool IsMonochrome() {
    constexpr uint8_t InitialModeBits = 0x30;  // both set: 80 x 25 monochrome
    return (platform::PeekByte(0x0040, 0x0010) & InitialModeBits) == InitialModeBits;
}

uint16_t ScreenSegment() { return IsMonochrome() ? 0xB000 : 0xB800; }
