/*
 * Converts a menu record to and from an editable text of headers and Name = value lines.
 * WriteMenuText drives a Writer through the fixed preamble, the [Settings] section and each entry
 * that holds anything, and hands every finished line to the caller's output function. Reading is
 * driven by the caller: StartMenuText prepares the reader and the record, and then
 * ReadMenuTextLine takes one line at a time. Each [ ] header switches the section, and each
 * recognised field is stored into the header or the current entry. A bad line raises the error
 * count and is reported, and its field's target keeps its old value.
 */
#include "menutext/menu_text.h"

#include "menutext/value_text.h"
#include "runtime/number.h"
#include "services/services.h"

namespace {

// Said at the top of every text written, so that a user can edit it
// without the manual at hand.
const char* const Preamble[] = {
    "; QUORVN menu text. QVTEXT /I reads it into QUORVN.CFG.",
    "; [Settings] holds the settings, [1A] to [4Z] the entries by page and",
    "; letter; an entry left out is free, a setting left out stays as it is.",
    "; Lines starting with ; are comments. Texts stand as they are, the codes",
    "; ~ %P %A %M(1A 2B) of a CommandLine too, except that ^ and two hex digits",
    "; stand for one byte: ^07 a bell, ^20 a blank at either end, ^5E the ^.",
    "; Drive: A to P. Mode4350 and WriteBack: Yes or No (No if left out).",
    "; Colours: 0 to 15 or Black Blue Green Cyan Red Magenta Brown LightGrey",
    "; DarkGrey LightBlue LightGreen LightCyan LightRed LightMagenta Yellow White.",
};

// The position of a name is its colour number, both when writing and when reading. Yellow, for
// example, is 14.
const char* const ColourNames[16] = {
    "Black",    "Blue",         "Green",    "Cyan",      "Red",        "Magenta",
    "Brown",    "LightGrey",    "DarkGrey", "LightBlue", "LightGreen", "LightCyan",
    "LightRed", "LightMagenta", "Yellow",   "White",
};

// Lines under a header that was refused are skipped: the header's own
// report says what is wrong.
enum Section : uint8_t { NoSection, SettingsSection, EntrySection, SkippedSection };

// Settings fields come first and entry fields start at LabelField, in the same order as
// FieldNames. A field's place within its own half is its bit in fieldsSeen, so neither half may
// grow past 16 fields.
enum Field : uint8_t {
    SaverMinutesField,
    SaverProgramField,
    SaverArgumentsField,
    BackgroundField,
    ForegroundField,
    BorderField,
    PageClockField,
    PasswordField,
    MouseXField,
    MouseYField,
    LastEntryField,
    LabelField,
    DriveField,
    DirectoryField,
    CommandLineField,
    Mode4350Field,
    WriteBackField,
    FieldCount
};

constexpr uint8_t FirstEntryField = LabelField;

const char* const FieldNames[FieldCount] = {
    "SaverMinutes", "SaverProgram",    "SaverArguments", "BackgroundColour", "ForegroundColour",
    "BorderColour", "PageClockColour", "Password",       "MouseX",           "MouseY",
    "LastEntry",    "Label",           "Drive",          "Directory",        "CommandLine",
    "Mode4350",     "WriteBack",
};

constexpr const char* SettingsName = "Settings";

// --- writing ---------------------------------------------------------------

struct Writer {
    TextLineOutput output;
    void* context;
    // line is rebuilt for every line written and handed to output as it stands.
    String line;
};

void Emit(Writer& w) { w.output(w.context, w.line); }

void EmitText(Writer& w, const char* text) {
    w.line.Assign(text);
    Emit(w);
}

// Begins a line as "Name =". EmitText adds the blank only before a non-empty value, so an empty
// Label gives "Label =".
void StartField(Writer& w, Field field) {
    w.line.Assign(FieldNames[field]);
    w.line.Append(" =");
}

// A damaged length past the capacity counts as the capacity.
template <uint8_t Capacity>
void EmitText(Writer& w, Field field, const ShortString<Capacity>& value) {
    StartField(w, field);
    uint8_t length = value.length > Capacity ? Capacity : value.length;
    if (length > 0) {
        w.line.Append(' ');
        AppendShown(w.line, value.text, length);
    }
    Emit(w);
}

void EmitNumber(Writer& w, Field field, uint16_t value) {
    StartField(w, field);
    w.line.Append(' ');
    AppendNumber(w.line, value);
    Emit(w);
}

// A colour the setup screen cannot choose stays a number, which reading
// refuses: the user sees it and decides.
void EmitColour(Writer& w, Field field, uint8_t colour) {
    if (colour > 15) return EmitNumber(w, field, colour);
    StartField(w, field);
    w.line.Append(' ');
    w.line.Append(ColourNames[colour]);
    Emit(w);
}

// The slot is added to '@', so slot 1 is A. Page 2, slot 3 gives "2C".
void AppendEntryName(String& to, uint8_t page, uint8_t slot) {
    to.Append(char('0' + page));
    to.Append(char('@' + slot));
}

bool IsValidEntry(uint8_t page, uint8_t slot) {
    return page >= 1 && page <= PageCount && slot >= 1 && slot <= SlotsPerPage;
}

void EmitSettings(Writer& w, const ConfigHeader& header) {
    EmitText(w, "[Settings]");
    EmitNumber(w, SaverMinutesField, header.SaverMinutes);
    EmitText(w, SaverProgramField, header.SaverProgram);
    EmitText(w, SaverArgumentsField, header.SaverArguments);
    EmitColour(w, BackgroundField, header.BackgroundColour);
    EmitColour(w, ForegroundField, header.ForegroundColour);
    EmitColour(w, BorderField, header.BorderColour);
    EmitColour(w, PageClockField, header.PageClockColour);
    EmitText(w, PasswordField, header.Password);
    EmitNumber(w, MouseXField, header.MouseX);
    EmitNumber(w, MouseYField, header.MouseY);
    // Out of range the menu opens on the first entry, and so does the text.
    bool valid = IsValidEntry(header.LastPage, header.LastSlot);
    StartField(w, LastEntryField);
    w.line.Append(' ');
    AppendEntryName(w.line, valid ? header.LastPage : 1, valid ? header.LastSlot : 1);
    Emit(w);
}

// Bits 2 and 3 of the flags mean nothing to the menu.
constexpr EntryFlags UsedFlagBits = 0xF0 | Mode4350 | WriteBack;

// An entry is written when a used flag bit differs from DefaultEntryFlags or when any of its texts
// is non-empty. Bits 2 and 3 on their own never cause an entry to be written.
bool HoldsAnything(const MenuEntry& entry) {
    return (entry.Flags & UsedFlagBits) != DefaultEntryFlags || entry.Label.length != 0 ||
           entry.Directory.length != 0 || entry.CommandLine.length != 0;
}

void EmitYes(Writer& w, Field field) {
    StartField(w, field);
    w.line.Append(" Yes");
    Emit(w);
}

void EmitEntry(Writer& w, const MenuEntry& entry, uint8_t page, uint8_t slot) {
    // A blank line separates each entry header from the lines above it.
    EmitText(w, "");
    w.line.Assign("[");
    AppendEntryName(w.line, page, slot);
    w.line.Append(']');
    Emit(w);
    EmitText(w, LabelField, entry.Label);
    StartField(w, DriveField);
    w.line.Append(' ');
    w.line.Append(char('A' + DriveIndexOf(entry.Flags)));
    Emit(w);
    EmitText(w, DirectoryField, entry.Directory);
    EmitText(w, CommandLineField, entry.CommandLine);
    // These two are written only when set. A field left out keeps the value the flags had after
    // StartMenuText.
    if (HasMode4350(entry.Flags)) EmitYes(w, Mode4350Field);
    if (HasWriteBack(entry.Flags)) EmitYes(w, WriteBackField);
}

// --- reading ---------------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Compares without regard to case, and the whole word must match. "yes" matches "Yes", but "Ye"
// and "Yess" do not.
bool SameWord(const String& text, const char* word) {
    uint8_t i = 0;
    for (; i < text.length; ++i)
        if (word[i] == '\0' || UpperCaseChar(text.text[i]) != UpperCaseChar(word[i])) return false;
    return word[i] == '\0';
}

// Without the blanks and tabs at either end.
String Trimmed(const char* text, uint8_t length) {
    // A text made only of blanks gives an empty String.
    uint8_t begin = 0;
    while (begin < length && IsBlank(text[begin])) ++begin;
    while (length > begin && IsBlank(text[length - 1])) --length;
    String result;
    result.Clear();
    result.Append(text + begin, uint8_t(length - begin));
    return result;
}

bool ParseEntryName(const String& name, uint8_t& page, uint8_t& slot) {
    if (name.length != 2) return false;
    // A character below '0' or below '@' wraps to a large uint8_t, which IsValidEntry refuses.
    // Because the letter is upper-cased, "2c" reads as page 2, slot 3.
    page = uint8_t(name.text[0] - '0');
    slot = uint8_t(UpperCaseChar(name.text[1]) - '@');
    return IsValidEntry(page, slot);
}

// Decimal digits only, at most `highest`.
bool ParseNumber(const String& text, uint16_t highest, uint16_t& value) {
    // Five digits at most keep the uint32_t sum far from overflow. "65536" still reaches the
    // highest check and is refused there.
    if (text.length == 0 || text.length > 5) return false;
    uint32_t number = 0;
    for (uint8_t i = 0; i < text.length; ++i) {
        if (text.text[i] < '0' || text.text[i] > '9') return false;
        number = number * 10 + uint32_t(text.text[i] - '0');
    }
    if (number > highest) return false;
    value = uint16_t(number);
    return true;
}

bool ParseColour(const String& text, uint8_t& colour) {
    uint16_t number;
    // A number is tried first, so "7" gives 7. Otherwise the names are matched without regard to
    // case, so "yellow" gives 14. On failure colour is left untouched.
    if (ParseNumber(text, 15, number)) {
        colour = uint8_t(number);
        return true;
    }
    for (uint8_t i = 0; i < 16; ++i)
        if (SameWord(text, ColourNames[i])) {
            colour = i;
            return true;
        }
    return false;
}

// "Line N: " + what + the shown form of `shown`.
void Report(MenuTextReader& r, const char* what, const char* more = "",
            const String* shown = nullptr) {
    // The count rises before the message goes out, so a report function sees a total that includes
    // this error.
    ++r.errors;
    String message;
    message.Assign("Line ");
    AppendNumber(message, r.line);
    message.Append(": ");
    message.Append(what);
    message.Append(more);
    if (shown) AppendShown(message, shown->text, shown->length);
    r.report(r.context, message);
}

void Report(MenuTextReader& r, const char* what, const String* shown) {
    Report(r, what, "", shown);
}

void ReportTooLong(MenuTextReader& r, Field field, uint8_t capacity) {
    String over;
    over.Assign(" over ");
    AppendNumber(over, capacity);
    over.Append(" characters");
    char text[24];
    ToCString(over, text);
    Report(r, FieldNames[field], text);
}

template <uint8_t Capacity>
void Store(MenuTextReader& r, Field field, const String& value, ShortString<Capacity>& to) {
    // A value that is too long leaves the old text in place. Otherwise the whole ShortString is
    // zeroed first, so nothing of an older, longer text stays past the new length.
    if (value.length > Capacity) return ReportTooLong(r, field, Capacity);
    MemoryFill(&to, 0, sizeof to);
    to.Assign(value);
}

void StoreColour(MenuTextReader& r, const String& value, uint8_t& to) {
    if (!ParseColour(value, to)) Report(r, "bad colour ", &value);
}

void StoreYesNo(MenuTextReader& r, Field field, const String& value, EntryFlags flag) {
    // Only the named flag bit is set or cleared; the other bits of Flags stay as they are.
    EntryFlags& flags = EntryAt(*r.record, r.page, r.slot).Flags;
    if (SameWord(value, "Yes"))
        flags = EntryFlags(flags | flag);
    else if (SameWord(value, "No"))
        flags = EntryFlags(flags & ~flag);
    else
        Report(r, field == Mode4350Field ? "Mode4350 is Yes or No" : "WriteBack is Yes or No");
}

void StoreSetting(MenuTextReader& r, Field field, const String& value) {
    ConfigHeader& header = r.record->Header;
    uint16_t number;
    switch (field) {
        case SaverMinutesField:
            if (ParseNumber(value, 255, number))
                header.SaverMinutes = uint8_t(number);
            else
                Report(r, "SaverMinutes is 0 to 255");
            break;
        case SaverProgramField: Store(r, field, value, header.SaverProgram); break;
        case SaverArgumentsField: Store(r, field, value, header.SaverArguments); break;
        case BackgroundField: StoreColour(r, value, header.BackgroundColour); break;
        case ForegroundField: StoreColour(r, value, header.ForegroundColour); break;
        case BorderField: StoreColour(r, value, header.BorderColour); break;
        case PageClockField: StoreColour(r, value, header.PageClockColour); break;
        case PasswordField: Store(r, field, value, header.Password); break;
        case MouseXField:
        case MouseYField:
            if (!ParseNumber(value, 65535, number))
                Report(r, field == MouseXField ? "MouseX is 0 to 65535" : "MouseY is 0 to 65535");
            else if (field == MouseXField)
                header.MouseX = number;
            else
                header.MouseY = number;
            break;
        // Takes the same two-character name as an entry header, so "3B" gives page 3, slot 2.
        case LastEntryField: {
            uint8_t page, slot;
            if (!ParseEntryName(value, page, slot))
                return Report(r, "unknown page or letter ", &value);
            header.LastPage = page;
            header.LastSlot = slot;
            break;
        }
        // Entry fields never arrive here, because ReadMenuTextLine looks up only settings names
        // inside a settings section.
        default: break;
    }
}

void StoreEntryField(MenuTextReader& r, Field field, const String& value) {
    MenuEntry& entry = EntryAt(*r.record, r.page, r.slot);
    switch (field) {
        case LabelField: Store(r, field, value, entry.Label); break;
        case DirectoryField: Store(r, field, value, entry.Directory); break;
        case CommandLineField: Store(r, field, value, entry.CommandLine); break;
        case DriveField: {
            // "D:" is read as D, as DOS writes a drive.
            char letter = UpperCaseChar(value.At(1));
            // Only "D" and "D:" count as single. "DD" and "D:\" are refused.
            bool single = value.length == 1 || (value.length == 2 && value.text[1] == ':');
            // The letters A to P map to drive indexes 0 to 15.
            if (!single || letter < 'A' || letter > 'P')
                return Report(r, "Drive outside A-P: ", &value);
            SetDriveIndex(entry.Flags, uint8_t(letter - 'A'));
            break;
        }
        case Mode4350Field: StoreYesNo(r, field, value, Mode4350); break;
        case WriteBackField: StoreYesNo(r, field, value, WriteBack); break;
        default: break;
    }
}

// text is trimmed and starts with "[", so its last character ends the header. "[1A" without a "]"
// causes every line under it to be skipped until the next header.
void ReadSectionLine(MenuTextReader& r, const String& text) {
    if (text.text[text.length - 1] != ']') {
        r.section = SkippedSection;
        return Report(r, "no ] after [");
    }
    // Drops the brackets and trims inside them, so "[ settings ]" names Settings, and "[]" gives
    // an empty name, which is refused.
    String name = Trimmed(text.text + 1, uint8_t(text.length - 2));

    // fieldsSeen restarts at every header. The section stays skipped unless the header is
    // accepted, so fields under a refused or repeated header are ignored.
    r.fieldsSeen = 0;
    r.section = SkippedSection;
    if (SameWord(name, SettingsName)) {
        if (r.settingsSeen) return Report(r, "[Settings] given twice");
        r.settingsSeen = true;
        r.section = SettingsSection;
        return;
    }
    uint8_t page, slot;
    if (!ParseEntryName(name, page, slot)) return Report(r, "unknown page or letter ", &name);
    // index counts entries from 0 in page order. [1C] is 2, which is bit 2 of byte 0 of
    // entriesSeen.
    uint8_t index = uint8_t((page - 1) * SlotsPerPage + slot - 1);
    uint8_t bit = uint8_t(1 << (index & 7));
    if (r.entriesSeen[index >> 3] & bit) return Report(r, "entry given twice: ", &name);
    r.entriesSeen[index >> 3] = uint8_t(r.entriesSeen[index >> 3] | bit);
    // entries counts accepted entry headers, including those whose fields are later refused.
    ++r.entries;
    r.section = EntrySection;
    r.page = page;
    r.slot = slot;
}

}  // namespace

// Entries go out in page order, then slot order. Free entries are neither written nor counted.
uint8_t WriteMenuText(const ConfigRecord& record, TextLineOutput output, void* context) {
    Writer w;
    w.output = output;
    w.context = context;
    for (const char* line : Preamble) EmitText(w, line);
    EmitText(w, "");
    EmitSettings(w, record.Header);
    uint8_t entries = 0;
    for (uint8_t page = 1; page <= PageCount; ++page)
        for (uint8_t slot = 1; slot <= SlotsPerPage; ++slot) {
            const MenuEntry& entry = EntryAt(record, page, slot);
            if (!HoldsAnything(entry)) continue;
            EmitEntry(w, entry, page, slot);
            ++entries;
        }
    return entries;
}

// Must run before the first ReadMenuTextLine. The header is kept, so settings the text leaves out
// keep their values. Each entry becomes zeros with DefaultEntryFlags, so an entry the text leaves
// out ends up free.
void StartMenuText(MenuTextReader& reader, ConfigRecord& record, TextLineOutput report,
                   void* context) {
    MemoryFill(&reader, 0, sizeof reader);
    reader.record = &record;
    reader.report = report;
    reader.context = context;
    for (uint8_t page = 1; page <= PageCount; ++page)
        for (uint8_t slot = 1; slot <= SlotsPerPage; ++slot) {
            MenuEntry& entry = EntryAt(record, page, slot);
            MemoryFill(&entry, 0, sizeof entry);
            entry.Flags = DefaultEntryFlags;
        }
}

void ReadMenuTextLine(MenuTextReader& r, const String& line) {
    // Blank and comment lines are counted too, so reports give a line's number as an editor counts
    // it.
    ++r.line;
    // A longer line reads as 255 characters, the most a line can hold.
    if (line.length > 254) return Report(r, "line over 254 characters");
    String text = Trimmed(line.text, line.length);
    if (text.length == 0 || text.text[0] == ';') return;
    // Headers are read before the skipped check, so an accepted header ends a skipped section.
    if (text.text[0] == '[') return ReadSectionLine(r, text);
    if (r.section == SkippedSection) return;

    // As used here, Find gives the 1-based position of the first "=", or 0 when there is none. For
    // "Label = Games" it gives 7, so the name is the first 6 characters.
    uint8_t equals = text.Find("=");
    if (equals == 0) return Report(r, "no = in the line");
    String name = Trimmed(text.text, uint8_t(equals - 1));

    // This check comes after the "=" check, so a line without "=" above every header reports the
    // missing sign instead.
    if (r.section == NoSection) return Report(r, "a field before the first [Settings] or [1A]");
    bool settings = r.section == SettingsSection;
    // Settings run from SaverMinutesField up to FirstEntryField, and entry fields from there to
    // FieldCount. A name from the other half is therefore reported as unknown.
    uint8_t first = settings ? uint8_t(SaverMinutesField) : uint8_t(FirstEntryField);
    uint8_t last = settings ? uint8_t(FirstEntryField) : uint8_t(FieldCount);
    uint8_t field = first;
    while (field < last && !SameWord(name, FieldNames[field])) ++field;
    if (field == last)
        return Report(r, settings ? "unknown setting " : "unknown entry field ", &name);

    // MouseX is bit 8 in a settings section; Drive is bit 1 in an entry. A field is marked seen
    // before its value is read.
    uint16_t bit = uint16_t(1u << (field - first));
    if (r.fieldsSeen & bit) return Report(r, FieldNames[field], " given twice");
    r.fieldsSeen = uint16_t(r.fieldsSeen | bit);

    String value;
    // The value starts just past the "=". ReadShown trims it and turns each ^ code into its byte
    // before anything is stored.
    if (!ReadShown(text.text + equals, uint8_t(text.length - equals), value))
        return Report(r, "^ without two hex digits after it");
    if (settings)
        StoreSetting(r, Field(field), value);
    else
        StoreEntryField(r, Field(field), value);
}
