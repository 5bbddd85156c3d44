/*
 * Checks the help viewer on the simulated PC by building a help file with HelpFile, running the
 * menu with keys typed ahead, and comparing the screen with pictures that HelpBox builds from
 * ShownLine and BoxPicture. The expected side mirrors each odd or damaged line of the file, so a
 * mismatch points at the line rule that changed. Screens are also compared cell by cell, through
 * Cells, with a run made without F1, to show that the box gives back what it covered. Each loop
 * over cases calls SetUp again so that every case starts from a fresh PC.
 */
#include <string>
#include <vector>

#include "tests/menu/editor_scene.h"
#include "tests/support/screen.h"

namespace quorvn_test {
namespace {

// 4,260 = 3 sections × 1,420 bytes, and 1,420 = 20 lines × 71 bytes: each line record is a length
// byte and then 70 characters.
constexpr size_t HelpBytes = 4260, LineBytes = 71, SectionBytes = 1420;
const char* const SectionNames[] = {"main", "edit", "setup"};
const char* const Titles[] = {"Main Help Screen", "Edit Help Screen", "Setup Help Screen"};

const std::string Digits70 = [] {
    std::string s;
    for (int i = 0; i < 7; ++i) s += "0123456789";
    return s;
}();

// A help file whose lines show the cases that matter: line 3 has length 0,
// line 5 all 70 characters, line 7 a damaged length byte over characters
// 'D', line 9 length 4 with bytes after it that must never show, line 11
// the characters the console acts on (bell, backspace, line feed, return).
std::vector<uint8_t> HelpFile() {
    std::vector<uint8_t> bytes(HelpBytes, 0);
    for (size_t s = 0; s < 3; ++s)
        for (size_t i = 1; i <= 20; ++i) {
            size_t at = s * SectionBytes + (i - 1) * LineBytes;
            std::string text = std::string(SectionNames[s]) + " line " + std::to_string(i);
            if (i == 5) text = Digits70;
            if (i == 7) text = Repeat('D', 70);
            if (i == 9) text = "FourXXXX";
            if (i == 11) text = "a\7b\bc\nd\re";
            PutText(bytes, at, text);
            // The length byte is overwritten after PutText, so these lines carry lengths that
            // differ from the text written.
            if (i == 3) bytes[at] = 0;
            if (i == 7) bytes[at] = 200;
            if (i == 9) bytes[at] = 4;
        }
    return bytes;
}

// What line i of a section shows in a box that shows `width` characters.
std::string ShownLine(int section, int i, size_t width) {
    // Each case here mirrors one that HelpFile sets up, so the two functions must change together.
    std::string text = std::string(SectionNames[section]) + " line " + std::to_string(i);
    if (i == 3) text = "";
    if (i == 5) text = Digits70;
    if (i == 7) text = Repeat('D', 70);
    if (i == 9) text = "Four";
    if (i == 11) text = "a b c d e";
    // Cuts the text to the box width: the tall box shows 67 characters, so Digits70 loses its last
    // three there.
    return text.substr(0, width);
}

// A box as DrawFrame "D" draws it for (1, 1, width, height), with the shadow
// (monochrome: frame and shadow one cell further in), and texts placed at
// positions counted from 0 within the picture.
struct Placed {
    // Counted from 0 within the picture, not on the screen.
    size_t row, column;
    std::string text;  // code page 437
};
std::string BoxPicture(bool monochrome, size_t width, size_t height,
                       const std::vector<Placed>& texts) {
    const char h = char(205), v = char(186), shade = char(177);
    // One row and one column larger than the box, to hold the shadow; for example, width 79 and
    // height 24 give 25 rows of 80, the size of ShortBox.
    std::vector<std::string> rows(height + 1, Repeat(' ', int(width + 1)));
    // In colour, width 79 gives right 78 and height 24 gives bottom 23; in monochrome each is one
    // less.
    size_t right = monochrome ? width - 2 : width - 1;   // frame's last column
    size_t bottom = monochrome ? height - 2 : height - 1;  // frame's last row
    for (size_t r = 0; r <= bottom; ++r) rows[r][0] = rows[r][right] = v;
    for (size_t c = 0; c <= right; ++c) rows[0][c] = rows[bottom][c] = h;
    rows[0][0] = char(201);
    rows[0][right] = char(187);
    rows[bottom][0] = char(200);
    rows[bottom][right] = char(188);
    // The shadow runs one column right of the frame from row 1 down, then along the row below the
    // frame from column 1.
    for (size_t r = 1; r <= bottom + 1; ++r) rows[r][right + 1] = shade;
    for (size_t c = 1; c <= right + 1; ++c) rows[bottom + 1][c] = shade;
    // Texts overwrite frame and shadow alike, which is how the title lands on the top frame line.
    for (const Placed& t : texts) rows[t.row].replace(t.column, t.text.size(), t.text);
    std::string text;
    for (std::string& r : rows) {
        // Trailing spaces are trimmed; for an all-space row, find_last_not_of gives npos, and npos
        // + 1 wraps to 0, so the row empties.
        r.erase(r.find_last_not_of(' ') + 1);
        text += (text.empty() ? "" : "\n") + r;
    }
    // Converted so that it compares with AreaText after the same conversion in the test.
    return sim::Cp437ToUtf8(text);
}

// The section's box: title on the top frame line, the lines from the
// second column of the text window, the prompt on the prompt row.
std::string HelpBox(bool monochrome, bool tall, int section) {
    // One extra character on each side, so the size is the title's plus two.
    std::string title = char(185) + std::string(Titles[section]) + char(204);
    std::vector<Placed> texts;
    // Centred: "Main Help Screen" with its two ends is 18 long, giving (80 − 18) / 2 − 1 = 30 in
    // the short box and (75 − 18) / 2 − 1 = 27 in the tall one.
    size_t titleColumn = tall ? (75 - title.size()) / 2 - 1 : (80 - title.size()) / 2 - 1;
    texts.push_back({0, titleColumn, title});
    for (int i = 1; i <= 20; ++i)
        texts.push_back({size_t(i), 2, ShownLine(section, i, tall ? 67 : 70)});
    // Picture row 23, column 27 is screen row 24, column 28 for the short box; row 29, column 25
    // is screen row 34, column 30 for the tall box at (5, 5), the cells the attribute checks read.
    texts.push_back({tall ? 29u : 23u, tall ? 25u : 27u, "Press any key to continue"});
    // The tall box's 70 × 30 gives a 71 × 31 picture, exactly TallBox from (5, 5) to (75, 35).
    return tall ? BoxPicture(monochrome, 70, 30, texts) : BoxPicture(monochrome, 79, 24, texts);
}

// Adds helpers that read the simulated screen: whether the box shows, a status row, and every cell
// packed with its attribute.
class HelpViewerTest : public EditorScene {
protected:
    void WriteHelp(const std::vector<uint8_t>& bytes) { WriteFile("C:\\QUORVN.HLP", bytes); }
    // The box counts as open exactly while its prompt is somewhere on the screen.
    bool HelpOpen() const { return AreaText(pc).find("Press any key to continue") != std::string::npos; }
    // Columns 2 through 78 of the row.
    std::string StatusRowOf(int row) const { return pc.RowText(row).substr(1, 77); }
    std::vector<uint16_t> Cells() const {
        // The main screen's clock runs on between two runs: its cells read as 0.
        int clockRow = pc.Rows() > 41 ? 12 : 8;
        std::vector<uint16_t> cells;
        for (int r = 1; r <= pc.Rows(); ++r)
            for (int c = 1; c <= 80; ++c)
                cells.push_back(r == clockRow && c >= 62
                                    ? uint16_t(0)
                                    : uint16_t(uint8_t(pc.CharAt(c, r)) | pc.AttributeAt(c, r) << 8));
        return cells;
    }
};

// Corners as column and row pairs, 1-based and inclusive.
const ScreenArea ShortBox{1, 1, 80, 25}, TallBox{5, 5, 75, 35};

TEST_F(HelpViewerTest, BoxGoldens) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        const char* options;
        const char* keys;
        int section;
        bool tall, monochrome;
    } cases[] = {
        {"main help, 25 rows", sim::Adapter::Cga, "", "{F1}", 0, false, false},
        {"main help, 50 rows: the 43/50-line box", sim::Adapter::Vga, "", "{F1}", 0, true, false},
        {"main help, 43 rows on the EGA", sim::Adapter::Ega, "", "{F1}", 0, true, false},
        {"main help, monochrome", sim::Adapter::Mda, "", "{F1}", 0, false, true},
        {"43/50 lines possible, but 25 rows: the 25-row box", sim::Adapter::Vga, "25LINES",
         "{F1}", 0, false, false},
        {"edit help over the editor, 50 rows", sim::Adapter::Vga, "", "{F2}{F1}", 1, true, false},
        {"setup help over the setup screen, 25 rows", sim::Adapter::Cga, "", "{F3}{F1}", 2, false,
         false},
    };
    for (const Case& c : cases) {
        // Resets the PC and its files for this case; the fixture already ran SetUp once before the
        // test body.
        SetUp();
        pc.adapter = c.adapter;
        // Video mode 7, the monochrome text mode.
        if (c.monochrome) pc.SetVideoMode(7);
        WriteHelp(HelpFile());
        WriteFile("C:\\QUORVN.CFG", record);
        // Queued before the run, so F1 arrives after whatever screen the earlier keys open.
        typed_keys::Type(pc, c.keys);
        RunToMainLoop(c.options);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sim::Cp437ToUtf8(AreaText(pc, c.tall ? TallBox : ShortBox)),
                  HelpBox(c.monochrome, c.tall, c.section));
        if (c.monochrome) {
            EXPECT_EQ(pc.AttributeAt(3, 2), 0x07);
            EXPECT_EQ(pc.AttributeAt(28, 24), 0x87) << "the prompt blinks";
        } else {
            int left = c.tall ? 5 : 1, top = c.tall ? 5 : 1;
            EXPECT_EQ(pc.AttributeAt(left, top), 0x10) << "frame: border 0 on background 1";
            EXPECT_EQ(pc.AttributeAt(left + 2, top + 1), 0x17) << "text: 7 on 1";
            int promptColumn = c.tall ? 30 : 28, promptRow = c.tall ? 34 : 24;
            EXPECT_EQ(pc.AttributeAt(promptColumn, promptRow), 0x97) << "the prompt blinks";
            // The cell just left of the prompt keeps the frame's attribute, so the blinking starts
            // exactly at the prompt.
            EXPECT_EQ(pc.AttributeAt(promptColumn - 1, promptRow), 0x10);
        }
        // The file was found, so no bell sounds.
        EXPECT_EQ(pc.bells, 0);
    }
}

TEST_F(HelpViewerTest, TheTallBoxLeavesTheRestOfTheScreen) {
    pc.adapter = sim::Adapter::Vga;
    WriteHelp(HelpFile());
    // A reference run without F1; SetUp then resets everything for the run with the box.
    RunWith("");
    std::vector<uint16_t> before = Cells();
    SetUp();
    pc.adapter = sim::Adapter::Vga;
    WriteHelp(HelpFile());
    RunWith("{F1}");
    std::vector<uint16_t> during = Cells();
    ASSERT_EQ(pc.Rows(), 50);
    int changedOutside = 0;
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 80; ++c) {
            // Bounds of TallBox.
            bool inBox = c >= 5 && c <= 75 && r >= 5 && r <= 35;
            // Row-major index; for example, row 48, column 1 gives 47 × 80 = 3760.
            size_t i = size_t((r - 1) * 80 + c - 1);
            // Row 48 is left out because it changes to show the status text checked below.
            if (!inBox && r != 48 && before[i] != during[i]) ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_NE(StatusRowOf(48).find(" Help Active "), std::string::npos)
        << "the status row, below the box";
}

TEST_F(HelpViewerTest, FilesOfEverySize) {
    struct Case {
        const char* what;
        size_t bytes;        // of HelpFile(), then padded with 'Z'
        bool readOnly;
        int linesShown;      // of section 0, the rest empty
    } cases[] = {
        {"exactly 4,260 bytes", 4260, false, 20},
        {"5,000 bytes: the rest is ignored", 5000, false, 20},
        {"short: two lines", 142, false, 2},
        {"read-only: opened for writing too, so nothing read", 4260, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<uint8_t> bytes = HelpFile();
        // Resizing both pads (to 5,000) and cuts (to 142); 142 = 2 × 71 keeps exactly the first
        // two line records of section 0.
        bytes.resize(c.bytes, 'Z');
        WriteHelp(bytes);
        if (c.readOnly) pc.SetReadOnly("C:\\QUORVN.HLP", true);
        RunWith("{F1}");
        SCOPED_TRACE(c.what);
        for (int i = 1; i <= 20; ++i)
            EXPECT_EQ(pc.RowText(i + 1).substr(2, 70),
                      (i <= c.linesShown ? ShownLine(0, i, 70) : "") +
                          Repeat(' ', 70 - int(i <= c.linesShown ? ShownLine(0, i, 70).size() : 0)))
                << "line " << i;
        // The box opens even when nothing was read, and without a bell.
        EXPECT_TRUE(HelpOpen());
        EXPECT_EQ(pc.bells, 0);
    }
}

TEST_F(HelpViewerTest, AMissingFileIsLookedForAgainAtTheNextF1) {
    // No help file was written for this run.
    RunWith("{F1}");
    EXPECT_NE(StatusRowOf(23).find(" Could not find QUORVN.HLP "), std::string::npos)
        << "on the box's status row";
    EXPECT_EQ(pc.bells, 1);
    EXPECT_FALSE(HelpOpen());

    SetUp();
    bool written = false;
    // Called while the keyboard is empty: the first call writes the file and types F1, and later
    // calls end the run.
    pc.keyboardWaiting = [&](sim::Pc& p) {
        if (written) return false;
        written = true;
        WriteHelp(HelpFile());
        typed_keys::Type(p, "{F1}");
        return true;
    };
    // The typed F1 fails with no file present; the hook's F1 must then read the file, so a failure
    // is not remembered between presses.
    RunWith("{F1} ");
    EXPECT_TRUE(HelpOpen());
    EXPECT_EQ(pc.RowText(2).substr(2, 11), "main line 1");
}

TEST_F(HelpViewerTest, AMissingFileInTheTallBoxIsToldOnItsBottomFrameLine) {
    pc.adapter = sim::Adapter::Vga;
    RunWith("{F1}");
    // Row 34 is the tall box's bottom frame line (picture row 29 below top row 5); columns 6 to 74
    // lie between its corners.
    std::string bottom = pc.RowText(34).substr(5, 69);
    EXPECT_NE(bottom.find(" Could not find QUORVN.HLP "), std::string::npos) << bottom;
    EXPECT_EQ(pc.bells, 1);
}

TEST_F(HelpViewerTest, AnyKeyOrButtonClosesAndLeavesTheScreenAsItWas) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        const char* keys;  // after F1
        bool click;
    } cases[] = {
        {"a key, 25 rows", sim::Adapter::Cga, " ", false},
        {"a key, 50 rows", sim::Adapter::Vga, "x", false},
        {"an arrow is read whole: the highlight stays", sim::Adapter::Cga, "{DOWN}", false},
        {"F1 again is read whole: no second box", sim::Adapter::Cga, "{F1}", false},
        {"a mouse click", sim::Adapter::Cga, "", true},
    };
    for (const Case& c : cases) {
        SetUp();
        pc.adapter = c.adapter;
        WriteHelp(HelpFile());
        // Installed in the reference run too, so that both runs draw under the same conditions.
        if (c.click) pc.mouse.installed = true;
        RunWith("");
        std::vector<uint16_t> before = Cells();

        SetUp();
        pc.adapter = c.adapter;
        WriteHelp(HelpFile());
        bool clicked = false;
        if (c.click) {
            pc.mouse.installed = true;
            // While the box waits: the left button held once, then let go.
            pc.keyboardWaiting = [&](sim::Pc& p) {
                // After the click, the run continues only while the box is still open, so it ends
                // once the box closes.
                if (clicked) return HelpOpen();
                if (HelpOpen()) {
                    clicked = true;
                    p.mouse.buttonScript = {1, 0};
                }
                return true;
            };
        }
        RunWith(std::string("{F1}") + c.keys);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(HelpOpen());
        // Cells zeroes the running clock, so only a real difference fails this check.
        EXPECT_TRUE(Cells() == before) << Screen();
    }
}

}  // namespace
}  // namespace quorvn_test
