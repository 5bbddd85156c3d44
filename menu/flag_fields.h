// The entry editor's fields for the Flags byte of an entry: its drive
// letter and its two Y/N switches. Like EditLine they report through
// Menu().EditResult and do nothing while it is not EditNone.
#pragma once

#include <stdint.h>

#include "menu/config_record.h"

// Window cells of the fields in the entry editor's dialog.
constexpr uint8_t DriveFieldRow = 5;
constexpr uint8_t SwitchColumn = 72;  // between the brackets of both switches
constexpr uint8_t Mode4350Row = 5;
constexpr uint8_t WriteBackRow = 6;

inline char DriveLetterOf(EntryFlags flags) { return char('A' + DriveIndexOf(flags)); }
// Keeps the option bits.
inline void StoreDriveLetter(char letter, EntryFlags& flags) {
    SetDriveIndex(flags, uint8_t(letter - 'A'));
}

// The four bits of the drive index hold A to P only: Q to Z would run the
// entry on another drive, so the field refuses them with the bell.
void EditDriveLetter(char& letter);
// Bit Mode4350Bit on the Mode 43/50 row, WriteBackBit on the other.
void EditYesNo(EntryFlags& flags, uint8_t bit);
