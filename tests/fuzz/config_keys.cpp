// QUORVN on a damaged QUORVN.CFG, then keys of the main screen: the record
// is never saved with more changed than where the menu stands, and a chosen
// entry leaves a well-formed Batch_1.bat.
//
// Input: scene bits (1 cache, 2 mouse, 4 file cut short), the damage, then
// one byte per key.
#include <string.h>

#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"
#include "tests/fuzz/handoff_check.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    ConfigRecord record = DamagedRecord(input);
    std::string file(reinterpret_cast<const char*>(&record), sizeof record);
    if (scene & 4) file.resize(input.Byte() * 64u);

    Scene s;
    sim::Pc& pc = s.pc();
    if (scene & 1) InstallCache(pc);
    pc.mouse.installed = scene & 2;
    s.Write("C:\\MENU\\QUORVN.CFG", file);
    QueueKeys(pc, input.Rest(), MainScreenKeys());

    int code = pc.Run(QuorvnMain, "");
    CheckExitCode(code, {0, 1, 100, 201, sim::Pc::KeysExhausted});
    CheckEveryCallHandled(pc);
    std::string saved = s.Read("C:\\MENU\\QUORVN.CFG");
    if (code == 0 || code == 1) {
        CheckSavedInRange(saved);
        bool header;
        int entries = ChangedEntries(InRange(record), RecordFrom(saved), header);
        Check(!header && entries == 0, "the save changed more than the mouse position, page and slot");
    } else {
        Check(saved == file, "QUORVN.CFG changed by a run that saves nothing");
    }
    if (code == 1) {
        std::string status = CheckHandoff(s.Read("C:\\MENU\\Batch_1.bat"), WithCache(bool(scene & 1)));
        if (scene & 1) Check(status == FirstStatusLine(), "line 4 holds other than the cache's own settings");
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else if (code == sim::Pc::KeysExhausted) {
        // A macro error waiting for its key leaves the file half written.
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG"});
    }
    return 0;
}
