/*
 * Moves DOS to the directory part of a path, and reads the last drive index without changing the
 * current drive.
 */
#include "menu/working_directory.h"

#include "runtime/file.h"
#include "services/services.h"

void ChangeToDirectoryOf(const char* path, uint8_t length) {
    // The loop stops end just past the last backslash. For "C:\GAMES\QUORVN.CFG", end is 9.
    uint8_t end = length;
    while (end > 0 && path[end - 1] != '\\') --end;
    if (end == 0) return;
    // "C:\GAMES\" becomes "C:\GAMES"; a root keeps its backslash.
    if (end > 1 && !(end == 3 && path[1] == ':')) --end;
    char directory[256];
    MemoryCopy(directory, path, end);
    directory[end] = '\0';
    ChangeDirectory(directory);
    TakeIoResult();
}

uint8_t LastDriveIndexStayingHere() {
    uint8_t drive = CurrentDrive();
    uint8_t last = LastDriveIndex();
    SelectDrive(drive);
    return last;
}
