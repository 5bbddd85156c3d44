// The menu's rule for the disk cache: write caching is off while the menu
// runs; the user's own per-drive settings are kept in the CacheStatusTable,
// carried from run to run in line 4 of Batch_1.bat, and given back when the
// menu is left or an entry runs.
#pragma once

#include "runtime/file.h"
#include "services/services.h"

// Fills Menu().CacheTable from an old Batch_1.bat, or from the cache when
// there is none, and deletes the file.
void FillCacheStatusTable();
// Write caching off on every drive up to the last one.
void SwitchWriteCachingOff();
// Every drive whose own setting had write caching on gets it back. The cache
// answers are not looked at: a drive that refuses stays as it is.
void GiveWriteCachingBack();
// Write caching on for the hard disks (C: up to the last drive) that the
// user's table knows, for an entry that asks for write-back caching.
void EnableWriteBackCaching();
// Line 4 of Batch_1.bat: the prefix, then the table's 26 bytes raw.
void WriteCacheStatusLine(File& handoff);
