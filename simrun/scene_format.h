/* Key scripts and screen captures of one program run, shared by the
   simulated PC's scripted mode (quorvane-sim --run), SCENE, its twin in
   DOSBox, and the comparison of the two (tests/scenarios). Plain #defines
   first, for SCENE's assembly.

   A key script is KEYS' text (console/key_names.h) with two marks more:
     {SNAP}       the screen is caught when the program next asks the
                  keyboard for a key and finds none, every key before the
                  mark having been taken
     {SNAP-WAIT}  the screen is caught when the program next waits through
                  the BIOS (int 15h AH=86h); no key is typed before that
     {NEXT}       the next time the program asks, nothing is typed: a
                  program asks once as it starts, before it draws anything,
                  so a script that begins by catching the program's first
                  screen begins {NEXT} {SNAP}
     {CLOCK+N}    as {NEXT}, and the clock jumps N seconds (at most 168)
                  on: the BIOS tick count moves on by as many ticks, so that
                  an idle wait of minutes takes none
   Both machines type the next key only when the program asks for one and
   the BIOS buffer is empty, so a capture finds the same screen on both. A
   program that wants more keys than its script gives is ended: SCENE types
   Esc (at once to a read that waits, after 2 s to polls), the simulated PC
   stops it at its idle limit; the capture file tells, and the comparison
   fails.

   A capture file holds every capture of one run:
     "QSCN", the number of script items never used (word), how often the
     program still wanted a key after the script ran out (word: the Esc
     keys SCENE typed, 1 where the simulated PC ended it), 1 when a
     capture did not fit (byte), 0 (byte); then each capture: its kind
     (byte), the BIOS row byte 0040:0084 (byte), the video mode 0040:0049
     (byte), the rows caught (byte: the row byte plus 1, 25 where it is 0,
     at most 50), the column and row of the mouse pointer's cell (bytes:
     the driver's position divided by 8; FFh FFh without a driver and, on
     the simulated PC, whose screen never shows it, while it is hidden),
     then 80 character and attribute pairs per row. */
#pragma once

#define SCENE_SNAP 0xFFFF
#define SCENE_SNAP_WAIT 0xFFFE
#define SCENE_NEXT 0xFFFD
/* {CLOCK+N}: the first of these plus the ticks of N seconds. */
#define SCENE_CLOCK_FIRST 0xF000
#define SCENE_CLOCK_LAST 0xFBFF

#define SCENE_KIND_KEY 0
#define SCENE_KIND_WAIT 1
#define SCENE_KIND_END 2

#define SCENE_FILE_HEADER 10
#define SCENE_CAPTURE_HEADER 6
#define SCENE_NO_POINTER 0xFF
#define SCENE_MAX_ROWS 50
#define SCENE_ROW_BYTES 160

#ifdef __cplusplus

#include <stdint.h>

#include "console/key_names.h"

namespace scene {

// Reads one item of a key script at text[at], moving `at` past it and past
// the blanks and line ends before it: a key word or a mark, or -1 at the
// end, or -2 for a name that means nothing (with `at` on its '{').
inline int32_t NextScriptItem(const char* text, uint32_t length, uint32_t& at) {
    while (at < length && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    if (at >= length) return -1;
    if (text[at] != '{') return keynames::CharacterWord(text[at++]);
    uint32_t end = at + 1;
    while (end < length && text[end] != '}') ++end;
    if (end >= length || end - at - 1 > 255) return -2;
    const char* name = text + at + 1;
    uint8_t size = uint8_t(end - at - 1);
    if (size > 6 && keynames::SameName("CLOCK+", name, 6)) {
        uint32_t seconds = 0;
        if (size > 9) return -2;
        for (uint8_t i = 6; i < size; ++i) {
            if (name[i] < '0' || name[i] > '9') return -2;
            seconds = seconds * 10 + uint32_t(name[i] - '0');
        }
        uint32_t ticks = (seconds * 1193180UL + 32768) / 65536;  // the timer's 18.2 ticks a second
        if (seconds == 0 || SCENE_CLOCK_FIRST + ticks > SCENE_CLOCK_LAST) return -2;
        at = end + 1;
        return int32_t(SCENE_CLOCK_FIRST + ticks);
    }
    int32_t word = keynames::SameName("SNAP", name, size)        ? SCENE_SNAP
                   : keynames::SameName("SNAP-WAIT", name, size) ? SCENE_SNAP_WAIT
                   : keynames::SameName("NEXT", name, size)      ? SCENE_NEXT
                                                                  : keynames::NamedKeyWord(name, size);
    if (word < 0) return -2;
    at = end + 1;
    return word;
}

// The rows a capture holds for the row byte 0040:0084.
inline uint8_t CaptureRows(uint8_t rowByte) {
    if (rowByte == 0) return 25;
    return rowByte + 1 > SCENE_MAX_ROWS ? SCENE_MAX_ROWS : uint8_t(rowByte + 1);
}

}  // namespace scene

#endif
