/*
 * pc.Run is given Trampoline, a plain function, which calls the test's std::function parked in a
 * file-scope slot; afterwards every call must have been handled.
 */
#include "tests/support/run_inline.h"

#include "tests/support/every_call_handled.h"

namespace {
std::function<void()> currentBody;
void Trampoline() { currentBody(); }
}  // namespace

int RunInline(sim::Pc& pc, std::function<void()> body, const std::string& commandTail) {
    currentBody = std::move(body);
    int code = pc.Run(Trampoline, commandTail);
    currentBody = nullptr;
    ExpectEveryCallHandled(pc);
    return code;
}
