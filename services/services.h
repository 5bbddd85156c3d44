// Drives, disk caches, cursor scan lines, and the small text and bit helpers
// that the menu and the cache switch share.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// --- text and bits -----------------------------------------------------------

// Only a..z change; bytes such as accented letters stay as they are.
inline char UpperCaseChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 0x20) : c; }

template <uint8_t Capacity>
ShortString<Capacity> UpperCase(const ShortString<Capacity>& text) {
    ShortString<Capacity> result;
    result.length = text.length;
    for (uint8_t i = 0; i < text.length; ++i) result.text[i] = UpperCaseChar(text.text[i]);
    return result;
}

void SetBit(uint8_t& byte, uint8_t bit, uint8_t on);
bool TestBit(uint8_t value, uint8_t bit);

// --- drives ------------------------------------------------------------------

// Index of the last logical drive (0 = A:), from DOS's answer to a drive
// select. With A: or B: current this selects Z:, which DOS honours only when
// a Z: exists.
uint8_t LastDriveIndex();
// A drive letter DOS accepts; B: counts as absent on a one-diskette machine,
// where it is only a second name for A:.
bool DriveExists(char letter);

// --- disk caches -------------------------------------------------------------

enum CacheKind : uint8_t {
    CacheNone = 0,
    CacheMultiplex = 1,
    CacheHyperDisk = 2,
};

// Per drive A..Z: bit 6 set = write caching off; 255 = no answer / no drive.
struct CacheStatusTable {
    uint8_t status[26];
};

constexpr uint8_t CacheGetStatus = 0;
constexpr uint8_t CacheWriteOn = 3;
constexpr uint8_t CacheWriteOff = 4;
constexpr uint8_t CacheNoAnswer = 255;
constexpr uint8_t CacheWriteOffBit = 6;

CacheKind DetectCache();
// The drive's status after the request, or 255 when no multiplex cache answers.
uint8_t CacheDriveStatus(uint8_t drive, uint8_t subFunction);
// Makes data written so far reach the disk.
void FlushCache(CacheKind kind);

// --- cursor scan lines -------------------------------------------------------

void GetCursorLines(uint8_t& page, uint8_t& start, uint8_t& end);
void SetCursorLines(uint8_t page, uint8_t start, uint8_t end);
