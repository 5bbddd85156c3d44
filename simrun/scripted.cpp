/*
 * Runs the scripted mode: SetUpScene turns the scene options into the PC's adapter, mouse, drives,
 * current directory, cache, mouse steps and text mode, then RunScripted runs each command in turn
 * on that same PC. For each run it finds the program and its DOS path, parses the key script into
 * items, and hooks the PC's keyboard and timer waits. Both hooks move one shared index through the
 * items, which decides when to type a key, catch the screen or jump the clock. Each run's captures
 * go to RUNn.SCR behind a ten-byte header, and its exit code to a line of CODES.TXT.
 */
#include "simrun/scripted.h"

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "platform/bios_data.h"
#include "platform/sim/pc.h"
#include "simrun/scene_format.h"

namespace simrun {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = char(toupper(uint8_t(c)));
    return text;
}

// Writes the six-byte capture header, then rows × 160 bytes of video memory from the page start.
// The mono mode reads the mono segment, every other mode the colour one. The pointer cell is the
// pixel position divided by 8, so x = 312 gives column byte 39; a hidden or absent pointer gives
// FFh.
void AppendCapture(sim::Pc& pc, uint8_t kind, std::string& out) {
    uint8_t rowByte = pc.Byte(bios::Segment, bios::LastRow);
    uint8_t mode = pc.Byte(bios::Segment, bios::VideoMode);
    uint8_t rows = scene::CaptureRows(rowByte);
    uint16_t segment = mode == ModeMono ? MonoTextSegment : ColourTextSegment;
    uint16_t start = pc.ReadWord(bios::Segment, bios::PageStart);
    out += char(kind);
    out += char(rowByte);
    out += char(mode);
    out += char(rows);
    bool shown = pc.mouse.installed && pc.mouse.showCount >= 0;
    out += char(shown ? pc.mouse.x >> 3 : SCENE_NO_POINTER);
    out += char(shown ? pc.mouse.y >> 3 : SCENE_NO_POINTER);
    for (int i = 0; i < rows * SCENE_ROW_BYTES; ++i) out += char(pc.Byte(segment, uint16_t(start + i)));
}

// The DOS path COMMAND.COM would run for `word`: as given when it names a
// folder, else from the current directory, then along PATH. Empty when
// there is no such file.
std::string ProgramPath(sim::Pc& pc, const std::string& word) {
    // With no dot in the name, .EXE is assumed: "quorvn" becomes "QUORVN.EXE".
    std::string name = Upper(word);
    if (name.find('.') == std::string::npos) name += ".EXE";
    // A drive or a backslash means the name is taken as given, with no search.
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return pc.HostPath(name).empty() ? "" : name;
    // The current directory is searched first; a drive with no recorded directory counts as its
    // root.
    char drive = char('A' + pc.currentDrive);
    std::string directory = pc.directories.count(drive) ? pc.directories[drive] : "\\";
    std::vector<std::string> folders{std::string(1, drive) + ":" + directory};
    std::string path = pc.environment["PATH"];
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find(';', at);
        if (end == std::string::npos) end = path.size();
        if (end > at) folders.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    for (std::string folder : folders) {
        if (folder.back() != '\\') folder += '\\';
        // The result is upper-cased again because PATH entries may be in lower case.
        if (!pc.HostPath(folder + name).empty()) return Upper(folder + name);
    }
    return "";
}

struct NamedAdapter {
    const char* name;
    sim::Adapter adapter;
};
constexpr NamedAdapter adapters[] = {
    {"mda", sim::Adapter::Mda},     {"cga", sim::Adapter::Cga},           {"mcga", sim::Adapter::Mcga},
    {"ega", sim::Adapter::Ega},     {"ega64", sim::Adapter::Ega64},       {"egamono", sim::Adapter::EgaMono},
    {"hercules", sim::Adapter::Hercules}, {"vga", sim::Adapter::Vga},
};

bool SetAdapter(sim::Pc& pc, const std::string& name) {
    for (const NamedAdapter& a : adapters)
        if (name == a.name) {
            pc.adapter = a.adapter;
            return true;
        }
    return false;
}

// "C=01,D=41": a multiplex cache holding those drives, no other.
bool SetCache(sim::Pc& pc, const std::string& drives) {
    pc.cache.installed = true;
    // Every drive starts at FFh, so any drive not named reads as not held.
    for (uint8_t& status : pc.cache.status) status = 0xFF;
    // Each entry is five characters with its comma, and the last has none: for "C=01,D=41", at 0
    // sets C to 01h and at 5 sets D to 41h.
    for (size_t at = 0; at < drives.size(); at += 5) {
        if (at + 4 > drives.size() || drives[at + 1] != '=' || (at + 4 < drives.size() && drives[at + 4] != ','))
            return false;
        char drive = char(toupper(uint8_t(drives[at])));
        if (drive < 'A' || drive > 'Z' || !isxdigit(uint8_t(drives[at + 2])) || !isxdigit(uint8_t(drives[at + 3])))
            return false;
        pc.cache.status[drive - 'A'] = uint8_t(std::stoi(drives.substr(at + 2, 2), nullptr, 16));
    }
    return true;
}

// Steps "40,3,L,2 12,12,-,1", as MOUSESIM takes them: the pointer on a
// cell (1-based), the buttons held (L, R, M, or - for none), timer ticks.
bool SetHand(sim::Pc& pc, const std::string& steps) {
    std::istringstream words(steps);
    std::string word;
    while (words >> word) {
        unsigned column, row, ticks;
        char buttons[4] = {};
        // Up to three button letters are taken; a step without all four fields is rejected. A
        // blank text adds no steps and succeeds.
        if (sscanf(word.c_str(), "%u,%u,%3[LRM-],%u", &column, &row, buttons, &ticks) != 4 || column < 1 ||
            row < 1)
            return false;
        // Cell to pixel: column 40 gives x 312. Ticks become microseconds: 2 ticks give 109,850.
        sim::MouseDriver::Step step{uint16_t((column - 1) * 8), uint16_t((row - 1) * 8), 0,
                                    uint32_t(ticks * 54925)};  // a tick is 65,536 / 1,193,180 s
        for (const char* b = buttons; *b; ++b)
            step.buttons |= *b == 'L' ? 1 : *b == 'R' ? 2 : *b == 'M' ? 4 : 0;
        pc.mouse.steps.push_back(step);
    }
    return true;
}

// "C:\GAMES" or "C:" makes C: current with that directory.
bool SetCurrentDirectory(sim::Pc& pc, const std::string& path) {
    if (path.size() < 2 || path[1] != ':' || !isalpha(uint8_t(path[0]))) return false;
    char drive = char(toupper(uint8_t(path[0])));
    // "C:" means the root. "C:GAMES" is refused because its directory lacks a leading backslash.
    std::string directory = path.size() > 2 ? path.substr(2) : "\\";
    if (directory[0] != '\\') return false;
    // A trailing backslash is dropped except at the root: "C:\GAMES\" becomes "\GAMES".
    if (directory.size() > 1 && directory.back() == '\\') directory.pop_back();
    for (char& c : directory) c = char(toupper(uint8_t(c)));
    pc.currentDrive = uint8_t(drive - 'A');
    pc.directories[drive] = directory;
    return true;
}

}  // namespace

bool SetUpScene(sim::Pc& pc, const Scene& scene, uint8_t rows) {
    // An empty option keeps the PC's default, except the mouse, which is off unless "on" is given.
    if (!scene.adapter.empty() && !SetAdapter(pc, scene.adapter)) return false;
    if (!scene.mouse.empty() && scene.mouse != "on" && scene.mouse != "off") return false;
    pc.mouse.installed = scene.mouse == "on";
    for (const std::string& drive : scene.drives) {
        if (drive.size() < 3 || !isalpha(uint8_t(drive[0])) || drive[1] != '=') return false;
        pc.drives[char(toupper(uint8_t(drive[0])))] = drive.substr(2);
    }
    if (!scene.directory.empty() && !SetCurrentDirectory(pc, scene.directory)) return false;
    if (!scene.cache.empty() && !SetCache(pc, scene.cache)) return false;
    if (!SetHand(pc, scene.hand)) return false;
    // Monochrome adapters start in the mono mode; every other adapter starts in colour 80-column
    // mode with the rows given.
    bool mono = pc.adapter == sim::Adapter::Mda || pc.adapter == sim::Adapter::Hercules ||
                pc.adapter == sim::Adapter::EgaMono;
    pc.SetVideoMode(uint8_t(mono ? ModeMono : ModeColour80), rows);
    return true;
}

// Returns 2 at the first run that cannot start; the files of earlier runs are already written.
int RunScripted(sim::Pc& pc, const std::vector<ScriptedRun>& runs, ProgramLookup lookup,
                const std::string& folder) {
    std::ofstream codes(folder + "/CODES.TXT", std::ios::binary);
    for (size_t n = 1; n <= runs.size(); ++n) {
        const ScriptedRun& run = runs[n - 1];
        size_t blank = run.command.find(' ');
        std::string word = run.command.substr(0, blank);
        std::string arguments = blank == std::string::npos ? "" : run.command.substr(blank + 1);
        // "C:\GAMES\quorvn.exe" gives "QUORVN". With no separator, npos + 1 is 0 and the whole
        // word is used.
        std::string base = Upper(word.substr(word.find_last_of("\\:") + 1));
        base = base.substr(0, base.find('.'));
        ProgramMain program = lookup(base);
        std::string path = ProgramPath(pc, word);
        if (!program || path.empty()) {
            fprintf(stderr, "quorvane-sim: run %zu: no program %s on the PC\n", n, word.c_str());
            return 2;
        }

        std::vector<uint16_t> items;
        uint32_t at = 0;
        // The whole script is parsed before the program starts, so a bad key name stops the run
        // before anything executes.
        for (int32_t item; (item = scene::NextScriptItem(run.keys.data(), uint32_t(run.keys.size()), at)) != -1;) {
            if (item == -2) {
                // `at` is left on the bad item's '{', so the message shows the text from there.
                fprintf(stderr, "quorvane-sim: run %zu: unknown key at \"%s\"\n", n, run.keys.c_str() + at);
                return 2;
            }
            items.push_back(uint16_t(item));
        }

        std::string captures;
        size_t next = 0;
        // Once the script has run out, a program that keeps asking ends at
        // the PC's idle limit.
        pc.keyboardWaiting = [&](sim::Pc& p) {
            // Every SNAP at the front is caught now. A SNAP-WAIT is not consumed here; it waits
            // for the timer hook. Key word 0 stands for Ctrl+Break.
            for (; next < items.size() && items[next] == SCENE_SNAP; ++next) AppendCapture(p, SCENE_KIND_KEY, captures);
            if (next == items.size()) return true;
            uint16_t key = items[next];
            if (key == SCENE_SNAP_WAIT) return true;
            ++next;
            if (key == SCENE_NEXT) return true;
            if (key >= SCENE_CLOCK_FIRST && key <= SCENE_CLOCK_LAST) {
                // Ticks back to microseconds: {CLOCK+10} gives (11,931,800 + 32,768) / 65,536 =
                // 182 ticks, and 182 ticks are about 9,996,400 µs.
                uint64_t microseconds = uint64_t(key - SCENE_CLOCK_FIRST) * 65536000000ULL / 1193180;
                p.AdvanceTime(microseconds);
                p.idleLimitMicroseconds += microseconds;  // the jump is no idleness of the script's
                return true;
            }
            if (key == 0)
                p.PressCtrlBreak();
            else
                p.QueueKey(uint8_t(key & 0xFF), uint8_t(key >> 8));
            return true;
        };
        // A capture is taken only when the next item is SNAP-WAIT, so waits before it pass
        // uncaught.
        pc.timeWaiting = [&](sim::Pc& p, uint32_t) {
            if (next < items.size() && items[next] == SCENE_SNAP_WAIT) {
                AppendCapture(p, SCENE_KIND_WAIT, captures);
                ++next;
            }
        };
        // The idle limit is restored after the run, so clock jumps do not extend the next run's
        // limit.
        uint64_t idleLimit = pc.idleLimitMicroseconds;
        int code = pc.Run(program, arguments, path);
        pc.idleLimitMicroseconds = idleLimit;
        // Both hooks capture this run's locals by reference, so they are cleared before those
        // locals go out of scope.
        pc.keyboardWaiting = nullptr;
        pc.timeWaiting = nullptr;
        // Every file ends with one END capture, so it holds at least one capture.
        AppendCapture(pc, SCENE_KIND_END, captures);

        bool ranOut = code == sim::Pc::KeysExhausted;
        uint16_t left = uint16_t(items.size() - next);
        // "QSCN", the unused item count as a little-endian word, and the ran-out count as a word
        // of 1 or 0. Then comes the did-not-fit byte, always 0 here, and the trailing 0.
        std::string header = {'Q', 'S', 'C', 'N', char(left & 0xFF), char(left >> 8), char(ranOut ? 1 : 0), 0, 0, 0};
        std::ofstream(folder + "/RUN" + std::to_string(n) + ".SCR", std::ios::binary) << header << captures;
        // Lines such as "RUN1 0", ended with CR LF.
        codes << "RUN" << n << " " << code << "\r\n";
    }
    return 0;
}

}  // namespace simrun
