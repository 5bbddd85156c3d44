// Loading a program as DOS does: the command interpreter's block, then the
// program's environment (the variables, the word 1 and the program's full
// path) and its program segment prefix with the command tail at 80h.
#include <algorithm>
#include <stdexcept>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Both sizes are in paragraphs; 10h paragraphs is the 256-byte PSP.
constexpr uint16_t ShellParagraphs = 0xB0;
constexpr uint16_t PspParagraphs = 0x10;

std::string BaseName(const std::string& path) {
    // Example: "C:\GAMES\PLAY.EXE" gives "PLAY".
    size_t slash = path.find_last_of("\\:/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::vector<uint8_t> EnvironmentBytes(const Pc& pc, const std::string& programPath) {
    std::vector<uint8_t> bytes;
    for (const auto& [name, value] : pc.environment) {
        std::string line = name + "=" + value;
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back(0);
    }
    // A second zero ends the list (the only zero when no variables are set), followed by the word
    // 1 in little-endian order and the path.
    bytes.push_back(0);
    bytes.push_back(1);
    bytes.push_back(0);
    bytes.insert(bytes.end(), programPath.begin(), programPath.end());
    bytes.push_back(0);
    return bytes;
}

uint16_t Take(Pc& pc, uint16_t paragraphs, uint16_t owner) {
    uint16_t error = 0, largest = 0;
    uint16_t segment = AllocateBlock(pc, paragraphs, owner, error, largest);
    // A failed load throws instead of reporting a DOS error.
    if (segment == 0) throw std::logic_error("simulated PC: no memory to load the program");
    return segment;
}

void SetOwner(Pc& pc, uint16_t segment, uint16_t owner) { pc.WriteWord(uint16_t(segment - 1), 1, owner); }

// Zeroes all 256 bytes, then sets the segment past the block at 2, the parent at 16h, a 20-entry
// handle table at 18h with unused entries FFh, the environment at 2Ch, and the table's size and
// far pointer at 32h–36h.
void WritePsp(Pc& pc, uint16_t psp, uint16_t paragraphs, uint16_t parent, uint16_t environment) {
    for (uint16_t i = 0; i < 0x100; ++i) pc.Byte(psp, i) = 0;
    pc.Byte(psp, 0x00) = 0xCD;  // int 20h
    pc.Byte(psp, 0x01) = 0x20;
    pc.WriteWord(psp, 0x02, uint16_t(psp + paragraphs));
    pc.WriteWord(psp, 0x16, parent);
    const uint8_t jft[5] = {1, 1, 1, 0, 2};
    for (uint16_t i = 0; i < 20; ++i) pc.Byte(psp, uint16_t(0x18 + i)) = i < 5 ? jft[i] : 0xFF;
    pc.WriteWord(psp, 0x2C, environment);
    pc.WriteWord(psp, 0x32, 20);
    pc.WriteWord(psp, 0x34, 0x18);
    pc.WriteWord(psp, 0x36, psp);
    pc.Byte(psp, 0x50) = 0xCD;  // int 21h, retf
    pc.Byte(psp, 0x51) = 0x21;
    pc.Byte(psp, 0x52) = 0xCB;
}

// COMMAND.COM parses the first two words into the file blocks at 5Ch and 6Ch.
void WriteFileBlocks(Pc& pc, uint16_t psp, const std::string& tail) {
    uint8_t fcb[37];
    size_t taken = 0;
    // With option 0x01 only, bytes 0–11 are always written, so the uninitialised buffer is safe to
    // copy; the second parse starts where the first stopped.
    ParseFileName(pc, tail, 0x01, fcb, taken);
    for (uint16_t i = 0; i < 16; ++i) pc.Byte(psp, uint16_t(0x5C + i)) = i < 12 ? fcb[i] : 0;
    size_t more = 0;
    ParseFileName(pc, tail.substr(taken), 0x01, fcb, more);
    for (uint16_t i = 0; i < 20; ++i) pc.Byte(psp, uint16_t(0x6C + i)) = i < 12 ? fcb[i] : 0;
}

}  // namespace

void StartProgram(Pc& pc, const std::string& commandTail, const std::string& programPath,
                  uint16_t parent) {
    Machine& m = Inside(pc);
    // The strategy reset below happens before any Take, so blocks land in order from the bottom:
    // shell, environment, then program.
    ResetArena(pc);
    std::fill(std::begin(m.vectorSetByProgram), std::end(m.vectorSetByProgram), false);
    m.lastError = 0;
    m.childCode = 0;
    m.allocationStrategy = 0;
    m.consolePendingScan = -1;
    m.dry = false;  // the idle limit counts from this program's own start

    uint16_t shell = Take(pc, ShellParagraphs, 0);
    // The shell owns itself, is its own parent and has no environment.
    SetOwner(pc, shell, shell);
    SetBlockName(pc, shell, "COMMAND");
    WritePsp(pc, shell, ShellParagraphs, shell, 0);
    if (parent == 0) parent = shell;

    std::vector<uint8_t> env = EnvironmentBytes(pc, programPath);
    // At least 10h paragraphs even for a short environment.
    uint16_t envParagraphs = uint16_t(std::max<size_t>((env.size() + 15) / 16, 0x10));
    // Owner 0xFFFF keeps the block from counting as free until the PSP's segment is known.
    uint16_t environment = Take(pc, envParagraphs, 0xFFFF);
    for (size_t i = 0; i < env.size(); ++i) pc.Byte(environment, uint16_t(i)) = env[i];

    uint16_t paragraphs = std::max<uint16_t>(pc.programParagraphs, PspParagraphs);
    uint16_t psp = Take(pc, paragraphs, 0xFFFF);
    // With the PSP as owner, EndProgram frees the environment together with the program.
    SetOwner(pc, environment, psp);
    SetOwner(pc, psp, psp);
    SetBlockName(pc, psp, BaseName(programPath));
    WritePsp(pc, psp, paragraphs, parent, environment);

    std::string tail = commandTail;
    // A leading blank is added, and the cut to 126 keeps length byte, tail and carriage return
    // within 80h–FFh: 81h + 126 = FFh.
    if (!tail.empty() && tail[0] != ' ' && tail[0] != '\t') tail = " " + tail;
    if (tail.size() > 126) tail.resize(126);
    WriteFileBlocks(pc, psp, tail);
    pc.Byte(psp, 0x80) = uint8_t(tail.size());
    for (size_t i = 0; i < tail.size(); ++i) pc.Byte(psp, uint16_t(0x81 + i)) = uint8_t(tail[i]);
    pc.Byte(psp, uint16_t(0x81 + tail.size())) = '\r';

    m.psp = psp;
    // The transfer area starts at PSP:80h, over the command tail.
    m.dtaSegment = psp;
    m.dtaOffset = 0x80;
    ResetHandles(pc);
}

void EndProgram(Pc& pc) {
    Machine& m = Inside(pc);
    ResetHandles(pc);
    // Frees every block owned by the PSP, environment included; the shell's block keeps its own
    // owner.
    FreeBlocksOf(pc, m.psp);
}

}  // namespace sim::detail
