// DOS file handles over host files: create, open, close, read, write,
// delete, seek, attributes and device information, with DOS's error numbers.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

// Serves the int 21h file-handle functions for Dos and returns false for any other function.
// Handles are slots in Machine's handles table. Slots 0 to 4 are the console and null devices that
// ResetHandles sets up, and a file's slot holds a host descriptor with its own 32-bit position,
// which pread and pwrite use. Names go through ParseDosPath and Locate to a host path. Hidden,
// system and archive bits are kept per host path in Machine's attributes, while read-only comes
// from the host's write permission. Writes draw on pc.diskFreeBytes, where a negative value sets
// no limit.
constexpr uint16_t ErrorInvalidFunction = 1;
constexpr uint16_t ErrorFileNotFound = 2;
constexpr uint16_t ErrorPathNotFound = 3;
constexpr uint16_t ErrorTooManyOpenFiles = 4;
constexpr uint16_t ErrorAccessDenied = 5;
constexpr uint16_t ErrorInvalidHandle = 6;
constexpr uint16_t ErrorInvalidAccess = 12;
constexpr uint16_t ErrorFileExists = 80;

constexpr uint8_t AttributeReadOnly = 0x01;
constexpr uint8_t AttributeHidden = 0x02;
constexpr uint8_t AttributeSystem = 0x04;
constexpr uint8_t AttributeVolume = 0x08;
constexpr uint8_t AttributeDirectory = 0x10;
constexpr uint8_t AttributeArchive = 0x20;

// Read-only only when stat succeeds and nobody may write, so a missing file is not read-only.
bool HostReadOnly(const std::string& host) {
    struct stat info;
    return stat(host.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

// A folder without write permission stands for a read-only share.
bool FolderReadOnly(const std::string& host) {
    // The folder is the host path up to its last slash; a path without a slash is never in a
    // read-only folder.
    size_t slash = host.find_last_of('/');
    return slash != std::string::npos && HostReadOnly(host.substr(0, slash));
}

uint32_t HostSize(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? uint32_t(info.st_size) : 0;
}

OpenFile* HandleOf(Pc& pc, uint16_t handle) {
    auto& handles = Inside(pc).handles;
    // Out of range or an empty slot gives nullptr, which callers answer with error 6.
    if (handle >= handles.size() || !handles[handle]) return nullptr;
    return &*handles[handle];
}

int FreeHandle(Pc& pc) {
    auto& handles = Inside(pc).handles;
    // Hands out the lowest free slot.
    for (int i = 0; i < HandleCount; ++i)
        if (!handles[size_t(i)]) return i;
    return -1;
}

void CloseHandle(Pc& pc, uint16_t handle) {
    auto& slot = Inside(pc).handles[handle];
    // Only a slot with a host descriptor closes one; device slots are just emptied.
    if (slot && slot->fd >= 0) close(slot->fd);
    slot.reset();
}

// Resolves the ASCIIZ name at DS:DX; false (and the error answered) when
// it names nothing DOS could reach.
bool Resolve(Pc& pc, Registers& regs, uint16_t segment, uint16_t offset, DosPath& path,
             HostEntry& entry) {
    path = ParseDosPath(pc, ReadAsciiz(pc, segment, offset));
    if (path.error) {
        DosFail(pc, regs, path.error);
        return false;
    }
    entry = Locate(pc, path);
    if (entry.error) {
        DosFail(pc, regs, entry.error);
        return false;
    }
    return true;
}

void OpenDevice(Pc& pc, Registers& regs, const HostEntry& entry, uint8_t access) {
    int handle = FreeHandle(pc);
    if (handle < 0) return DosFail(pc, regs, ErrorTooManyOpenFiles);
    OpenFile file;
    // CON becomes a console handle; any other device reads nothing and swallows writes.
    file.kind = entry.deviceName == "CON" ? HandleKind::Console : HandleKind::Null;
    file.access = access;
    Inside(pc).handles[size_t(handle)] = file;
    regs.ax = uint16_t(handle);
}

void Create(Pc& pc, Registers& regs, bool mustBeNew) {
    DosPath path;
    HostEntry entry;
    if (!Resolve(pc, regs, regs.ds, regs.dx, path, entry)) return;
    // A name with no file part or with a trailing separator cannot be created.
    if (path.parts.empty() || path.endsInSeparator) return DosFail(pc, regs, ErrorPathNotFound);
    if (entry.device) return OpenDevice(pc, regs, entry, 2);
    if (entry.exists && mustBeNew) return DosFail(pc, regs, ErrorFileExists);
    // A directory, an existing read-only file or a read-only folder refuses creation.
    if (entry.directory || (entry.exists && HostReadOnly(entry.host)) || FolderReadOnly(entry.host))
        return DosFail(pc, regs, ErrorAccessDenied);
    if (regs.cx & (AttributeVolume | AttributeDirectory)) return DosFail(pc, regs, ErrorAccessDenied);
    int handle = FreeHandle(pc);
    if (handle < 0) return DosFail(pc, regs, ErrorTooManyOpenFiles);
    // O_TRUNC empties an existing file.
    int fd = open(entry.host.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return DosFail(pc, regs, ErrorAccessDenied);
    // fchmod on the already-open descriptor makes the host file read-only without taking write
    // access from this handle.
    if (regs.cx & AttributeReadOnly) fchmod(fd, 0444);
    // Hidden and system come from CX, and archive is always set.
    Inside(pc).attributes[entry.host] =
        uint8_t((regs.cx & (AttributeHidden | AttributeSystem)) | AttributeArchive);
    OpenFile file;
    file.fd = fd;
    file.host = entry.host;
    file.access = 2;  // the creator may write even a read-only new file
    Inside(pc).handles[size_t(handle)] = file;
    regs.ax = uint16_t(handle);
}

void Open(Pc& pc, Registers& regs) {
    // The sharing bits above bit 2 are dropped: 0 reads, 1 writes, 2 does both.
    uint8_t access = platform::Low(regs.ax) & 0x07;
    if (access > 2) return DosFail(pc, regs, ErrorInvalidAccess);
    DosPath path;
    HostEntry entry;
    if (!Resolve(pc, regs, regs.ds, regs.dx, path, entry)) return;
    if (path.parts.empty()) return DosFail(pc, regs, ErrorPathNotFound);
    if (entry.device) return OpenDevice(pc, regs, entry, access);
    if (!entry.exists || path.endsInSeparator) return DosFail(pc, regs, ErrorFileNotFound);
    if (entry.directory) return DosFail(pc, regs, ErrorAccessDenied);
    // Read-only files and folders are refused only when writing is asked for.
    if (access != 0 && (HostReadOnly(entry.host) || FolderReadOnly(entry.host)))
        return DosFail(pc, regs, ErrorAccessDenied);
    int handle = FreeHandle(pc);
    if (handle < 0) return DosFail(pc, regs, ErrorTooManyOpenFiles);
    int fd = open(entry.host.c_str(), access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR);
    if (fd < 0) return DosFail(pc, regs, ErrorAccessDenied);
    OpenFile file;
    file.fd = fd;
    file.host = entry.host;
    file.access = access;
    Inside(pc).handles[size_t(handle)] = file;
    regs.ax = uint16_t(handle);
}

uint8_t* At(Pc& pc, uint16_t segment, uint16_t offset, uint16_t& count) {
    uint32_t at = Linear(segment, offset);
    // Clamps count so the buffer ends at the end of simulated memory: 100 bytes asked at
    // MemorySize - 10 become 10. The pointer addresses pc.memory itself.
    if (at + count > MemorySize) count = uint16_t(MemorySize - at);
    return pc.memory.data() + at;
}

// Reads standard input as the console driver does: a whole line with
// Backspace, echoed, ended by CR LF.
uint16_t ReadConsole(Pc& pc, uint8_t* to, uint16_t count) {
    std::string& line = Inside(pc).consoleLine;
    // A new line is read only once the last one is used up. A shorter read leaves the rest: typing
    // AB and Enter, then reading 3 bytes, gives A, B, CR, and the next read gets LF.
    if (line.empty()) {
        for (;;) {
            uint8_t c = ConsoleReadKey(pc, false);
            if (c == '\r') {
                line += "\r\n";
                ConsoleWrite(pc, reinterpret_cast<const uint8_t*>("\r\n"), 2);
                break;
            }
            // Backspace on an empty line does nothing; otherwise it removes the last character and
            // rubs it out on screen.
            if (c == 8) {
                if (!line.empty()) {
                    line.pop_back();
                    ConsoleWrite(pc, reinterpret_cast<const uint8_t*>("\b \b"), 3);
                }
                continue;
            }
            if (c == 0) continue;
            line += char(c);
            ConsoleWrite(pc, &c, 1);
        }
    }
    uint16_t n = uint16_t(std::min<size_t>(count, line.size()));
    std::copy(line.begin(), line.begin() + n, to);
    line.erase(0, n);
    return n;
}

void Read(Pc& pc, Registers& regs) {
    OpenFile* file = HandleOf(pc, regs.bx);
    if (!file) return DosFail(pc, regs, ErrorInvalidHandle);
    // Write-only handles (access 1) cannot be read.
    if (file->access == 1) return DosFail(pc, regs, ErrorAccessDenied);
    uint16_t count = regs.cx;
    uint8_t* to = At(pc, regs.ds, regs.dx, count);
    if (file->kind == HandleKind::Console) {
        regs.ax = ReadConsole(pc, to, count);
        return;
    }
    if (file->kind == HandleKind::Null) {
        regs.ax = 0;
        return;
    }
    ++pc.fileReads;
    // Reads at the handle's own position; a host error counts as 0 bytes and end of file gives a
    // short count, neither setting carry.
    ssize_t n = pread(file->fd, to, count, off_t(file->position));
    if (n < 0) n = 0;
    file->position += uint32_t(n);
    regs.ax = uint16_t(n);
}

void Write(Pc& pc, Registers& regs) {
    OpenFile* file = HandleOf(pc, regs.bx);
    if (!file) return DosFail(pc, regs, ErrorInvalidHandle);
    // Read-only handles (access 0) cannot be written.
    if (file->access == 0) return DosFail(pc, regs, ErrorAccessDenied);
    uint16_t count = regs.cx;
    const uint8_t* from = At(pc, regs.ds, regs.dx, count);
    if (file->kind == HandleKind::Console) {
        ConsoleWrite(pc, from, count);
        regs.ax = count;
        return;
    }
    if (file->kind == HandleKind::Null) {
        regs.ax = count;
        return;
    }
    ++pc.fileWrites;
    // Taken before writing, so only growth past this size uses free space.
    uint32_t size = HostSize(file->fd);
    if (count == 0) {
        // A write of nothing sets the end of the file at the pointer.
        if (ftruncate(file->fd, off_t(file->position)) != 0) return DosFail(pc, regs, ErrorAccessDenied);
        regs.ax = 0;
        return;
    }
    // A full disk takes what fits and answers the shorter count, no error.
    int64_t room = pc.diskFull ? 0 : pc.diskFreeBytes;
    uint64_t end = uint64_t(file->position) + count;
    // A room below zero means no limit. With size 1000, room 100, position 1050 and count 100, the
    // end 1150 passes 1100, so count becomes 50.
    if (room >= 0 && end > size + uint64_t(room)) {
        uint64_t limit = size + uint64_t(room);
        count = file->position >= limit ? 0 : uint16_t(limit - file->position);
    }
    ssize_t n = count ? pwrite(file->fd, from, count, off_t(file->position)) : 0;
    if (n < 0) n = 0;
    uint64_t newEnd = uint64_t(file->position) + uint64_t(n);
    // Only bytes past the old end reduce diskFreeBytes; overwriting inside the file costs nothing.
    if (pc.diskFreeBytes >= 0 && newEnd > size) pc.diskFreeBytes -= int64_t(newEnd - size);
    file->position += uint32_t(n);
    regs.ax = uint16_t(n);
}

void Seek(Pc& pc, Registers& regs) {
    OpenFile* file = HandleOf(pc, regs.bx);
    if (!file) return DosFail(pc, regs, ErrorInvalidHandle);
    uint8_t origin = platform::Low(regs.ax);
    // Origin 0 counts from the start, 1 from the position and 2 from the end, which is 0 for
    // devices.
    if (origin > 2) return DosFail(pc, regs, ErrorInvalidFunction);
    // CX:DX = FFFF:FFFF from the end of a 100-byte file gives 100 + FFFFFFFFh, which wraps to 99.
    uint32_t offset = uint32_t(regs.cx) << 16 | regs.dx;
    uint32_t base = origin == 0 ? 0 : origin == 1 ? file->position
                                                  : (file->fd >= 0 ? HostSize(file->fd) : 0);
    file->position = base + offset;  // 32-bit arithmetic wraps as DOS's does
    // The new position goes back in DX:AX.
    regs.dx = uint16_t(file->position >> 16);
    regs.ax = uint16_t(file->position);
}

void Delete(Pc& pc, Registers& regs) {
    DosPath path;
    HostEntry entry;
    if (!Resolve(pc, regs, regs.ds, regs.dx, path, entry)) return;
    if (path.parts.empty()) return DosFail(pc, regs, ErrorPathNotFound);
    if (!entry.exists || path.endsInSeparator) return DosFail(pc, regs, ErrorFileNotFound);
    // Devices, directories, read-only files and files in read-only folders cannot be deleted.
    if (entry.device || entry.directory || HostReadOnly(entry.host) || FolderReadOnly(entry.host))
        return DosFail(pc, regs, ErrorAccessDenied);
    if (unlink(entry.host.c_str()) != 0) return DosFail(pc, regs, ErrorAccessDenied);
    // The file's kept attribute bits go with it.
    Inside(pc).attributes.erase(entry.host);
}

void Attributes(Pc& pc, Registers& regs) {
    DosPath path;
    HostEntry entry;
    if (!Resolve(pc, regs, regs.ds, regs.dx, path, entry)) return;
    if (path.parts.empty() || !entry.exists || entry.device)
        return DosFail(pc, regs, ErrorFileNotFound);
    auto& stored = Inside(pc).attributes;
    auto found = stored.find(entry.host);
    // Without stored bits, a file shows archive and a directory shows nothing.
    uint8_t kept = found != stored.end() ? found->second
                                         : uint8_t(entry.directory ? 0 : AttributeArchive);
    switch (platform::Low(regs.ax)) {
        case 0x00:
            // The directory and read-only bits are read from the host on each call.
            regs.cx = uint16_t(kept | (entry.directory ? AttributeDirectory : 0) |
                               (HostReadOnly(entry.host) ? AttributeReadOnly : 0));
            regs.ax = regs.cx;
            return;
        case 0x01: {
            // Volume and directory bits cannot be set.
            if (regs.cx & (AttributeVolume | AttributeDirectory)) return DosFail(pc, regs, ErrorAccessDenied);
            stored[entry.host] = uint8_t(regs.cx & (AttributeHidden | AttributeSystem | AttributeArchive));
            if (!entry.directory) {
                struct stat info;
                if (stat(entry.host.c_str(), &info) == 0) {
                    // Setting read-only clears every write bit; clearing it gives back only the
                    // owner's write bit. A directory's host mode is left alone.
                    mode_t mode = (regs.cx & AttributeReadOnly) ? info.st_mode & ~mode_t(0222)
                                                                : info.st_mode | S_IWUSR;
                    chmod(entry.host.c_str(), mode);
                }
            }
            return;
        }
        default: return DosFail(pc, regs, ErrorInvalidFunction);
    }
}

void DeviceControl(Pc& pc, Registers& regs) {
    uint8_t function = platform::Low(regs.ax);
    if (function == 0x08 || function == 0x09) {
        // BL = 0 is the current drive, otherwise 1 is A; an unknown drive fails with the invalid
        // drive error 15.
        uint8_t drive = platform::Low(regs.bx) == 0 ? pc.currentDrive : uint8_t(platform::Low(regs.bx) - 1);
        if (!DriveExists(pc, drive)) return DosFail(pc, regs, 15);
        if (function == 0x08) regs.ax = drive < 2 ? 0 : 1;  // diskettes are removable
        else regs.dx = 0;                                    // local
        return;
    }
    OpenFile* file = HandleOf(pc, regs.bx);
    if (!file) return DosFail(pc, regs, ErrorInvalidHandle);
    if (function == 0x00) {
        uint16_t info = 0;
        // A disk file's word is the current drive number masked to six bits; null handles 3 and 4
        // each get their own word.
        if (file->kind == HandleKind::Console) info = 0x80D3;
        else if (file->kind == HandleKind::Null) info = regs.bx == 3 ? 0x80C0 : regs.bx == 4 ? 0xA0C0 : 0x8084;
        else info = uint16_t(pc.currentDrive & 0x3F);
        regs.dx = info;
        regs.ax = info;
    } else if (function == 0x01) {
        // Setting device bits is accepted and changes nothing here.
    } else {
        DosFail(pc, regs, ErrorInvalidFunction);
    }
}

void Rename(Pc& pc, Registers& regs) {
    DosPath from, to;
    HostEntry fromEntry, toEntry;
    if (!Resolve(pc, regs, regs.ds, regs.dx, from, fromEntry)) return;
    if (!Resolve(pc, regs, regs.es, regs.di, to, toEntry)) return;
    // Both names must be on the same drive, else error 17.
    if (from.drive != to.drive) return DosFail(pc, regs, 17);
    if (from.parts.empty() || !fromEntry.exists) return DosFail(pc, regs, ErrorFileNotFound);
    // The target must not exist, and neither name may be a device or lie in a read-only folder.
    if (to.parts.empty() || toEntry.exists || fromEntry.device || toEntry.device ||
        FolderReadOnly(fromEntry.host) || FolderReadOnly(toEntry.host))
        return DosFail(pc, regs, ErrorAccessDenied);
    if (rename(fromEntry.host.c_str(), toEntry.host.c_str()) != 0) return DosFail(pc, regs, ErrorAccessDenied);
    auto& stored = Inside(pc).attributes;
    // Stored attribute bits move to the new host path.
    auto found = stored.find(fromEntry.host);
    if (found != stored.end()) {
        stored[toEntry.host] = found->second;
        stored.erase(fromEntry.host);
    }
}

void WriteTabExpanded(Pc& pc, uint8_t c) {
    // A tab writes spaces from the active page's cursor column up to the next multiple of 8,
    // stopping at the screen width: from column 5 three spaces, from column 8 a full eight.
    if (c != '\t') return Teletype(pc, c);
    uint8_t page = pc.Byte(BiosSegment, bda::ActivePage) & 7;
    uint8_t column = pc.Byte(BiosSegment, uint16_t(bda::Cursor + page * 2));
    do {
        Teletype(pc, ' ');
    } while (++column % 8 != 0 && column < pc.Columns());
}

// Calls that name a file, and calls on the handle of a disk file.
bool IsFileOperation(Pc& pc, const Registers& regs) {
    switch (platform::High(regs.ax)) {
        case 0x3C: case 0x3D: case 0x41: case 0x43: case 0x56: case 0x5B: return true;
        case 0x3E: case 0x3F: case 0x40: case 0x42: case 0x68: case 0x6A: {
            OpenFile* file = HandleOf(pc, regs.bx);
            // Handle calls count only on disk files, not on console or null handles.
            return file && file->kind == HandleKind::File;
        }
        default: return false;
    }
}

}  // namespace

void ResetHandles(Pc& pc) {
    auto& handles = Inside(pc).handles;
    // Every slot is closed first; then 0 to 2 become console and 3 and 4 null devices, all
    // read-write.
    for (uint16_t i = 0; i < HandleCount; ++i) CloseHandle(pc, i);
    for (int i = 0; i < 5; ++i) {
        OpenFile device;
        device.kind = i <= 2 ? HandleKind::Console : HandleKind::Null;
        device.access = 2;
        handles[size_t(i)] = device;
    }
    // Any console line left half read is dropped.
    Inside(pc).consoleLine.clear();
}

void ConsoleWrite(Pc& pc, const uint8_t* bytes, size_t count) {
    // standardOutput keeps the raw bytes with tabs unexpanded, while the screen gets them through
    // teletype with tabs expanded.
    pc.standardOutput.append(reinterpret_cast<const char*>(bytes), count);
    for (size_t i = 0; i < count; ++i) WriteTabExpanded(pc, bytes[i]);
}

bool DosFileFunctions(Pc& pc, Registers& regs) {
    // Counted before the call is answered, even when the call then fails.
    if (IsFileOperation(pc, regs)) FileOperation(pc);
    switch (platform::High(regs.ax)) {
        case 0x3C: Create(pc, regs, false); return true;
        case 0x5B: Create(pc, regs, true); return true;
        case 0x3D: Open(pc, regs); return true;
        case 0x3E:
            if (!HandleOf(pc, regs.bx)) DosFail(pc, regs, ErrorInvalidHandle);
            else CloseHandle(pc, regs.bx);
            return true;
        case 0x3F: Read(pc, regs); return true;
        case 0x40: Write(pc, regs); return true;
        case 0x41: Delete(pc, regs); return true;
        case 0x42: Seek(pc, regs); return true;
        case 0x43: Attributes(pc, regs); return true;
        case 0x44: DeviceControl(pc, regs); return true;
        case 0x56: Rename(pc, regs); return true;
        case 0x68:
        case 0x6A:
            // 68h and 6Ah only check that the handle is open.
            if (!HandleOf(pc, regs.bx)) DosFail(pc, regs, ErrorInvalidHandle);
            return true;
        default: return false;
    }
}

}  // namespace sim::detail
