// QVTEXT reading any menu text into QUORVN.CFG: a refused text leaves the
// record as it was, an accepted one gives a record within its fields that
// comes back the same through its own text, and no spare file stays.
//
// Input: scene bit 1 (a record there before), then the text.
#include <string.h>

#include "menutext/qvtext.h"
#include "tests/fuzz/fuzz_scene.h"

using namespace fuzz;

namespace {

// What the menu reads of a record: text past a length and the two unused
// flag bits mean nothing.
ConfigRecord Meaningful(const ConfigRecord& record) {
    ConfigRecord r = InRange(record);
    auto clear = [](uint8_t length, char* text, size_t capacity) {
        memset(text + length, 0, capacity - length);
    };
    ConfigHeader& h = r.Header;
    clear(h.SaverProgram.length, h.SaverProgram.text, sizeof h.SaverProgram.text);
    clear(h.SaverArguments.length, h.SaverArguments.text, sizeof h.SaverArguments.text);
    clear(h.Password.length, h.Password.text, sizeof h.Password.text);
    for (auto& page : r.Entries)
        for (MenuEntry& e : page) {
            e.Flags &= 0xF3;
            clear(e.Label.length, e.Label.text, sizeof e.Label.text);
            clear(e.Directory.length, e.Directory.text, sizeof e.Directory.text);
            clear(e.CommandLine.length, e.CommandLine.text, sizeof e.CommandLine.text);
        }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    std::string text = input.Rest();

    Scene s;
    sim::Pc& pc = s.pc();
    pc.environment["PATH"] = "";
    bool before = scene & 1;
    std::string old;
    if (before) {
        s.WriteRecord("C:\\MENU\\QUORVN.CFG", SoundRecord());
        old = s.Read("C:\\MENU\\QUORVN.CFG");
    }
    s.Write("C:\\MENU\\MENU.MNU", text);

    int code = pc.Run(QvtextMain, "/I MENU.MNU QUORVN.CFG", "C:\\QVTEXT.EXE");
    CheckExitCode(code, {QvtextDone, QvtextTextRefused});
    CheckEveryCallHandled(pc);
    Check(s.Read("C:\\MENU\\MENU.MNU") == text, "the menu text changed");
    if (code == QvtextTextRefused) {
        Check(s.Read("C:\\MENU\\QUORVN.CFG") == old, "a refused text changed QUORVN.CFG");
        if (before)
            CheckFiles(s, {"C:\\MENU\\MENU.MNU", "C:\\MENU\\QUORVN.CFG"});
        else
            CheckFiles(s, {"C:\\MENU\\MENU.MNU"});
        return 0;
    }
    std::string read = s.Read("C:\\MENU\\QUORVN.CFG");
    CheckSavedInRange(read);

    code = pc.Run(QvtextMain, "/E OUT.MNU QUORVN.CFG", "C:\\QVTEXT.EXE");
    Check(code == QvtextDone, "writing the record out ended with " + std::to_string(code));
    code = pc.Run(QvtextMain, "/I OUT.MNU QUORVN.CFG", "C:\\QVTEXT.EXE");
    Check(code == QvtextDone, "reading its own text back ended with " + std::to_string(code));
    ConfigRecord first = Meaningful(RecordFrom(read));
    ConfigRecord again = Meaningful(RecordFrom(s.Read("C:\\MENU\\QUORVN.CFG")));
    Check(memcmp(&first, &again, sizeof first) == 0, "the record's own text read back gives another record");
    CheckEveryCallHandled(pc);
    CheckFiles(s, {"C:\\MENU\\MENU.MNU", "C:\\MENU\\OUT.MNU", "C:\\MENU\\QUORVN.CFG"});
    return 0;
}
