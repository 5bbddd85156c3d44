/*
 * Turns the bytes a terminal sends into PC key words. DecodeTerminalKey looks at the first byte
 * and hands off to the escape-sequence decoder, the UTF-8 lookup of the code page, or the
 * single-byte path for control and printable characters. Escape sequences branch again into CSI,
 * SS3, the Linux console's function keys and Alt with a character, and all of them end in
 * NavigationKey, FunctionKey, AltKey or ScanCodeOf. The caller keeps the bytes not yet used and
 * calls again. Each call reports how many bytes it consumed, or asks for more with Incomplete
 * until `final` says none will come, at which point Cut drops the partial sequence.
 */
#include "simrun/terminal_keys.h"

#include <map>

#include "platform/sim/code_page.h"

namespace simrun {

namespace {

constexpr char Esc = 0x1B;

// Scan codes of the US keyboard, a row at a time.
uint8_t ScanCodeOf(char c) {
    // The shifted row must stay aligned character for character with the unshifted one, because
    // both share one index. That is how 'a' and 'A' get the same code: row 2, index 0, 0x1E.
    static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    // The code of each row's first key. A character's code is that plus its index in the row: '/'
    // is row 3, index 10, giving 0x2B + 10 = 0x35.
    static const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') return 0x39;
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c || shifted[r][i] == c) return uint8_t(first[r] + i);
    // 0 for any character in neither table. AltKey reads that as no Alt key.
    return 0;
}

// Plain keys carry a character. Extended ones have character 0 and only the scan code, as the BIOS
// reports keys with no character.
PcKey Plain(uint8_t ascii, uint8_t scan) { return PcKey{ascii, scan, false}; }
PcKey Extended(uint8_t scan) { return PcKey{0, scan, false}; }

// A key without Esc in front: control characters as Ctrl+letter, the rest
// as typed.
PcKey ControlOrPrintable(uint8_t byte) {
    switch (byte) {
        case 0x00: return Extended(0x03);  // Ctrl+@
        // Ctrl+C gives no key word at all: only the Ctrl+Break flag, which the PC side handles.
        case 0x03: return PcKey{0, 0, true};
        case 0x08:
        case 0x7F: return Plain(8, 0x0E);  // terminals send either for Backspace
        case 0x09: return Plain(9, 0x0F);
        case 0x0D: return Plain(13, 0x1C);
        case 0x1C: return Plain(0x1C, 0x2B);  // Ctrl+backslash
        case 0x1D: return Plain(0x1D, 0x1B);  // Ctrl+]
        case 0x1E: return Plain(0x1E, 0x07);  // Ctrl+^
        case 0x1F: return Plain(0x1F, 0x0C);  // Ctrl+_
        default: break;
    }
    // The other control bytes are Ctrl with a letter, with the letter's scan code. For example,
    // 0x01 becomes character 1 with the scan code of 'a', 0x1E.
    if (byte < 0x20) return Plain(byte, ScanCodeOf(char('a' + byte - 1)));
    // Printable bytes keep their character. Characters outside ScanCodeOf's rows get scan code 0.
    return Plain(byte, ScanCodeOf(char(byte)));
}

// Alt with a character: the PC gives no character, only the key's code.
bool AltKey(char c, PcKey& key) {
    // Alt+1..Alt+9 are consecutive codes from 0x78, so Alt+3 is 0x78 + 2 = 0x7A.
    if (c >= '1' && c <= '9') {
        key = Extended(uint8_t(0x78 + (c - '1')));
        return true;
    }
    if (c == '0') key = Extended(0x81);
    else if (c == '-') key = Extended(0x82);
    else if (c == '=') key = Extended(0x83);
    else if (c == 0x7F) key = Extended(0x0E);
    else if (c == '\r') key = Extended(0x1C);
    else if (ScanCodeOf(c) != 0) key = Extended(ScanCodeOf(c));
    else return false;
    return true;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
enum class Modifier { None, Shift, Alt, Ctrl };
Modifier ModifierOf(int parameter) {
    // Parameters 0 and 1 both mean no modifier. The parameter is missing (0) when the sequence has
    // no ';'.
    int bits = parameter > 1 ? parameter - 1 : 0;
    // With several modifiers, only one is kept. Parameter 7 (bits 6, Ctrl and Alt) gives Alt.
    if (bits & 2) return Modifier::Alt;  // the BIOS lets Alt win
    if (bits & 4) return Modifier::Ctrl;
    if (bits & 1) return Modifier::Shift;
    return Modifier::None;
}

enum class Nav { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

PcKey NavigationKey(Nav nav, Modifier modifier) {
    //                               Up    Down  Left  Right Home  End   PgUp  PgDn  Ins   Del
    static const uint8_t plain[] = {0x48, 0x50, 0x4B, 0x4D, 0x47, 0x4F, 0x49, 0x51, 0x52, 0x53};
    // Shift has no table and falls through to the plain codes.
    static const uint8_t ctrl[] = {0x8D, 0x91, 0x73, 0x74, 0x77, 0x75, 0x84, 0x76, 0x92, 0x93};
    static const uint8_t alt[] = {0x98, 0xA0, 0x9B, 0x9D, 0x97, 0x9F, 0x99, 0xA1, 0xA2, 0xA3};
    int i = int(nav);
    if (modifier == Modifier::Ctrl) return Extended(ctrl[i]);
    if (modifier == Modifier::Alt) return Extended(alt[i]);
    return Extended(plain[i]);
}

// F1..F12 as number 1..12.
PcKey FunctionKey(int number, Modifier modifier) {
    if (number <= 10) {
        static const uint8_t first[] = {0x3B, 0x54, 0x68, 0x5E};  // none, Shift, Alt, Ctrl
        // The tables are indexed by int(modifier), so their order must match the enum's: None,
        // Shift, Alt, Ctrl. For example, Alt+F2 is 0x68 + 1 = 0x69.
        return Extended(uint8_t(first[int(modifier)] + number - 1));
    }
    static const uint8_t f11[] = {0x85, 0x87, 0x8B, 0x89};
    // F11 and F12 have their own codes. Shift+F12 is 0x87 + 1 = 0x88.
    return Extended(uint8_t(f11[int(modifier)] + number - 11));
}

// "ESC [ parameters final": cursor keys, editing keys and function keys in
// the forms of xterm, VT220 and the Linux console.
bool CsiKey(const std::string& parameters, char final, PcKey& key) {
    int values[2] = {0, 0};
    int index = 0;
    for (char c : parameters) {
        // Only the first ';' moves on to the second value. A second one is not a digit and rejects
        // the whole sequence, so three parameters mean no key.
        if (c == ';' && index == 0)
            index = 1;
        else if (c >= '0' && c <= '9')
            values[index] = values[index] * 10 + (c - '0');
        else
            return false;  // mouse reports, answers to queries
    }
    int first = values[0];
    // "ESC [ 1 ; 5 A" gives first 1 and modifier Ctrl (5 - 1 = 4), so Ctrl+Up, ctrl[0], 0x8D.
    Modifier modifier = ModifierOf(values[1]);
    switch (final) {
        case 'A': key = NavigationKey(Nav::Up, modifier); return true;
        case 'B': key = NavigationKey(Nav::Down, modifier); return true;
        case 'C': key = NavigationKey(Nav::Right, modifier); return true;
        case 'D': key = NavigationKey(Nav::Left, modifier); return true;
        case 'H': key = NavigationKey(Nav::Home, modifier); return true;
        case 'F': key = NavigationKey(Nav::End, modifier); return true;
        case 'P': key = FunctionKey(1, modifier); return true;
        case 'Q': key = FunctionKey(2, modifier); return true;
        case 'R': key = FunctionKey(3, modifier); return true;
        case 'S': key = FunctionKey(4, modifier); return true;
        // The back-tab sequence ignores any modifier.
        case 'Z': key = Extended(0x0F); return true;  // Shift+Tab
        case '~': break;
        default: return false;
    }
    // Only '~' sequences reach here. The number picks the key, and the gaps at 16 and 22 follow
    // the VT220 numbering.
    switch (first) {
        case 1:
        case 7: key = NavigationKey(Nav::Home, modifier); return true;
        case 2: key = NavigationKey(Nav::Ins, modifier); return true;
        case 3: key = NavigationKey(Nav::Del, modifier); return true;
        case 4:
        case 8: key = NavigationKey(Nav::End, modifier); return true;
        case 5: key = NavigationKey(Nav::PgUp, modifier); return true;
        case 6: key = NavigationKey(Nav::PgDn, modifier); return true;
        case 11: case 12: case 13: case 14: case 15:
            key = FunctionKey(first - 10, modifier);
            return true;
        // 17..21 are F6..F10: 17 - 11 = 6.
        case 17: case 18: case 19: case 20: case 21:
            key = FunctionKey(first - 11, modifier);
            return true;
        case 23:
        case 24: key = FunctionKey(first - 12, modifier); return true;
        default: return false;
    }
}

// "ESC O x", the keypad's application mode.
bool Ss3Key(char c, PcKey& key) {
    switch (c) {
        case 'A': key = NavigationKey(Nav::Up, Modifier::None); return true;
        case 'B': key = NavigationKey(Nav::Down, Modifier::None); return true;
        case 'C': key = NavigationKey(Nav::Right, Modifier::None); return true;
        case 'D': key = NavigationKey(Nav::Left, Modifier::None); return true;
        case 'H': key = NavigationKey(Nav::Home, Modifier::None); return true;
        case 'F': key = NavigationKey(Nav::End, Modifier::None); return true;
        case 'P': case 'Q': case 'R': case 'S':
            key = FunctionKey(c - 'P' + 1, Modifier::None);
            return true;
        case 'M': key = Plain(13, 0x1C); return true;  // keypad Enter
        default: return false;
    }
}

// Bytes that may be the start of a longer sequence: wait for the rest, or
// drop them once none comes.
KeyDecode Cut(const std::string& bytes, bool final, size_t& used) {
    // Until the caller sets `final`, more bytes may still complete the sequence.
    if (!final) return KeyDecode::Incomplete;
    // Once no more bytes come, everything buffered is dropped together, not just the first byte.
    used = bytes.size();
    return KeyDecode::Skipped;
}

KeyDecode EscapeSequence(const std::string& bytes, bool final, PcKey& key, size_t& used) {
    if (bytes.size() == 1) {
        // A lone ESC may still be the start of a sequence. It only counts as the Esc key once
        // `final` says no more bytes came.
        if (!final) return KeyDecode::Incomplete;
        key = Plain(27, 0x01);
        used = 1;
        return KeyDecode::Key;
    }
    char second = bytes[1];
    if (second == '[') {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (bytes.size() >= 3 && bytes[2] == '[') {
            // "ESC [ [" without its fourth byte might still become an F key.
            if (bytes.size() < 4) {
                return Cut(bytes, final, used);
            }
            used = 4;
            // The fourth byte is used even when it names no F key, so that one sequence is never
            // read as several keys.
            if (bytes[3] < 'A' || bytes[3] > 'E') return KeyDecode::Skipped;
            key = FunctionKey(bytes[3] - 'A' + 1, Modifier::None);
            return KeyDecode::Key;
        }
        // Parameter and intermediate bytes (0x20..0x3F) run up to the final byte, which is the
        // first byte outside that range.
        size_t at = 2;
        while (at < bytes.size() && uint8_t(bytes[at]) >= 0x20 && uint8_t(bytes[at]) <= 0x3F) ++at;
        if (at == bytes.size()) {
            return Cut(bytes, final, used);
        }
        // The final byte is used too. Parameters CsiKey does not understand, such as mouse
        // reports, drop the whole sequence.
        used = at + 1;
        return CsiKey(bytes.substr(2, at - 2), bytes[at], key) ? KeyDecode::Key : KeyDecode::Skipped;
    }
    if (second == 'O') {
        if (bytes.size() < 3) {
            return Cut(bytes, final, used);
        }
        used = 3;
        return Ss3Key(bytes[2], key) ? KeyDecode::Key : KeyDecode::Skipped;
    }
    // ESC followed by a character with a scan code is read as Alt with that key, using both bytes.
    if (AltKey(second, key)) {
        used = 2;
        return KeyDecode::Key;
    }
    // Esc followed by another key typed quickly.
    key = Plain(27, 0x01);
    used = 1;
    return KeyDecode::Key;
}

// Characters of the PC's code page typed as UTF-8 arrive as that byte, as
// Alt and the keypad would type them.
KeyDecode Utf8Character(const std::string& bytes, bool final, PcKey& key, size_t& used) {
    uint8_t lead = uint8_t(bytes[0]);
    // The length comes from the lead byte alone. A stray continuation byte (0x80..0xBF) counts as
    // a single byte and is looked up by itself.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (bytes.size() < length) {
        return Cut(bytes, final, used);
    }
    used = length;
    // Built once, on first use. Only code-page bytes whose UTF-8 starts at 0x80 or above go in, so
    // ASCII text never maps back to a high byte. When two bytes give the same text, emplace keeps
    // the first.
    static const std::map<std::string, uint8_t> codePage = [] {
        std::map<std::string, uint8_t> table;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            std::string text = sim::Cp437ToUtf8(std::string(1, char(byte)));
            if (uint8_t(text[0]) >= 0x80) table.emplace(text, uint8_t(byte));
        }
        return table;
    }();
    auto found = codePage.find(bytes.substr(0, length));
    // Characters the code page lacks use their bytes and give no key.
    if (found == codePage.end()) return KeyDecode::Skipped;
    // Typed code-page characters have scan code 0, as Alt with the keypad gives them.
    key = Plain(found->second, 0);
    return KeyDecode::Key;
}

}  // namespace

KeyDecode DecodeTerminalKey(const std::string& bytes, bool final, PcKey& key, size_t& used) {
    // Reset first, so that Incomplete and Skipped never leave a stale key behind.
    used = 0;
    key = PcKey{};
    if (bytes.empty()) return KeyDecode::Incomplete;
    uint8_t first = uint8_t(bytes[0]);
    if (first == Esc) return EscapeSequence(bytes, final, key, used);
    // Bytes from 0x80 up can only start UTF-8 here, since raw mode passes them through unchanged.
    if (first >= 0x80) return Utf8Character(bytes, final, key, used);
    used = 1;
    key = ControlOrPrintable(first);
    return KeyDecode::Key;
}

}  // namespace simrun
