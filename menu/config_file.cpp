#include "menu/config_file.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "menu/working_directory.h"
#include "runtime/file.h"
#include "runtime/program.h"

namespace {

// The file of a first run: created by LoadConfig, written by FinishNewConfig.
File newConfigFile;

// A name counts as found when it exists and is an ordinary file.
bool IsPlainFile(const char* name) {
    uint8_t attributes;
    if (!GetFileAttributes(name, attributes)) return false;
    return !(attributes & (AttributeDirectory | AttributeVolume));
}

// The first candidate that exists, as it was tried (not expanded); empty
// when none does.
String SearchAlongPath(const char* name) {
    String candidate;
    candidate.Assign(name);
    char text[256];
    ToCString(candidate, text);
    if (IsPlainFile(text)) return candidate;

    String path = GetEnv("PATH");
    uint16_t i = 0;  // past the last entry it reaches 256
    while (i < path.length) {
        uint16_t begin = i;
        while (i < path.length && path.text[i] != ';') ++i;
        uint8_t size = uint8_t(i - begin);
        ++i;
        // An empty entry would only try the name as given once more.
        if (size == 0) continue;
        candidate.Clear();
        candidate.Append(path.text + begin, size);
        char last = candidate.text[candidate.length - 1];
        if (last != '\\' && last != ':') candidate.Append('\\');
        candidate.Append(name);
        ToCString(candidate, text);
        if (IsPlainFile(text)) return candidate;
    }
    candidate.Clear();
    return candidate;
}

// In place, so that the bytes past the text keep the zeros they had.
void AssignFullPath(ShortString<79>& to, const String& name) {
    char text[256];
    ToCString(name, text);
    to.Assign(ExpandPath(text));  // cut to the capacity
}

void LoadExisting() {
    char name[80];
    ToCString(Menu().ConfigPath, name);
    File file;
    // Read-only, so that a write-protected file still loads.
    if (!OpenFile(file, name, OpenReadOnly)) RunError(TakeIoResult());
    ReadBlock(file, &Config(), RecordSize);
    CloseFile(file);
    uint8_t error = TakeIoResult();
    if (error != 0) RunError(error);

    // The program writes only pages 1..4 and slots 1..26; other values come
    // from a damaged file, which then opens on the first entry.
    ConfigHeader& header = Config().Header;
    if (header.LastPage < 1 || header.LastPage > PageCount || header.LastSlot < 1 ||
        header.LastSlot > SlotsPerPage) {
        header.LastPage = 1;
        header.LastSlot = 1;
    }
}

void FillNewRecord() {
    ConfigRecord& record = Config();
    MemoryFill(&record, 0, RecordSize);
    for (uint8_t page = 1; page <= PageCount; ++page)
        for (uint8_t slot = 1; slot <= SlotsPerPage; ++slot)
            EntryAt(record, page, slot).Flags = DefaultEntryFlags;

    ConfigHeader& header = record.Header;
    header.MouseX = 5;
    header.MouseY = 5;
    header.LastPage = 1;
    header.LastSlot = 1;
    header.SaverMinutes = 5;
    // Expanded even when nothing was found: the current directory and "\".
    AssignFullPath(header.SaverProgram, SearchAlongPath("ZARURAvi.COM"));
    header.SaverArguments.Assign("fonts");
    header.BackgroundColour = 1;
    header.ForegroundColour = 7;
    header.BorderColour = 0;
    header.PageClockColour = 4;
}

// The new file goes beside QUORVN.EXE, or into the current directory when
// the program is not found along the search.
void CreateNewFile() {
    ShortString<79> program = FindOnPath("QUORVN.EXE");
    ChangeToDirectoryOf(program);
    String name;
    name.Clear();
    name.Append("QUORVN.CFG");
    AssignFullPath(Menu().ConfigPath, name);

    WriteText("Creating a new data file called ");
    WriteString(Menu().ConfigPath);
    WriteLineEnd();

    char path[80];
    ToCString(Menu().ConfigPath, path);
    newConfigFile = File();
    CreateFile(newConfigFile, path);
}

}  // namespace

ShortString<79> FindOnPath(const char* name) {
    String found = SearchAlongPath(name);
    ShortString<79> result{};
    if (found.length > 0) AssignFullPath(result, found);
    return result;
}

bool LoadConfig() {
    newConfigFile = File();
    Menu().ConfigPath = FindOnPath("QUORVN.CFG");
    if (Menu().ConfigPath.length > 0) {
        LoadExisting();
        return false;
    }
    FillNewRecord();
    CreateNewFile();
    return true;
}

void FinishNewConfig() {
    bool created = newConfigFile.open;
    WriteBlock(newConfigFile, &Config(), RecordSize);
    CloseFile(newConfigFile);
    uint8_t error = TakeIoResult();
    // A record cut short would stop every later start with error 100: with
    // no file, the next start creates it again.
    if (error != 0 && created) {
        char path[80];
        ToCString(Menu().ConfigPath, path);
        DeleteFile(path);
        TakeIoResult();
    }
    // Only a full disk stops the first run; any other failure is dropped.
    if (error == ErrorDiskWrite) {
        if (WhereX() != 1) WriteLineEnd();
        WriteText("Not enough disk space to create a new .CFG file!");
        WriteLineEnd();
        Halt(ErrorDiskWrite);
    }
}

void SaveConfig() {
    char path[80];
    ToCString(Menu().ConfigPath, path);
    File file;
    CreateFile(file, path);
    WriteBlock(file, &Config(), RecordSize);
    CloseFile(file);
}

String FileErrorText() {
    String text;
    text.Clear();
    switch (TakeIoResult()) {
        case 0:
            return text;
        case ErrorDiskWrite:
            text.Append("\7Disk is Full!");
            break;
        case ErrorFileNotOpen:
            text.Append("\7Not found!");
            break;
        default:
            text.Append("\7Unknown Error...");
            break;
    }
    return text;
}
