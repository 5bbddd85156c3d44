// The menu's one persistent record: settings plus 4 pages of 26 entries.
// Its bytes are the whole content of QUORVN.CFG, so the layout is fixed
// down to the byte and checked below.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "runtime/short_string.h"

// First byte of an entry: drive index in the high nibble (0 = A), option
// bits in the low one. Bits 2 and 3 are always written as 0.
using EntryFlags = uint8_t;

constexpr uint8_t Mode4350Bit = 0;
constexpr uint8_t WriteBackBit = 1;
constexpr EntryFlags Mode4350 = 1 << Mode4350Bit;
constexpr EntryFlags WriteBack = 1 << WriteBackBit;
// Drive C:, no options: every entry of a new file, and a deleted one.
constexpr EntryFlags DefaultEntryFlags = 0x20;

inline uint8_t DriveIndexOf(EntryFlags flags) { return uint8_t(flags >> 4); }
// Keeps the option bits; the index has four bits, so only A..P fit.
inline void SetDriveIndex(EntryFlags& flags, uint8_t index) {
    flags = EntryFlags((index & 0x0F) << 4 | (flags & 0x0F));
}
inline bool HasMode4350(EntryFlags flags) { return flags & Mode4350; }
inline bool HasWriteBack(EntryFlags flags) { return flags & WriteBack; }

#pragma pack(push, 1)

struct ConfigHeader {
    uint16_t MouseX;  // driver coordinates
    uint16_t MouseY;
    uint8_t LastPage;      // 1..4
    uint8_t LastSlot;      // 1..26
    uint8_t SaverMinutes;  // 0 = no screen saver
    ShortString<79> SaverProgram;
    ShortString<30> SaverArguments;
    uint8_t BackgroundColour;  // colours 0..15
    uint8_t ForegroundColour;
    uint8_t BorderColour;
    uint8_t PageClockColour;
    ShortString<8> Password;  // empty = none
};

struct MenuEntry {
    EntryFlags Flags;
    ShortString<29> Label;  // empty = free slot
    ShortString<79> Directory;
    ShortString<30> CommandLine;
};

constexpr uint8_t PageCount = 4;
constexpr uint8_t SlotsPerPage = 26;

struct ConfigRecord {
    ConfigHeader Header;
    MenuEntry Entries[PageCount][SlotsPerPage];
};

#pragma pack(pop)

constexpr uint16_t RecordSize = 14899;

static_assert(sizeof(ConfigHeader) == 131, "ConfigHeader layout");
static_assert(offsetof(ConfigHeader, MouseX) == 0 && sizeof(ConfigHeader::MouseX) == 2, "MouseX");
static_assert(offsetof(ConfigHeader, MouseY) == 2 && sizeof(ConfigHeader::MouseY) == 2, "MouseY");
static_assert(offsetof(ConfigHeader, LastPage) == 4 && sizeof(ConfigHeader::LastPage) == 1, "LastPage");
static_assert(offsetof(ConfigHeader, LastSlot) == 5 && sizeof(ConfigHeader::LastSlot) == 1, "LastSlot");
static_assert(offsetof(ConfigHeader, SaverMinutes) == 6 && sizeof(ConfigHeader::SaverMinutes) == 1,
              "SaverMinutes");
static_assert(offsetof(ConfigHeader, SaverProgram) == 7 && sizeof(ConfigHeader::SaverProgram) == 80,
              "SaverProgram");
static_assert(offsetof(ConfigHeader, SaverArguments) == 87 &&
                  sizeof(ConfigHeader::SaverArguments) == 31,
              "SaverArguments");
static_assert(offsetof(ConfigHeader, BackgroundColour) == 118 &&
                  sizeof(ConfigHeader::BackgroundColour) == 1,
              "BackgroundColour");
static_assert(offsetof(ConfigHeader, ForegroundColour) == 119 &&
                  sizeof(ConfigHeader::ForegroundColour) == 1,
              "ForegroundColour");
static_assert(offsetof(ConfigHeader, BorderColour) == 120 && sizeof(ConfigHeader::BorderColour) == 1,
              "BorderColour");
static_assert(offsetof(ConfigHeader, PageClockColour) == 121 &&
                  sizeof(ConfigHeader::PageClockColour) == 1,
              "PageClockColour");
static_assert(offsetof(ConfigHeader, Password) == 122 && sizeof(ConfigHeader::Password) == 9,
              "Password");

static_assert(sizeof(MenuEntry) == 142, "MenuEntry layout");
static_assert(offsetof(MenuEntry, Flags) == 0 && sizeof(MenuEntry::Flags) == 1, "Flags");
static_assert(offsetof(MenuEntry, Label) == 1 && sizeof(MenuEntry::Label) == 30, "Label");
static_assert(offsetof(MenuEntry, Directory) == 31 && sizeof(MenuEntry::Directory) == 80, "Directory");
static_assert(offsetof(MenuEntry, CommandLine) == 111 && sizeof(MenuEntry::CommandLine) == 31,
              "CommandLine");

static_assert(sizeof(ConfigRecord) == RecordSize, "ConfigRecord layout");
static_assert(offsetof(ConfigRecord, Header) == 0, "Header");
static_assert(offsetof(ConfigRecord, Entries) == 131, "first entry");
static_assert(sizeof(ConfigRecord::Entries[0]) == 3692, "one page of entries");
static_assert(sizeof(ConfigRecord::Entries) == 14768, "all entries");

// Page 1..4, slot 1..26 (letters A..Z); nothing is range-checked.
inline MenuEntry& EntryAt(ConfigRecord& record, uint8_t page, uint8_t slot) {
    return record.Entries[page - 1][slot - 1];
}
inline const MenuEntry& EntryAt(const ConfigRecord& record, uint8_t page, uint8_t slot) {
    return record.Entries[page - 1][slot - 1];
}

// The record of this run, which every screen reads and changes in place.
// Storage without a constructor that loading fills whole at start (or
// that a first run fills), before anything reads it.
extern ConfigRecord configRecord;
inline ConfigRecord& Config() { return configRecord; }

inline MenuEntry& EntryAt(uint8_t page, uint8_t slot) { return EntryAt(Config(), page, slot); }
