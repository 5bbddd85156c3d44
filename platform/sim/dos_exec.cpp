// Int 21h AH=4Bh and 4Dh: starting a child program and waiting for it. The
// program file must be there and enough memory must be free, as on DOS;
// what the child does is a test's ChildProgram, if it gives one.
#include <algorithm>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Carries out function 4Bh: it checks the program file and free memory, records every attempt in
// pc.execs, builds a child PSP in a new block and calls the test's ChildProgram for that file, if
// there is one. While the child runs, Machine's psp and DTA point at the child. A ChildSession
// frees the child's blocks and restores the parent's values when Exec leaves, whether by return or
// by exception. The exit code goes both to the execs record and to childCode, which function 4Dh
// reads.
constexpr uint16_t ErrorInvalidFunction = 1;
constexpr uint16_t ErrorFileNotFound = 2;
constexpr uint16_t ErrorAccessDenied = 5;
constexpr uint16_t ErrorNoMemory = 8;

std::string FileName(const std::string& path) {
    // Keeps what follows the last backslash or colon: C:\GAMES\RUN.EXE gives RUN.EXE.
    size_t slash = path.find_last_of("\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CommandTail(Pc& pc, uint16_t blockSegment, uint16_t blockOffset) {
    // The tail's far pointer sits at offset 2 of the parameter block, offset word first; the tail
    // is a count byte, then text that ends at the count or at CR.
    uint16_t offset = pc.ReadWord(blockSegment, uint16_t(blockOffset + 2));
    uint16_t segment = pc.ReadWord(blockSegment, uint16_t(blockOffset + 4));
    uint8_t length = pc.Byte(segment, offset);
    std::string tail;
    for (uint16_t i = 1; i <= length; ++i) {
        char c = char(pc.Byte(segment, uint16_t(offset + i)));
        if (c == '\r') break;
        tail += c;
    }
    return tail;
}

uint16_t CheckProgram(Pc& pc, const std::string& name, ExecCall& call) {
    DosPath path = ParseDosPath(pc, name);
    // Records the parsed form when parsing worked, else the raw name, so failed calls are recorded
    // too.
    call.path = path.error ? name : path.Text();
    if (name.empty()) return ErrorFileNotFound;
    if (path.error) return path.error;
    HostEntry entry = Locate(pc, path);
    if (entry.error) return entry.error;
    if (!entry.exists || entry.device || path.endsInSeparator) return ErrorFileNotFound;
    if (entry.directory) return ErrorAccessDenied;
    // Memory is checked last, so a missing or unusable file is reported before a shortage.
    if (LargestFreeBlock(pc) < pc.childParagraphs) return ErrorNoMemory;
    return 0;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 0x20);
    return text;
}

// By full path first, then by file name; DOS names know no case.
const ChildProgram* ChildFor(const Pc& pc, const std::string& path) {
    // A match on the full path wins over a match on the file name alone.
    for (const auto& [name, program] : pc.programs)
        if (Upper(name) == path) return &program;
    for (const auto& [name, program] : pc.programs)
        if (Upper(name) == FileName(path)) return &program;
    return nullptr;
}

void Exec(Pc& pc, Registers& regs) {
    // Only AL = 0, load and run, is served.
    if (platform::Low(regs.ax) != 0) return DosFail(pc, regs, ErrorInvalidFunction);
    ExecCall call;
    call.commandTail = CommandTail(pc, regs.es, regs.bx);
    call.error = CheckProgram(pc, ReadAsciiz(pc, regs.ds, regs.dx), call);
    // Recorded before any failure; the index is kept instead of a reference because a child that
    // calls Exec itself adds to the vector.
    pc.execs.push_back(call);
    size_t index = pc.execs.size() - 1;
    if (call.error) return DosFail(pc, regs, call.error);

    Machine& m = Inside(pc);
    struct ChildSession {
        Pc& pc;
        uint16_t psp, dtaSegment, dtaOffset, child;
        ~ChildSession() {
            Machine& m = Inside(pc);
            FreeBlocksOf(pc, child);
            m.psp = psp;
            m.dtaSegment = dtaSegment;
            m.dtaOffset = dtaOffset;
        }
    } session{pc, m.psp, m.dtaSegment, m.dtaOffset, 0};

    uint16_t error = 0, largest = 0;
    // CheckProgram already found a free block large enough, so error and largest go unread.
    uint16_t child = AllocateBlock(pc, pc.childParagraphs, 0xFFFF, error, largest);
    session.child = child;
    // Makes the child its own owner in the arena header just below the block.
    pc.WriteWord(uint16_t(child - 1), 1, child);
    // Named by the file name up to its first dot: RUN.EXE gives RUN.
    SetBlockName(pc, child, FileName(call.path).substr(0, FileName(call.path).find('.')));
    for (uint16_t i = 0; i < 0x100; ++i) pc.Byte(child, i) = 0;
    // The PSP opens with the bytes of an INT 20h instruction, and offset 16h holds the parent's
    // PSP.
    pc.Byte(child, 0) = 0xCD;
    pc.Byte(child, 1) = 0x20;
    pc.WriteWord(child, 0x16, session.psp);
    // Environment 0 in the block: a copy of the parent's; the file blocks
    // at 5Ch and 6Ch as the block gives them.
    uint16_t environment = pc.ReadWord(regs.es, regs.bx);
    pc.WriteWord(child, 0x2C, environment ? environment : pc.ReadWord(session.psp, 0x2C));
    for (uint16_t block = 0; block < 2; ++block) {
        // The two FCB pointers are at offsets 6 and 10 of the block, offset word first; 16 bytes
        // of each go to 5Ch and 6Ch.
        uint16_t offset = pc.ReadWord(regs.es, uint16_t(regs.bx + 6 + block * 4));
        uint16_t segment = pc.ReadWord(regs.es, uint16_t(regs.bx + 8 + block * 4));
        for (uint16_t i = 0; i < 16; ++i)
            pc.Byte(child, uint16_t(0x5C + block * 0x10 + i)) = pc.Byte(segment, uint16_t(offset + i));
    }
    // The tail goes at 80h as a count byte, then at most 126 characters, then CR.
    pc.Byte(child, 0x80) = uint8_t(call.commandTail.size());
    for (size_t i = 0; i < call.commandTail.size() && i < 126; ++i)
        pc.Byte(child, uint16_t(0x81 + i)) = uint8_t(call.commandTail[i]);
    pc.Byte(child, uint16_t(0x81 + std::min<size_t>(call.commandTail.size(), 126))) = '\r';
    m.psp = child;
    m.dtaSegment = child;
    // The child's DTA is its own PSP at 80h.
    m.dtaOffset = 0x80;

    // With no ChildProgram for the file, the child ends at once with code 0.
    int code = 0;
    if (const ChildProgram* program = ChildFor(pc, call.path)) {
        try {
            code = (*program)(pc, call);
        } catch (const ProgramEnd& end) {
            if (end.code < 0) throw;  // keys ran out: the whole run ends
            code = end.code;
        }
    }
    // Only the low byte of the code is kept.
    pc.execs[index].exitCode = uint8_t(code);
    m.childCode = uint8_t(code);
    regs.ax = 0;
}

}  // namespace

bool DosExecFunctions(Pc& pc, Registers& regs) {
    switch (platform::High(regs.ax)) {
        case 0x4B: Exec(pc, regs); return true;
        case 0x4D:
            // Normal end (AH = 0); DOS answers the code once.
            regs.ax = Inside(pc).childCode;
            Inside(pc).childCode = 0;
            return true;
        default: return false;
    }
}

}  // namespace sim::detail
