// scenario-compare: one scenario's results on both machines side by side.
//
//   scenario-compare NAME SIM-OUT SIM-C DOSBOX-OUT DOSBOX-C [--hercules]
//
// Each machine's OUT folder holds RUN<n>.SCR and CODES.TXT, its C folder
// is drive C: after the runs. Prints "ok   NAME: ..." with what was
// compared, or "FAIL NAME" and every difference; exits 0 or 1.
//
//   scenario-compare --show RUN<n>.SCR
//
// prints the captures of one file as text.
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/scenarios/scene_compare.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as bytes; when the file cannot be opened, it returns false and leaves bytes
// as it was.
bool ReadAll(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// "RUN<n>" -> exit code, from the lines of CODES.TXT.
std::map<std::string, std::string> Codes(const fs::path& path) {
    std::map<std::string, std::string> codes;
    std::string text;
    // A missing CODES.TXT reads as empty text and so gives an empty map. Each pair of
    // whitespace-separated tokens is a run and its code, and a repeated run keeps its last code.
    ReadAll(path, text);
    std::istringstream lines(text);
    std::string run, code;
    while (lines >> run >> code) codes[run] = code;
    return codes;
}

// Every file below `drive` by its DOS path ("\MENU\QUORVN.CFG").
std::map<std::string, std::string> Files(const fs::path& drive) {
    std::map<std::string, std::string> files;
    // A missing drive folder gives no files, so every file on the other side is then reported as
    // existing on one side only.
    if (!fs::is_directory(drive)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(drive)) {
        if (!entry.is_regular_file()) continue;
        std::string name = "\\" + fs::relative(entry.path(), drive).string();
        // Host separators become backslashes and names are upper-cased, so keys from both machines
        // match however the host stored their case.
        for (char& c : name) c = c == '/' ? '\\' : char(toupper(uint8_t(c)));
        ReadAll(entry.path(), files[name]);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    // --show prints one capture file's contents; an unreadable file reads as empty and is reported
    // as damaged.
    if (argc == 3 && std::string(argv[1]) == "--show") {
        std::string bytes;
        ReadAll(argv[2], bytes);
        printf("%s", scenecompare::CapturesAsText(bytes).c_str());
        return 0;
    }
    if (argc < 6) {
        fprintf(stderr, "usage: scenario-compare NAME SIM-OUT SIM-C DOSBOX-OUT DOSBOX-C [--hercules]\n");
        return 2;
    }
    std::string name = argv[1];
    fs::path simOut = argv[2], simDrive = argv[3], dosOut = argv[4], dosDrive = argv[5];
    scenecompare::Scene scene;
    // --hercules is the only option accepted; any other ends the program with 2, the same code as
    // bad usage.
    for (int i = 6; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--hercules")
            scene.hercules = true;
        else
            return 2;
    }

    scenecompare::Report report;
    auto simCodes = Codes(simOut / "CODES.TXT");
    auto dosCodes = Codes(dosOut / "CODES.TXT");
    if (simCodes.empty()) report.differences.push_back("no exit codes from the simulated PC");
    // The simulated runs drive the comparison. Each one's exit code is matched against DOSBox, and
    // its RUN<n>.SCR captures are compared even when the DOSBox code is missing.
    for (const auto& [run, code] : simCodes) {
        auto other = dosCodes.find(run);
        if (other == dosCodes.end())
            report.differences.push_back(run + ": no exit code from DOSBox");
        else if (other->second != code)
            report.differences.push_back(run + ": exit code " + code + " on the simulated PC, " + other->second +
                                         " in DOSBox");
        std::string simBytes, dosBytes;
        ReadAll(simOut / (run + ".SCR"), simBytes);
        ReadAll(dosOut / (run + ".SCR"), dosBytes);
        scenecompare::CompareCaptures(run + ".SCR", simBytes, dosBytes, scene, report);
    }
    // Runs that DOSBox made and the simulated PC did not are reported here, since the loop above
    // visits only simulated runs.
    for (const auto& [run, code] : dosCodes)
        if (!simCodes.count(run)) report.differences.push_back(run + ": ran in DOSBox only");

    auto simFiles = Files(simDrive);
    auto dosFiles = Files(dosDrive);
    // Files are matched by DOS path in both directions, and a null pointer tells CompareFile the
    // file is absent on that side.
    for (const auto& [path, bytes] : simFiles) {
        auto other = dosFiles.find(path);
        scenecompare::CompareFile(path, &bytes, other == dosFiles.end() ? nullptr : &other->second, report);
    }
    for (const auto& [path, bytes] : dosFiles)
        if (!simFiles.count(path)) scenecompare::CompareFile(path, nullptr, &bytes, report);

    if (!report.differences.empty()) {
        printf("FAIL %s\n", name.c_str());
        for (const std::string& line : report.differences) printf("     %s\n", line.c_str());
        return 1;
    }
    // Exits 0 with a summary line naming each allowed kind of difference and how often it was
    // accepted.
    printf("ok   %s: %zu runs, %d captures, %llu bytes compared", name.c_str(), simCodes.size(),
           report.captures, static_cast<unsigned long long>(report.bytesCompared));
    const char* separator = "; allowed: ";
    for (const auto& [known, times] : report.allowed) {
        printf("%s%s (%d)", separator, known.c_str(), times);
        separator = ", ";
    }
    printf("\n");
    return 0;
}
