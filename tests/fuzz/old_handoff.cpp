// QUORVN started with a Batch_1.bat left by an earlier run, whatever it
// holds: the file is gone, and the cache status carried on its fourth line
// reaches the new one unchanged.
//
// Input: scene bits (1 cache, 2 leave with Esc rather than run entry A),
// then the old file.
#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"
#include "tests/fuzz/handoff_check.h"

using namespace fuzz;

namespace {

// The status bytes a reader of the old file's fourth line must find: only
// where the first three lines end plainly and nothing ends the fourth early.
std::string CarriedStatus(const std::string& old) {
    size_t at = 0;
    for (int line = 0; line < 3; ++line) {
        size_t end = old.find_first_of(std::string("\r\n\x1a", 3), at);
        if (end == std::string::npos || old.compare(end, 2, "\r\n") != 0) return "";
        at = end + 2;
    }
    const std::string head = "REM Cache Status= ";
    if (old.compare(at, head.size(), head) != 0) return "";
    std::string status;
    for (size_t i = at + head.size(); i < old.size() && status.size() < 26; ++i) {
        char c = old[i];
        if (c == '\r' || c == '\n' || c == '\x1a') break;
        status += c;
    }
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    std::string old = input.Rest();
    ConfigRecord record = SoundRecord();

    Scene s;
    sim::Pc& pc = s.pc();
    bool cache = scene & 1;
    if (cache) InstallCache(pc);
    s.WriteRecord("C:\\MENU\\QUORVN.CFG", record);
    s.Write("C:\\MENU\\Batch_1.bat", old);
    if (scene & 2)
        pc.QueueKey(27, 1);
    else
        pc.QueueKey('a', 30);

    int code = pc.Run(QuorvnMain, "");
    CheckExitCode(code, {scene & 2 ? 0 : 1});
    CheckEveryCallHandled(pc);
    if (code == 1) {
        std::string status = CheckHandoff(s.Read("C:\\MENU\\Batch_1.bat"), WithCache(cache));
        std::string carried = CarriedStatus(old);
        if (cache)
            Check(status.compare(0, carried.size(), carried) == 0,
                  "line 4 does not carry the old file's status bytes");
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG"});
    }
    return 0;
}
