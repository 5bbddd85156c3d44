/*
 * Tests the help-file tool, which turns a text of three sections, [main], [edit] and [setup], into
 * a fixed 4260-byte record and back. The layout checks show each section holds 20 lines of 71
 * bytes (1420 bytes): a length byte, then the characters, then zeros. So [edit] starts at 1420 and
 * [setup] at 2840. TextToRecord reports refusals through its error string. RecordToText reads any
 * byte vector: a short one reads as padded with zeros, extra bytes are ignored, and length bytes
 * above 70 are capped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/help_file/help_text.h"

namespace {

// The repository root is found by cutting __FILE__ at its last "/tests/". Without that part, root
// is the whole path, the file is not found, and the text is empty; the round-trip test catches
// this with ASSERT_FALSE.
std::string ShippedText() {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/dist/help/QUORVN.HLP.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the headers in the only order TextToRecord accepts; every body passed in must end with
// '\n'.
std::string Sections(const std::string& main, const std::string& edit, const std::string& setup) {
    return "[main]\n" + main + "[edit]\n" + edit + "[setup]\n" + setup;
}

TEST(HelpFileTool, TheShippedTextMakesARecordAndComesBackTheSame) {
    std::string text = ShippedText();
    ASSERT_FALSE(text.empty());
    std::vector<uint8_t> record;
    std::string error;
    ASSERT_TRUE(help_file::TextToRecord(text, record, error)) << error;
    EXPECT_EQ(record.size(), 4260u);
    // The round trip must give back the text byte for byte, so the shipped text must already be in
    // the exact form RecordToText writes.
    EXPECT_EQ(help_file::RecordToText(record), text);
}

TEST(HelpFileTool, TheShippedTextTeachesThePackage) {
    std::string text = ShippedText();
    // Each of these strings must appear somewhere in the shipped help text.
    for (const char* needed : {"MENU.BAT", "Batch_1.bat", "%P", "%A", "%M(", "~", "Mode 43/50",
                               "Write", "Mouse", "F1", "F2", "F3", "Ctrl+Y", "Esc", "Ins",
                               "Time (Min)", "Filename", "Command line", "Password", "Colors",
                               "ZARURAVI.COM", "PATH", "QUORVN.DOC"})
        EXPECT_NE(text.find(needed), std::string::npos) << needed;
}

TEST(HelpFileTool, RecordLayout) {
    std::vector<uint8_t> record;
    std::string error;
    ASSERT_TRUE(help_file::TextToRecord(Sections("Hello\n\nThird\n", "", "Last line\n"), record,
                                        error))
        << error;
    ASSERT_EQ(record.size(), 4260u);
    EXPECT_EQ(record[0], 5);
    EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 6), "Hello");
    EXPECT_EQ(record[6], 0) << "the rest of the line is zeros";
    EXPECT_EQ(record[71], 0) << "an empty line";
    EXPECT_EQ(record[142], 5);
    // [edit] starts at 20 × 71 = 1420; its body is empty.
    EXPECT_EQ(record[1420], 0) << "an empty section";
    // [setup] starts at 2 × 1420 = 2840; "Last line" is 9 characters long.
    EXPECT_EQ(record[2840], 9);
    EXPECT_EQ(std::string(record.begin() + 2841, record.begin() + 2850), "Last line");
}

TEST(HelpFileTool, TextRefused) {
    // 67 characters is the longest line that fits.
    std::string line67(67, 'x');
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "line\n";
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // "" when accepted
    } cases[] = {
        {"67 characters fit", Sections(line67 + "\n", "", ""), ""},
        {"68 characters do not", Sections("", "a\nb\n" + line67 + "y\n", ""),
         "section [edit], line 3: 68 characters, at most 67 fit the help box"},
        {"20 lines fit", Sections(twenty, "", twenty), ""},
        {"a 21st line does not", Sections("", "", twenty + "more\n"),
         "section [setup], line 21: a section holds at most 20 lines"},
        {"text before the first section", "hello\n" + Sections("", "", ""),
         "text line 1: expected [main] before any text"},
        {"a section missing", "[main]\n[edit]\n", "section [setup] is missing"},
        {"sections out of order", "[main]\n[setup]\n[edit]\n",
         "text line 2: [setup] out of order"},
        {"CR LF line ends", "[main]\r\nA\r\n[edit]\r\n[setup]\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> record;
        std::string error;
        bool accepted = help_file::TextToRecord(c.text, record, error);
        // An empty expected error means the text should be accepted.
        EXPECT_EQ(accepted, *c.error == '\0');
        if (!accepted) {
            // Only the start of the message is compared, so the tool may add detail after it.
            EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
        }
    }
}

TEST(HelpFileTool, ARecordReadBack) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        std::string text;
    } cases[] = {
        {"all empty", std::vector<uint8_t>(4260, 0), "[main]\n[edit]\n[setup]\n"},
        {"a short file reads as padded", {3, 'a', 'b', 'c', 'd'}, "[main]\nabc\n[edit]\n[setup]\n"},
    };
    // The first 4260 bytes form a zeroed record; the 740 'Z' bytes after it must not appear in the
    // text.
    std::vector<uint8_t> damaged(5000, 'Z');
    for (size_t i = 0; i < 4260; ++i) damaged[i] = 0;
    // 200 is above 70, so RecordToText reads 70 characters, which are the 70 'D's written below.
    damaged[0] = 200;
    for (size_t i = 1; i <= 70; ++i) damaged[i] = 'D';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(help_file::RecordToText(c.record), c.text);
    }
    EXPECT_EQ(help_file::RecordToText(damaged),
              "[main]\n" + std::string(70, 'D') + "\n[edit]\n[setup]\n")
        << "a length byte above 70 counts as 70; bytes after the record are ignored";
}

}  // namespace
