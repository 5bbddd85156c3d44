/*
 * Wraps DOS handle calls for File and keeps a single pending error number: each failure overwrites
 * it, and TakeIoResult clears it. Names reach DOS through the transfer buffer (PutText,
 * PointDsDx). Text reading goes through each File's 128-byte buffer. FillBuffer refills it with
 * one read and cuts it at Ctrl+Z, while ReadTextLineRaw consumes bytes from it. Opening or seeking
 * empties that buffer, and block reads and writes neither use nor clear it.
 */
#include "runtime/file.h"

#include "platform/machine.h"
#include "runtime/program.h"
#include "runtime/runtime_state.h"
#include "runtime/transfer.h"

using platform::Registers;

namespace {

constexpr char EndOfFileMark = 0x1A;

// Zero means nothing is pending.
uint8_t pendingIoResult;

bool DosCall(Registers& regs) {
    platform::Interrupt(0x21, regs);
    // DOS sets carry on failure with the error in AX; its low byte becomes the pending result.
    if (regs.flags & platform::CarryFlag) {
        SetIoResult(uint8_t(regs.ax));
        return false;
    }
    return true;
}

bool OpenFor(File& file, uint16_t function, const char* name) {
    // The File is marked closed first, so a failed open leaves it not open even if it was open
    // before.
    file.open = false;
    Registers regs;
    regs.ax = function;
    regs.cx = 0;  // attributes of a created file
    PointDsDx(regs, PutText(name));
    if (!DosCall(regs)) return false;
    file.handle = regs.ax;
    file.open = true;
    file.bufferPos = file.bufferEnd = 0;
    file.atEnd = false;
    return true;
}

bool RequireOpen(const File& file) {
    if (!file.open) SetIoResult(ErrorFileNotOpen);
    return file.open;
}

bool SeekFrom(File& file, uint8_t origin, uint32_t position) {
    Registers regs;
    // The origin goes in AL: 0 counts from the start (SeekFile), 2 from the end (AppendFile).
    regs.ax = uint16_t(0x4200 | origin);
    regs.bx = file.handle;
    // The high word goes in CX and the low word in DX; 70000 = 11170h gives CX 1, DX 1170h.
    regs.cx = uint16_t(position >> 16);
    regs.dx = uint16_t(position);
    // Buffered text belongs to the old position, so it is dropped.
    file.bufferPos = file.bufferEnd = 0;
    file.atEnd = false;
    return DosCall(regs);
}

// Makes sure an unread byte is in the text buffer; false at the end.
bool FillBuffer(File& file) {
    if (file.bufferPos < file.bufferEnd) return true;
    // Once atEnd is set, no more DOS reads happen until an open or seek clears it.
    if (file.atEnd) return false;
    file.bufferPos = file.bufferEnd = 0;

    Registers regs;
    regs.ax = 0x3F00;
    regs.bx = file.handle;
    regs.cx = sizeof file.buffer;
    platform::InterruptIntoBuffer(0x21, regs, file.buffer, sizeof file.buffer);
    bool failed = regs.flags & platform::CarryFlag;
    if (failed) SetIoResult(uint8_t(regs.ax));
    // A read of 0 bytes is the file's end; a failed read also ends text reading, with its error
    // pending.
    if (failed || regs.ax == 0) {
        file.atEnd = true;
        return false;
    }
    file.bufferEnd = regs.ax;
    // A 1Ah shortens bufferEnd, which ends the loop; reading "AB\x1AC" leaves 2 bytes and atEnd
    // set.
    for (uint16_t i = 0; i < file.bufferEnd; ++i)
        if (file.buffer[i] == EndOfFileMark) {
            file.bufferEnd = i;
            file.atEnd = true;
        }
    return file.bufferPos < file.bufferEnd;
}

// Bytes a read moved; a failure leaves DOS's number, a short read 100.
uint16_t Transferred(const Registers& regs, uint16_t count) {
    if (regs.flags & platform::CarryFlag) {
        SetIoResult(uint8_t(regs.ax));
        return 0;
    }
    // A short read is not a DOS error, but it still leaves 100 pending; the count actually read is
    // returned.
    if (regs.ax < count) SetIoResult(ErrorReadPastEnd);
    return regs.ax;
}

}  // namespace

void ResetFileLayer() { pendingIoResult = 0; }

uint8_t TakeIoResult() {
    uint8_t code = pendingIoResult;
    pendingIoResult = 0;
    return code;
}

// The latest failure wins: a create that fails and the write and close that
// follow it leave 103, which is what callers turn into their messages.
void SetIoResult(uint8_t code) { pendingIoResult = code; }

bool OpenFile(File& file, const char* name, uint8_t access) {
    return OpenFor(file, uint16_t(0x3D00 | access), name);
}

bool CreateFile(File& file, const char* name) { return OpenFor(file, 0x3C00, name); }

bool AppendFile(File& file, const char* name) {
    if (!OpenFor(file, 0x3D01, name)) return false;
    return SeekFrom(file, 2, 0);
}

void SeekFile(File& file, uint32_t position) {
    if (RequireOpen(file)) SeekFrom(file, 0, position);
}

void TruncateFile(File& file) {
    if (!RequireOpen(file)) return;
    Registers regs;
    regs.ax = 0x4000;
    regs.bx = file.handle;
    regs.cx = 0;  // a write of nothing sets the end of the file here
    // DS:DX points at the transfer buffer, though with CX 0 no byte is taken from it.
    PointDsDx(regs, platform::TransferBuffer());
    DosCall(regs);
}

void CloseFile(File& file) {
    if (!RequireOpen(file)) return;
    // The File is marked closed before the call, so even a failing close leaves it not open.
    file.open = false;
    Registers regs;
    regs.ax = 0x3E00;
    regs.bx = file.handle;
    DosCall(regs);
}

// One DOS call each way, whatever the size: DOS takes the block where it
// lies.
uint16_t ReadBlock(File& file, void* buffer, uint16_t count) {
    if (!RequireOpen(file)) return 0;
    if (count == 0) return 0;
    Registers regs;
    regs.ax = 0x3F00;
    regs.bx = file.handle;
    regs.cx = count;
    platform::InterruptIntoBuffer(0x21, regs, buffer, count);
    return Transferred(regs, count);
}

uint16_t ReadBlockFar(File& file, uint16_t segment, uint16_t offset, uint16_t count) {
    if (!RequireOpen(file)) return 0;
    if (count == 0) return 0;
    Registers regs;
    regs.ax = 0x3F00;
    regs.bx = file.handle;
    regs.cx = count;
    regs.ds = segment;
    regs.dx = offset;
    platform::Interrupt(0x21, regs);
    return Transferred(regs, count);
}

void WriteBlock(File& file, const void* buffer, uint16_t count) {
    if (!RequireOpen(file)) return;
    // A DOS write of 0 bytes would cut the file, so an empty block writes nothing.
    if (count == 0) return;
    Registers regs;
    regs.ax = 0x4000;
    regs.bx = file.handle;
    regs.cx = count;
    platform::InterruptFromBuffer(0x21, regs, buffer, count);
    // Carry gives DOS's error; fewer bytes written than asked, such as on a full disk, gives 101.
    if (regs.flags & platform::CarryFlag)
        SetIoResult(uint8_t(regs.ax));
    else if (regs.ax < count)
        SetIoResult(ErrorDiskWrite);
}

void WriteTextLine(File& file, const char* text, uint16_t length) {
    WriteBlock(file, text, length);
    WriteBlock(file, "\r\n", 2);
}

bool ReadTextLineRaw(File& file, char* out, uint8_t capacity, uint8_t& length) {
    length = 0;
    if (!RequireOpen(file)) return false;
    // This first check separates "nothing left" (false) from an empty line (true).
    if (!FillBuffer(file)) return false;
    while (FillBuffer(file)) {
        char c = file.buffer[file.bufferPos++];
        if (c == '\n') return true;
        if (c == '\r') {
            // A CR followed by LF uses up both, even when the LF arrives only with the next buffer
            // fill.
            if (FillBuffer(file) && file.buffer[file.bufferPos] == '\n') ++file.bufferPos;
            return true;
        }
        // Characters past the capacity are dropped, but the line is still consumed up to its end.
        if (length < capacity) out[length++] = c;
    }
    return true;  // the last line had no line end
}

bool DeleteFile(const char* name) {
    Registers regs;
    regs.ax = 0x4100;
    PointDsDx(regs, PutText(name));
    return DosCall(regs);
}

bool RenameFile(const char* from, const char* to) {
    // The second name goes at the buffer's midpoint so it does not overwrite the first.
    constexpr uint16_t SecondName = platform::TransferBufferSize / 2;
    Registers regs;
    regs.ax = 0x5600;
    PointDsDx(regs, PutText(from));
    platform::FarPointer target = PutText(to, SecondName);
    regs.es = target.segment;
    regs.di = target.offset;
    return DosCall(regs);
}

bool GetFileAttributes(const char* name, uint8_t& attributes) {
    Registers regs;
    regs.ax = 0x4300;
    PointDsDx(regs, PutText(name));
    platform::Interrupt(0x21, regs);
    // SetIoResult is not called here, so a missing file leaves nothing pending.
    if (regs.flags & platform::CarryFlag) return false;
    attributes = uint8_t(regs.cx);
    return true;
}
