// QVTEXT: a QUORVN.CFG written out as a menu text, and a menu text read
// back into a QUORVN.CFG.
#pragma once

#include <stdint.h>

void QvtextMain();

// Exit codes.
constexpr uint8_t QvtextDone = 0;
constexpr uint8_t QvtextTextRefused = 1;  // the text has errors; nothing written
constexpr uint8_t QvtextFileFailed = 2;   // a file could not be read or written
constexpr uint8_t QvtextUsage = 5;
