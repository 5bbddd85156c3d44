#include "simrun/scripted.h"

#include <stdio.h>

#include <fstream>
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
    std::string name = Upper(word);
    if (name.find('.') == std::string::npos) name += ".EXE";
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return pc.HostPath(name).empty() ? "" : name;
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
        if (!pc.HostPath(folder + name).empty()) return Upper(folder + name);
    }
    return "";
}

}  // namespace

int RunScripted(sim::Pc& pc, const std::vector<ScriptedRun>& runs, ProgramLookup lookup,
                const std::string& folder) {
    std::ofstream codes(folder + "/CODES.TXT", std::ios::binary);
    for (size_t n = 1; n <= runs.size(); ++n) {
        const ScriptedRun& run = runs[n - 1];
        size_t blank = run.command.find(' ');
        std::string word = run.command.substr(0, blank);
        std::string arguments = blank == std::string::npos ? "" : run.command.substr(blank + 1);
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
        for (int32_t item; (item = scene::NextScriptItem(run.keys.data(), uint32_t(run.keys.size()), at)) != -1;) {
            if (item == -2) {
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
            for (; next < items.size() && items[next] == SCENE_SNAP; ++next) AppendCapture(p, SCENE_KIND_KEY, captures);
            if (next == items.size()) return true;
            uint16_t key = items[next];
            if (key == SCENE_SNAP_WAIT) return true;
            ++next;
            if (key == SCENE_NEXT) return true;
            if (key == 0)
                p.PressCtrlBreak();
            else
                p.QueueKey(uint8_t(key & 0xFF), uint8_t(key >> 8));
            return true;
        };
        pc.timeWaiting = [&](sim::Pc& p, uint32_t) {
            if (next < items.size() && items[next] == SCENE_SNAP_WAIT) {
                AppendCapture(p, SCENE_KIND_WAIT, captures);
                ++next;
            }
        };
        int code = pc.Run(program, arguments, path);
        pc.keyboardWaiting = nullptr;
        pc.timeWaiting = nullptr;
        AppendCapture(pc, SCENE_KIND_END, captures);

        bool ranOut = code == sim::Pc::KeysExhausted;
        uint16_t left = uint16_t(items.size() - next);
        std::string header = {'Q', 'S', 'C', 'N', char(left & 0xFF), char(left >> 8), char(ranOut ? 1 : 0), 0, 0, 0};
        std::ofstream(folder + "/RUN" + std::to_string(n) + ".SCR", std::ios::binary) << header << captures;
        codes << "RUN" << n << " " << code << "\r\n";
    }
    return 0;
}

}  // namespace simrun
