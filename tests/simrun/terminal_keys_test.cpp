/*
 * Tests DecodeTerminalKey, which reads bytes sent by a terminal and returns one of three results:
 * Key, with a PC key (ASCII and scan code, or Ctrl+Break); Incomplete, when more bytes may still
 * complete a sequence; or Skipped, when the bytes make no key. `used` tells how many bytes the
 * result took, so the caller can drop them and decode the rest. The bool argument says whether the
 * wait for more bytes is over. Without it, a lone Esc or a cut sequence waits; with it, Esc
 * becomes a key and a cut sequence is dropped.
 */
#include "simrun/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using simrun::DecodeTerminalKey;
using simrun::KeyDecode;
using simrun::PcKey;

// -1 can never be a real ASCII value, since those are 0 to 255.
constexpr int Break = -1;  // expected: Ctrl+Break

// ascii 0 with a scan code marks an extended key such as an arrow or F-key. scan 0 marks a
// character that has no key of its own, such as a code page character.
struct Case {
    const char* name;
    std::string bytes;
    int ascii;  // Break for Ctrl+Break
    uint8_t scan;
};

// What a terminal sends (xterm, VT220, the Linux console, tmux) and the
// BIOS word the PC's keyboard gives for that key.
const Case cases[] = {
    {"letter", "a", 'a', 0x1E},
    {"capital", "Q", 'Q', 0x10},
    {"digit", "7", '7', 0x08},
    {"shifted digit", "!", '!', 0x02},
    {"space", " ", ' ', 0x39},
    {"slash", "/", '/', 0x35},
    {"Enter", "\r", 13, 0x1C},
    {"Ctrl+J", "\n", 10, 0x24},
    {"Tab", "\t", 9, 0x0F},
    {"Backspace as DEL", "\x7f", 8, 0x0E},
    {"Backspace as Ctrl+H", "\b", 8, 0x0E},
    {"Ctrl+A", "\x01", 1, 0x1E},
    {"Ctrl+Y", "\x19", 25, 0x15},
    {"Ctrl+Z", "\x1a", 26, 0x2C},
    {"Ctrl+backslash", "\x1c", 0x1C, 0x2B},
    {"Ctrl+C", "\x03", Break, 0},
    {"Up", "\x1b[A", 0, 0x48},
    {"Down", "\x1b[B", 0, 0x50},
    {"Right", "\x1b[C", 0, 0x4D},
    {"Left", "\x1b[D", 0, 0x4B},
    {"Up, keypad mode", "\x1bOA", 0, 0x48},
    {"Left, keypad mode", "\x1bOD", 0, 0x4B},
    {"Home", "\x1b[H", 0, 0x47},
    {"Home, keypad mode", "\x1bOH", 0, 0x47},
    {"Home, VT220", "\x1b[1~", 0, 0x47},
    {"Home, rxvt", "\x1b[7~", 0, 0x47},
    {"End", "\x1b[F", 0, 0x4F},
    {"End, VT220", "\x1b[4~", 0, 0x4F},
    {"Ins", "\x1b[2~", 0, 0x52},
    {"Del", "\x1b[3~", 0, 0x53},
    {"PgUp", "\x1b[5~", 0, 0x49},
    {"PgDn", "\x1b[6~", 0, 0x51},
    {"F1", "\x1bOP", 0, 0x3B},
    {"F2", "\x1bOQ", 0, 0x3C},
    {"F3", "\x1bOR", 0, 0x3D},
    {"F4", "\x1bOS", 0, 0x3E},
    {"F1, VT220", "\x1b[11~", 0, 0x3B},
    {"F5", "\x1b[15~", 0, 0x3F},
    {"F6", "\x1b[17~", 0, 0x40},
    {"F9", "\x1b[20~", 0, 0x43},
    {"F10", "\x1b[21~", 0, 0x44},
    {"F11", "\x1b[23~", 0, 0x85},
    {"F1, Linux console", "\x1b[[A", 0, 0x3B},
    {"F5, Linux console", "\x1b[[E", 0, 0x3F},
    {"Shift+F1", "\x1b[1;2P", 0, 0x54},
    {"Ctrl+F10", "\x1b[21;5~", 0, 0x67},
    {"Alt+F2", "\x1b[1;3Q", 0, 0x69},
    {"Ctrl+Left", "\x1b[1;5D", 0, 0x73},
    {"Ctrl+PgDn", "\x1b[6;5~", 0, 0x76},
    {"Shift+Up", "\x1b[1;2A", 0, 0x48},
    {"Shift+Tab", "\x1b[Z", 0, 0x0F},
    {"Alt+X", "\x1bx", 0, 0x2D},
    {"Alt+1", "\x1b" "1", 0, 0x78},
    {"keypad Enter", "\x1bOM", 13, 0x1C},
    {"code page character", "\xc3\xa9", 0x82, 0},    // é
    {"box character", "\xe2\x95\x90", 0xCD, 0},      // ═
};

TEST(TerminalKeys, EachSequenceIsOneKey) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcKey key;
        size_t used = 0;
        // ASSERT ends the whole test on the first failure, because the checks below read `key`.
        ASSERT_EQ(DecodeTerminalKey(c.bytes, false, key, used), KeyDecode::Key);
        EXPECT_EQ(used, c.bytes.size());
        // For Ctrl+Break only the flag is checked; ascii and scan are not compared.
        if (c.ascii == Break) {
            EXPECT_TRUE(key.ctrlBreak);
        } else {
            EXPECT_FALSE(key.ctrlBreak);
            EXPECT_EQ(key.ascii, c.ascii);
            EXPECT_EQ(key.scan, c.scan);
        }
        // Followed by more typing, the key still ends where it ends.
        ASSERT_EQ(DecodeTerminalKey(c.bytes + "z", false, key, used), KeyDecode::Key);
        EXPECT_EQ(used, c.bytes.size());
    }
}

TEST(TerminalKeys, LoneEscWaitsForTheTimeoutThenIsEsc) {
    PcKey key;
    size_t used = 0;
    // Without the timeout, Esc alone may be the start of a longer sequence, so the decoder waits.
    EXPECT_EQ(DecodeTerminalKey("\x1b", false, key, used), KeyDecode::Incomplete);
    // After the timeout, Esc is the key itself: ascii 27, scan 01h.
    ASSERT_EQ(DecodeTerminalKey("\x1b", true, key, used), KeyDecode::Key);
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(key.ascii, 27);
    EXPECT_EQ(key.scan, 0x01);

    // Esc pressed twice: the first is a key of its own at once.
    ASSERT_EQ(DecodeTerminalKey("\x1b\x1b", false, key, used), KeyDecode::Key);
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(key.ascii, 27);
}

TEST(TerminalKeys, CutSequencesWaitThenAreDropped) {
    // The last start is two of the three UTF-8 bytes of a character, cut short like the escape
    // sequences.
    for (std::string start : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x95"}) {
        SCOPED_TRACE(start);
        PcKey key;
        size_t used = 0;
        EXPECT_EQ(DecodeTerminalKey(start, false, key, used), KeyDecode::Incomplete);
        // After the timeout, the partial bytes are dropped as a whole: Skipped, with `used`
        // covering all of them.
        EXPECT_EQ(DecodeTerminalKey(start, true, key, used), KeyDecode::Skipped);
        EXPECT_EQ(used, start.size());
    }
}

TEST(TerminalKeys, SequencesOfNoKeyAreSkippedWhole) {
    // A mouse report, a focus event, an unknown VT220 key, a character
    // outside the code page: none types anything, and what follows is read.
    for (std::string bytes : {"\x1b[<0;12;5M", "\x1b[I", "\x1b[99~", "\x1bOx", "\xe2\x82\xac"}) {
        SCOPED_TRACE(bytes);
        PcKey key;
        size_t used = 0;
        // The trailing "k" must stay unused, so the next call can read it as typing.
        EXPECT_EQ(DecodeTerminalKey(bytes + "k", false, key, used), KeyDecode::Skipped);
        EXPECT_EQ(used, bytes.size());
    }
}

}  // namespace
