// The machine seam over the simulated PC the seam is connected to. Reads of
// the BIOS data area see the scene and the keyboard as they are now; reads
// of the timer count are readings of the time; writes into the text screen
// memory are counted.
#include "platform/machine.h"

#include <string.h>

#include <stdexcept>

#include "platform/sim/pc_inside.h"

namespace {

using namespace sim::detail;

constexpr uint32_t LowMemoryEnd = 0x500;
constexpr uint32_t ScreenStart = 0xB0000;
constexpr uint32_t ScreenEnd = 0xC0000;

uint32_t Checked(uint16_t segment, uint16_t offset, uint32_t count) {
    uint32_t at = Linear(segment, offset);
    if (at + count > MemorySize) throw std::out_of_range("far address beyond simulated memory");
    return at;
}

bool Touches(uint32_t at, uint32_t count, uint16_t from, uint16_t to) {
    uint32_t bios = Linear(BiosSegment, 0);
    return at < bios + to && at + count > bios + from;
}

void BeforeRead(sim::Pc& pc, uint32_t at, uint32_t count) {
    if (at >= LowMemoryEnd) return;
    SyncScene(pc);
    if (Touches(at, count, bda::ShiftFlags, bda::KeyboardRing + 32) ||
        Touches(at, count, bda::BreakFlag, bda::BreakFlag + 1) ||
        Touches(at, count, bda::KeyboardStart, bda::KeyboardEnd + 2))
        DeliverTypedKeys(pc);
}

// A look at the timer count is a reading of the time: the program sees the
// count as it is, then time moves on.
void AfterRead(sim::Pc& pc, uint32_t at, uint32_t count) {
    if (at < LowMemoryEnd && Touches(at, count, bda::Ticks, bda::Ticks + 4)) TimeRead(pc);
}

void CountScreenWrites(sim::Pc& pc, uint32_t at, uint32_t count) {
    uint32_t from = at < ScreenStart ? ScreenStart : at;
    uint32_t to = at + count > ScreenEnd ? ScreenEnd : at + count;
    if (from < to) pc.cellWrites += to - from;
}

}  // namespace

namespace platform {

void Interrupt(uint8_t number, Registers& regs) { sim::CurrentPc().Interrupt(number, regs); }

// The simulated PC keeps no stack in its memory: nothing to give back.
void RunChild(Registers& regs, void (*)()) { sim::CurrentPc().Interrupt(0x21, regs); }

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, 1);
    BeforeRead(pc, at, 1);
    uint8_t value = pc.memory[at];
    AfterRead(pc, at, 1);
    return value;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, 2);
    BeforeRead(pc, at, 2);
    uint16_t value = uint16_t(pc.memory[at] | pc.memory[at + 1] << 8);
    AfterRead(pc, at, 2);
    return value;
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, 1);
    pc.memory[at] = value;
    CountScreenWrites(pc, at, 1);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, 2);
    pc.memory[at] = uint8_t(value);
    pc.memory[at + 1] = uint8_t(value >> 8);
    CountScreenWrites(pc, at, 2);
}

void CopyFromFar(void* to, uint16_t segment, uint16_t offset, uint16_t count) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, count);
    BeforeRead(pc, at, count);
    memcpy(to, pc.memory.data() + at, count);
    AfterRead(pc, at, count);
}

void CopyToFar(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t at = Checked(segment, offset, count);
    memcpy(pc.memory.data() + at, from, count);
    CountScreenWrites(pc, at, count);
}

void MoveFar(uint16_t toSegment, uint16_t toOffset, uint16_t fromSegment, uint16_t fromOffset,
             uint16_t count) {
    sim::Pc& pc = sim::CurrentPc();
    uint32_t to = Checked(toSegment, toOffset, count);
    uint32_t from = Checked(fromSegment, fromOffset, count);
    BeforeRead(pc, from, count);
    memmove(pc.memory.data() + to, pc.memory.data() + from, count);
    AfterRead(pc, from, count);
    CountScreenWrites(pc, to, count);
}

FarPointer TransferBuffer() { return FarPointer{TransferSegment, 0}; }

uint16_t ProgramSegment() { return sim::CurrentPc().ProgramSegment(); }

uint16_t StackRoom() { return sim::CurrentPc().StackRoom(); }

void Terminate(uint8_t code) { throw ProgramEnd{code}; }

}  // namespace platform
