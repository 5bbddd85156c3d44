// The processor's divide error and the vectors a program points at itself.
// A program's entry is an address inside its own memory block that the
// seam hands out; the PC calls the program's handler when a vector holds it.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

constexpr uint16_t CodeParagraph = 0x10;  // the entries lie just past the PSP

}  // namespace

bool ProgramAnswers(Pc& pc, uint8_t vector) {
    Machine& m = Inside(pc);
    uint32_t at = Linear(pc.ReadWord(0, uint16_t(vector * 4 + 2)), pc.ReadWord(0, uint16_t(vector * 4)));
    auto found = m.trapEntries.find(at);
    return found != m.trapEntries.end() && found->second == vector;
}

void DivideError(Pc& pc) {
    Machine& m = Inside(pc);
    if (ProgramAnswers(pc, 0x00) && m.traps.divideError) {
        m.traps.divideError(0);
        return;
    }
    const char message[] = "\r\nDivide overflow\r\n";
    ConsoleWrite(pc, reinterpret_cast<const uint8_t*>(message), sizeof message - 1);
    throw ProgramEnd{Pc::DosEnded};
}

void ProcessorStep(Pc& pc) {
    Processor& processor = pc.processor;
    if (!Inside(pc).running) return;
    if (processor.divideErrorAfterCalls >= 0 && processor.calls >= processor.divideErrorAfterCalls) {
        processor.divideErrorAfterCalls = -1;
        DivideError(pc);
    }
    ++processor.calls;
}

}  // namespace sim::detail

namespace platform {

void SetTrapHandlers(const TrapHandlers& handlers) { sim::detail::Inside(sim::CurrentPc()).traps = handlers; }

FarPointer TrapEntry(uint8_t vector) {
    sim::Pc& pc = sim::CurrentPc();
    sim::detail::Machine& m = sim::detail::Inside(pc);
    FarPointer entry{uint16_t(m.psp + sim::detail::CodeParagraph), uint16_t(vector * 4)};
    m.trapEntries[sim::detail::Linear(entry.segment, entry.offset)] = vector;
    return entry;
}

}  // namespace platform
