#include "menu/handoff_file.h"

#include "menu/exit.h"
#include "runtime/memory.h"
#include "runtime/program.h"

namespace {

void StopOnFileError() {
    uint8_t error = TakeIoResult();
    if (error != 0) RunError(error);
}

}  // namespace

void OpenHandoff(File& file, bool append) {
    // Whatever an earlier operation left pending is not ours to report.
    TakeIoResult();
    bool opened = append ? AppendFile(file, HandoffName) : CreateFile(file, HandoffName);
    if (!opened) Halt(ExitNoHandoff);
}

void HandoffWrite(File& file, const char* text, uint16_t length) {
    WriteBlock(file, text, length);
    StopOnFileError();
}

void HandoffWrite(File& file, const char* text) { HandoffWrite(file, text, TextLength(text)); }

void HandoffLineEnd(File& file) { HandoffWrite(file, "\r\n", 2); }

void HandoffLine(File& file, const char* text) {
    HandoffWrite(file, text);
    HandoffLineEnd(file);
}

void CloseHandoff(File& file) {
    CloseFile(file);
    StopOnFileError();
}
