/*
 * Runs the QVTEXT command. It checks the arguments, and then either writes a menu record out as
 * text through a 512-byte buffered file, or reads a text line by line into the record. In the
 * second case the record is saved only when no line had an error. Both directions use the one
 * static record. A failure prints a message on standard output and ends the program through Halt
 * with one of the exit codes.
 */
#include "menutext/qvtext.h"

#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menutext/menu_text.h"
#include "runtime/file.h"
#include "runtime/number.h"
#include "runtime/program.h"
#include "services/services.h"

namespace {

// Outside the stack, which is far smaller.
ConfigRecord record;

// Reported in full up to here; past it only counted.
constexpr uint16_t ErrorsShown = 20;

void Say(const String& text) {
    WriteToStandardOutput(text.text, text.length);
    WriteToStandardOutput("\r\n", 2);
}

void Say(const char* text) {
    String line;
    line.Assign(text);
    Say(line);
}

[[noreturn]] void Usage() {
    Say("Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]");
    Say("/E writes QUORVN.CFG out as text, /I reads the text into it.");
    Halt(QvtextUsage);
}

template <uint8_t Capacity>
String Joined(const ShortString<Capacity>& name, const char* what) {
    String text;
    text.Assign(name);
    text.Append(what);
    return text;
}

// Puts a message for the DOS error after the file's name. Codes not listed are given as their
// number after "DOS error".
[[noreturn]] void FileFailed(const String& name, uint8_t error) {
    String text;
    switch (error) {
        case ErrorFileNotFound:
        case ErrorPathNotFound: text = Joined(name, ": not found"); break;
        case ErrorAccessDenied: text = Joined(name, ": access denied"); break;
        case ErrorReadPastEnd: text = Joined(name, ": shorter than a menu record"); break;
        case ErrorDiskWrite: text = Joined(name, ": disk full"); break;
        case ErrorFileNotOpen: text = Joined(name, ": read-only or cannot be created"); break;
        default:
            text = Joined(name, ": DOS error ");
            AppendNumber(text, error);
            break;
    }
    Say(text);
    Halt(QvtextFileFailed);
}

// The comparison is exact, byte for byte.
bool EndsWith(const String& text, const char* end) {
    uint16_t length = TextLength(end);
    return text.length >= length && MemoryEqual(text.text + text.length - length, end, length);
}

// --- writing the text, in blocks ---------------------------------------------

struct TextOutput {
    File file;
    // used counts the bytes waiting in buffer. A full buffer of 512 bytes goes out as one block.
    uint16_t used;
    char buffer[512];
};

TextOutput output;

void Flush() {
    WriteBlock(output.file, output.buffer, output.used);
    output.used = 0;
}

void Put(const char* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        // A flush happens only when the buffer is full and another byte is waiting. The last
        // partial block is left for WriteOut's own Flush.
        if (output.used == sizeof output.buffer) Flush();
        output.buffer[output.used++] = bytes[i];
    }
}

// Matches TextLineOutput. The context goes unused, and each line gets a CR LF ending.
void PutLine(void*, const String& line) {
    Put(line.text, line.length);
    Put("\r\n", 2);
}

void WriteOut(const String& textName, const String& configName) {
    char path[256];
    ToCString(configName, path);
    ReadRecordFile(path, record);
    // A missing or short record stops the program before the text file is created.
    if (uint8_t error = TakeIoResult()) FileFailed(configName, error);

    ToCString(textName, path);
    output.file = File();
    output.used = 0;
    CreateFile(output.file, path);
    uint8_t entries = WriteMenuText(record, PutLine, nullptr);
    Flush();
    CloseFile(output.file);
    if (uint8_t error = TakeIoResult()) {
        // No half text is left behind to be read back later.
        DeleteFile(path);
        TakeIoResult();
        FileFailed(textName, error);
    }
    String text = Joined(configName, " written out to ");
    text.Append(textName);
    text.Append(": ");
    AppendNumber(text, entries);
    text.Append(" entries.");
    Say(text);
}

// --- reading the text ----------------------------------------------------------

void ReportLine(void* context, const String& message) {
    // The context is the reader itself. Because its count already includes this message, the first
    // 20 reports are shown and the rest are only counted.
    auto* reader = static_cast<MenuTextReader*>(context);
    if (reader->errors <= ErrorsShown) Say(message);
}

void ReadIn(const String& textName, const String& configName) {
    char path[256];
    ToCString(textName, path);
    File file;
    // The text is opened first, so a missing text stops the program before the record is read.
    if (!OpenFile(file, path, OpenReadOnly)) FileFailed(textName, TakeIoResult());

    // Settings the text leaves out keep what the file has, or a new one's.
    ToCString(configName, path);
    ReadRecordFile(path, record);
    // A record that cannot be read is replaced by a new one, whose settings then stand in for
    // those the text leaves out.
    if (TakeIoResult() != 0) FillNewRecord(record);

    // static places the reader outside the stack, as record is.
    static MenuTextReader reader;
    StartMenuText(reader, record, ReportLine, &reader);
    String line;
    while (ReadTextLine(file, line)) ReadMenuTextLine(reader, line);
    CloseFile(file);
    if (uint8_t error = TakeIoResult()) FileFailed(textName, error);

    // Any error halts before saving, so the record file keeps its old contents.
    if (reader.errors > 0) {
        String text;
        text.Clear();
        AppendNumber(text, reader.errors);
        text.Append(reader.errors == 1 ? " error: " : " errors: ");
        text.Append(configName);
        text.Append(" is left as it was.");
        Say(text);
        Halt(QvtextTextRefused);
    }

    // path still holds the record's name from ReadRecordFile above.
    SaveRecordFile(path, record);
    if (uint8_t error = TakeIoResult()) FileFailed(configName, error);
    String text = Joined(textName, " read into ");
    text.Append(configName);
    text.Append(": ");
    AppendNumber(text, reader.entries);
    text.Append(" entries.");
    Say(text);
}

}  // namespace

void QvtextMain() {
    uint8_t count = ParamCount();
    // "/?" anywhere on the line shows the usage, even before the count is checked.
    for (uint8_t i = 1; i <= count; ++i)
        if (ParamStr(i).Equals("/?")) Usage();
    if (count < 2 || count > 3) Usage();
    // The mode is upper-cased, so "/e" and "/i" work too.
    String mode = UpperCase(ParamStr(1));
    bool out = mode.Equals("/E");
    if (!out && !mode.Equals("/I")) Usage();

    String textName = ParamStr(2);
    String configName;
    if (count == 3) {
        configName = ParamStr(3);
    } else {
        // Where the menu itself would find it, else a new one here.
        configName.Assign(FindOnPath("QUORVN.CFG"));
        if (configName.length == 0) configName.Assign("QUORVN.CFG");
    }
    char path[256];
    ToCString(configName, path);
    // The checks below look at the expanded name, not the name as typed.
    configName = ExpandPath(path);
    // The record's spares are named after it, and a text must never take
    // its place.
    if (!EndsWith(configName, ".CFG")) {
        Say(Joined(configName, ": a menu record's name ends in .CFG"));
        Halt(QvtextUsage);
    }
    ToCString(textName, path);
    if (EndsWith(ExpandPath(path), ".CFG")) {
        Say(Joined(textName, ": a menu text's name must not end in .CFG"));
        Halt(QvtextUsage);
    }

    if (out)
        WriteOut(textName, configName);
    else
        ReadIn(textName, configName);
    Halt(QvtextDone);
}
