// The comparison of one scenario's results on the simulated PC and in
// DOSBox: capture files (simrun/scene_format.h) cell by cell, files byte
// by byte, exit codes. Four differences are known and allowed by name;
// anything else is reported.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

namespace scenecompare {

// The known differences, as reports name them.
constexpr const char* PointerCell = "DOSBox's text mouse pointer";
constexpr const char* UnroundedMouse = "DOSBox's mouse position not rounded to a cell";
constexpr const char* RunErrorOffset = "the run-time error's code offset";
constexpr const char* HerculesRowByte = "the row byte 0040:0084 DOSBox sets on Hercules";
// The main screen's running clock: DOSBox's time runs with the host's
// clock, the simulated PC's by its polls and waits; both start at noon.
constexpr const char* ClockSeconds = "the clock's seconds, real against simulated time";
constexpr int ClockSecondsApart = 2;

struct Scene {
    bool hercules = false;  // the machine is a Hercules card
};

struct Report {
    std::vector<std::string> differences;
    std::map<std::string, int> allowed;  // known difference -> times seen
    int captures = 0;
    uint64_t bytesCompared = 0;
};

// `what` names the run in the messages ("RUN2.SCR").
void CompareCaptures(const std::string& what, const std::string& simulated, const std::string& dosbox,
                     const Scene& scene, Report& report);
// A capture file as text: a line per capture, then its rows (characters
// outside 32..126 as '.'), for a person to read.
std::string CapturesAsText(const std::string& captureFile);

// A file of drive C: by its path there; a missing file is given as absent.
void CompareFile(const std::string& path, const std::string* simulated, const std::string* dosbox,
                 Report& report);

}  // namespace scenecompare
