#include "menu/cache_policy.h"

#include "menu/config_file.h"
#include "menu/handoff_file.h"
#include "menu/menu_state.h"
#include "menu/working_directory.h"
#include "runtime/file.h"
#include "services/services.h"

namespace {

constexpr uint8_t DriveCount = 26;
constexpr uint8_t FirstHardDisk = 2;  // C:
constexpr char StatusLinePrefix[] = "REM Cache Status= ";
constexpr uint8_t StatusLinePrefixLength = sizeof(StatusLinePrefix) - 1;

// The drives from `first` on get what the cache says now: their status up
// to the last drive that exists, 255 beyond it.
void TakeFromCache(CacheStatusTable& table, uint8_t first) {
    uint8_t last = LastDriveIndexStayingHere();
    while (last > 0 && !DriveExists(char('A' + last))) --last;
    for (uint8_t drive = first; drive < DriveCount; ++drive)
        table.status[drive] =
            drive <= last ? CacheDriveStatus(drive, CacheGetStatus) : CacheNoAnswer;
}

// Line 4 as the previous run wrote it: the prefix, then one raw byte per
// drive. Returns how many drives it gave.
uint8_t ReadStatusLine(const char* path, CacheStatusTable& table) {
    File file;
    if (!OpenFile(file, path, OpenReadOnly)) return 0;
    ShortString<79> line;
    line.Clear();
    bool haveFourth = true;
    for (uint8_t i = 0; i < 4 && haveFourth; ++i) haveFourth = ReadTextLine(file, line);
    CloseFile(file);

    uint8_t filled = 0;
    if (haveFourth && line.StartsWith(StatusLinePrefix)) {
        while (filled < DriveCount && StatusLinePrefixLength + filled < line.length) {
            table.status[filled] = uint8_t(line.text[StatusLinePrefixLength + filled]);
            ++filled;
        }
    }
    return filled;
}

}  // namespace

void FillCacheStatusTable() {
    MenuState& m = Menu();
    String here = ExpandPath("Batch_1.bat");
    char name[256];
    ToCString(here, name);
    // Where the menu is, FindOnPath would find it first and expand the full
    // name once more to itself: the search is only for elsewhere.
    uint8_t attributes;
    bool inPlace = GetFileAttributes(name, attributes) && !(attributes & (AttributeDirectory | AttributeVolume));
    ShortString<79> found;
    if (inPlace)
        found.Assign(here);
    else
        found = FindOnPath(name);
    char path[80];
    ToCString(found, path);
    bool exists = found.length > 0;

    if (m.Cache == CacheMultiplex) {
        // A missing, foreign or short line 4 leaves no drive unset: the rest
        // comes from the cache as it is now.
        uint8_t filled = exists ? ReadStatusLine(path, m.CacheTable) : 0;
        if (filled < DriveCount) TakeFromCache(m.CacheTable, filled);
    }

    if (exists) DeleteFile(path);
    TakeIoResult();
}

void SwitchWriteCachingOff() {
    if (Menu().Cache != CacheMultiplex) return;
    uint8_t last = LastDriveIndexStayingHere();
    for (uint8_t drive = 0; drive <= last; ++drive) {
        uint8_t status = CacheDriveStatus(drive, CacheGetStatus);
        if (status != CacheNoAnswer && !TestBit(status, CacheWriteOffBit))
            CacheDriveStatus(drive, CacheWriteOff);
    }
}

void GiveWriteCachingBack() {
    const CacheStatusTable& table = Menu().CacheTable;
    for (uint8_t drive = 0; drive < DriveCount; ++drive)
        if (!TestBit(table.status[drive], CacheWriteOffBit)) CacheDriveStatus(drive, CacheWriteOn);
}

void EnableWriteBackCaching() {
    const CacheStatusTable& table = Menu().CacheTable;
    uint8_t last = LastDriveIndexStayingHere();
    for (uint8_t drive = FirstHardDisk; drive <= last && drive < DriveCount; ++drive)
        if (table.status[drive] != CacheNoAnswer) CacheDriveStatus(drive, CacheWriteOn);
}

void WriteCacheStatusLine(File& handoff) {
    HandoffWrite(handoff, StatusLinePrefix);
    HandoffWrite(handoff, reinterpret_cast<const char*>(Menu().CacheTable.status), DriveCount);
    HandoffLineEnd(handoff);
}
