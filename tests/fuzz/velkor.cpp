// VELKOR with any arguments beside any cache: the exit code names the cache
// found, the hard disks' write caching ends as "WON" asks, A: and B: and the
// drives beyond the last one are left alone, and no file appears.
//
// Input: scene bits (1 multiplex cache, 2 HyperDisk, its identifier from DFh
// up in bits 2-6, 128 the identifiers below it taken), the statuses of
// drives A to F, then the command tail.
#include <cctype>

#include "tests/fuzz/fuzz_scene.h"
#include "velkor/velkor.h"

using namespace fuzz;

namespace {

bool AsksWriteOn(const std::string& tail) {
    std::string word;
    bool on = false;
    for (size_t i = 0; i <= tail.size(); ++i) {
        char c = i < tail.size() ? tail[i] : ' ';
        if (c == ' ' || c == '\t') {
            if (word == "WON") on = true;
            word.clear();
        } else {
            word += c >= 'a' && c <= 'z' ? char(c - 32) : c;
        }
    }
    return on;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    uint8_t status[6];
    for (uint8_t& s : status) s = input.Byte();
    std::string tail = CommandTail(input);

    Scene s;
    sim::Pc& pc = s.pc();
    pc.cache.installed = scene & 1;
    pc.hyperDisk.installed = scene & 2;
    pc.hyperDisk.identifier = uint8_t(0xDF + (scene >> 2 & 31));
    // The scan stops at the first free identifier.
    bool reachable = pc.hyperDisk.identifier == 0xDF || (scene & 128);
    if (scene & 128)
        for (unsigned id = 0xDF; id < pc.hyperDisk.identifier; ++id)
            pc.answeringIdentifiers.push_back(uint8_t(id));
    for (int d = 0; d < 6; ++d) pc.cache.status[d] = status[d];
    int code = pc.Run(VelkorMain, tail, "C:\\VELKOR.EXE");

    int wanted = pc.cache.installed ? 1 : pc.hyperDisk.installed && reachable ? 2 : 255;
    Check(code == wanted, "exit code " + std::to_string(code) + " where " + std::to_string(wanted) + " was due");
    CheckEveryCallHandled(pc);
    if (code == 1) {
        bool on = AsksWriteOn(tail);
        // Drives A to E exist for DOS (LASTDRIVE=E and E: unmapped: D: is the last).
        for (int d = 0; d < 6; ++d) {
            uint8_t now = pc.cache.status[d];
            if (d < 2 || d > 3)
                Check(now == status[d], "drive " + std::string(1, char('A' + d)) + " switched");
            else
                Check(bool(now & 0x40) != on, "drive " + std::string(1, char('A' + d)) + " not switched as asked");
        }
    }
    CheckFiles(s, {});
    return 0;
}
