// QUORVN on a record whose highlighted slot C of page 1 holds an entry,
// for the entry editor and the entry deletion, with the record's entries
// written and read back as fields.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/code_page.h"
#include "tests/menu/quorvn_fixture.h"
#include "tests/menu/typed_keys.h"
#include "tests/support/screen.h"

namespace quorvn_test {

struct Entry {
    uint8_t flags;
    std::string label, directory, commandLine;
};

inline void PutEntry(std::vector<uint8_t>& bytes, int page, int slot, const Entry& e) {
    size_t at = EntryOffset(page, slot);
    bytes[at] = e.flags;
    PutText(bytes, at + 1, e.label);
    PutText(bytes, at + 31, e.directory);
    PutText(bytes, at + 111, e.commandLine);
}

inline Entry EntryIn(const std::vector<uint8_t>& bytes, int page, int slot) {
    size_t at = EntryOffset(page, slot);
    auto text = [&](size_t offset) {
        return std::string(bytes.begin() + long(offset + 1),
                           bytes.begin() + long(offset + 1 + bytes[offset]));
    };
    return Entry{bytes[at], text(at + 1), text(at + 31), text(at + 111)};
}

const Entry WordProcessor{0x31, "Word Processor", "\\WP", "WP.EXE"};

inline std::string Repeat(char c, int count) { return std::string(size_t(count), c); }

// A text at a row and column of a dialog's inner window.
struct Text {
    int row, column;
    std::string text;  // code page 437
};

// Rows 1-13 of an 80 x 25 screen (14 on monochrome) under the standard
// dialog box over a main screen: frame and shadow as the box draws them,
// the texts at their window columns (screen column = window column + 1),
// and beside the frame the main screen's own right border.
inline std::string DialogPicture(bool monochrome, const std::vector<Text>& texts) {
    const char h = char(205), v = char(186), shade = char(177);
    int width = monochrome ? 76 : 77;  // inside the frame
    std::vector<std::string> inner(12, Repeat(' ', width));
    for (const Text& t : texts)
        inner[size_t(t.row)].replace(size_t(t.column - 1), t.text.size(), t.text);

    std::string mainBorder = monochrome ? std::string{shade, v} : std::string{shade};
    std::vector<std::string> rows;
    rows.push_back(char(201) + Repeat(h, width) + char(187) + (monochrome ? " " : "") + char(187));
    int last = monochrome ? 10 : 11;
    for (int r = 1; r < last; ++r) rows.push_back(v + inner[size_t(r)] + v + mainBorder);
    rows.push_back(char(200) + Repeat(h, width) + char(188) + mainBorder);
    rows.push_back(' ' + std::string(size_t(monochrome ? 78 : 79), shade) +
                   (monochrome ? std::string{v} : ""));
    if (monochrome) rows.push_back(Repeat(' ', 79) + v);
    std::string text;
    for (const std::string& r : rows) text += (text.empty() ? "" : "\n") + r;
    return sim::Cp437ToUtf8(text);
}

class EditorScene : public QuorvnFixture {
protected:
    // A record whose slot C of page 1 holds the word processor, highlighted.
    std::vector<uint8_t> record;

    void SetUp() override {
        QuorvnFixture::SetUp();
        record = Record(1, 3);
        PutEntry(record, 1, 3, WordProcessor);
        pc.adapter = sim::Adapter::Cga;  // 25 rows, no 43/50 lines
    }

    void TearDown() override {
        EXPECT_EQ(pc.unhandledCalls, std::vector<std::string>{});
        QuorvnFixture::TearDown();
    }

    // Runs the menu on the record until the keys run out.
    void RunWith(const std::string& keys) {
        WriteFile("C:\\QUORVN.CFG", record);
        typed_keys::Type(pc, keys);
        RunToMainLoop();
    }

    std::string StatusRow() const { return pc.RowText(pc.Rows() - 2).substr(1, 77); }
    std::string Screen() const { return sim::Cp437ToUtf8(AreaText(pc)); }
};


}  // namespace quorvn_test
