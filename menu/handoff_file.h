// Batch_1.bat, the file the menu leaves for MENU.BAT. The lines are built in
// memory and written when the file is closed (or flushed); a failing write
// stops the program: a half-written hand-off must never run.
#pragma once

#include <stdint.h>

#include "runtime/file.h"
#include "runtime/short_string.h"

constexpr char HandoffName[] = "Batch_1.bat";

// Creates the file anew, or opens it for appending; ends the program with
// exit code 201 when that fails.
void OpenHandoff(File& file, bool append);
// Any failure of the write is a run-time error with the file layer's number
// (101 when the disk is full).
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
// Writes what the lines so far hold, as the program is about to wait for
// the user, who may end it there.
void FlushHandoff(File& file);
// Writes the lines and closes the file.
void CloseHandoff(File& file);
