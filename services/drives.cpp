/*
 * Counts and checks DOS drives. LastDriveIndex learns the drive count by selecting a drive.
 * DriveExists has DOS parse "X:" into a zeroed file block in the transfer buffer, then treats B:
 * as absent on a one-diskette machine.
 */
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "services/services.h"

using platform::High;
using platform::Low;
using platform::Registers;

namespace {

constexpr uint8_t DriveZ = 25;
constexpr uint16_t FileBlockSize = 37;

}  // namespace

uint8_t LastDriveIndex() {
    Registers regs;
    regs.ax = 0x1900;
    platform::Interrupt(0x21, regs);
    uint8_t current = Low(regs.ax);

    regs = Registers();
    regs.ax = 0x0E00;
    // Selecting the current drive leaves it unchanged, and from A: or B: this selects Z:. AL
    // returns the number of logical drives, so 5 gives index 4.
    regs.dx = current >= 2 ? current : DriveZ;
    platform::Interrupt(0x21, regs);
    return uint8_t(Low(regs.ax) - 1);
}

bool DriveExists(char letter) {
    // The name and the file block sit side by side in the transfer buffer.
    platform::FarPointer buffer = platform::TransferBuffer();
    const char name[3] = {letter, ':', '\0'};
    platform::CopyToFar(buffer.segment, buffer.offset, name, sizeof name);
    // The block starts 16 bytes in, past the 3-byte name, and is zeroed over its 37 bytes.
    uint16_t block = uint16_t(buffer.offset + 16);
    for (uint16_t i = 0; i < FileBlockSize; ++i) platform::PokeByte(buffer.segment, block + i, 0);

    Registers regs;
    regs.ax = 0x2900;
    regs.ds = buffer.segment;
    regs.si = buffer.offset;
    regs.es = buffer.segment;
    regs.di = block;
    platform::Interrupt(0x21, regs);
    // The parse returns AL = FFh for a drive letter DOS rejects.
    bool exists = Low(regs.ax) != 0xFF;

    uint8_t equipment = platform::PeekByte(bios::Segment, bios::Equipment);
    // Bits 6 and 7 hold the number of diskette drives minus one, so 0 means one drive.
    bool oneDiskette = (equipment & 0xC0) == 0;
    if (UpperCaseChar(letter) == 'B' && oneDiskette) return false;
    return exists;
}
