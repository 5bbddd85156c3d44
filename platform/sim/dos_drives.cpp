// DOS drives and directories: current drive, drive select with its
// LASTDRIVE answer, file name parsing, free space, current directories,
// and making and removing directories.
#include <algorithm>
#include <filesystem>

#include "platform/sim/pc_inside.h"

namespace fs = std::filesystem;

namespace sim::detail {

namespace {

// Answers the int 21h drive and directory functions for Dos and returns false for any other
// function. Names go through ParseDosPath and Locate to a host path, and each failure answers
// through DosFail with a DOS error number. Current directories are kept in pc.directories under
// the drive's capital letter. Free space comes from pc.diskFull and pc.diskFreeBytes, reported as
// fixed 2048-byte clusters of 512-byte sectors.
constexpr uint16_t ErrorPathNotFound = 3;
constexpr uint16_t ErrorAccessDenied = 5;
constexpr uint16_t ErrorInvalidDrive = 15;
constexpr uint16_t ErrorCurrentDirectory = 16;

constexpr uint32_t BytesPerCluster = 2048;
constexpr uint16_t TotalClusters = 0xFFF0;

// DL = 0 means the current drive, otherwise 1 is A: DL = 3 gives drive 2, C.
uint8_t DriveFromDl(const Pc& pc, uint8_t dl) { return dl == 0 ? pc.currentDrive : uint8_t(dl - 1); }

void ParseName(Pc& pc, Registers& regs) {
    std::string text = ReadAsciiz(pc, regs.ds, regs.si, 128);
    uint8_t fcb[37];
    // All 37 FCB bytes at ES:DI are read, so ParseFileName sees the fields it keeps; only the
    // first 12 (drive, name, extension) are written back.
    for (uint16_t i = 0; i < 37; ++i) fcb[i] = pc.Byte(regs.es, uint16_t(regs.di + i));
    size_t taken = 0;
    uint8_t result = ParseFileName(pc, text, platform::Low(regs.ax), fcb, taken);
    for (uint16_t i = 0; i < 12; ++i) pc.Byte(regs.es, uint16_t(regs.di + i)) = fcb[i];
    platform::SetLow(regs.ax, result);
    // SI moves past the characters the parse consumed.
    regs.si = uint16_t(regs.si + taken);
}

void FreeSpace(Pc& pc, Registers& regs) {
    uint8_t drive = DriveFromDl(pc, platform::Low(regs.dx));
    if (!DriveExists(pc, drive)) {
        regs.ax = 0xFFFF;
        return;
    }
    int64_t free = pc.diskFull ? 0 : pc.diskFreeBytes;
    // A negative diskFreeBytes reports 8000h clusters; otherwise whole clusters capped at
    // TotalClusters, so 10000000 free bytes give 4882.
    uint32_t clusters = free < 0 ? 0x8000 : uint32_t(std::min<int64_t>(free / BytesPerCluster, TotalClusters));
    // AX holds sectors per cluster (4), BX free clusters, CX bytes per sector and DX total
    // clusters.
    regs.ax = BytesPerCluster / 512;
    regs.bx = uint16_t(clusters);
    regs.cx = 512;
    regs.dx = TotalClusters;
}

void ChangeDirectory(Pc& pc, Registers& regs) {
    DosPath path = ParseDosPath(pc, ReadAsciiz(pc, regs.ds, regs.dx));
    if (path.error) return DosFail(pc, regs, ErrorPathNotFound);
    HostEntry entry = Locate(pc, path);
    if (entry.error || !entry.exists || !entry.directory) return DosFail(pc, regs, ErrorPathNotFound);
    std::string text;
    for (const std::string& part : path.parts) text += "\\" + part;
    // The built path, e.g. \GAMES\SAVE, may be at most 63 characters.
    if (text.size() > 63) return DosFail(pc, regs, ErrorPathNotFound);
    // Drops any entry under the lower-case letter so that only the capital key names the
    // directory; the root is stored as a single backslash.
    pc.directories.erase(char('a' + path.drive));
    pc.directories[char('A' + path.drive)] = text.empty() ? "\\" : text;
}

void CurrentDirectory(Pc& pc, Registers& regs) {
    uint8_t drive = DriveFromDl(pc, platform::Low(regs.dx));
    if (!DriveExists(pc, drive)) return DosFail(pc, regs, ErrorInvalidDrive);
    // Returned without the leading backslash, so the root gives an empty string.
    WriteAsciiz(pc, regs.ds, regs.si, CurrentDirectoryOf(pc, drive).substr(1));
    regs.ax = 0x0100;
}

void MakeDirectory(Pc& pc, Registers& regs) {
    DosPath path = ParseDosPath(pc, ReadAsciiz(pc, regs.ds, regs.dx));
    if (path.error) return DosFail(pc, regs, ErrorPathNotFound);
    HostEntry entry = Locate(pc, path);
    // The root itself cannot be made.
    if (entry.error || path.parts.empty()) return DosFail(pc, regs, ErrorPathNotFound);
    if (entry.exists) return DosFail(pc, regs, ErrorAccessDenied);
    std::error_code error;
    // The error_code overload keeps a host failure from throwing, and the failure becomes access
    // denied.
    if (!fs::create_directory(entry.host, error)) DosFail(pc, regs, ErrorAccessDenied);
}

void RemoveDirectory(Pc& pc, Registers& regs) {
    DosPath path = ParseDosPath(pc, ReadAsciiz(pc, regs.ds, regs.dx));
    if (path.error) return DosFail(pc, regs, ErrorPathNotFound);
    HostEntry entry = Locate(pc, path);
    if (entry.error || !entry.exists || !entry.directory) return DosFail(pc, regs, ErrorPathNotFound);
    if (path.parts.empty()) return DosFail(pc, regs, ErrorAccessDenied);
    std::string text;
    for (const std::string& part : path.parts) text += "\\" + part;
    // A drive's current directory cannot be removed.
    if (CurrentDirectoryOf(pc, path.drive) == text) return DosFail(pc, regs, ErrorCurrentDirectory);
    std::error_code error;
    // A directory that still holds entries is refused as access denied.
    if (!fs::is_empty(entry.host, error) || !fs::remove(entry.host, error))
        DosFail(pc, regs, ErrorAccessDenied);
}

}  // namespace

bool DosDriveFunctions(Pc& pc, Registers& regs) {
    switch (platform::High(regs.ax)) {
        case 0x0E: {
            // DOS answers the number of drive letters whether or not the
            // drive asked for exists, and selects it only when it does.
            uint8_t drive = platform::Low(regs.dx);
            uint8_t count = LogicalDrives(pc);
            if (drive < count && DriveExists(pc, drive)) pc.currentDrive = drive;
            platform::SetLow(regs.ax, count);
            return true;
        }
        case 0x19: platform::SetLow(regs.ax, pc.currentDrive); return true;
        case 0x29: ParseName(pc, regs); return true;
        case 0x36: FreeSpace(pc, regs); return true;
        case 0x39: MakeDirectory(pc, regs); return true;
        case 0x3A: RemoveDirectory(pc, regs); return true;
        case 0x3B: ChangeDirectory(pc, regs); return true;
        case 0x47: CurrentDirectory(pc, regs); return true;
        default: return false;
    }
}

}  // namespace sim::detail
