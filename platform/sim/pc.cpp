/*
 * Builds and runs a simulated PC. The constructor fills memory, interrupt vectors, the keyboard
 * ring, the date and the time, then starts a program record. Run makes the PC current, copies the
 * cursor members into the BIOS data area, starts the program and turns a thrown ProgramEnd into
 * its exit code. Interrupt syncs the scene and steps the processor before dispatching by number to
 * the handlers. A registry of live PCs and the running one backs CurrentPc, through which the seam
 * reaches memory and interrupts.
 */
#include "platform/sim/pc.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/sim/pc_inside.h"

namespace sim {

namespace {

std::vector<Pc*> livePcs;
// Set by a Run session and restored to the previous value when that session ends.
Pc* runningPc = nullptr;

// Where the vectors point: ROM for the BIOS, low memory for DOS and drivers.
constexpr uint16_t IretOffset = 0xFF53;
constexpr uint16_t DosSegment = 0x00C0;
constexpr uint16_t MouseSegment = 0x01C0;

void SetVector(Pc& pc, uint8_t number, uint16_t segment, uint16_t offset) {
    pc.WriteWord(0, uint16_t(number * 4), offset);
    pc.WriteWord(0, uint16_t(number * 4 + 2), segment);
}

void SetUpVectors(Pc& pc) {
    // Every vector first points at IretOffset in ROM and then gets overridden where a handler
    // exists. DOS vectors 20h–28h point at n*4 within DosSegment, so 21h becomes 00C0:0084.
    for (int n = 0; n < 256; ++n) SetVector(pc, uint8_t(n), detail::RomSegment, IretOffset);
    SetVector(pc, 0x08, detail::RomSegment, 0xFEA5);
    SetVector(pc, 0x09, detail::RomSegment, 0xE987);
    SetVector(pc, 0x10, detail::RomSegment, 0xF065);
    SetVector(pc, 0x13, detail::RomSegment, 0xEC59);
    SetVector(pc, 0x15, detail::RomSegment, 0xF859);
    SetVector(pc, 0x16, detail::RomSegment, 0xE82E);
    SetVector(pc, 0x1A, detail::RomSegment, 0xFE6E);
    SetVector(pc, 0x43, detail::RomSegment, 0xFA6E);
    for (int n = 0x20; n <= 0x28; ++n) SetVector(pc, uint8_t(n), DosSegment, uint16_t(n * 4));
    SetVector(pc, 0x29, DosSegment, 0x00A4);
    SetVector(pc, 0x2F, DosSegment, 0x0100);
}

// An empty ring has head = tail = start: 32 bytes, or 16 word slots.
void SetUpKeyboardBuffer(Pc& pc) {
    using namespace detail;
    pc.WriteWord(BiosSegment, bda::KeyboardStart, bda::KeyboardRing);
    pc.WriteWord(BiosSegment, bda::KeyboardEnd, bda::KeyboardRing + 32);
    pc.WriteWord(BiosSegment, bda::KeyboardHead, bda::KeyboardRing);
    pc.WriteWord(BiosSegment, bda::KeyboardTail, bda::KeyboardRing);
}

// The result lives in one static buffer that the next call overwrites, so callers append each
// result before calling again.
const char* Hex(unsigned value, int digits) {
    static char text[8];
    const char* hex = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = hex[value & 15];
        value >>= 4;
    }
    text[digits] = '\0';
    return text;
}

}  // namespace

namespace detail {

Machine& Inside(Pc& pc) { return *pc.machine_; }

void SyncScene(Pc& pc) {
    Machine& m = Inside(pc);
    if (!m.powered || m.poweredAdapter != pc.adapter) PowerOnVideo(pc);

    uint8_t& equipment = pc.Byte(BiosSegment, bda::Equipment);
    int diskettes = pc.diskettes < 1 ? 1 : pc.diskettes > 4 ? 4 : pc.diskettes;
    equipment = uint8_t((equipment & 0x3E) | (diskettes - 1) << 6 | 0x01);
    switch (pc.adapter) {
        case Adapter::Mda:
        case Adapter::Hercules:
        case Adapter::EgaMono: equipment |= 0x30; break;
        case Adapter::Cga:
        case Adapter::Mcga: equipment = uint8_t((equipment & ~0x30) | 0x20); break;
        default: break;  // the EGA and VGA BIOS set these bits with each mode
    }

    // Unless the program installed its own handler, vectors 2Fh and 33h follow the scene on every
    // sync, so changing nullMultiplexVector or mouse.installed takes effect at the next call.
    if (!m.vectorSetByProgram[0x2F]) {
        if (pc.nullMultiplexVector) SetVector(pc, 0x2F, 0, 0);
        else SetVector(pc, 0x2F, DosSegment, 0x0100);
    }
    if (!m.vectorSetByProgram[0x33]) {
        if (pc.mouse.installed) SetVector(pc, 0x33, MouseSegment, 0x0010);
        else SetVector(pc, 0x33, 0, 0);
    }
}

void Unhandled(Pc& pc, uint8_t number, const Registers& regs) {
    std::string text = "int ";
    text += Hex(number, 2);
    text += "h AX=";
    text += Hex(regs.ax, 4);
    text += "h";
    pc.unhandledCalls.push_back(text);
}

// Stops at a zero byte, at the end of memory, or after limit characters.
std::string ReadAsciiz(Pc& pc, uint16_t segment, uint16_t offset, size_t limit) {
    std::string text;
    for (uint32_t at = Linear(segment, offset); at < MemorySize && text.size() < limit; ++at) {
        if (pc.memory[at] == 0) break;
        text += char(pc.memory[at]);
    }
    return text;
}

void WriteAsciiz(Pc& pc, uint16_t segment, uint16_t offset, const std::string& text) {
    uint32_t at = Linear(segment, offset);
    for (char c : text) pc.memory[at++] = uint8_t(c);
    pc.memory[at] = 0;
}

}  // namespace detail

Pc::Pc() : Pc(std::vector<uint8_t>()) {}

// Moving the storage in and then calling assign reuses its capacity and zeroes all MemorySize
// bytes.
Pc::Pc(std::vector<uint8_t>&& storage) : memory(std::move(storage)), machine_(new detail::Machine) {
    memory.assign(detail::MemorySize, 0);
    environment["COMSPEC"] = "C:\\COMMAND.COM";
    SetUpVectors(*this);
    SetUpKeyboardBuffer(*this);
    SetDate(1996, 1, 1);
    SetTime(12, 0, 0);
    detail::SyncScene(*this);
    detail::StartProgram(*this, "", "C:\\QUORVN.EXE", 0);
    livePcs.push_back(this);
}

Pc::~Pc() {
    // A PC reset has handed its memory on, and ended its program before.
    if (!memory.empty()) detail::EndProgram(*this);
    // The PC leaves the registry, and CurrentPc no longer returns it once it is gone.
    for (size_t i = 0; i < livePcs.size(); ++i)
        if (livePcs[i] == this) livePcs.erase(livePcs.begin() + long(i));
    if (runningPc == this) runningPc = nullptr;
}

// Emptying memory before calling the destructor makes it skip a second EndProgram. The
// placement-new then rebuilds the PC in place with the old storage.
void Pc::Reset() {
    if (machine_->running) throw std::logic_error("Pc::Reset while a program runs");
    detail::EndProgram(*this);
    std::vector<uint8_t> storage = std::move(memory);
    memory.clear();
    this->~Pc();
    new (this) Pc(std::move(storage));
}

// Returns the PC running a program, else the one made last, and throws when none exists.
Pc& CurrentPc() {
    if (runningPc) return *runningPc;
    if (livePcs.empty()) throw std::logic_error("no simulated PC to run on");
    return *livePcs.back();
}

uint8_t& Pc::Byte(uint16_t segment, uint16_t offset) { return memory[detail::Linear(segment, offset)]; }

uint16_t Pc::ReadWord(uint16_t segment, uint16_t offset) const {
    uint32_t at = detail::Linear(segment, offset);
    return uint16_t(memory[at] | memory[at + 1] << 8);
}

void Pc::WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
    uint32_t at = detail::Linear(segment, offset);
    memory[at] = uint8_t(value);
    memory[at + 1] = uint8_t(value >> 8);
}

uint16_t Pc::ProgramSegment() const { return machine_->psp; }

void Pc::Interrupt(uint8_t number, platform::Registers& regs) {
    detail::SyncScene(*this);
    detail::ProcessorStep(*this);
    // Flags are cleared before every handler, so each handler sets only the flags it reports.
    regs.flags = 0;
    switch (number) {
        case 0x00: detail::DivideError(*this); break;
        case 0x10: detail::VideoBios(*this, regs); break;
        case 0x13: detail::DiskBios(*this, regs); break;
        case 0x15: detail::SystemBios(*this, regs); break;
        case 0x16: detail::KeyboardBios(*this, regs); break;
        case 0x1A: detail::ClockBios(*this, regs); break;
        case 0x21: detail::Dos(*this, regs); break;
        case 0x28: break;  // DOS idle
        case 0x29: detail::Teletype(*this, platform::Low(regs.ax)); break;
        case 0x2F: detail::Multiplex(*this, regs); break;
        case 0x33: detail::MouseDriverCall(*this, regs); break;
        default: detail::Unhandled(*this, number, regs); break;
    }
}

// Stack use is stackBase (the frame of Run) minus the current frame, since the stack grows
// downward. A limit of 8000 with 3000 used gives 5000; results cap at FFFFh, and a limit of 0
// means no limit.
uint16_t Pc::StackRoom() const {
    if (stackLimit == 0) return 0xFFFF;
    // The frame address, not a local's: a sanitizer may keep locals elsewhere.
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    uintptr_t used = machine_->stackBase > here ? machine_->stackBase - here : 0;
    if (used >= stackLimit) return 0;
    size_t room = stackLimit - used;
    return room > 0xFFFF ? uint16_t(0xFFFF) : uint16_t(room);
}

int Pc::Run(ProgramMain main, const std::string& commandTail, const std::string& programPath) {
    detail::Machine& m = *machine_;
    if (m.running) throw std::logic_error("Pc::Run while a program runs; use a ChildProgram");

    // The constructor makes this PC current and marks it running. The destructor runs on every way
    // out, exceptions included, ending the program and restoring the previous PC.
    struct Session {
        Pc& pc;
        Pc* previous;
        explicit Session(Pc& p) : pc(p), previous(runningPc) {
            runningPc = &pc;
            detail::Inside(pc).running = true;
        }
        ~Session() {
            detail::EndProgram(pc);
            detail::Inside(pc).running = false;
            runningPc = previous;
        }
    } session(*this);

    // A test may have set the cursor members directly; the BIOS keeps them in its data area.
    Byte(detail::BiosSegment, detail::bda::CursorStart) = cursorStart;
    Byte(detail::BiosSegment, detail::bda::CursorEnd) = cursorEnd;

    detail::SyncScene(*this);
    detail::StartProgram(*this, commandTail, programPath, 0);
    // The power-cut and divide-error counters start again with each run.
    power.fileOperations = 0;
    processor.calls = 0;
    m.dosBreakPending = false;
    m.trapEntries.clear();
    m.traps = platform::TrapHandlers{};
    // The base for StackRoom's measurement is this frame.
    m.stackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    try {
        RunProgram(main);
    } catch (const detail::ProgramEnd& end) {
        return end.code;
    }
}

}  // namespace sim
