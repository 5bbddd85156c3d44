// A person at the terminal uses the package on the simulated PC: keys go
// to the running program as they are typed, the screen is shown as it
// changes, and the simulated clock follows the real one while the program
// waits.
#pragma once

#include <string>

#include "runtime/program.h"

namespace sim {
class Pc;
}

namespace simrun {

// Runs `program` once, or, for the name MENU, the loop of MENU.BAT around
// QUORVN (`program`): after exit code 1 the lines of Batch_1.bat are shown
// and the menu starts again; a first run that only created QUORVN.CFG is
// started again once. Reports the end on standard output; returns the
// runner's exit status (2 when standard input is no terminal).
int RunInteractive(sim::Pc& pc, const std::string& name, ProgramMain program, const std::string& arguments);

}  // namespace simrun
