// QUORVN.HLP: one record of three help sections, each 20 lines of a length
// byte and 70 characters. The file has no header; bytes after the record
// are ignored. The build tool in tools/help_file writes it from text with
// this same layout.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr uint8_t HelpLineCharacters = 70;
constexpr uint8_t HelpLinesPerSection = 20;
constexpr uint8_t HelpSectionCount = 3;

constexpr uint8_t HelpMainSection = 0;
constexpr uint8_t HelpEditSection = 1;
constexpr uint8_t HelpSetupSection = 2;

#pragma pack(push, 1)

struct HelpLine {
    uint8_t length;  // 0..70; a damaged byte above counts as 70
    char text[HelpLineCharacters];
};

struct HelpSection {
    HelpLine lines[HelpLinesPerSection];
};

struct HelpRecord {
    HelpSection sections[HelpSectionCount];
};

#pragma pack(pop)

constexpr uint16_t HelpRecordSize = 4260;

static_assert(sizeof(HelpLine) == 71, "HelpLine layout");
static_assert(offsetof(HelpLine, length) == 0 && sizeof(HelpLine::length) == 1, "length");
static_assert(offsetof(HelpLine, text) == 1 && sizeof(HelpLine::text) == 70, "text");
static_assert(sizeof(HelpSection) == 1420, "HelpSection layout");
static_assert(offsetof(HelpRecord, sections) == 0 && sizeof(HelpRecord) == HelpRecordSize,
              "HelpRecord layout");

inline uint8_t ShownLength(const HelpLine& line) {
    return line.length > HelpLineCharacters ? HelpLineCharacters : line.length;
}
