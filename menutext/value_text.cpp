/*
 * Converts a field's bytes to and from their shown form. Bytes that an editor would damage, or
 * that ReadShown would trim, are written as ^ followed by two upper-case hex digits. ReadShown
 * drops blanks and tabs only at the ends, which is why AppendShown escapes a blank at either end.
 */
#include "menutext/value_text.h"

namespace {

constexpr char EscapeMark = '^';

bool NeedsEscape(uint8_t byte, bool atEnd) {
    return byte < 0x20 || byte == 0x7F || byte == 0xFF || byte == uint8_t(EscapeMark) ||
           (byte == ' ' && atEnd);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void AppendShown(String& to, const char* bytes, uint8_t count) {
    const char* digits = "0123456789ABCDEF";
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t byte = uint8_t(bytes[i]);
        // A lone blank counts as being at both ends, so " " is shown as ^20.
        if (NeedsEscape(byte, i == 0 || i + 1 == count)) {
            to.Append(EscapeMark);
            to.Append(digits[byte >> 4]);
            to.Append(digits[byte & 0x0F]);
        } else {
            to.Append(char(byte));
        }
    }
}

bool ReadShown(const char* text, uint8_t length, String& bytes) {
    bytes.Clear();
    uint8_t begin = 0;
    while (begin < length && IsBlank(text[begin])) ++begin;
    while (length > begin && IsBlank(text[length - 1])) --length;
    for (uint8_t i = begin; i < length; ++i) {
        if (text[i] != EscapeMark) {
            bytes.Append(text[i]);
            continue;
        }
        // A ^ too close to the end gets -1 for a missing digit, so "^7" at the end is refused.
        int high = i + 1 < length ? HexValue(text[i + 1]) : -1;
        int low = i + 2 < length ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        bytes.Append(char(high << 4 | low));
        // Skips the two digits, so "^5E" yields one ^ byte and reading continues after the E.
        i = uint8_t(i + 2);
    }
    return true;
}
