/*
 * Tests the comparison of a scenario's simulated-PC and DOSBox results. Each case builds both
 * capture files in memory with Screen, changes only the DOSBox copy, and checks what
 * CompareCaptures reports as a difference and what it counts as a known one by name. CompareFile
 * gets the same treatment with configuration records and a file present on one side only. The
 * counts in Report.allowed show whether a known difference matched or another rule caught the
 * change.
 */
#include "tests/scenarios/scene_compare.h"

#include <gtest/gtest.h>
#include <stddef.h>

#include <functional>

#include "menu/clock_text.h"
#include "menu/config_record.h"
#include "simrun/scene_format.h"

namespace {

using scenecompare::Report;
using scenecompare::Scene;

// A capture file of one 25-row capture, blanks in 07h.
struct Screen {
    // Row byte for a 25-row screen, following the BIOS rule that 0040:0084 holds the number of
    // rows minus one.
    uint8_t rowByte = 24;
    // SCENE_NO_POINTER means no pointer is shown. The pointer position is zero-based, so column 1
    // and row 1 is cell 1 * 80 + 1 = 81.
    uint8_t pointerColumn = SCENE_NO_POINTER, pointerRow = SCENE_NO_POINTER;
    // Starts as NULs only so that it has the right length; the constructor turns every cell into a
    // blank.
    std::string cells = std::string(25 * 80, '\0');
    std::string attributes = std::string(25 * 80, '\x07');
    Screen() {
        for (char& c : cells) c = ' ';
    }
    void Put(int column, int row, const std::string& text) {
        // Column and row are one-based, so Put(1, 3, ...) starts at cell (3 - 1) * 80 + 0 = 160.
        // Text longer than the rest of the row runs on into the next row.
        for (size_t i = 0; i < text.size(); ++i) cells[size_t((row - 1) * 80 + column - 1) + i] = text[i];
    }
    std::string File() const {
        // A 16-byte header: byte 6 is set to 1 by the ran-out test below, followed by the kind,
        // the row byte, the row count 25 and the pointer position. The cells follow as character
        // and attribute pairs, in the same order as text video memory.
        std::string file = {'Q', 'S', 'C', 'N', 0, 0, 0, 0, 0, 0, SCENE_KIND_KEY, char(rowByte), 3, 25,
                            char(pointerColumn), char(pointerRow)};
        for (size_t i = 0; i < cells.size(); ++i) {
            file += cells[i];
            file += attributes[i];
        }
        return file;
    }
};

// Cell 81 is column 2 of row 2, where the simulated PC's pointer is shown
// when `pointer` is set.
struct CaptureCase {
    const char* what;
    bool pointer, hercules;
    // Applied to the DOSBox screen only, after it has been copied from the simulated one.
    std::function<void(Screen& dosbox)> change;
    bool differs;
    const char* allowed;  // the known difference seen, or nullptr
    // Set on the simulated side only, so a 0 here against DOSBox's 24 makes the row byte differ.
    uint8_t simulatedRowByte = 24;
};

TEST(SceneCompare, CapturesDifferOnlyByTheKnownDifferences) {
    // The pointer cases expect exactly one case to pass: DOSBox's pointer cell has the simulated
    // attribute flipped by 77h (07h to 70h), the same character, and the simulated pointer is
    // shown there. The clock cases allow up to ClockSecondsApart seconds either way from
    // 12:00:01p. Across noon, 11:59:59a is two seconds back and passes; 12:00:04p is three seconds
    // on and fails.
    const CaptureCase cases[] = {
        {"the same screen", true, false, [](Screen&) {}, false, nullptr},
        {"the pointer's cell", true, false, [](Screen& d) { d.attributes[81] = 0x70; }, false,
         scenecompare::PointerCell},
        {"the pointer's cell while the pointer is hidden", false, false, [](Screen& d) { d.attributes[81] = 0x70; },
         true, nullptr},
        {"a cell beside the pointer", true, false, [](Screen& d) { d.attributes[82] = 0x70; }, true, nullptr},
        {"a second pointer cell", true, false,
         [](Screen& d) {
             // Only cell 81 is under the simulated pointer, so this cell is both counted as the
             // known pointer and reported as a difference of its own at cell 900.
             d.attributes[81] = 0x70;
             d.attributes[900] = 0x70;
         },
         true, scenecompare::PointerCell},
        {"a pointer cell with another character", true, false,
         [](Screen& d) {
             // The pointer only flips the attribute, so a changed character in the same cell is
             // reported.
             d.attributes[81] = 0x70;
             d.cells[81] = 'x';
         },
         true, nullptr},
        {"an attribute not flipped by 77h", true, false, [](Screen& d) { d.attributes[81] = 0x17; }, true, nullptr},
        {"the run-time error's offset", false, false,
         [](Screen& d) { d.Put(1, 3, "Runtime error 100 at 0000:0ABC."); }, false, scenecompare::RunErrorOffset},
        {"the error's number", false, false, [](Screen& d) { d.Put(1, 3, "Runtime error 101 at 0000:1234."); }, true,
         nullptr},
        {"hexadecimal digits elsewhere", false, false, [](Screen& d) { d.Put(1, 4, "12AB"); }, true, nullptr},
        {"the Hercules row byte", false, true, [](Screen&) {}, false, scenecompare::HerculesRowByte, 0},
        {"the row byte on a VGA", false, false, [](Screen&) {}, true, nullptr, 0},
        {"another row byte on Hercules", false, true, [](Screen& d) { d.rowByte = 42; }, true, nullptr},
        {"the clock a second on", false, false, [](Screen& d) { d.Put(ClockColumn, 8, " 1/ 1/96 12:00:02p"); },
         false, scenecompare::ClockSeconds},
        {"the clock across noon", false, false, [](Screen& d) { d.Put(ClockColumn, 8, " 1/ 1/96 11:59:59a"); },
         false, scenecompare::ClockSeconds},
        {"the clock three seconds on", false, false,
         [](Screen& d) { d.Put(ClockColumn, 8, " 1/ 1/96 12:00:04p"); }, true, nullptr},
        {"the clock on another day", false, false, [](Screen& d) { d.Put(ClockColumn, 8, " 1/ 2/96 12:00:01p"); },
         true, nullptr},
        {"the clock in other colours", false, false,
         [](Screen& d) {
             d.Put(ClockColumn, 8, " 1/ 1/96 12:00:02p");
             d.attributes[7 * 80 + ClockColumn] = 0x47;
         },
         true, nullptr},
    };
    // Every case starts from the same run-time error line, hex digits and clock line. Because of
    // that, each change alters exactly one thing the rules look at.
    for (const CaptureCase& c : cases) {
        Screen simulated, dosbox;
        simulated.Put(1, 3, "Runtime error 100 at 0000:1234.");
        simulated.Put(1, 4, "1234");
        simulated.Put(ClockColumn, 8, " 1/ 1/96 12:00:01p");
        // Copied before the row byte and pointer are set, so those two stay on the simulated side
        // only.
        dosbox = simulated;
        simulated.rowByte = c.simulatedRowByte;
        if (c.pointer) simulated.pointerColumn = simulated.pointerRow = 1;
        c.change(dosbox);
        Report report;
        // Scene{c.hercules} decides whether the row byte difference may be allowed.
        scenecompare::CompareCaptures("RUN1.SCR", simulated.File(), dosbox.File(), Scene{c.hercules},
                                      report);
        EXPECT_EQ(!report.differences.empty(), c.differs) << c.what;
        // operator[] inserts a zero count for a name never seen, so a missing name fails with 0
        // rather than passing.
        if (c.allowed)
            EXPECT_EQ(report.allowed[c.allowed], 1) << c.what;
        else
            EXPECT_TRUE(report.allowed.empty()) << c.what;
        // Each file holds one capture, whatever the verdict.
        EXPECT_EQ(report.captures, 1) << c.what;
    }
}

TEST(SceneCompare, ADifferingCellIsShownWithItsRowOnBothMachines) {
    Screen simulated, dosbox;
    simulated.Put(3, 2, "Main Menu");
    dosbox = simulated;
    dosbox.Put(3, 2, "Main Menx");
    // Row 2 column 11 is cell 80 + 10. This is the same cell whose character changed, so both
    // changes together still make one differing cell.
    dosbox.attributes[80 + 10] = 0x1E;
    Report report;
    scenecompare::CompareCaptures("RUN2.SCR", simulated.File(), dosbox.File(), Scene{}, report);
    // A header line, both rows as text, then one line per differing cell with character codes and
    // attributes in hex.
    ASSERT_EQ(report.differences.size(), 4u);
    EXPECT_EQ(report.differences[0], "RUN2.SCR capture 1 ({SNAP}): 1 cells differ:");
    EXPECT_EQ(report.differences[1], "    row 2 simulated |  Main Menu|");
    EXPECT_EQ(report.differences[2], "    row 2 DOSBox    |  Main Menx|");
    EXPECT_EQ(report.differences[3], "      row 2 column 11: simulated 'u' 75 on 07, DOSBox 'x' 78 on 1E");
}

TEST(SceneCompare, ScriptsThatRanOutOrCapturesMissingAreReported) {
    Screen screen;
    std::string ranOut = screen.File();
    // Header byte 6 set to 1 marks a simulated run whose key script ran out. The cells are
    // otherwise identical, and this line is still the only difference reported.
    ranOut[6] = 1;
    Report report;
    scenecompare::CompareCaptures("RUN1.SCR", ranOut, screen.File(), Scene{}, report);
    ASSERT_EQ(report.differences.size(), 1u);
    EXPECT_NE(report.differences[0].find("the key script ran out"), std::string::npos);

    Report missing;
    // An empty DOSBox file stands for a missing capture file and is reported once.
    scenecompare::CompareCaptures("RUN1.SCR", screen.File(), "", Scene{}, missing);
    ASSERT_EQ(missing.differences.size(), 1u);
    EXPECT_NE(missing.differences[0].find("from DOSBox missing"), std::string::npos);
}

// Only the MouseX and MouseY fields of a file named QUORVN.CFG, in the root or in \MENU, may
// differ. The allowed cases fit DOSBox's value rounding down to a multiple of 8 to the simulated
// one: 5 becomes 0 and 100 becomes 96. 9 becomes 8, which is not 0, so that case fails.
TEST(SceneCompare, TheRecordsMousePositionMayDifferOnlyByTheRounding) {
    struct {
        const char* what;
        const char* path;
        size_t at;
        uint16_t simulated, dosbox;
        bool allowed;
    } cases[] = {
        {"X rounded down", "\\QUORVN.CFG", offsetof(ConfigHeader, MouseX), 0, 5, true},
        {"Y rounded down", "\\MENU\\QUORVN.CFG", offsetof(ConfigHeader, MouseY), 96, 100, true},
        {"X a cell apart", "\\QUORVN.CFG", offsetof(ConfigHeader, MouseX), 0, 9, false},
        {"another field", "\\QUORVN.CFG", offsetof(ConfigHeader, LastPage), 0, 5, false},
        {"another file", "\\OLD.CFG", offsetof(ConfigHeader, MouseX), 0, 5, false},
    };
    for (const auto& c : cases) {
        std::string simulated(RecordSize, '\0'), dosbox(RecordSize, '\0');
        // The 16-bit value is stored low byte first, as the x86 record stores it.
        simulated[c.at] = char(c.simulated & 0xFF);
        simulated[c.at + 1] = char(c.simulated >> 8);
        dosbox[c.at] = char(c.dosbox & 0xFF);
        dosbox[c.at + 1] = char(c.dosbox >> 8);
        Report report;
        scenecompare::CompareFile(c.path, &simulated, &dosbox, report);
        EXPECT_EQ(report.differences.empty(), c.allowed) << c.what;
        // The known difference is counted once when allowed, and never when another field, another
        // file or a value a cell off is involved.
        EXPECT_EQ(report.allowed[scenecompare::UnroundedMouse], c.allowed ? 1 : 0) << c.what;
    }
    Report absent;
    std::string bytes = "x";
    // A null pointer stands for a file absent from the simulated drive. The message gives the path
    // with C: in front.
    scenecompare::CompareFile("\\BATCH_1.BAT", nullptr, &bytes, absent);
    ASSERT_EQ(absent.differences.size(), 1u);
    EXPECT_EQ(absent.differences[0], "C:\\BATCH_1.BAT exists only in DOSBox");
}

}  // namespace
