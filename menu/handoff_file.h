// Batch_1.bat, the file the menu leaves for MENU.BAT. Its writes stop the
// program at the first failure: a half-written hand-off must never run.
#pragma once

#include <stdint.h>

#include "runtime/file.h"
#include "runtime/short_string.h"

constexpr char HandoffName[] = "Batch_1.bat";

// Creates the file anew, or opens it for appending; ends the program with
// exit code 201 when that fails.
void OpenHandoff(File& file, bool append);
// Any failure is a run-time error with the file layer's number (101 when
// the disk is full).
void HandoffWrite(File& file, const char* text, uint16_t length);
void HandoffWrite(File& file, const char* text);
template <uint8_t Capacity>
void HandoffWrite(File& file, const ShortString<Capacity>& text) {
    HandoffWrite(file, text.text, text.length);
}
void HandoffLineEnd(File& file);
void HandoffLine(File& file, const char* text);
template <uint8_t Capacity>
void HandoffLine(File& file, const ShortString<Capacity>& text) {
    HandoffWrite(file, text.text, text.length);
    HandoffLineEnd(file);
}
void CloseHandoff(File& file);
