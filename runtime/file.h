// The file layer over DOS handles. The last failing operation leaves its error
// number pending until TakeIoResult() takes (and clears) it: DOS errors 2, 3,
// 5 and the layer's own 100 (short read), 101 (short write, disk full) and
// 103 (file not open). An operation on a file that is not open does nothing
// but set 103. A block is read or written in one DOS call, where it lies.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// A File that was never opened (or is closed) counts as not open.
struct File {
    uint16_t handle = 0;
    bool open = false;
    // Text reading buffer.
    uint16_t bufferPos = 0;
    uint16_t bufferEnd = 0;
    bool atEnd = false;
    char buffer[128] = {};
};

constexpr uint8_t OpenReadOnly = 0;
constexpr uint8_t OpenReadWrite = 2;

uint8_t TakeIoResult();
// Replaces whatever number is pending.
void SetIoResult(uint8_t code);

// Opens an existing file; false (and an error pending) on failure.
bool OpenFile(File& file, const char* name, uint8_t access);
// Creates or truncates.
bool CreateFile(File& file, const char* name);
// Opens an existing file for writing at its end.
bool AppendFile(File& file, const char* name);
// Moves to a byte position from the start of the file.
void SeekFile(File& file, uint32_t position);
// Cuts the file at the current position.
void TruncateFile(File& file);
void CloseFile(File& file);
// Reads up to count bytes; returns the number read. Fewer than count sets 100.
uint16_t ReadBlock(File& file, void* buffer, uint16_t count);
// The same into far memory (a block taken from DOS).
uint16_t ReadBlockFar(File& file, uint16_t segment, uint16_t offset, uint16_t count);
// Writes count bytes; a short write sets 101.
void WriteBlock(File& file, const void* buffer, uint16_t count);
// Writes the text followed by CR LF.
void WriteTextLine(File& file, const char* text, uint16_t length);
// Reads one line of text (CR LF, a lone CR or LF, or the end of the file
// ends it; Ctrl+Z ends the file). Characters past the capacity are skipped.
// False, with an empty line, when nothing is left to read.
template <uint8_t Capacity>
bool ReadTextLine(File& file, ShortString<Capacity>& line);
bool ReadTextLineRaw(File& file, char* out, uint8_t capacity, uint8_t& length);

template <uint8_t Capacity>
bool ReadTextLine(File& file, ShortString<Capacity>& line) {
    return ReadTextLineRaw(file, line.text, Capacity, line.length);
}

bool DeleteFile(const char* name);
// DOS renames within a drive only, and never onto an existing file.
bool RenameFile(const char* from, const char* to);

// DOS file attributes (int 21h 4300h); false when the file does not exist
// (no error is left pending).
constexpr uint8_t AttributeReadOnly = 0x01;
constexpr uint8_t AttributeVolume = 0x08;
constexpr uint8_t AttributeDirectory = 0x10;
bool GetFileAttributes(const char* name, uint8_t& attributes);

// Drives and directories. Drive numbers: 0 = A.
uint8_t CurrentDrive();
void SelectDrive(uint8_t drive);
// "C:\GAMES" style, upper case, no trailing backslash except for the root.
String CurrentDirectory(uint8_t drive);
// A leading drive letter selects that drive as well; "D:" alone only selects
// the drive. False with the error pending (15 for a drive DOS refuses).
bool ChangeDirectory(const char* path);

// Full path of `name`: drive letter, root-based directory, "." and ".."
// resolved, letters a..z upper-cased, "/" taken as "\". A name ending in
// "\" keeps it, so "" gives the current directory with a trailing "\".
String ExpandPath(const char* name);
