// The save of the entry editor and the entry deletion: the whole record
// written to QUORVN.CFG with "Saving..." and the outcome on the status row.
#pragma once

#include <stdint.h>

// The status text for the file error number of a save; error texts begin
// with the bell.
const char* SaveResultMessage(uint8_t error);

// Clears the status row, shows "Saving...", saves the record, flushes the
// disk cache and shows the outcome: an error for 3,000 ms, "Saved" only
// until the caller clears the row.
void SaveRecordAndReport();
