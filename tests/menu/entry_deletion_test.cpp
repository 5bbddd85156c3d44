/*
 * Exercises the Ctrl+Y deletion of the highlighted entry, slot C of page 1 in EditorScene's
 * record. It checks the confirmation dialog's text, colours and status row, and which answers
 * delete. It also checks how a deletion is written to QUORVN.CFG, and what a read-only file or an
 * already empty entry does. Each test queues keys, runs the menu until they run out, then reads
 * the screen and the file back.
 */
#include <string>
#include <vector>

#include "tests/menu/editor_scene.h"

namespace quorvn_test {
namespace {

class EntryDeletionTest : public EditorScene {
protected:
    // Screen row 4 holds the dialog's heading, which sits on window row 3.
    bool DialogOpen() const { return pc.RowText(4).find("Item deletion") != std::string::npos; }

    // The file with bytes past the record: any save cuts it to one record,
    // so a file still holding them was not written.
    std::vector<uint8_t> Longer() const {
        std::vector<uint8_t> bytes = record;
        bytes.resize(RecordBytes + 10, 0xEE);
        return bytes;
    }
};

TEST_F(EntryDeletionTest, DialogGolden) {
    RunWith("{^Y}");
    EXPECT_EQ(sim::Cp437ToUtf8(AreaText(pc, {1, 1, 80, 13})),
              DialogPicture(false, {{3, 23, "Item deletion operation selected"},
                                    {5, 11, "Item : C"},
                                    {6, 18, "Word Processor"},
                                    {8, 25, "Is it okay to delete it [y,N]"}}));
    // Holds one string per screen row from row 1, with one letter per column: 'f' for the frame
    // colour 10h and 'n' for the texts' 17h.
    std::vector<std::string> colours(13, Repeat('f', 80));
    colours[5].replace(1, 18, Repeat('n', 18));  // blanks, "Item : " and the letter
    colours[6].replace(1, 31, Repeat('n', 31));  // blanks and the label
    colours[8].replace(25, 29, Repeat('n', 29));
    std::string map;
    for (const std::string& r : colours) map += (map.empty() ? "" : "\n") + r;
    EXPECT_EQ(AttributeMap(pc, "f10 n17", {1, 1, 80, 13}), map);
    // 28 + 20 + 29 = 77 cells, the width StatusRow returns.
    EXPECT_EQ(StatusRow(), Repeat(' ', 28) + " Deleting menu item " + Repeat(' ', 29));
}

TEST_F(EntryDeletionTest, Answers) {
    struct Case {
        const char* what;
        const char* keys;  // after Ctrl+Y
        bool deleted;
    } cases[] = {
        {"y", "y", true},
        {"Y", "Y", true},
        {"Enter", "{ENTER}", false},
        {"Esc", "{ESC}", false},
        {"N", "N", false},
        {"another letter", "x", false},
        // Its second code, 72, is the letter H, whose entry would run.
        {"an extended key is read whole", "{UP}", false},
        {"F1", "{F1}", false},
    };
    for (const Case& c : cases) {
        // Calling SetUp again gives each case a fresh record with the word processor in slot C.
        // The matching TearDown call checks that case for unhandled calls.
        SetUp();
        PutEntry(record, 1, 8, Entry{0x20, "Runs", "\\", "GO"});
        // before still carries the 0xEE bytes, so any write, which truncates the file to one
        // record, would make after differ.
        std::vector<uint8_t> before = Longer();
        record = before;
        RunWith(std::string("{^Y}") + c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(StatusRow(), Repeat(' ', 77)) << "cleared";
        std::vector<uint8_t> after = ReadFile("C:\\QUORVN.CFG");
        if (!c.deleted) {
            EXPECT_EQ(after, before) << "nothing written";
            EXPECT_EQ(pc.RowText(12).substr(14, 14), "Word Processor");
            TearDown();
            continue;
        }
        // Flags and the three length bytes; the characters stay behind them.
        std::vector<uint8_t> expected(before.begin(), before.begin() + long(RecordBytes));
        size_t at = EntryOffset(1, 3);
        // 20h is the value a deleted entry gets. Its high nibble 2 shows as drive C in the editor
        // afterwards, and both switch bits are clear.
        expected[at] = 0x20;
        expected[at + 1] = 0;
        expected[at + 31] = 0;
        expected[at + 111] = 0;
        EXPECT_EQ(after, expected);
        // Main screen row 12 shows the letter C between its two marker characters, followed by a
        // blank label of 31 cells.
        EXPECT_EQ(pc.RowText(12).substr(9, 34), "\xae" "C\xaf" + Repeat(' ', 31));
        EXPECT_EQ(pc.AttributeAt(10, 12), 0x71) << "still highlighted";
        TearDown();
    }
}

TEST_F(EntryDeletionTest, SlotLetterOfTheHighlightOnAnyPage) {
    // Slot 20 reads as the letter T, counting A as slot 1, just as slot 3 reads as C.
    record = Record(3, 20);
    PutEntry(record, 3, 20, Entry{0x20, "Page three T", "", ""});
    RunWith("{^Y}");
    EXPECT_EQ(pc.RowText(6).substr(11, 8), "Item : T");
    EXPECT_EQ(pc.RowText(7).substr(18, 12), "Page three T");
}

TEST_F(EntryDeletionTest, AnEmptyEntryIsWrittenAgain) {
    record = Longer();
    PutEntry(record, 1, 3, Entry{0x20, "", "", ""});
    std::vector<uint32_t> waits;
    pc.timeWaiting = [&](sim::Pc&, uint32_t microseconds) { waits.push_back(microseconds); };
    RunWith("{^Y}y");
    // The file is cut to RecordBytes, so the record is written even though deleting an empty entry
    // changes none of its bytes.
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG").size(), RecordBytes);
    EXPECT_TRUE(waits.empty()) << "\"Saved\" is not waited for";
}

TEST_F(EntryDeletionTest, ReadOnlyFileKeepsTheEntryOnlyOnDisk) {
    WriteFile("C:\\QUORVN.CFG", record);
    pc.SetReadOnly("C:\\QUORVN.CFG", true);
    std::vector<std::string> shown;
    pc.timeWaiting = [&](sim::Pc& p, uint32_t microseconds) {
        // The only pause is the 3-second one that shows the error on row 23.
        EXPECT_EQ(microseconds, 3000000u);
        shown.push_back(p.RowText(23).substr(1, 77));
    };
    typed_keys::Type(pc, "{^Y}Y");
    RunToMainLoop();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(" QUORVN.CFG is READ-ONLY! "), std::string::npos) << shown[0];
    EXPECT_EQ(pc.bells, 1);
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), record);
    // The label cells on row 12 are blank, while the file on disk still holds the entry.
    EXPECT_EQ(pc.RowText(12).substr(14, 14), Repeat(' ', 14)) << "emptied in memory";
}

TEST_F(EntryDeletionTest, EditorAfterwardsShowsTheEmptiedEntry) {
    // Vga together with a cache makes both switch lines appear, so each can be seen reading N
    // after the flags became 20h.
    pc.adapter = sim::Adapter::Vga;
    InstallCache({{'C', On}});
    PutEntry(record, 1, 3, Entry{0x33, "Both switches", "\\X", "X"});
    RunWith("{^Y}y{F2}");
    EXPECT_EQ(pc.RowText(4).substr(5, 30), "Label         :" + Repeat(' ', 15));
    EXPECT_EQ(pc.RowText(6).substr(5, 18), "Drive         : C:");
    EXPECT_EQ(pc.RowText(6).substr(60, 14), "Mode 43/50 [N]");
    EXPECT_EQ(pc.RowText(7).substr(52, 22), "Write Back Caching [N]");
}

}  // namespace
}  // namespace quorvn_test
