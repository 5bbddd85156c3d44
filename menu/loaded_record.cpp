#include "menu/loaded_record.h"

namespace {

// Texts are read by their length byte everywhere; a longer one would read
// the next field, or past the record's copies on the stack.
template <uint8_t Capacity>
void KeepLength(ShortString<Capacity>& text) {
    if (text.length > Capacity) text.length = Capacity;
}

// A colour of 16 or more sets the blink bit, or the whole attribute.
void KeepColour(uint8_t& colour) { colour = uint8_t(colour % 16); }

}  // namespace

void KeepRecordInRange(ConfigRecord& record) {
    ConfigHeader& header = record.Header;
    KeepLength(header.SaverProgram);
    KeepLength(header.SaverArguments);
    KeepLength(header.Password);
    KeepColour(header.BackgroundColour);
    KeepColour(header.ForegroundColour);
    KeepColour(header.BorderColour);
    KeepColour(header.PageClockColour);
    for (auto& page : record.Entries)
        for (MenuEntry& entry : page) {
            KeepLength(entry.Label);
            KeepLength(entry.Directory);
            KeepLength(entry.CommandLine);
        }
}
