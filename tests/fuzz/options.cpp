// QUORVN's command line on every adapter, with and without a mouse, a cache,
// a record and an old Batch_1.bat; then a key and Esc: it ends with 0 or 5,
// gives the screen back in the mode it found, and changes the record only
// where the menu stands.
//
// Input: scene bits (adapter in bits 0-2, 8 mouse, 16 cache, 32 first run,
// 64 old Batch_1.bat), then the command tail.
#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    std::string tail = CommandTail(input);

    Scene s;
    sim::Pc& pc = s.pc();
    pc.adapter = sim::Adapter(scene & 7);
    pc.mouse.installed = scene & 8;
    if (scene & 16) InstallCache(pc);
    bool firstRun = scene & 32;
    bool oldHandoff = scene & 64;
    ConfigRecord record = SoundRecord();
    if (!firstRun) s.WriteRecord("C:\\MENU\\QUORVN.CFG", record);
    const std::string old = "@ECHO OFF\r\nREM\r\nREM\r\nREM Cache Status= 01234567890123456789012345\r\n";
    if (oldHandoff) s.Write("C:\\MENU\\Batch_1.bat", old);
    // The first run's screen and the usage screen take a key; the main
    // screen runs the empty entry X, then Esc leaves.
    pc.QueueKey('x', 45);
    pc.QueueKey(27, 1);

    int code = pc.Run(QuorvnMain, tail, "C:\\MENU\\QUORVN.EXE");
    CheckExitCode(code, {0, 5});
    CheckEveryCallHandled(pc);
    bool mono = pc.adapter == sim::Adapter::Mda || pc.adapter == sim::Adapter::Hercules ||
                pc.adapter == sim::Adapter::EgaMono;
    Check(pc.VideoMode() == (mono ? 7 : 3) && pc.Rows() == 25,
          "the screen left in mode " + std::to_string(pc.VideoMode()) + " with " +
              std::to_string(pc.Rows()) + " rows");
    std::string saved = s.Read("C:\\MENU\\QUORVN.CFG");
    CheckSavedInRange(saved);
    if (firstRun) {
        Check(code == 5, "a first run ended with " + std::to_string(code));
    } else if (code == 5) {
        Check(saved == std::string(reinterpret_cast<const char*>(&record), sizeof record),
              "the usage screen changed QUORVN.CFG");
    } else {
        bool header;
        int changed = ChangedEntries(record, RecordFrom(saved), header);
        Check(!header && changed == 0, "the save changed more than the mouse position, page and slot");
    }
    // Only a run that gets to the main screen deletes the old file.
    if (oldHandoff && code == 5) {
        Check(s.Read("C:\\MENU\\Batch_1.bat") == old, "the old Batch_1.bat changed");
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG"});
    }
    return 0;
}
