// A call the simulated PC does not know answers with registers unchanged,
// which a program may well take for success: every run must make none.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/pc.h"

inline void ExpectEveryCallHandled(const sim::Pc& pc) {
    std::string calls;
    for (const std::string& call : pc.unhandledCalls) calls += " " + call;
    EXPECT_TRUE(pc.unhandledCalls.empty()) << "calls the simulated PC does not handle:" << calls;
}
