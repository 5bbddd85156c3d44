// Macros: reading the elements, the VELKOR lines, errors on the dialog, and
// elements that hold codes of their own.
#include <gtest/gtest.h>

#include "tests/menu/handoff_scene.h"
#include "tests/support/screen.h"

namespace handoff_test {
namespace {

class MacroTest : public HandoffScene {
protected:
    void SetUp() override {
        HandoffScene::SetUp();
        SetEntry(1, 1, Flags('C', WriteBack), "\\A", "ONE");
        SetEntry(2, 2, Flags('E'), "\\B\\", "TWO");
    }
    // The macro entry 4Z on D:\M, run with `keys` queued for error prompts.
    int RunMacroText(const std::string& text, int keys = 0) {
        SetEntry(4, 26, Flags('D'), "\\M", "%M(" + text + ")");
        for (int i = 0; i < keys; ++i) pc.QueueKey('x');
        return RunEntryAt(4, 26);
    }
    // The file around the elements' lines.
    std::string File(const std::string& elements, bool cacheLine = true) {
        return Head("6.22", true, cacheLine) + Lines({"D:", "CD \\M > NUL"}) + elements + Tail();
    }
    static std::string One(bool velkor = true) {
        return (velkor ? Lines({"VELKOR /Q WON"}) : "") + Lines({"C:", "CD \\A > NUL", "ONE"});
    }
    static std::string Two(bool velkor = true) {
        return (velkor ? Lines({"VELKOR /Q WOFF"}) : "") + Lines({"E:", "CD \\B > NUL", "TWO"});
    }
};

TEST_F(MacroTest, ElementsAreReadTwoCharactersAndASeparatorAtATime) {
    struct Case {
        std::string text;
        std::string elements;
        int errors;
    } cases[] = {
        {"1A 2B", One() + Two(), 0},
        {"1A,2B", One() + Two(), 0},
        {"1a/2b", One() + Two(), 0},
        {"2B 1A 2B", Two() + One() + Two(), 0},
        {"1A2B", One(), 1},  // reads 1A, then B
        {"5A", "", 1},
        {"0A", "", 1},
        {"1[", "", 1},
        {"1@", "", 1},
        {" A", "", 1},   // a page character below "0"
        {"1A 2", One(), 1},
        {"", "", 0},
        {"5A 1A", One(), 1},  // the macro goes on after an error
    };
    for (const Case& c : cases) {
        pc.bells = 0;
        ASSERT_EQ(RunMacroText(c.text, c.errors), 1) << c.text;
        EXPECT_EQ(Handoff(), File(c.elements)) << c.text;
        EXPECT_EQ(pc.bells, c.errors) << c.text;
    }
}

TEST_F(MacroTest, VelkorLinesOnlyWithACache) {
    struct Case {
        CacheKind cache;
        std::string expected;
    } cases[] = {
        {CacheMultiplex, File(One() + Two())},
        {CacheHyperDisk, File(One() + Two(), false)},
        {CacheNone, File(One(false) + Two(false), false)},
    };
    for (const Case& c : cases) {
        cache = c.cache;
        ASSERT_EQ(RunMacroText("1A 2B"), 1);
        EXPECT_EQ(Handoff(), c.expected) << int(c.cache);
    }
}

TEST_F(MacroTest, ElementWithoutACommandLineGivesItsPlaceOnly) {
    SetEntry(3, 3, Flags('C', WriteBack), "\\EMPTY\\", "");
    ASSERT_EQ(RunMacroText("3C 2B"), 1);
    EXPECT_EQ(Handoff(), File(Lines({"VELKOR /Q WON", "C:", "CD \\EMPTY > NUL"}) + Two()));
}

TEST_F(MacroTest, ElementsWorkOutTheirOwnPause) {
    SetEntry(3, 3, Flags('C'), "\\P", "DIR %P");
    ASSERT_EQ(RunMacroText("3C 1A"), 1);
    EXPECT_EQ(Handoff(),
              File(Lines({"VELKOR /Q WOFF", "C:", "CD \\P > NUL"}) + "DIR \n\rPAUSE\r\n" + One()));
}

// One macro level only: an element whose run would reach a macro code is
// refused, whatever follows the "%M".
TEST_F(MacroTest, ElementHoldingAMacroIsAMacroError) {
    for (std::string command : {"X %m(1A)", "ECHO %MENU%", "DIR %P %M(1A)"}) {
        pc.bells = 0;
        SetEntry(3, 4, Flags('C'), "\\N", command);
        ASSERT_EQ(RunMacroText("3D 2B", 1), 1) << command;
        EXPECT_EQ(Handoff(), File(Two())) << command;
        EXPECT_EQ(pc.bells, 1) << command;
    }
}

// The "~" in front costs a full line its last character.
TEST_F(MacroTest, FullCommandLineOfAnElementLosesItsLastCharacter) {
    SetEntry(3, 7, Flags('C'), "\\G", "ECHO 1234567890123456789012345");
    ASSERT_EQ(RunMacroText("3G"), 1);
    EXPECT_EQ(Handoff(),
              File(Lines({"VELKOR /Q WOFF", "C:", "CD \\G > NUL", "ECHO 123456789012345678901234"})));
}

TEST_F(MacroTest, ElementAskingForParametersStartsTheFileAfresh) {
    SetEntry(3, 5, Flags('C'), "\\E", "ED %A");
    pc.QueueText("F.TXT\r");
    ASSERT_EQ(RunMacroText("1A 3E 2B"), 1);
    EXPECT_EQ(Handoff(), Head() + Lines({"C:", "CD \\E > NUL", "ED F.TXT"}) + Tail());
}

TEST_F(MacroTest, ElementAskingAndGettingNothingCountsAsEmpty) {
    SetEntry(3, 6, Flags('C'), "\\F", "%A");
    pc.QueueKey('\r');
    ASSERT_EQ(RunMacroText("1A 3F 2B"), 1);
    EXPECT_EQ(Handoff(), File(One() + Lines({"VELKOR /Q WOFF", "C:", "CD \\F > NUL"}) + Two()));
}

TEST_F(MacroTest, ErrorsShowOnTheDialogOneLineEach) {
    // One key for the first error; the program then waits at the second.
    EXPECT_EQ(RunMacroText("5a 1A 0A", 1), sim::Pc::KeysExhausted);
    // Inner window from screen column 2, row 2.
    EXPECT_EQ(pc.RowText(3).substr(5, 26), "Processing Macro: 5A 1A 0A");
    EXPECT_EQ(AttributeMap(pc, "f14", {6, 3, 31, 3}), std::string(26, 'f'));
    EXPECT_EQ(pc.RowText(5).substr(5, 15), "Macro Error: 5A");
    EXPECT_EQ(pc.RowText(6).substr(1, 15), "Macro Error: 0A");
    EXPECT_EQ(AttributeMap(pc, "i61", {6, 5, 20, 5}), std::string(15, 'i'));
    EXPECT_EQ(AttributeMap(pc, "i61", {2, 6, 16, 6}), std::string(15, 'i'));
    // The status row of the dialog's window: its row 10 (B - 2), screen row 11.
    EXPECT_NE(pc.RowText(11).find(" Press any key to continue "), std::string::npos);
    EXPECT_EQ(pc.bells, 2);
}

TEST_F(MacroTest, TheStoredEntriesNeverGetTheContinuationMark) {
    ASSERT_EQ(RunMacroText("1A 2B"), 1);
    std::vector<uint8_t> saved = ReadFile("C:\\MENU\\QUORVN.CFG");
    ASSERT_EQ(saved.size(), sizeof record);
    auto& entries = reinterpret_cast<ConfigRecord*>(saved.data())->Entries;
    EXPECT_EQ(std::string(entries[0][0].CommandLine.text, entries[0][0].CommandLine.length), "ONE");
    EXPECT_EQ(std::string(entries[1][1].CommandLine.text, entries[1][1].CommandLine.length), "TWO");
}

}  // namespace
}  // namespace handoff_test
