/*
 * Turns option text into a 16-bit word, and a signed number into decimal text. ParseWord skips
 * blanks, reads a sign and an optional "$" hex marker, then folds in digits through DigitValue.
 * AppendNumber collects digits least significant first and appends them in reverse.
 */
#include "runtime/number.h"

namespace {

// Gives 0 to 15 for a digit of the chosen base and -1 for anything else, so letters count only
// when hex is set.
int8_t DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return int8_t(c - '0');
    if (!hex) return -1;
    if (c >= 'A' && c <= 'F') return int8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return int8_t(c - 'a' + 10);
    return -1;
}

}  // namespace

uint16_t ParseWord(const char* text, uint8_t length) {
    uint8_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = i < length && text[i] == '$';
    if (hex) ++i;
    // A lone sign or "$" with nothing after it also ends here with 0.
    if (i == length) return 0;  // no digits at all

    // 16-bit arithmetic wraps, which is exactly the modulo 65,536 wanted.
    uint16_t value = 0;
    for (; i < length; ++i) {
        int8_t digit = DigitValue(text[i], hex);
        if (digit < 0) return 0;
        value = uint16_t(value * (hex ? 16 : 10) + digit);
    }
    // Negation wraps as well: "-1" gives 65535.
    return negative ? uint16_t(0 - value) : value;
}

void AppendNumber(String& to, int32_t value) {
    // Taking the magnitude in unsigned arithmetic keeps the most negative int32_t correct, since
    // 2147483648 fits in uint32_t.
    uint32_t magnitude = value < 0 ? uint32_t(0) - uint32_t(value) : uint32_t(value);
    if (value < 0) to.Append('-');
    char digits[10];
    uint8_t count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) to.Append(digits[--count]);
}
