// The editor (F2), the deletion (Ctrl+Y), setup (F3) and the help box (F1)
// driven by any keys on a damaged record: whatever is saved is a record
// within its fields, changed in no more entries than were edited or deleted
// and in its settings only through setup.
//
// Input: scene bits (1 cache, 2 mouse), the damage, then one byte per key.
#include "console/keys.h"
#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"
#include "tests/fuzz/handoff_check.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    ConfigRecord record = DamagedRecord(input);
    std::string keys = input.Rest();

    Scene s;
    sim::Pc& pc = s.pc();
    if (scene & 1) InstallCache(pc);
    pc.mouse.installed = scene & 2;
    s.WriteRecord("C:\\MENU\\QUORVN.CFG", record);
    QueueKeys(pc, keys, AllKeys());
    int edits = 0;
    bool setup = false;
    for (char pick : keys) {
        const KeyChoice& key = AllKeys()[uint8_t(pick) % AllKeys().size()];
        if ((key.ascii == 0 && key.scan == ScanF2) || key.ascii == KeyCtrlY) ++edits;
        if (key.ascii == 0 && key.scan == ScanF3) setup = true;
    }

    int code = pc.Run(QuorvnMain, "");
    CheckExitCode(code, {0, 1, 201, sim::Pc::KeysExhausted});
    CheckEveryCallHandled(pc);
    std::string saved = s.Read("C:\\MENU\\QUORVN.CFG");
    std::string written(reinterpret_cast<const char*>(&record), sizeof record);
    if (saved != written) {
        CheckSavedInRange(saved);
        bool header;
        int changed = ChangedEntries(InRange(record), RecordFrom(saved), header);
        Check(changed <= edits, std::to_string(changed) + " entries changed by " +
                                    std::to_string(edits) + " edits and deletions");
        Check(!header || setup, "the settings changed without setup");
    }
    if (code == 1) {
        CheckHandoff(s.Read("C:\\MENU\\Batch_1.bat"), WithCache(scene & 1));
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else if (code == sim::Pc::KeysExhausted) {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG"});
    }
    return 0;
}
