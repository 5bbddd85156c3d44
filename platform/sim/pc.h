// The simulated PC of the hosted build: 1 MB of memory with the BIOS data
// area and text screen memory, and interrupt handlers that answer as the
// BIOS, DOS, the disk caches and the mouse driver do. A test sets the scene
// through the public members, runs a program and reads back the screen,
// the files and the devices.
#pragma once

#include <stdint.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "runtime/program.h"

namespace sim {

// Display adapters the BIOS can report.
enum class Adapter { Mda, Cga, Mcga, Ega, Ega64, EgaMono, Hercules, Vga };

struct Key {
    uint8_t ascii;
    uint8_t scan;
};

struct MultiplexCache {
    bool installed = false;
    uint8_t status[26];      // per drive; bit 6 set = write caching off
    int resets = 0;          // BX = 2 requests
    std::vector<std::string> calls;  // "get C", "on C", "off D", "reset"
};

struct HyperDisk {
    bool installed = false;
    uint8_t identifier = 0xE0;  // DFh..FFh
};

struct MouseDriver {
    bool installed = false;
    uint16_t buttonsReported = 2;  // what the reset answers in BX (2, 3 or FFFFh)
    uint16_t x = 0, y = 0;
    uint16_t buttons = 0;          // bit 0 left, 1 right, 2 middle
    int showCount = -1;            // visible when >= 0
    uint16_t minX = 0, maxX = 639, minY = 0, maxY = 199;
    int resets = 0, softResets = 0;
    bool graphicsPointerSet = false;
    uint16_t hotX = 0, hotY = 0;
    uint16_t graphicsMasks[32] = {};
    bool textPointerSet = false;
    uint16_t textFirst = 0, textLast = 0;
    std::vector<uint16_t> calls;   // AX of every call, in order
    // Button states handed out one per position read (function 3) once the
    // current one has been read; the last state stays.
    std::deque<uint16_t> buttonScript;
};

class Pc {
public:
    Pc();  // VGA colour, mode 3, 80 x 25, DOS 5.0, drive C: current

    // --- the scene --------------------------------------------------------
    Adapter adapter = Adapter::Vga;
    uint8_t dosMajor = 5, dosMinor = 0;
    uint8_t lastDrive = 5;                     // number of logical drives (LASTDRIVE=E)
    int diskettes = 2;                         // 1 or 2 (equipment byte bits 7..6)
    std::map<char, std::string> drives;        // drive letter -> host folder
    std::map<char, std::string> directories;   // drive letter -> "\GAMES" (no trailing \)
    uint8_t currentDrive = 2;                  // 0 = A
    std::map<std::string, std::string> environment;
    bool diskFull = false;                     // writes fall short
    bool dosBreak = false;                     // DOS BREAK setting
    bool nullMultiplexVector = false;          // int 2Fh vector segment 0
    std::vector<uint8_t> answeringIdentifiers; // multiplex ids answering FFh without the signature
    MultiplexCache cache;
    HyperDisk hyperDisk;
    MouseDriver mouse;
    int diskResets = 0;                        // int 13h AH=0 DL=80h

    // Sets a text mode as the BIOS does; rows 25, 43 or 50 load the font.
    void SetVideoMode(uint8_t mode, uint8_t rows = 25);
    // Puts the screen into a graphics mode (as a previous program may leave it).
    void SetGraphicsMode(uint8_t mode);
    void SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths = 0);
    void SetDate(uint16_t year, uint8_t month, uint8_t day);
    void QueueKey(uint8_t ascii, uint8_t scan = 0);
    void QueueExtendedKey(uint8_t scan);       // ascii 0
    void QueueText(const std::string& text);   // plain characters; '\r' is Enter
    void PressCtrlBreak();                     // as the BIOS keyboard handler does

    // --- running a program ------------------------------------------------
    // Runs `main` as a DOS program with the given command tail (without the
    // program name). Returns its exit code. A program that waits for a key
    // while none is queued ends with KeysExhausted.
    static constexpr int KeysExhausted = -1;
    int Run(ProgramMain main, const std::string& commandTail,
            const std::string& programPath = "C:\\QUORVN.EXE");

    // --- what the test reads back -----------------------------------------
    uint8_t Columns() const;
    uint8_t Rows() const;
    uint8_t VideoMode() const;                 // BIOS mode byte
    char CharAt(int column, int row) const;    // 1-based screen position
    uint8_t AttributeAt(int column, int row) const;
    std::string RowText(int row) const;        // one screen row, trailing blanks kept
    std::string ScreenText() const;            // rows joined by '\n', trailing blanks cut
    int cursorColumn() const;                  // 1-based, from the BIOS
    int cursorRow() const;
    uint8_t cursorStart = 6, cursorEnd = 7;    // shape from int 10h AH=01h
    int bells = 0;
    int modeSets = 0;                          // int 10h AH=00h calls
    std::string standardOutput;                // what went to DOS handle 1 and 2
    uint64_t cellWrites = 0;                   // text screen bytes poked (both bytes of a cell count once each)

    // --- memory -----------------------------------------------------------
    std::vector<uint8_t> memory;               // 1 MB + 64 KB
    uint8_t& Byte(uint16_t segment, uint16_t offset);
    uint16_t ReadWord(uint16_t segment, uint16_t offset) const;
    void WriteWord(uint16_t segment, uint16_t offset, uint16_t value);

    // The seam calls these.
    void Interrupt(uint8_t number, platform::Registers& regs);

    // ... handlers and DOS state are private to the implementation.
};

// The PC that the seam is connected to while a program runs.
Pc& CurrentPc();

}  // namespace sim
