/*
 * Reads the BIOS equipment byte to choose between monochrome and colour text memory.
 */
#include "console/console.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "screen/screen.h"

bool IsMonochrome() {
    constexpr uint8_t InitialModeBits = 0x30;  // both set: 80 x 25 monochrome
    // Any other value of the two bits counts as colour.
    return (platform::PeekByte(bios::Segment, bios::Equipment) & InitialModeBits) == InitialModeBits;
}

uint16_t ScreenSegment() { return IsMonochrome() ? MonoTextSegment : ColourTextSegment; }
