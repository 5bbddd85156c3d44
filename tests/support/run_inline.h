// Runs a test's own code as the main function of a program on a simulated
// PC, so that code needing a running program (the seam, the console) can be
// called directly from a test.
#pragma once

#include <functional>
#include <string>

#include "platform/sim/pc.h"

int RunInline(sim::Pc& pc, std::function<void()> body, const std::string& commandTail = "");
