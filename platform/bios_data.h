// The BIOS data area at 0040:0000: the bytes the programs read or change.
#pragma once

#include <stdint.h>

namespace bios {

constexpr uint16_t Segment = 0x40;
constexpr uint16_t Equipment = 0x10;       // bits 5-4: initial video mode
constexpr uint16_t KeyboardHead = 0x1A;
constexpr uint16_t KeyboardTail = 0x1C;
constexpr uint16_t VideoMode = 0x49;
constexpr uint16_t Columns = 0x4A;
constexpr uint16_t PageStart = 0x4E;       // offset of the displayed page
constexpr uint16_t CursorPositions = 0x50;  // column, row per page
constexpr uint16_t TimerTicks = 0x6C;
constexpr uint16_t BreakFlag = 0x71;        // bit 7: Ctrl+Break pressed
constexpr uint8_t BreakPending = 0x80;
constexpr uint16_t LastRow = 0x84;          // rows - 1 (EGA and later)
constexpr uint16_t CharHeight = 0x85;       // scan lines per character

}  // namespace bios
