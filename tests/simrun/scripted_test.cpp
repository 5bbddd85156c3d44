/*
 * Tests the scripted runner, which runs a row of programs on one simulated PC, feeds each one a
 * script of keys, and writes screen captures (RUNn.SCR) and exit codes (CODES.TXT) to an output
 * folder. For each test, ScriptedPc makes a fresh drive C: and output folder. Its Run always puts
 * a QUORVN run with the script "x" before the caller's runs, so the caller's first run is RUN2.
 * Captures and Codes read those files back, and only make sense after Run has returned.
 */
#include "simrun/scripted.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "linegate/linegate.h"
#include "menu/quorvn.h"
#include "platform/sim/pc.h"
#include "simrun/scene_format.h"
#include "tests/scenarios/scene_compare.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Unknown names give nullptr; the refusal test reaches this case with "EDIT" and expects exit code
// 2.
ProgramMain Lookup(std::string name) {
    if (name == "QUORVN") return QuorvnMain;
    if (name == "LINEGATE") return LinegateMain;
    return nullptr;
}

// If the file is missing, the stream reads nothing and the result is an empty string, not an
// error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A PC whose drive C: holds QUORVN.EXE and LINEGATE.EXE (empty: the
// programs themselves are linked in) and whose first run made QUORVN.CFG.
struct ScriptedPc {
    fs::path drive, out;
    sim::Pc pc;
    explicit ScriptedPc(const std::string& name) {
        // The loop in BadCommandsAndScriptsAreRefused reuses the name "bad", so clearing both
        // folders first makes each case start empty.
        drive = ScratchFolder() / ("scripted-" + name);
        // The output folder sits beside the drive folder, not inside it, so programs on C: never
        // see the captures.
        out = drive.string() + "-out";
        fs::remove_all(drive);
        fs::remove_all(out);
        fs::create_directories(drive);
        fs::create_directories(out);
        // The temporary ofstream creates an empty file and closes it at the end of the statement.
        std::ofstream(drive / "QUORVN.EXE");
        std::ofstream(drive / "LINEGATE.EXE");
        pc.drives['C'] = drive.string();
        pc.environment["PATH"] = "C:\\";
    }
    int Run(const std::vector<simrun::ScriptedRun>& runs) {
        // Because of this extra run, CODES.TXT always starts with RUN1's line, and the caller's
        // runs are numbered from 2.
        std::vector<simrun::ScriptedRun> all{{"QUORVN", "x"}};  // the first run: QUORVN.CFG
        all.insert(all.end(), runs.begin(), runs.end());
        return simrun::RunScripted(pc, all, Lookup, out.string());
    }
    std::string Captures(int run) { return scenecompare::CapturesAsText(Read(out / ("RUN" + std::to_string(run) + ".SCR"))); }
    std::string Codes() { return Read(out / "CODES.TXT"); }
};

// Each capture's text, split at the capture lines.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> captures;
    // A capture starts at each marker; any text before the first marker is dropped.
    size_t at = text.find("--- capture");
    while (at != std::string::npos) {
        // The search starts at at + 1 so it skips the marker just found.
        size_t next = text.find("--- capture", at + 1);
        // The last capture has no next marker, so it runs to the end of the text.
        captures.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return captures;
}

TEST(ScriptedRun, MarksCatchTheScreenAsTheProgramAsksAgain) {
    ScriptedPc scripted("marks");
    // Three {SNAP}s give captures 0 to 2; the test expects a fourth, holding "(end)", after them.
    ASSERT_EQ(scripted.Run({{"QUORVN 25LINES", "{NEXT} {SNAP} {F2} {SNAP} {ESC} {SNAP} {ESC}"}}), 0);
    // RUN1 is the prepended QUORVN run with script "x", which exits with 5.
    EXPECT_EQ(scripted.Codes(), "RUN1 5\r\nRUN2 0\r\n");
    std::vector<std::string> captures = Split(scripted.Captures(2));
    ASSERT_EQ(captures.size(), 4u);
    EXPECT_NE(captures[0].find("Esc Exit"), std::string::npos) << "{NEXT} let the start-up check pass";
    EXPECT_EQ(captures[0].find("Command Line  :"), std::string::npos);
    EXPECT_NE(captures[1].find("Command Line  :"), std::string::npos) << "the editor, caught as it waits";
    EXPECT_EQ(captures[2].find("Command Line  :"), std::string::npos);
    EXPECT_NE(captures[3].find("(end)"), std::string::npos);
}

TEST(ScriptedRun, SnapWaitCatchesATimedMessage) {
    // A new record names a saver that is not there: the setup says so for
    // 3 seconds when its field is passed.
    ScriptedPc scripted("wait");
    ASSERT_EQ(scripted.Run({{"QUORVN 25LINES", "{F3} {ENTER}{ENTER} {SNAP-WAIT} {ESC}{ESC}{ESC}"}}), 0);
    std::vector<std::string> captures = Split(scripted.Captures(2));
    ASSERT_GE(captures.size(), 1u);
    // A capture taken by {SNAP-WAIT} names that token in its text.
    EXPECT_NE(captures[0].find("({SNAP-WAIT})"), std::string::npos);
    EXPECT_NE(captures[0].find("Not found!"), std::string::npos);
}

TEST(ScriptedRun, RunsShareOnePcAndATooShortScriptIsTold) {
    ScriptedPc scripted("row");
    // LINEGATE gets an empty script; QUORVN gets only {NEXT}, too few keys, so RUN3 ends with -1.
    ASSERT_EQ(scripted.Run({{"LINEGATE /Q", ""}, {"QUORVN", "{NEXT}"}}), 0);
    EXPECT_EQ(scripted.Codes(), "RUN1 5\r\nRUN2 0\r\nRUN3 -1\r\n");
    std::string third = scripted.Captures(3);
    EXPECT_NE(third.find("keys wanted after its end 1"), std::string::npos);
    // Both runs share one PC, so the 50-row mode LINEGATE set is still there when QUORVN starts.
    EXPECT_NE(third.find("row byte 49"), std::string::npos) << "the 50 rows LINEGATE left";
}

TEST(ScriptedRun, BadCommandsAndScriptsAreRefused) {
    struct {
        const char* what;
        simrun::ScriptedRun run;
    } cases[] = {
        {"a program the runner does not know", {"EDIT", ""}},
        {"a program not on the drive", {"VELKOR", ""}},
        {"a key with no name", {"QUORVN", "{F99}"}},
        {"a brace never closed", {"QUORVN", "{ESC"}},
    };
    // Every case gets its own ScriptedPc, so a refusal cannot leave anything behind for the next
    // case.
    for (const auto& c : cases) {
        ScriptedPc scripted("bad");
        EXPECT_EQ(scripted.Run({c.run}), 2) << c.what;
    }
}

}  // namespace
