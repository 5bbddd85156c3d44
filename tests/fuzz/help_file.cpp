// The help box of the main screen, the editor and setup on any QUORVN.HLP:
// each box closes to the very screen it opened on, the file is only read,
// and the record is saved unchanged.
//
// Input: scene bits (1 43/50 lines, 2 mouse), then the file.
#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "console/keys.h"
#include "menu/quorvn.h"
#include "tests/fuzz/fuzz_scene.h"

using namespace fuzz;

namespace {

// The whole screen as it looks: each character with its attribute, where
// a blank's foreground, which nobody sees, counts as 0.
std::string Cells(sim::Pc& pc) {
    std::string cells;
    for (int row = 1; row <= pc.Rows(); ++row)
        for (int column = 1; column <= pc.Columns(); ++column) {
            char c = pc.CharAt(column, row);
            uint8_t attribute = pc.AttributeAt(column, row);
            if (c == ' ' || c == '\0') attribute &= 0xF0;
            cells += c;
            cells += char(attribute);
        }
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    uint8_t scene = input.Byte();
    std::string help = input.Rest();
    ConfigRecord record = SoundRecord();
    record.Header.SaverMinutes = 0;  // the clock alone changes the screen

    Scene s;
    sim::Pc& pc = s.pc();
    pc.mouse.installed = scene & 2;
    s.WriteRecord("C:\\MENU\\QUORVN.CFG", record);
    s.Write("C:\\MENU\\QUORVN.HLP", help);

    // Each step is a key given when the program waits; `open` marks the
    // keys that open a box and `close` the ones that close it, where the
    // screen must be back as it was.
    struct Step {
        KeyChoice key;
        bool open, close;
    };
    const std::vector<Step> steps = {
        {{0, ScanF1}, true, false}, {{' ', 57}, false, true},          // main screen
        {{0, ScanF2}, false, false}, {{0, ScanF1}, true, false},       // editor
        {{' ', 57}, false, true},   {{27, 1}, false, false},
        {{0, ScanF3}, false, false}, {{0, ScanF1}, true, false},       // setup
        {{'x', 45}, false, true},   {{27, 1}, false, false},
        {{27, 1}, false, false},
    };
    // A key is given at the second empty poll of a wait: the console's
    // start-up polls once before anything is drawn. The screen after a
    // close is taken at the first poll that follows it.
    size_t next = 0;
    int polls = 0;
    std::string before;
    std::vector<std::pair<std::string, std::string>> pairs;
    pc.keyboardWaiting = [&](sim::Pc& p) {
        if (polls++ == 0 && next > 0 && steps[next - 1].close) pairs.emplace_back(before, Cells(p));
        if (polls < 2) return true;
        if (next == steps.size()) return false;
        const Step& step = steps[next++];
        if (step.open) before = Cells(p);
        p.QueueKey(step.key.ascii, step.key.scan);
        polls = 0;
        return true;
    };

    int code = pc.Run(QuorvnMain, scene & 1 ? "43LINES" : "");
    CheckExitCode(code, {0});
    CheckEveryCallHandled(pc);
    Check(pairs.size() == 3, "the help box was not closed three times");
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first == pairs[i].second) continue;
        if (getenv("QUORVANE_FUZZ_TRACE"))
            for (size_t at = 0; at < pairs[i].first.size(); at += 2)
                if (pairs[i].first.compare(at, 2, pairs[i].second, at, 2) != 0)
                    fprintf(stderr, "cell %zu,%zu: %02X/%02X then %02X/%02X\n", at / 2 % 80 + 1, at / 160 + 1,
                            uint8_t(pairs[i].first[at]), uint8_t(pairs[i].first[at + 1]),
                            uint8_t(pairs[i].second[at]), uint8_t(pairs[i].second[at + 1]));
        Fail("help box " + std::to_string(i + 1) + " left the screen changed");
    }
    Check(s.Read("C:\\MENU\\QUORVN.HLP") == help, "QUORVN.HLP changed");
    std::string saved = s.Read("C:\\MENU\\QUORVN.CFG");
    CheckSavedInRange(saved);
    bool header;
    int changed = ChangedEntries(record, RecordFrom(saved), header);
    Check(!header && changed == 0, "the save changed more than the mouse position, page and slot");
    CheckFiles(s, {"C:\\MENU\\QUORVN.CFG", "C:\\MENU\\QUORVN.HLP"});
    return 0;
}
