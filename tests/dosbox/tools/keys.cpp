// KEYS: puts keys into the BIOS keyboard buffer (int 16h AH=05h) for the
// next program to read. Blanks only separate words; every other character
// is typed as itself, and {NAME} types a named key:
//   {ENTER} {ESC} {TAB} {BKSP} {SPACE} {F1}..{F10} {UP} {DOWN} {LEFT}
//   {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} {DEL}
//   {^Y} Ctrl+letter, {ALT-X} Alt+letter, {$1C0D} scan code and character,
//   {BREAK} Ctrl+Break as the BIOS records it (word 0000h and the break flag).
// Example: KEYS {F2}Hello{SPACE}World{ENTER} {ESC}
// Exit code 0, 1 when the buffer is full (it holds 15 keys), 2 on a bad word.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

namespace {

struct NamedKey {
    const char* name;
    uint16_t code;  // scan code << 8 | character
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

uint8_t ScanCodeOf(char c) {
    if (c == ' ') return 0x39;
    for (const KeyRow& row : keyRows)
        for (uint8_t i = 0; row.plain[i]; ++i)
            if (row.plain[i] == c || row.shifted[i] == c) return uint8_t(row.firstScan + i);
    return 0;
}

bool Same(const char* name, const char* text, uint8_t length) {
    uint8_t i = 0;
    for (; i < length; ++i)
        if (name[i] != text[i]) return false;
    return name[i] == '\0';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// -1 when the name means nothing.
int32_t NamedKeyCode(const char* name, uint8_t length) {
    for (const NamedKey& key : namedKeys)
        if (Same(key.name, name, length)) return key.code;
    if (length == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
        return ScanCodeOf(char(name[1] + 32)) << 8 | (name[1] - 'A' + 1);
    if (length == 5 && Same("ALT-", name, 4) && name[4] >= 'A' && name[4] <= 'Z')
        return ScanCodeOf(char(name[4] + 32)) << 8;
    if (length == 5 && name[0] == '$') {
        int32_t code = 0;
        for (uint8_t i = 1; i < 5; ++i) {
            int digit = HexDigit(name[i]);
            if (digit < 0) return -1;
            code = code << 4 | digit;
        }
        return code;
    }
    return -1;
}

bool Push(uint16_t code) {
    platform::Registers regs;
    regs.ax = 0x0500;
    regs.cx = code;
    platform::Interrupt(0x16, regs);
    return platform::Low(regs.ax) == 0;
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    for (uint8_t i = 0; i < tail.length;) {
        char c = tail.text[i];
        uint16_t code;
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '{') {
            uint8_t end = uint8_t(i + 1);
            while (end < tail.length && tail.text[end] != '}') ++end;
            int32_t named = end < tail.length ? NamedKeyCode(tail.text + i + 1, uint8_t(end - i - 1)) : -1;
            if (named < 0) {
                tool::Write("KEYS: unknown key ");
                tail.text[end < tail.length ? end + 1 : end] = '\0';
                tool::Write(tail.text + i);
                tool::Write("\r\n");
                platform::Terminate(2);
            }
            code = uint16_t(named);
            i = uint8_t(end + 1);
        } else {
            code = uint16_t(ScanCodeOf(c) << 8 | uint8_t(c));
            ++i;
        }
        if (!Push(code)) {
            tool::Write("KEYS: keyboard buffer full\r\n");
            platform::Terminate(1);
        }
        if (code == 0x0000)
            platform::PokeByte(0x40, 0x71, uint8_t(platform::PeekByte(0x40, 0x71) | 0x80));
    }
    platform::Terminate(0);
}
