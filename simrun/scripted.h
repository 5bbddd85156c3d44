// The simulated PC driven by key scripts: programs run in a row on one PC,
// each typed its script a key at a time as it asks, the screen caught at
// the script's marks and at its end (simrun/scene_format.h), so that the
// same run in DOSBox under SCENE can be compared cell by cell.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "runtime/program.h"

namespace sim {
class Pc;
}

namespace simrun {

// The PC the runs find, as quorvane-sim's options give it (see main.cpp);
// empty texts leave the PC as it is made.
struct Scene {
    std::string adapter;             // "hercules"
    std::string mouse;               // "on" or "off"
    std::string directory;           // "C:\\MENU"
    std::string cache;               // "C=01,D=41"
    std::string hand;                // "40,3,L,1 12,12,-,2"
    std::vector<std::string> drives; // "D=/host/folder"
    bool Empty() const {
        return adapter.empty() && mouse.empty() && directory.empty() && cache.empty() && hand.empty() &&
               drives.empty();
    }
};

// Sets `pc` up for `scene` and sets the card's first text mode with `rows`
// (25, 43 or 50 on a colour card), as SCENE /P does in DOSBox; false when
// a value means nothing.
bool SetUpScene(sim::Pc& pc, const Scene& scene, uint8_t rows);

struct ScriptedRun {
    std::string command;  // program name or DOS path, a blank, its arguments
    std::string keys;     // key script
};

// The program a command names, or nullptr.
using ProgramLookup = ProgramMain (*)(std::string name);

// Runs each command on `pc` in turn, from the PC's current directory. Writes
// RUN<n>.SCR (the capture file of run n, from 1) and CODES.TXT ("RUN<n>
// <exit code>" a line, -1 where the keys ran out) into `folder`. Returns 0,
// or 2 after a message when a command or a script is bad.
int RunScripted(sim::Pc& pc, const std::vector<ScriptedRun>& runs, ProgramLookup lookup,
                const std::string& folder);

}  // namespace simrun
