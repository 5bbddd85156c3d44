/*
 * Reads the program's own command tail and environment straight from memory through the program
 * segment. The tail sits at 80h (a length byte, then text ending in CR), and the environment's
 * segment is the word at 2Ch. ParamCount and ParamStr split the tail into words separated by
 * blanks or tabs. ParamStr(0) gives the program path that follows the environment variables, and
 * GetEnv finds a variable by exact, case-sensitive name. Nothing is cached: each call reads memory
 * afresh, and every scan of the environment stops at 8000h bytes.
 */
#include "platform/machine.h"
#include "runtime/program.h"

namespace {

constexpr uint16_t TailLength = 0x80;
constexpr uint16_t TailText = 0x81;
constexpr uint16_t EnvironmentPointer = 0x2C;
constexpr uint16_t EnvironmentLimit = 0x8000;

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }

struct Tail {
    uint16_t segment;
    uint8_t length;
    uint8_t At(uint8_t i) const { return platform::PeekByte(segment, uint16_t(TailText + i)); }
};

Tail CommandTail() {
    Tail tail;
    tail.segment = platform::ProgramSegment();
    tail.length = platform::PeekByte(tail.segment, TailLength);
    // The length is capped at 127 so reads stay within the tail bytes 81h..FFh. Setting the length
    // to a CR's index ends the loop at the first CR.
    if (tail.length > 127) tail.length = 127;
    // DOS ends the tail with CR; nothing after it belongs to the words.
    for (uint8_t i = 0; i < tail.length; ++i)
        if (tail.At(i) == '\r') tail.length = i;
    return tail;
}

uint16_t EnvironmentSegment() {
    return platform::PeekWord(platform::ProgramSegment(), EnvironmentPointer);
}

// Offset of the NUL that ends the variables (the second of the double NUL).
uint16_t EndOfVariables(uint16_t environment) {
    // Each variable is NUL-terminated, and the outer loop stops on an empty one; for
    // "A=1\0B=2\0\0" the result is 8.
    uint16_t offset = 0;
    while (offset < EnvironmentLimit && platform::PeekByte(environment, offset) != 0) {
        while (offset < EnvironmentLimit && platform::PeekByte(environment, offset) != 0) ++offset;
        ++offset;
    }
    return offset;
}

String ProgramPath() {
    String path;
    path.Clear();
    uint16_t environment = EnvironmentSegment();
    // A zero environment segment means there is no environment, so the path is empty.
    if (environment == 0) return path;
    // After the double NUL comes a word counting the strings that follow; zero means no program
    // path is given, otherwise the path starts two bytes later.
    uint16_t offset = uint16_t(EndOfVariables(environment) + 1);
    if (platform::PeekWord(environment, offset) == 0) return path;
    offset = uint16_t(offset + 2);
    for (uint8_t c; (c = platform::PeekByte(environment, offset)) != 0 && offset < EnvironmentLimit; ++offset)
        path.Append(char(c));
    return path;
}

}  // namespace

uint8_t ParamCount() {
    Tail tail = CommandTail();
    uint8_t count = 0;
    // A word starts at a non-blank that is either first or follows a blank or tab; " ab\tc" counts
    // 2.
    for (uint8_t i = 0; i < tail.length; ++i)
        if (!IsBlank(tail.At(i)) && (i == 0 || IsBlank(tail.At(uint8_t(i - 1))))) ++count;
    return count;
}

String ParamStr(uint8_t index) {
    if (index == 0) return ProgramPath();
    String word;
    word.Clear();
    Tail tail = CommandTail();
    uint8_t count = 0;
    // Characters of the index-th word are appended, and the start of a later word stops the loop.
    // An index past the last word gives an empty string.
    for (uint8_t i = 0; i < tail.length; ++i) {
        if (IsBlank(tail.At(i))) continue;
        if (i == 0 || IsBlank(tail.At(uint8_t(i - 1)))) ++count;
        if (count == index) word.Append(char(tail.At(i)));
        else if (count > index) break;
    }
    return word;
}

String GetEnv(const char* name) {
    String value;
    value.Clear();
    uint16_t environment = EnvironmentSegment();
    if (environment == 0) return value;
    uint16_t offset = 0;
    while (offset < EnvironmentLimit && platform::PeekByte(environment, offset) != 0) {
        // The name is compared byte by byte from the variable's start. A match needs the whole
        // name followed directly by '=', so "PATH" does not match "PATHEXT=...", and letter case
        // must agree.
        uint16_t i = 0;
        while (name[i] && platform::PeekByte(environment, uint16_t(offset + i)) == uint8_t(name[i])) ++i;
        bool found = name[i] == '\0' && platform::PeekByte(environment, uint16_t(offset + i)) == '=';
        if (found) {
            for (uint16_t at = uint16_t(offset + i + 1);
                 at < EnvironmentLimit && platform::PeekByte(environment, at) != 0; ++at)
                value.Append(char(platform::PeekByte(environment, at)));
            return value;
        }
        while (offset < EnvironmentLimit && platform::PeekByte(environment, offset) != 0) ++offset;
        // Moves past the rest of the variable and its NUL to the next one.
        ++offset;
    }
    return value;
}
