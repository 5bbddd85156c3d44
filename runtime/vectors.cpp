/*
 * Saves the earlier owners of four interrupt vectors and points the vectors at the platform's trap
 * entries, then restores those owners on request. The `taken` flag lets each direction run once
 * per take-over, and ResetVectors clears it before each program.
 */
#include "runtime/vectors.h"

#include "console/console.h"
#include "platform/machine.h"
#include "runtime/program.h"
#include "runtime/runtime_state.h"

namespace {

// Divide error, Ctrl+Break, Ctrl+C and critical error, matched by index with `earlier`.
constexpr uint8_t TakenVectors[] = {0x00, 0x1B, 0x23, 0x24};
constexpr uint8_t TakenCount = sizeof(TakenVectors);

struct VectorState {
    platform::FarPointer earlier[TakenCount];
    bool taken;
};

VectorState vectorState;

platform::FarPointer GetVector(uint8_t vector) {
    platform::Registers regs;
    regs.ax = uint16_t(0x3500 | vector);
    platform::Interrupt(0x21, regs);
    return platform::FarPointer{regs.es, regs.bx};
}

void SetVector(uint8_t vector, platform::FarPointer to) {
    platform::Registers regs;
    regs.ax = uint16_t(0x2500 | vector);
    regs.ds = to.segment;
    regs.dx = to.offset;
    platform::Interrupt(0x21, regs);
}

// The trap passes the code offset where the division failed, and that offset becomes the reported
// place.
void DivideError(uint16_t codeOffset) { RunErrorAt(ErrorDivisionByZero, codeOffset); }

}  // namespace

void ResetVectors() { vectorState.taken = false; }

void TakeOverVectors() {
    if (vectorState.taken) return;
    // The handlers are installed before any vector points at a trap entry.
    platform::SetTrapHandlers(platform::TrapHandlers{DivideError, BreakFromDos});
    for (uint8_t i = 0; i < TakenCount; ++i) vectorState.earlier[i] = GetVector(TakenVectors[i]);
    // Set before the vectors change, so a Halt partway through the switch still restores the
    // owners that were saved.
    vectorState.taken = true;
    for (uint8_t i = 0; i < TakenCount; ++i) SetVector(TakenVectors[i], platform::TrapEntry(TakenVectors[i]));
}

void GiveVectorsBack() {
    if (!vectorState.taken) return;
    // Cleared first, so a second call, such as one from an exit handler that halts again, does
    // nothing.
    vectorState.taken = false;
    for (uint8_t i = 0; i < TakenCount; ++i) SetVector(TakenVectors[i], vectorState.earlier[i]);
}
