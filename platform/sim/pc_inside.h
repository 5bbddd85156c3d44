// What the simulated PC's files share behind the public face of Pc: the
// machine state that tests do not set, the BIOS data area layout, and the
// handlers of each interrupt.
#pragma once

#include <stdint.h>

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/pc.h"

namespace sim::detail {

using platform::Registers;

// Thrown to unwind a program back to Pc::Run (or a child back to its exec).
struct ProgramEnd {
    int code;
};

// --- memory layout ---------------------------------------------------------

constexpr uint32_t MemorySize = 0x110000;
inline uint32_t Linear(uint16_t segment, uint16_t offset) { return uint32_t(segment) * 16 + offset; }

constexpr uint16_t BiosSegment = 0x0040;
constexpr uint16_t TransferSegment = 0x0060;  // 512 bytes below the first memory block
constexpr uint16_t ArenaStart = 0x0200;       // first memory control block
constexpr uint16_t ArenaEnd = 0xA000;         // top of conventional memory
constexpr uint16_t RomSegment = 0xF000;

namespace bda {
constexpr uint16_t Equipment = 0x10;
constexpr uint16_t ShiftFlags = 0x17;
constexpr uint16_t ShiftFlags2 = 0x18;
constexpr uint16_t KeyboardHead = 0x1A;
constexpr uint16_t KeyboardTail = 0x1C;
constexpr uint16_t KeyboardRing = 0x1E;
constexpr uint16_t Mode = 0x49;
constexpr uint16_t Columns = 0x4A;
constexpr uint16_t PageSize = 0x4C;
constexpr uint16_t PageStart = 0x4E;
constexpr uint16_t Cursor = 0x50;  // column, row for each of 8 pages
constexpr uint16_t CursorEnd = 0x60;
constexpr uint16_t CursorStart = 0x61;
constexpr uint16_t ActivePage = 0x62;
constexpr uint16_t CrtcPort = 0x63;
constexpr uint16_t ModeControl = 0x65;
constexpr uint16_t Ticks = 0x6C;
constexpr uint16_t Midnight = 0x70;
constexpr uint16_t BreakFlag = 0x71;
constexpr uint16_t KeyboardStart = 0x80;
constexpr uint16_t KeyboardEnd = 0x82;
constexpr uint16_t LastRow = 0x84;
constexpr uint16_t CharHeight = 0x85;
constexpr uint16_t VideoControl = 0x87;
constexpr uint16_t Switches = 0x88;
constexpr uint16_t VgaFlags = 0x89;
constexpr uint16_t DisplayCode = 0x8A;
}  // namespace bda

// --- machine state -----------------------------------------------------------

struct TypedKey {
    bool ctrlBreak;
    uint16_t word;  // scan code high, character low
};

enum class HandleKind { File, Console, Null };

struct OpenFile {
    HandleKind kind = HandleKind::File;
    int fd = -1;
    std::string host;
    uint8_t access = 0;  // 0 read, 1 write, 2 both
    uint32_t position = 0;
};

constexpr int HandleCount = 20;

struct Machine {
    // Video.
    bool powered = false;
    Adapter poweredAdapter = Adapter::Vga;
    uint16_t vgaScanLines = 400;  // for the next text mode set (int 10h AX=1201h/BL=30h)
    uint16_t scanLines = 400;     // of the text mode now shown
    bool blink = true;

    // Keyboard: typed keys wait here until the BIOS buffer is empty.
    std::deque<TypedKey> typed;
    bool dry = false;  // polling an empty keyboard since dryStart
    uint64_t dryStart = 0;

    // Clock.
    uint64_t timeOfDay = 0;  // microseconds since midnight
    uint16_t year = 1996;
    uint8_t month = 1, day = 1;
    uint64_t elapsed = 0;  // microseconds since power-on, never set back

    // Mouse: when the scripted step shown now ends, and whether a step
    // still follows on from it rather than from the next read.
    uint64_t mouseStepEnds = 0;
    bool mouseStepsChained = false;

    // DOS, per program.
    bool running = false;
    uintptr_t stackBase = 0;  // frame of Pc::Run, for StackRoom
    std::array<std::optional<OpenFile>, HandleCount> handles;
    uint16_t psp = 0;
    uint16_t dtaSegment = 0, dtaOffset = 0;
    uint16_t lastError = 0;
    uint8_t childCode = 0;
    bool vectorSetByProgram[256] = {};
    uint16_t allocationStrategy = 0;
    int consolePendingScan = -1;  // second half of an extended key read through DOS
    std::string consoleLine;      // rest of a line typed for a read of standard input

    // The program's own entries for vectors it takes over (linear address ->
    // vector) and what they call.
    std::map<uint32_t, uint8_t> trapEntries;
    platform::TrapHandlers traps{};
    // DOS's own int 1Bh has seen Ctrl+Break: its next break check acts.
    bool dosBreakPending = false;

    // DOS, on the disks: hidden, system and archive bits by host path (the
    // read-only bit is the host file's write permission).
    std::map<std::string, uint8_t> attributes;
};

Machine& Inside(Pc& pc);

// --- shared helpers ------------------------------------------------------------

// Brings scene members the program can see in memory (equipment byte,
// vectors, a changed adapter) up to date.
void SyncScene(Pc& pc);
void Unhandled(Pc& pc, uint8_t number, const Registers& regs);
std::string ReadAsciiz(Pc& pc, uint16_t segment, uint16_t offset, size_t limit = 128);
void WriteAsciiz(Pc& pc, uint16_t segment, uint16_t offset, const std::string& text);

// Video.
void PowerOnVideo(Pc& pc);
bool EgaClass(Adapter adapter);  // keeps 0040:0084/85 and knows the font calls
void Teletype(Pc& pc, uint8_t character);
uint8_t LastRowNow(Pc& pc);

// Keyboard.
void DeliverTypedKeys(Pc& pc);
// Takes (or, when `remove` is false, looks at) the next BIOS key word; false
// when there is none.
bool NextKeyWord(Pc& pc, uint16_t& word, bool remove);
void FlushBiosBuffer(Pc& pc);  // what has reached the BIOS; keys still to be typed stay
// One poll of an empty keyboard: time moves on; a long dry spell ends the program.
void EmptyPoll(Pc& pc);
// A read that must wait on an empty keyboard: ends the program when no host
// types (Pc::keyboardWaiting), else waits one poll for it.
void WaitForKey(Pc& pc);
void KeyActivity(Pc& pc);

// Clock.
void AdvanceClock(Pc& pc, uint64_t microseconds);
void TimeRead(Pc& pc);  // a reading of the time moves it on by a step
uint32_t TicksNow(const Pc& pc);

// DOS: each group answers the functions it knows and returns false otherwise.
bool DosFileFunctions(Pc& pc, Registers& regs);
bool DosDriveFunctions(Pc& pc, Registers& regs);
bool DosMemoryFunctions(Pc& pc, Registers& regs);
bool DosExecFunctions(Pc& pc, Registers& regs);
bool DosClockFunctions(Pc& pc, Registers& regs);
void DosFail(Pc& pc, Registers& regs, uint16_t error);
void DosSucceed(Registers& regs);
void ResetHandles(Pc& pc);  // closes every handle and opens the standard five
// Standard output and CON: into pc.standardOutput and onto the screen
// through the BIOS teletype, tabs expanded as the console driver does.
void ConsoleWrite(Pc& pc, const uint8_t* bytes, size_t count);
// A key for DOS's console input; waits (ends the program when none is left).
uint8_t ConsoleReadKey(Pc& pc, bool echo);

// Drives and paths.
bool DriveExists(const Pc& pc, uint8_t drive);
uint8_t LogicalDrives(const Pc& pc);
std::string CurrentDirectoryOf(const Pc& pc, uint8_t drive);  // "\" or "\GAMES"

struct DosPath {
    uint16_t error = 0;  // 0 when the text names a path
    uint8_t drive = 0;
    std::vector<std::string> parts;  // upper case, from the root
    bool endsInSeparator = false;    // "C:\MENU\": names a directory, no file
    std::string Text() const;        // "C:\GAMES\X.EXE"
};
DosPath ParseDosPath(const Pc& pc, const std::string& text);

struct HostEntry {
    uint16_t error = 0;  // 3 when a directory on the way is missing
    bool exists = false;
    bool directory = false;
    bool device = false;  // NUL, CON and the other reserved names
    std::string deviceName;
    std::string host;     // the entry's host path, or where a new one would go
};
HostEntry Locate(Pc& pc, const DosPath& path);

// Parses a file name into a 37-byte file control block as int 21h AH=29h
// does; returns AL and how many characters were taken.
uint8_t ParseFileName(const Pc& pc, const std::string& text, uint8_t options, uint8_t fcb[37],
                      size_t& taken);

// Memory blocks.
void ResetArena(Pc& pc);
uint16_t AllocateBlock(Pc& pc, uint16_t paragraphs, uint16_t owner, uint16_t& error,
                       uint16_t& largest);
void SetBlockName(Pc& pc, uint16_t segment, const std::string& name);
void FreeBlocksOf(Pc& pc, uint16_t owner);
uint16_t LargestFreeBlock(Pc& pc);

// Programs.
void StartProgram(Pc& pc, const std::string& commandTail, const std::string& programPath,
                  uint16_t parent);
void EndProgram(Pc& pc);

// The mains: called before each file operation; cuts the power when the
// test asked for it there.
void FileOperation(Pc& pc);

// Vectors the program may answer itself.
// True when the vector points at the program's own entry for it.
bool ProgramAnswers(Pc& pc, uint8_t vector);
// The processor's divide error: the program's handler, or DOS's, which ends
// the program.
void DivideError(Pc& pc);
// Counts the program's interrupt calls and raises a scripted divide error.
void ProcessorStep(Pc& pc);
// DOS's Ctrl+C check at the start of a call of function `function`.
void DosBreakCheck(Pc& pc, uint8_t function);
// The BIOS has called int 1Bh for Ctrl+Break.
void BiosBreakKey(Pc& pc);
// A DOS call reached a drive that is not ready: int 24h. Returns the error
// the call fails with when the handler fails it; DOS's own handler ends
// the program (Abort).
uint16_t CriticalError(Pc& pc, uint8_t drive, bool writing);

// Handlers.
void VideoBios(Pc& pc, Registers& regs);
void DiskBios(Pc& pc, Registers& regs);
void SystemBios(Pc& pc, Registers& regs);
void KeyboardBios(Pc& pc, Registers& regs);
void ClockBios(Pc& pc, Registers& regs);
void Dos(Pc& pc, Registers& regs);
void Multiplex(Pc& pc, Registers& regs);
void MouseDriverCall(Pc& pc, Registers& regs);

}  // namespace sim::detail
