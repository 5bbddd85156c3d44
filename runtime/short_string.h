// Length-prefixed text of fixed capacity: one length byte, then Capacity
// characters of which only the first `length` count. The byte layout is the
// one stored in files, so records may embed these directly.
#pragma once

#include <stdint.h>

#include "runtime/memory.h"

template <uint8_t Capacity>
struct ShortString {
    uint8_t length;
    char text[Capacity];

    static constexpr uint8_t capacity = Capacity;

    void Clear() { length = 0; }

    void Append(char c) {
        if (length < Capacity) text[length++] = c;
    }
    void Append(const char* s) {
        while (*s) Append(*s++);
    }
    // Reads no further than what fits: a count that passes the capacity
    // may also pass the end of the source.
    void Append(const char* s, uint16_t count) {
        for (uint16_t i = 0; i < count && length < Capacity; ++i) text[length++] = s[i];
    }
    template <uint8_t Other>
    void Append(const ShortString<Other>& other) {
        Append(other.text, other.length);
    }

    void Assign(const char* s) {
        length = 0;
        Append(s);
    }
    template <uint8_t Other>
    void Assign(const ShortString<Other>& other) {
        length = 0;
        Append(other);
    }

    // 1-based like every position the user sees; out of range reads as 0.
    char At(uint8_t position) const {
        return position >= 1 && position <= length ? text[position - 1] : '\0';
    }

    bool Equals(const char* s) const {
        uint8_t i = 0;
        for (; i < length; ++i)
            if (s[i] != text[i] || s[i] == '\0') return false;
        return s[i] == '\0';
    }
    template <uint8_t Other>
    bool Equals(const ShortString<Other>& other) const {
        return length == other.length && MemoryEqual(text, other.text, length);
    }
    bool StartsWith(const char* s) const {
        for (uint8_t i = 0; s[i]; ++i)
            if (i >= length || text[i] != s[i]) return false;
        return true;
    }
    // 1-based position of `needle`, 0 when absent (an empty needle is at 1).
    uint8_t Find(const char* needle) const {
        uint16_t n = 0;
        while (needle[n]) ++n;
        for (uint16_t start = 0; start + n <= length; ++start)
            if (MemoryEqual(text + start, needle, n)) return uint8_t(start + 1);
        return 0;
    }
    // Keeps `count` characters from 1-based `position`, like a substring copy.
    template <uint8_t Other>
    void AssignPart(const ShortString<Other>& from, uint8_t position, uint8_t count) {
        length = 0;
        for (uint16_t i = position; i < uint16_t(position) + count && i <= from.length; ++i)
            if (i >= 1) Append(from.text[i - 1]);
    }
    void Truncate(uint8_t newLength) {
        if (newLength < length) length = newLength;
    }
};

using String = ShortString<255>;

// A NUL-terminated copy for calls that want one; `out` holds length + 1.
template <uint8_t Capacity>
void ToCString(const ShortString<Capacity>& s, char* out) {
    MemoryCopy(out, s.text, s.length);
    out[s.length] = '\0';
}
