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

// Beside QUORVN.CFG: the new record while it is written, and the previous
// one while the new one takes its place. A record is only ever taken from
// either when it is whole.
constexpr const char* NewRecordExtension = "CF$";
constexpr const char* PreviousRecordExtension = "CF~";

// The three files of the record, named as the path of QUORVN.CFG is given.
struct RecordFiles {
    char config[256];
    char fresh[256];
    char previous[256];
};

void WithExtension(char* to, const char* path, const char* extension) {
    uint16_t length = 0;
    while (path[length]) {
        to[length] = path[length];
        ++length;
    }
    to[length] = '\0';
    if (length >= 3) MemoryCopy(to + length - 3, extension, 3);
}

RecordFiles FilesOf(const char* configPath) {
    RecordFiles files;
    WithExtension(files.config, configPath, "CFG");
    WithExtension(files.fresh, configPath, NewRecordExtension);
    WithExtension(files.previous, configPath, PreviousRecordExtension);
    return files;
}

RecordFiles FilesOfConfigPath() {
    char path[80];
    ToCString(Menu().ConfigPath, path);
    return FilesOf(path);
}

bool ReadWholeRecord(const char* name) {
    ReadRecordFile(name, Config());
    return TakeIoResult() == 0;
}

// A save cut short by a power failure or a reset can leave QUORVN.CFG
// missing, though a whole record waits beside it.
bool IsConfigPlace(const char* candidate) {
    if (IsPlainFile(candidate)) return true;
    RecordFiles files = FilesOf(candidate);
    return ReadWholeRecord(files.fresh) || ReadWholeRecord(files.previous);
}

// The first candidate that is accepted, as it was tried (not expanded);
// empty when none is.
String SearchAlongPath(const char* name, bool (*accept)(const char*) = IsPlainFile) {
    String candidate;
    candidate.Assign(name);
    char text[256];
    ToCString(candidate, text);
    if (accept(text)) return candidate;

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
        if (accept(text)) return candidate;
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

// Finishes a replacement that was cut short: the whole record `spare`
// takes the place of a missing or short QUORVN.CFG, and the other spare,
// older or cut short, goes.
void PutInPlace(const char* spare, const char* other, const RecordFiles& files) {
    DeleteFile(files.config);
    RenameFile(spare, files.config);
    DeleteFile(other);
    TakeIoResult();
}

// The new record first: it was whole before QUORVN.CFG was moved aside.
bool TakeSpareRecord(const RecordFiles& files) {
    if (ReadWholeRecord(files.fresh)) {
        PutInPlace(files.fresh, files.previous, files);
        return true;
    }
    if (ReadWholeRecord(files.previous)) {
        PutInPlace(files.previous, files.fresh, files);
        return true;
    }
    return false;
}

void LoadExisting() {
    RecordFiles files = FilesOfConfigPath();
    ReadRecordFile(files.config, Config());
    uint8_t error = TakeIoResult();
    if ((error == ErrorFileNotFound || error == ErrorReadPastEnd) && TakeSpareRecord(files))
        error = 0;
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

}  // namespace

void FillNewRecord(ConfigRecord& record) {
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

namespace {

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
    Menu().ConfigPath = ShortString<79>{};
    String found = SearchAlongPath("QUORVN.CFG", IsConfigPlace);
    if (found.length > 0) AssignFullPath(Menu().ConfigPath, found);
    if (Menu().ConfigPath.length > 0) {
        LoadExisting();
        return false;
    }
    FillNewRecord(Config());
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

// QUORVN.CFG becomes the previous record, the new one takes its place, and
// only then does the previous one go: at every step one whole record can be
// found. DOS renames only onto a free name, so a leftover previous record
// goes first. Returns the error that stopped it.
uint8_t ReplaceConfig(const RecordFiles& files) {
    DeleteFile(files.previous);
    TakeIoResult();
    // A QUORVN.CFG that cannot be moved aside or put in place could not be
    // created anew either, and says so the same way: 103. (A read-only
    // attribute is not always reported, but the rename is still refused.)
    if (!RenameFile(files.config, files.previous)) {
        // A missing QUORVN.CFG simply gets the new record.
        if (TakeIoResult() != ErrorFileNotFound) {
            DeleteFile(files.fresh);
            TakeIoResult();
            return ErrorFileNotOpen;
        }
    }
    if (!RenameFile(files.fresh, files.config)) {
        TakeIoResult();
        RenameFile(files.previous, files.config);
        TakeIoResult();
        // Some DOSes report any refused rename as "not found", so a
        // QUORVN.CFG that would not move aside may still be in place: the
        // new record then goes, as it does for a refusal reported as such.
        if (IsPlainFile(files.config)) {
            DeleteFile(files.fresh);
            TakeIoResult();
        }
        return ErrorFileNotOpen;
    }
    DeleteFile(files.previous);
    TakeIoResult();
    return 0;
}

void ReadRecordFile(const char* path, ConfigRecord& record) {
    File file;
    // Read-only, so that a write-protected file still loads.
    if (!OpenFile(file, path, OpenReadOnly)) return;
    ReadBlock(file, &record, RecordSize);
    CloseFile(file);
}

void SaveConfig() {
    char path[80];
    ToCString(Menu().ConfigPath, path);
    SaveRecordFile(path, Config());
}

void SaveRecordFile(const char* path, const ConfigRecord& record) {
    RecordFiles files = FilesOf(path);
    // Never replaced: the save fails as a refused create of the file would.
    uint8_t attributes;
    if (GetFileAttributes(files.config, attributes) && (attributes & AttributeReadOnly)) {
        SetIoResult(ErrorFileNotOpen);
        return;
    }
    File file;
    CreateFile(file, files.fresh);
    WriteBlock(file, &record, RecordSize);
    CloseFile(file);
    uint8_t error = TakeIoResult();
    if (error == 0) {
        error = ReplaceConfig(files);
    } else {
        // Cut short (a full disk) or never created: QUORVN.CFG stays as it was.
        DeleteFile(files.fresh);
        TakeIoResult();
    }
    SetIoResult(error);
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
