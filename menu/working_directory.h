// The menu works in the directory of its QUORVN.CFG.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// Makes the directory part of `path` (drive included, up to its last "\")
// the current drive and directory. A path without one changes nothing;
// errors are dropped.
void ChangeToDirectoryOf(const char* path, uint8_t length);

template <uint8_t Capacity>
void ChangeToDirectoryOf(const ShortString<Capacity>& path) {
    ChangeToDirectoryOf(path.text, path.length);
}

// LastDriveIndex, with the menu's drive selected again afterwards: from A:
// or B: the count selects Z: when there is one, and Batch_1.bat and the
// directory the menu leaves DOS in must stay those of QUORVN.CFG.
uint8_t LastDriveIndexStayingHere();
