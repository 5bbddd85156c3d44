// The simulated PC of the hosted build: 1 MB of memory with the BIOS data
// area and text screen memory, and interrupt handlers that answer as the
// BIOS, DOS, the disk caches and the mouse driver do. A test sets the scene
// through the public members, runs a program and reads back the screen,
// the files and the devices.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "runtime/program.h"

namespace sim {

// Display adapters the BIOS can report. Each answers int 10h as such a card
// does: only the VGA and the MCGA know 1A00h, only the EGA classes and the VGA
// know 12h/BL=10h and the font calls, the monochrome cards (Mda, Hercules,
// EgaMono) run mode 7 only, and the BIOS of the cards before the EGA leaves
// the row and character-height bytes 0040:0084/85 at 0.
enum class Adapter { Mda, Cga, Mcga, Ega, Ega64, EgaMono, Hercules, Vga };

struct Key {
    uint8_t ascii;
    uint8_t scan;
};

struct MultiplexCache {
    bool installed = false;
    // Per drive A..Z; bit 6 set = write caching off. Requests for any drive
    // set or clear bit 6 and answer the byte.
    uint8_t status[26] = {0x40, 0x40};
    int resets = 0;                  // BX = 2 requests
    int commits = 0;                 // BX = 1 requests
    std::vector<std::string> calls;  // "get C", "on C", "off D", "reset", "commit", "sub 1 C"
};

struct HyperDisk {
    bool installed = false;
    uint8_t identifier = 0xE0;  // DFh..FFh
};

struct MouseDriver {
    bool installed = false;
    uint16_t buttonsReported = 2;  // what the reset answers in BX (2, 3 or FFFFh)
    uint16_t x = 0, y = 0;         // reported rounded down to a cell (8) in text modes
    uint16_t buttons = 0;          // bit 0 left, 1 right, 2 middle
    int showCount = -1;            // visible when >= 0
    uint16_t minX = 0, maxX = 639, minY = 0, maxY = 199;
    int resets = 0, softResets = 0;
    bool graphicsPointerSet = false;
    uint16_t hotX = 0, hotY = 0;
    uint16_t graphicsMasks[32] = {};
    bool textPointerSet = false;
    uint16_t textPointerType = 0;  // BX of function 0Ah: 0 software, 1 hardware
    uint16_t textFirst = 0, textLast = 0;
    std::vector<uint16_t> calls;   // AX of every call, in order, driver or not
    // Button states: each position read (function 3) first takes the next
    // state from here, if any, into `buttons`; the last state stays.
    std::deque<uint16_t> buttonScript;
    // The user's hand over clock time: each step holds the pointer (kept
    // within the range) and the buttons for so many microseconds, the first
    // from the position read that finds it, each next one from the end of the
    // one before. A read shows the step its time falls in, so a step shorter
    // than the gap between two reads may never be seen; the last state stays.
    // Taken before `buttonScript`.
    struct Step {
        uint16_t x, y, buttons;
        uint32_t microseconds;
    };
    std::deque<Step> steps;
};

// The mains, for cutting the power (or pressing reset) in the middle of a
// program. Once the running program has made `cutAfterFileOperations` file
// operations (int 21h calls that name a file, or that use the handle of a
// disk file), its next one never happens: the program stops on the spot and
// Run answers PowerCut. No exit handler runs; files keep what reached them.
// The cut happens once: the next run has the power on again.
struct PowerSupply {
    int cutAfterFileOperations = -1;  // -1: no cut
    int fileOperations = 0;           // of the program running, or run last
};

// The processor, for faults a test wants in the middle of a program: after
// the running program has made `divideErrorAfterCalls` interrupt calls, a
// divide error (int 00h) comes before its next one, as if the instruction
// before it had divided by zero. It happens once.
struct Processor {
    int divideErrorAfterCalls = -1;  // -1: none
    int calls = 0;                   // of the program running, or run last
};

// One int 21h AH=4Bh request.
struct ExecCall {
    std::string path;         // full DOS path, upper case
    std::string commandTail;  // without its length byte and CR
    uint16_t error = 0;       // DOS error answered, 0 = the child ran
    uint8_t exitCode = 0;     // what the child ended with
};

class Pc;
// Stands in for a child program: runs on the PC while the parent waits
// inside int 21h AH=4Bh and returns the child's exit code. It may use the
// seam, Interrupt() and the read-back helpers, but must not Run() a program,
// whose runtime state the parent shares.
using ChildProgram = std::function<uint8_t(Pc&, const ExecCall&)>;

namespace detail {
struct Machine;
Machine& Inside(Pc& pc);
}  // namespace detail

class Pc {
public:
    Pc();  // VGA colour, mode 3, 80 x 25, DOS 5.0, drive C: current; 1 January 1996 noon
    ~Pc();
    // Makes this a new PC, as the constructor leaves it, keeping only the
    // storage of its memory: a fuzzer runs a program on a fresh PC many
    // thousand times a second, and a megabyte taken anew each time costs
    // more than the run.
    void Reset();
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    // --- the scene --------------------------------------------------------
    // Changing the adapter powers the video up again in its first mode (7 on
    // the monochrome cards, 3 otherwise) at the next call into the PC.
    Adapter adapter = Adapter::Vga;
    uint8_t dosMajor = 5, dosMinor = 0;
    uint8_t lastDrive = 5;                     // number of logical drives (LASTDRIVE=E)
    int diskettes = 2;                         // 1 or 2 (equipment byte bits 7..6)
    // A drive exists for DOS when it is mapped here, and A: and B: always
    // (with one diskette B: is DOS's second name for A:).
    std::map<char, std::string> drives;        // drive letter -> host folder
    std::map<char, std::string> directories;   // drive letter -> "\GAMES" (no trailing \), root "\"
    uint8_t currentDrive = 2;                  // 0 = A
    std::map<std::string, std::string> environment;  // COMSPEC=C:\COMMAND.COM at first
    bool diskFull = false;                     // writes to files fall short with 0 bytes
    int64_t diskFreeBytes = -1;                // bytes files may still grow by; -1 unlimited
    bool dosBreak = false;                     // DOS BREAK setting
    // Drives whose disk is not ready (an empty diskette drive): a DOS call
    // that names a file or directory there raises a critical error (int 24h).
    std::set<char> notReadyDrives;
    Processor processor;
    bool nullMultiplexVector = false;          // int 2Fh vector segment 0 (calls still answered)
    std::vector<uint8_t> answeringIdentifiers; // multiplex ids answering FFh without the signature
    MultiplexCache cache;
    HyperDisk hyperDisk;
    MouseDriver mouse;
    PowerSupply power;
    int diskResets = 0;                        // int 13h AH=0 DL=80h
    uint16_t programParagraphs = 0x1000;       // memory block of a running program, PSP included
    // Children by full DOS path ("C:\SAVER\ZARURAVI.COM") or by file name
    // ("ZARURAVI.COM"). The program file must exist on its drive either way;
    // one without an entry here ends at once with exit code 0.
    std::map<std::string, ChildProgram> programs;
    uint16_t childParagraphs = 0x1000;         // free memory a child needs to start

    // Time moves by this step on every keyboard poll that finds no key and
    // on every reading of the time, so that busy loops end.
    uint32_t pollStepMicroseconds = 10000;
    // A program that keeps polling an empty keyboard this long (clock time
    // since the last key or scripted mouse state was taken) ends with
    // KeysExhausted.
    uint64_t idleLimitMicroseconds = 60000000;
    // A host that types while the program runs (a terminal) sets this. A
    // program that polls an empty keyboard, or waits on one, calls it first,
    // and it may queue keys. It answers false when no key will come any more:
    // the program then ends with KeysExhausted. A waiting read calls it again
    // and again, time moving by a poll step each time; the idle limit holds
    // as for polls. Unset, a waiting read ends the program at once.
    std::function<bool(Pc&)> keyboardWaiting;
    // Called with its length when a program waits (int 15h AH=86h), before
    // the clock moves on: a terminal shows the screen for that long.
    std::function<void(Pc&, uint32_t microseconds)> timeWaiting;

    // Sets a text mode as the BIOS does; rows 25, 43 or 50 load the font.
    // Not counted in modeSets.
    void SetVideoMode(uint8_t mode, uint8_t rows = 25);
    // Puts the screen into a graphics mode (as a previous program may leave it).
    void SetGraphicsMode(uint8_t mode);
    void SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths = 0);
    void SetDate(uint16_t year, uint8_t month, uint8_t day);
    void AdvanceTime(uint64_t microseconds);
    // Keys reach the BIOS buffer one at a time, each once the program has
    // taken the one before, as if typed while the program waits.
    void QueueKey(uint8_t ascii, uint8_t scan = 0);
    void QueueExtendedKey(uint8_t scan);       // ascii 0
    void QueueText(const std::string& text);   // plain characters; '\r' is Enter, '\x1b' Esc
    // In its turn among the keys: the BIOS empties its buffer, sets bit 7 of
    // 0040:0071 and queues the word 0000h.
    void PressCtrlBreak();
    size_t KeysWaiting() const;                // queued and in the BIOS buffer

    // --- running a program ------------------------------------------------
    // Runs `main` as a DOS program with the given command tail (without the
    // program name; a blank is put before it as COMMAND.COM does). Returns
    // its exit code. A program that waits for a key while none is queued
    // ends with KeysExhausted (unless keyboardWaiting brings one). Handles
    // and memory blocks of the program go with it; the screen, drives,
    // directories and devices stay.
    static constexpr int KeysExhausted = -1;
    static constexpr int PowerCut = -2;
    // DOS ended the program itself, without its exit handlers: its own
    // Ctrl+C handler, Abort at its critical-error prompt, its divide error.
    static constexpr int DosEnded = -3;
    int Run(ProgramMain main, const std::string& commandTail,
            const std::string& programPath = "C:\\QUORVN.EXE");
    std::vector<ExecCall> execs;               // every exec request, in order

    // --- what the test reads back -----------------------------------------
    uint8_t Columns() const;
    uint8_t Rows() const;                      // 25 on adapters that do not keep 0040:0084
    uint8_t VideoMode() const;                 // BIOS mode byte
    uint8_t CharHeight() const;                // 0040:0085, 0 on adapters before the EGA
    uint16_t ScreenSegment() const;            // B000h in mode 7, B800h otherwise
    char CharAt(int column, int row) const;    // 1-based screen position, displayed page
    uint8_t AttributeAt(int column, int row) const;
    std::string RowText(int row) const;        // one screen row, trailing blanks kept
    std::string ScreenText() const;            // rows joined by '\n', trailing blanks cut
    int cursorColumn() const;                  // 1-based, from the BIOS, displayed page
    int cursorRow() const;
    bool CursorVisible() const;                // start line without the hide bit (20h)
    uint8_t cursorStart = 6, cursorEnd = 7;    // CH and CL of int 10h AH=01h as given
    int bells = 0;
    int modeSets = 0;                          // int 10h AH=00h calls
    std::vector<uint8_t> modeRequests;         // AL of every int 10h AH=00h call
    std::string standardOutput;                // what went to DOS handle 1 and 2
    uint64_t cellWrites = 0;                   // text screen bytes written through the seam
    int fileReads = 0, fileWrites = 0;         // int 21h AH=3Fh and 40h calls on disk files
    std::vector<uint16_t> multiplexCalls;      // AX of every int 2Fh call
    std::vector<std::string> unhandledCalls;   // "int 21h AX=5700h": calls no handler knew

    // Host stack bytes a program may use below Pc::Run; 0 = no limit. Host
    // frames are not real-mode frames: a test sets a limit to see a program
    // stop for lack of stack, not to model the 30,000 bytes.
    size_t stackLimit = 0;
    uint32_t Ticks() const;                    // BIOS timer ticks since midnight
    uint64_t MicrosecondsSinceMidnight() const;
    uint16_t Year() const;
    uint8_t Month() const;
    uint8_t Day() const;

    // Host path of a DOS path, found case-insensitively as DOS would;
    // empty when it does not exist.
    std::string HostPath(const std::string& dosPath);
    // The DOS read-only attribute; kept as the host file's write permission.
    // Given a directory, it makes a folder the PC may read but not write in,
    // as a read-only network share or a CD-ROM is: creating, opening for
    // writing, deleting and renaming its files are refused with error 5.
    void SetReadOnly(const std::string& dosPath, bool readOnly);

    // --- memory -----------------------------------------------------------
    std::vector<uint8_t> memory;               // 1 MB + 64 KB
    uint8_t& Byte(uint16_t segment, uint16_t offset);
    uint16_t ReadWord(uint16_t segment, uint16_t offset) const;
    void WriteWord(uint16_t segment, uint16_t offset, uint16_t value);

    // The seam calls these.
    void Interrupt(uint8_t number, platform::Registers& regs);
    uint16_t ProgramSegment() const;
    uint16_t StackRoom() const;

private:
    explicit Pc(std::vector<uint8_t>&& storage);
    std::unique_ptr<detail::Machine> machine_;
    friend detail::Machine& detail::Inside(Pc& pc);
};

// The PC that the seam is connected to: the one running a program, else the
// one made last.
Pc& CurrentPc();

}  // namespace sim
