#include "menu/handoff_file.h"

#include "menu/exit.h"
#include "runtime/memory.h"
#include "runtime/program.h"

namespace {

// The lines gather here and go to the file in one write when it is
// closed; a hand-off longer than this goes in more writes.
constexpr uint16_t PendingCapacity = 1024;

struct PendingLines {
    uint16_t length;
    char text[PendingCapacity];
};

PendingLines pending;

void StopOnFileError() {
    uint8_t error = TakeIoResult();
    if (error != 0) RunError(error);
}

}  // namespace

void OpenHandoff(File& file, bool append) {
    pending.length = 0;
    // Whatever an earlier operation left pending is not ours to report.
    TakeIoResult();
    bool opened = append ? AppendFile(file, HandoffName) : CreateFile(file, HandoffName);
    if (!opened) Halt(ExitNoHandoff);
}

void FlushHandoff(File& file) {
    uint16_t length = pending.length;
    pending.length = 0;
    WriteBlock(file, pending.text, length);
    StopOnFileError();
}

void HandoffWrite(File& file, const char* text, uint16_t length) {
    while (length > 0) {
        if (pending.length == PendingCapacity) FlushHandoff(file);
        uint16_t room = uint16_t(PendingCapacity - pending.length);
        uint16_t piece = length < room ? length : room;
        MemoryCopy(pending.text + pending.length, text, piece);
        pending.length = uint16_t(pending.length + piece);
        text += piece;
        length = uint16_t(length - piece);
    }
}

void HandoffWrite(File& file, const char* text) { HandoffWrite(file, text, TextLength(text)); }

void HandoffLineEnd(File& file) { HandoffWrite(file, "\r\n", 2); }

void HandoffLine(File& file, const char* text) {
    HandoffWrite(file, text);
    HandoffLineEnd(file);
}

void CloseHandoff(File& file) {
    FlushHandoff(file);
    CloseFile(file);
    StopOnFileError();
}
