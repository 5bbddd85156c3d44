/*
 * Finds a disk cache through the DOS multiplex interrupt 2Fh, reads or changes a drive's cache
 * status through it, and flushes. DetectCache first looks for the multiplex signature, then scans
 * identifiers upward from DFh for the second kind. scanIdentifier keeps the last identifier
 * probed.
 */
#include "platform/machine.h"
#include "services/services.h"

using platform::High;
using platform::Low;
using platform::Registers;

namespace {

constexpr uint16_t CacheFunction = 0x4A10;
constexpr uint16_t CacheSignature = 0xBABE;
constexpr uint16_t FirstHyperDiskProbe = 0xDF00;
constexpr uint16_t HyperDiskQuery = 0x4448;      // "DH"
constexpr uint16_t HyperDiskSignature = 0x5948;  // "YH"

// The identifier being probed, in the high byte.
uint16_t scanIdentifier;

// The scan calls interrupt 2Fh only when DOS reports a nonzero segment for that vector.
bool MultiplexVectorIsNull() {
    Registers regs;
    regs.ax = 0x352F;
    platform::Interrupt(0x21, regs);
    return regs.es == 0;
}

}  // namespace

CacheKind DetectCache() {
    Registers regs;
    regs.ax = CacheFunction;
    platform::Interrupt(0x2F, regs);
    if (regs.ax == CacheSignature) return CacheMultiplex;

    scanIdentifier = FirstHyperDiskProbe;
    if (MultiplexVectorIsNull()) return CacheNone;

    for (;;) {
        regs = Registers();
        regs.ax = scanIdentifier;
        regs.bx = HyperDiskQuery;
        platform::Interrupt(0x2F, regs);
        // AL = 0 means nothing answers to this identifier, and the scan ends there.
        if (Low(regs.ax) == 0x00) return CacheNone;
        if (Low(regs.ax) == 0xFF && regs.cx == HyperDiskSignature) return CacheHyperDisk;
        // Steps through the high byte from DFh to FFh, then wraps to 00h and stops, so at most 33
        // identifiers are probed.
        scanIdentifier = uint16_t(scanIdentifier + 0x100);
        if (High(scanIdentifier) == 0x00) return CacheNone;
    }
}

uint8_t CacheDriveStatus(uint8_t drive, uint8_t subFunction) {
    Registers regs;
    regs.ax = CacheFunction;
    regs.bx = 0x0003;
    regs.bp = drive;
    // Only the low four bits of the sub-function are passed.
    regs.dx = uint8_t(subFunction & 0x0F);
    platform::Interrupt(0x2F, regs);
    return regs.ax == CacheSignature ? Low(regs.dx) : CacheNoAnswer;
}

void FlushCache(CacheKind kind) {
    Registers regs;
    if (kind == CacheMultiplex) {
        regs.ax = CacheFunction;
        regs.bx = 0x0002;
        platform::Interrupt(0x2F, regs);
    } else {
        regs.ax = 0x0000;
        regs.dx = 0x0080;
        platform::Interrupt(0x13, regs);
    }
}
