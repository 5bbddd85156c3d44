// The menu as text: the settings under [Settings], then each entry that
// holds anything under its page digit and letter ([1A] to [4Z]), one
// "Name = value" line a field, values shown as value_text.h says.
#pragma once

#include <stdint.h>

#include "menu/config_record.h"
#include "runtime/short_string.h"

// Receives each line without its line end, or each error message.
using TextLineOutput = void (*)(void* context, const String& line);

// Writes the whole text; returns the number of entries written.
uint8_t WriteMenuText(const ConfigRecord& record, TextLineOutput output, void* context);

// Reads a text one line at a time into a record whose header holds the
// values that settings left out keep; every entry starts free. Each bad
// line is reported as "Line N: what is wrong", and the record is then not
// to be used.
struct MenuTextReader {
    ConfigRecord* record;
    TextLineOutput report;
    void* context;
    uint16_t line;
    uint16_t errors;
    uint8_t entries;
    uint8_t section;
    uint8_t page, slot;
    bool settingsSeen;
    uint16_t fieldsSeen;  // of the current section
    uint8_t entriesSeen[(PageCount * SlotsPerPage + 7) / 8];
};

void StartMenuText(MenuTextReader& reader, ConfigRecord& record, TextLineOutput report,
                   void* context);
void ReadMenuTextLine(MenuTextReader& reader, const String& text);
