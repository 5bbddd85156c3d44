// A damaged QUORVN.CFG and awkward answers to the parameter prompt, run as
// the whole program: what it writes, how it ends and what it draws. The
// sanitizer build runs these too, so a read past a field fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/config_record.h"
#include "tests/menu/handoff_scene.h"
#include "tests/support/screen.h"

namespace handoff_test {
namespace {

// 79 characters, the full Directory field; the first case raises its length byte to 200 and still
// expects exactly these 79 in the CD line.
const std::string Dir79 = "\\" + std::string(78, 'D');
// 5 + 25 = 30 characters, the full CommandLine field; as a macro element it keeps only its first
// 29.
const std::string Command30 = "ECHO " + std::string(25, 'C');

// Colours of the scene: normal 1Eh, frame 14h and the rest, as the main
// screen draws them.
const std::string ColourLegend = ".10 f14 n1E i61 t1F p4E";

class DamagedInputTest : public HandoffScene {
protected:
    // One scenario: the damage is applied to a fresh record and the keys are queued; the rest are
    // expectations, and the later fields have defaults so most cases end after handoff.
    struct Case {
        const char* what;
        std::function<void(ConfigRecord&)> damage;
        std::string keys;
        int exitCode;
        std::string handoff;  // empty: no Batch_1.bat left
        bool cache = true;
        std::string onScreen = "";
        // Handed to pc.stackLimit as it stands; only the run-time error 202 case sets it, to 1.
        size_t stackLimit = 0;
        std::function<void()> check = nullptr;  // more to look at afterwards
    };

    // Lines 1 to 4 as a start of the program writes them here: drives A to
    // E kept off by the menu, the others absent.
    static std::string ProgramHead(bool cache) {
        std::string head = Lines({"@ECHO OFF", "REM This is a batch file for QUORVN - Don't Delete!",
                                  "REM Font: 16  DOS: 6.22"});
        if (cache)
            head += Lines({"REM Cache Status= " + std::string(5, '\x40') + std::string(21, '\xff')});
        return head;
    }

    // Fills the given slot of page 1 with an entry labelled "Entry"; flags default to 20h, and the
    // macro scene adds WriteBack for 1A.
    static void Put(ConfigRecord& r, int slot, const std::string& directory,
                    const std::string& command, EntryFlags flags = 0x20) {
        MenuEntry& e = EntryAt(r, 1, uint8_t(slot));
        e.Flags = flags;
        e.Label.Assign("Entry");
        e.Directory.Assign(directory.c_str());
        e.CommandLine.Assign(command.c_str());
    }

    // Every length byte of the file the program saved is within its field.
    void ExpectSavedRecordInRange(const char* what) {
        std::vector<uint8_t> saved = ReadFile("C:\\MENU\\QUORVN.CFG");
        // The size is asserted before the bytes are cast to a ConfigRecord, so a short file cannot
        // make the checks below read past the buffer.
        ASSERT_EQ(saved.size(), sizeof(ConfigRecord)) << what;
        const auto& r = *reinterpret_cast<const ConfigRecord*>(saved.data());
        EXPECT_LE(r.Header.SaverProgram.length, 79) << what;
        EXPECT_LE(r.Header.SaverArguments.length, 30) << what;
        EXPECT_LE(r.Header.Password.length, 8) << what;
        for (uint8_t colour : {r.Header.BackgroundColour, r.Header.ForegroundColour,
                               r.Header.BorderColour, r.Header.PageClockColour})
            EXPECT_LE(colour, 15) << what;
        for (const auto& page : r.Entries)
            for (const MenuEntry& e : page) {
                // ASSERT rather than EXPECT: the first entry out of range ends the check instead
                // of reporting every entry of every page.
                ASSERT_LE(e.Label.length, 29) << what;
                ASSERT_LE(e.Directory.length, 79) << what;
                ASSERT_LE(e.CommandLine.length, 30) << what;
            }
    }

    void RunCase(const Case& c) {
        SCOPED_TRACE(c.what);
        record = ConfigRecord{};
        SetUp();  // a new scene and record for every case
        // The cache and stack settings come after SetUp, which starts the scene anew.
        pc.cache.installed = c.cache;
        pc.stackLimit = c.stackLimit;
        c.damage(record);
        auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        // The damaged record becomes the whole QUORVN.CFG byte for byte, so lengths beyond their
        // fields reach the program unchanged.
        WriteFile("C:\\MENU\\QUORVN.CFG", std::vector<uint8_t>(bytes, bytes + sizeof record));
        // Each character becomes one queued key; the cast keeps bytes above 7Fh from going
        // negative.
        for (char key : c.keys) pc.QueueKey(uint8_t(key));

        EXPECT_EQ(Run(), c.exitCode);
        if (c.handoff.empty()) {
            EXPECT_FALSE(Exists("C:\\MENU\\Batch_1.bat"));
        } else {
            EXPECT_EQ(Handoff(), c.handoff);
        }
        if (!c.onScreen.empty()) {
            EXPECT_NE(pc.ScreenText().find(c.onScreen), std::string::npos) << pc.ScreenText();
        }
        // The saved record is checked only after exit codes 0 and 1; runs that end on exhausted
        // keys or on error 202 are not checked.
        if (c.exitCode == 0 || c.exitCode == 1) ExpectSavedRecordInRange(c.what);
        if (c.check) c.check();
    }
};

// Returns count copies of s joined; a count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int count) {
    std::string out;
    while (count-- > 0) out += s;
    return out;
}

TEST_F(DamagedInputTest, EachCaseEndsSoundly) {
    const std::string head = ProgramHead(true);
    // Without a cache the fourth line, the status line, is left out, as the no-cache macro case
    // expects.
    const std::string bare = ProgramHead(false);
    const std::string tail = Tail();
    // A macro 1D of 1A, 1B and 1C, where 1B asks twice.
    auto macroAskingTwice = [](ConfigRecord& r) {
        // 1A carries WriteBack, so with a cache its element is preceded by VELKOR /Q WON, while 1B
        // and 1C get VELKOR /Q WOFF.
        Put(r, 1, "\\A", "ONE", 0x20 | WriteBack);
        Put(r, 2, "\\AA", "%A%A");
        Put(r, 3, "\\C", "TWO");
        Put(r, 4, "\\M", "%M(1A 1B 1C)");
    };
    // The macro's own drive and directory lines come first, then each element's lines.
    const std::string macroPlace = Lines({"C:", "CD \\M > NUL"});
    // Enter to both asks of 1B drops its command line but keeps its C: and CD lines.
    const std::string elementsWithoutOne = Lines({"C:", "CD \\A > NUL", "ONE", "C:",
                                                  "CD \\AA > NUL", "C:", "CD \\C > NUL", "TWO"});
    const std::string elements =
        Lines({"VELKOR /Q WON", "C:", "CD \\A > NUL", "ONE", "VELKOR /Q WOFF", "C:",
               "CD \\AA > NUL", "VELKOR /Q WOFF", "C:", "CD \\C > NUL", "TWO"});
    const std::string edit = Lines({"C:", "CD \\E > NUL"});

    const Case cases[] = {
        {"a Directory longer than its field: the CD line holds its 79 characters",
         [](ConfigRecord& r) {
             Put(r, 1, Dir79, "DIR");
             EntryAt(r, 1, 1).Directory.length = 200;
         },
         "a", 1, head + Lines({"C:", "CD " + Dir79 + " > NUL", "DIR"}) + tail},
        {"a CommandLine longer than its field: its 30 characters run",
         [](ConfigRecord& r) {
             Put(r, 1, "\\W", Command30);
             EntryAt(r, 1, 1).CommandLine.length = 255;
         },
         "a", 1, head + Lines({"C:", "CD \\W > NUL", Command30}) + tail},
        {"a macro element's CommandLine longer than its field: cut for the continuation mark",
         [](ConfigRecord& r) {
             Put(r, 2, "\\B", Command30);
             EntryAt(r, 1, 2).CommandLine.length = 255;
             // 1C (slot 3) is a macro of 1B alone, run with the key "c".
             Put(r, 3, "\\M", "%M(1B)");
         },
         "c", 1,
         head + Lines({"C:", "CD \\M > NUL", "VELKOR /Q WOFF", "C:", "CD \\B > NUL",
                       Command30.substr(0, 29)}) +
             tail},
        {"every text of the record too long at once, left with Esc: saved within its fields",
         [](ConfigRecord& r) {
             // Every length byte of the header texts and of every entry is 255, far past its
             // field; Esc leaves with 0, so the saved record is checked against the field limits.
             r.Header.SaverProgram.length = 255;
             r.Header.SaverArguments.length = 255;
             for (auto& page : r.Entries)
                 for (MenuEntry& e : page) {
                     e.Label.length = 255;
                     e.Directory.length = 255;
                     e.CommandLine.length = 255;
                 }
         },
         "\x1b", 0, ""},
        {"a password longer than its field: its 8 characters let the user in and out",
         [](ConfigRecord& r) {
             // Eight characters fill the Password field exactly; with length 200, the password
             // must still compare as these eight.
             r.Header.Password.Assign("SECRET12");
             r.Header.Password.length = 200;
         },
         "SECRET12\r\x1bSECRET12\r", 0, ""},
        {"colours above 15: taken modulo 16, the menu drawn in the colours 1, 14, 4 and 12",
         [](ConfigRecord& r) {
             // Modulo 16: 11h gives 1, 1Eh gives 14, F4h gives 4 and 1Ch gives 12.
             r.Header.BackgroundColour = 0x11;
             r.Header.ForegroundColour = 0x1E;
             r.Header.BorderColour = 0xF4;
             r.Header.PageClockColour = 0x1C;
         },
         "", sim::Pc::KeysExhausted, "", true, "", 0,
         [this] {
             // No keys are queued, so the run ends on exhausted keys with the menu still drawn for
             // the attribute checks.
             std::string map = AttributeMap(pc, ColourLegend);
             EXPECT_EQ(map.find('?'), std::string::npos) << map;
             // Cell (1,1) lies on the frame: background 1 in the high nibble and border 4 in the
             // low nibble give 14h.
             EXPECT_EQ(pc.AttributeAt(1, 1), 0x14);
         }},
        {"two ask codes of a macro element answered with Enter twice: that element only is "
         "skipped (no cache)",
         macroAskingTwice, "d\r\r", 1, bare + macroPlace + elementsWithoutOne + tail, false},
        {"two ask codes of a macro element answered with Enter twice: that element only is "
         "skipped (cache)",
         macroAskingTwice, "d\r\r", 1, head + macroPlace + elements + tail},
        {"an ask code typed into the prompt 60 times: asked again each time, then runs",
         [](ConfigRecord& r) { Put(r, 1, "\\E", "ED %A"); },
         "a" + Repeat("%A\r", 60) + "X\r", 1, head + edit + Lines({"ED X"}) + tail},
        {"an ask code typed into the prompt with a password set: the box closes and opens again",
         [](ConfigRecord& r) {
             Put(r, 1, "\\E", "ED %A");
             r.Header.Password.Assign("pw");
         },
         "pw\ra%A\r%A\rX\rpw\r", 1, head + edit + Lines({"ED X"}) + tail},
        {"a pause and an ask typed into each prompt: the fourth ask deep refuses it",
         [](ConfigRecord& r) { Put(r, 1, "\\E", "ED %A"); },
         "a" + Repeat("%P %A\r", 4), sim::Pc::KeysExhausted, head + edit + edit, true,
         "Macro Error: %P"},
        {"the refused ask runs nothing; the pauses of the asks below it still end the program",
         [](ConfigRecord& r) { Put(r, 1, "\\E", "ED %A"); },
         "a" + Repeat("%P %A\r", 4) + "x", 1, head + edit + edit + Lines({" PAUSE"}) + tail},
        {"no stack left for another run: run-time error 202, nothing written",
         [](ConfigRecord& r) { Put(r, 1, "\\W", "DIR"); }, "a", 202, "", true, "", 1,
         [this] {
             // The run-time error's message is looked for in standard output.
             EXPECT_NE(pc.standardOutput.find("Runtime error 202 at "), std::string::npos)
                 << pc.standardOutput;
         }},
    };
    for (const Case& c : cases) RunCase(c);
}

}  // namespace
}  // namespace handoff_test
