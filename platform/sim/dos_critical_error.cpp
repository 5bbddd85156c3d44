// Critical errors: a drive that is not ready makes DOS call int 24h. The
// program's entry fails the call (error 83); DOS's own handler asks
// "Abort, Retry, Fail?", and the user, seeing the menu gone, aborts.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

namespace {

constexpr uint16_t ErrorFailedOnCriticalError = 83;

}  // namespace

uint16_t CriticalError(Pc& pc, uint8_t drive, bool writing) {
    if (ProgramAnswers(pc, 0x24)) return ErrorFailedOnCriticalError;
    std::string prompt = "\r\nNot ready ";
    prompt += writing ? "writing" : "reading";
    prompt += " drive ";
    prompt += char('A' + drive);
    prompt += "\r\nAbort, Retry, Fail?";
    ConsoleWrite(pc, reinterpret_cast<const uint8_t*>(prompt.data()), prompt.size());
    throw ProgramEnd{Pc::DosEnded};
}

}  // namespace sim::detail
