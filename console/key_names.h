// BIOS key words (scan code << 8 | character) by name, for the tools that
// type keys into a program: KEYS and SCENE in DOSBox, quorvane-sim on the
// simulated PC. One spelling for all of them:
//   {ENTER} {ESC} {TAB} {BKSP} {SPACE} {F1}..{F10} {UP} {DOWN} {LEFT}
//   {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL}
//   {^Y} Ctrl+letter, {ALT-X} Alt+letter, {$1C0D} scan code and character,
//   {BREAK} Ctrl+Break as the BIOS records it (word 0000h).
// Every other character is typed as itself on the US layout.
#pragma once

#include <stdint.h>

namespace keynames {

struct NamedKey {
    const char* name;
    uint16_t word;
};

constexpr NamedKey namedKeys[] = {
    {"ENTER", 0x1C0D}, {"ESC", 0x011B},  {"TAB", 0x0F09},   {"BKSP", 0x0E08}, {"SPACE", 0x3920},
    {"F1", 0x3B00},    {"F2", 0x3C00},   {"F3", 0x3D00},    {"F4", 0x3E00},   {"F5", 0x3F00},
    {"F6", 0x4000},    {"F7", 0x4100},   {"F8", 0x4200},    {"F9", 0x4300},   {"F10", 0x4400},
    {"HOME", 0x4700},  {"UP", 0x4800},   {"PGUP", 0x4900},  {"LEFT", 0x4B00}, {"RIGHT", 0x4D00},
    {"END", 0x4F00},   {"DOWN", 0x5000}, {"PGDN", 0x5100},  {"INS", 0x5200},  {"DEL", 0x5300},
    {"BREAK", 0x0000},
};

// US layout, one keyboard row per string, starting at the scan code given.
struct KeyRow {
    uint8_t firstScan;
    const char* plain;
    const char* shifted;
};
constexpr KeyRow keyRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

inline uint8_t ScanCodeOf(char c) {
    if (c == ' ') return 0x39;
    for (const KeyRow& row : keyRows)
        for (uint8_t i = 0; row.plain[i]; ++i)
            if (row.plain[i] == c || row.shifted[i] == c) return uint8_t(row.firstScan + i);
    return 0;
}

// The word a plain character types.
inline uint16_t CharacterWord(char c) { return uint16_t(ScanCodeOf(c) << 8 | uint8_t(c)); }

inline bool SameName(const char* name, const char* text, uint8_t length) {
    uint8_t i = 0;
    for (; i < length; ++i)
        if (name[i] != text[i]) return false;
    return name[i] == '\0';
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The word of the key named by `length` characters at `name` (without the
// braces); -1 when the name means nothing.
inline int32_t NamedKeyWord(const char* name, uint8_t length) {
    for (const NamedKey& key : namedKeys)
        if (SameName(key.name, name, length)) return key.word;
    if (length == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
        return ScanCodeOf(char(name[1] + 32)) << 8 | (name[1] - 'A' + 1);
    if (length == 5 && SameName("ALT-", name, 4) && name[4] >= 'A' && name[4] <= 'Z')
        return ScanCodeOf(char(name[4] + 32)) << 8;
    if (length == 5 && name[0] == '$') {
        int32_t word = 0;
        for (uint8_t i = 1; i < 5; ++i) {
            int digit = HexDigit(name[i]);
            if (digit < 0) return -1;
            word = word << 4 | digit;
        }
        return word;
    }
    return -1;
}

}  // namespace keynames
