// Entry A of page 1 run with command lines full of codes (pause, ask,
// macro, continuation) and answers typed at the prompt: Batch_1.bat is
// well formed whatever the codes do, and the record is saved unchanged.
//
// Input: scene bits (1 cache, 2 DOS 3.30, 4 with a password), the number
// of entries, each entry as a flags byte, a directory length byte and the
// directory and command line (ended by LF), then the typed text.
#include <string.h>

#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"
#include "tests/fuzz/handoff_check.h"

using namespace fuzz;

namespace {

template <uint8_t Capacity>
void PutBytes(ShortString<Capacity>& field, const std::string& text) {
    field.length = uint8_t(text.size() < Capacity ? text.size() : Capacity);
    memcpy(field.text, text.data(), field.length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    ConfigRecord record = SoundRecord();
    int entries = input.Byte() % 8 + 1;
    for (int slot = 1; slot <= entries; ++slot) {
        MenuEntry& e = EntryAt(record, 1, uint8_t(slot));
        e.Flags = EntryFlags(input.Byte() & 0xF3);
        size_t directory = input.Byte() % 80;
        std::string text = input.Until('\n');
        PutBytes(e.Directory, text.substr(0, directory));
        PutBytes(e.CommandLine, directory < text.size() ? text.substr(directory) : "");
        PutBytes(e.Label, "Entry");
    }
    KeepLinesWhole(record);
    bool password = scene & 4;
    if (password) record.Header.Password.Assign("PW");

    Scene s;
    sim::Pc& pc = s.pc();
    bool cache = scene & 1;
    if (cache) InstallCache(pc);
    if (scene & 2) {
        pc.dosMajor = 3;
        pc.dosMinor = 30;
    }
    s.WriteRecord("C:\\MENU\\QUORVN.CFG", record);
    if (password) pc.QueueText("PW\r");
    pc.QueueKey('a', 30);
    // Printable answers, Enter, Backspace and Esc; nothing that would open
    // another screen of the menu.
    for (char c : input.Rest()) {
        uint8_t key = uint8_t(c);
        if (key == '\n') key = '\r';
        if (key < 32 && key != '\r' && key != 8 && key != 27) key = ' ';
        if (key > 126) key = uint8_t(key & 0x7F) < 32 ? ' ' : uint8_t(key & 0x7F);
        pc.QueueKey(key, 0x10);
    }
    if (password) pc.QueueText("PW\r");

    int code = pc.Run(QuorvnMain, "");
    CheckExitCode(code, {0, 1, 201, sim::Pc::KeysExhausted});
    CheckEveryCallHandled(pc);
    std::string saved = s.Read("C:\\MENU\\QUORVN.CFG");
    if (code == 0 || code == 1) {
        CheckSavedInRange(saved);
        bool header;
        int changed = ChangedEntries(record, RecordFrom(saved), header);
        Check(!header && changed == 0, "the save changed more than the mouse position, page and slot");
    } else {
        Check(saved == std::string(reinterpret_cast<const char*>(&record), sizeof record),
              "QUORVN.CFG changed by a run that saves nothing");
    }
    if (code == 1) {
        HandoffShape shape = WithCache(cache);
        if (scene & 2) {
            shape.modernDos = false;
            shape.dosVersion = "3.30";
        }
        std::string status = CheckHandoff(s.Read("C:\\MENU\\Batch_1.bat"), shape);
        if (cache) Check(status == FirstStatusLine(), "line 4 holds other than the cache's own settings");
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    } else if (code == 0) {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG"});
    } else {
        CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\BATCH_1.BAT"});
    }
    return 0;
}
