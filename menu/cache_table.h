// The user's own write caching per drive, carried from run to run in line 4
// of Batch_1.bat, and the menu's rule that write caching is off while it runs.
#pragma once

// Fills Menu().CacheTable from an old Batch_1.bat, or from the cache when
// there is none, and deletes the file.
void FillCacheStatusTable();
// Write caching off on every drive up to the last one.
void SwitchWriteCachingOff();
