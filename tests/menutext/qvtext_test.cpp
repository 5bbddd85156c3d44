// QVTEXT: a QUORVN.CFG written out as text and read back, the refusals of
// bad texts, and the record replaced as safely as the menu saves it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/config_file.h"
#include "menu/config_record.h"
#include "menutext/qvtext.h"
#include "tests/menu/quorvn_fixture.h"
#include "tests/support/run_inline.h"

namespace quorvn_test {
namespace {

// This finds the repository root by cutting __FILE__ at "/tests/" and then reads dist/SAMPLE.MNU.
// If the file cannot be opened, the result is empty, which the test using it refuses.
std::string ShippedSample() {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/dist/SAMPLE.MNU", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "" when equal, else where the first byte differs.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Returning "" on equality lets the caller compare against "" and see the message only when
    // there is a difference.
    if (a == b) return "";
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::string text = "first difference at offset " + std::to_string(i);
    // When one vector is a prefix of the other, there is no byte pair to show, only the two sizes.
    if (i < a.size() && i < b.size())
        text += ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return text + ", sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The bytes the menu reads: string characters past their length and the
// two reserved flag bits mean nothing and read as zero here.
std::vector<uint8_t> UsedBytes(std::vector<uint8_t> record) {
    // This clears the bytes after a string's length up to its capacity. For example, length 3 with
    // capacity 8 zeroes at+4..at+8. A length above the capacity clears nothing.
    auto clearPast = [&](size_t at, size_t capacity) {
        for (size_t i = 1 + record[at]; i <= capacity; ++i) record[at + i] = 0;
    };
    // These are the header's three strings, with capacities 79, 30 and 8.
    clearPast(7, 79);
    clearPast(87, 30);
    clearPast(122, 8);
    for (int page = 1; page <= 4; ++page)
        for (int slot = 1; slot <= 26; ++slot) {
            size_t at = EntryOffset(page, slot);
            // Masking with 0xF3 clears bits 2 and 3, the two reserved flag bits, and keeps the
            // drive nibble, write-back and 43/50-line bits.
            record[at] &= 0xF3;
            // These are the label, directory and command strings, with capacities 29, 79 and 30.
            clearPast(at + 1, 29);
            clearPast(at + 31, 79);
            clearPast(at + 111, 30);
        }
    return record;
}

// Every entry full and odd: each byte value 0..255 in some label, blanks
// at either end, the codes in every command line, all drives and options,
// reserved flag bits set and leftovers past the texts' lengths.
std::vector<uint8_t> FullOddRecord() {
    // Filling with 0xEE leaves nonzero leftovers everywhere that a text does not reach.
    std::vector<uint8_t> bytes(RecordBytes, 0xEE);
    // MouseX is 0x7F + 0x02×256 = 639.
    bytes[0] = 0x7F;
    bytes[1] = 0x02;  // MouseX 639
    bytes[2] = 0xFF;
    bytes[3] = 0xFF;  // MouseY 65535
    // Page 4 and slot 26 give the remembered place 4Z.
    bytes[4] = 4;
    bytes[5] = 26;
    bytes[6] = 255;
    // The program name starts with a blank and holds ^ signs. It is then padded to its full 79
    // characters with letters that cycle A..Z.
    std::string program = " C:\\SAVERS\\^DARK^\\";
    while (program.size() < 79) program += char('A' + program.size() % 26);
    PutText(bytes, 7, program);
    // The saver arguments carry control bytes, 0xFF, a tab and trailing blanks. The export must
    // escape all of these.
    PutText(bytes, 87, std::string("fonts ^ =;[x] \x01\x1A\xFF") + "    \t ");
    // Bytes 118 to 121 are the four colours. The tests below show 119 as ForegroundColour and 121
    // as PageClockColour.
    bytes[118] = 15;
    bytes[119] = 0;
    bytes[120] = 9;
    bytes[121] = 14;
    // The length argument of 7 keeps the embedded NUL, so the password is 'p', NUL, 'w', CR, LF,
    // '^' and a blank.
    PutText(bytes, 122, std::string("p\0w\r\n^ ", 7));
    // There is one command per entry in a cycle of 12: well-formed and half-written %M lists, %P
    // and %A in both cases, %% and a bare %, a leading ~, and blanks at both ends.
    const char* commands[] = {"%P",
                              "DIR %P",
                              "EDIT %A",
                              "%M(1A 2B) CLS",
                              "~GO %a %p",
                              "%m(4Z,1a) X %P",
                              "COPY %PATH% X",
                              "100%% ^ %",
                              " %A ",
                              "~",
                              "WP.BAT %A %P %M(",
                              "%M()"};
    // The counter runs across all labels, 29 values per entry and wrapping at 256, so the labels
    // do not repeat the same bytes.
    int value = 0;
    for (int page = 1; page <= 4; ++page)
        for (int slot = 1; slot <= 26; ++slot) {
            size_t at = EntryOffset(page, slot);
            int n = (page - 1) * 26 + slot - 1;
            // The drive nibble cycles through all 16 drives, A to P. The low bits cycle through
            // the four write-back and 43/50-line combinations, and every third entry also sets the
            // reserved bits. For example, n = 3 gives 0x30|3|0x0C = 0x3F.
            bytes[at] = uint8_t((n % 16) << 4 | (n % 4) | (n % 3 == 0 ? 0x0C : 0));
            std::string label;
            for (int i = 0; i < 29; ++i) label += char(value++ % 256);
            // The label length is n % 30, so it runs from 0 (entry 1A has an empty label) up to
            // the full 29.
            PutText(bytes, at + 1, label.substr(0, size_t(n % 30)));
            // Odd entries get a directory with blanks at both ends. Every fifth entry is extended
            // with "X\" up to its 79-character capacity.
            std::string directory = n % 2 ? " \\DIR " + std::to_string(n) + "\\" : "\\";
            while (n % 5 == 0 && directory.size() < 79) directory += "X\\";
            PutText(bytes, at + 31, directory.substr(0, 79));
            std::string command = commands[n % 12];
            // Every seventh command is padded with '~' to its full 30 characters.
            if (n % 7 == 0)
                while (command.size() < 30) command += '~';
            PutText(bytes, at + 111, command);
        }
    // A free slot with nothing in it but old leftovers stays free.
    size_t free = EntryOffset(3, 3);
    // A flag of 0x20 with three empty strings is treated as a free slot even though other bytes
    // still hold 0xEE. That is why 103 entries are written, not 104.
    bytes[free] = 0x20;
    bytes[free + 1] = bytes[free + 31] = bytes[free + 111] = 0;
    return bytes;
}

// Runs the text tool inside the simulated PC and reads its standard output back as CR LF lines.
class QvtextTest : public QuorvnFixture {
protected:
    int Qvtext(const std::string& tail) {
        // Output is cleared first, so OutputLines sees only this run's messages.
        pc.standardOutput.clear();
        return pc.Run(QvtextMain, tail, "C:\\QVTEXT.EXE");
    }
    std::vector<std::string> OutputLines() {
        std::vector<std::string> lines;
        std::string text = pc.standardOutput;
        size_t begin = 0, end;
        while ((end = text.find("\r\n", begin)) != std::string::npos) {
            lines.push_back(text.substr(begin, end - begin));
            begin = end + 2;
        }
        // Text left after the last CR LF means a line had no proper ending.
        EXPECT_EQ(begin, text.size()) << "every line ends in CR LF";
        return lines;
    }
    void ExpectNoSpares(const std::string& what) {
        // QUORVN.CF$ and QUORVN.CF~ are the side files of a replacement. After any completed or
        // refused import, neither may remain.
        EXPECT_FALSE(Exists("C:\\QUORVN.CF$")) << what;
        EXPECT_FALSE(Exists("C:\\QUORVN.CF~")) << what;
    }
};

// --- round trips -------------------------------------------------------------

TEST_F(QvtextTest, AFullOddMenuComesBackInEveryByteTheMenuReads) {
    std::vector<uint8_t> original = FullOddRecord();
    WriteFile("C:\\QUORVN.CFG", original);
    // With no record name given, /E reads C:\QUORVN.CFG, as the message confirms.
    ASSERT_EQ(Qvtext("/E MENU.TXT"), QvtextDone) << pc.standardOutput;
    EXPECT_EQ(OutputLines(),
              std::vector<std::string>{"C:\\QUORVN.CFG written out to MENU.TXT: 103 entries."});
    std::string text = AsText(ReadFile("C:\\MENU.TXT"));

    // Readable and safe in any editor: CR LF lines, no other control bytes,
    // no blank at a line's end.
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = uint8_t(text[i]);
        if (c == '\r') {
            ASSERT_EQ(text[i + 1], '\n') << "at " << i;
            ASSERT_NE(text[i - 1], ' ') << "at " << i;
            ++i;
            continue;
        }
        ASSERT_TRUE(c >= 0x20 && c != 0x7F && c != 0xFF) << "byte " << int(c) << " at " << i;
    }
    // Unsafe bytes are written as ^ and two hex digits, and so is a blank at either end of a
    // value: " %A " becomes "^20%A^20". Text such as %PATH% or %% is left as it is, while a
    // literal ^ becomes ^5E.
    for (const char* line :
         {"[1A]", "CommandLine = %M(1A 2B) CLS", "CommandLine = ~GO %a %p",
          "CommandLine = COPY %PATH% X", "CommandLine = 100%% ^5E %", "CommandLine = ^20%A^20",
          "Password = p^00w^0D^0A^5E^20", "SaverArguments = fonts ^5E =;[x] ^01^1A^FF    ^09^20",
          "BackgroundColour = White", "BorderColour = LightBlue", "MouseX = 639", "MouseY = 65535",
          "LastEntry = 4Z", "SaverMinutes = 255", "Drive = P", "Mode4350 = Yes", "WriteBack = Yes"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
    // Entry 3C was made free above, so the text must not contain it.
    EXPECT_EQ(text.find("[3C]"), std::string::npos) << "a free slot is left out";

    ASSERT_EQ(Qvtext("/I MENU.TXT C:\\NEW.CFG"), QvtextDone) << pc.standardOutput;
    EXPECT_EQ(OutputLines(),
              std::vector<std::string>{"MENU.TXT read into C:\\NEW.CFG: 103 entries."});
    std::vector<uint8_t> back = ReadFile("C:\\NEW.CFG");
    ASSERT_EQ(back.size(), RecordBytes);
    // Only the bytes the menu reads have to match. Leftovers and reserved bits are zeroed on both
    // sides before comparing.
    EXPECT_EQ(Difference(UsedBytes(back), UsedBytes(original)), "");
    // A record built from text already has zero in every unread byte, so it equals its own
    // UsedBytes.
    EXPECT_EQ(Difference(back, UsedBytes(back)), "")
        << "what the menu does not read is zero, as in a new file";

    ASSERT_EQ(Qvtext("/E AGAIN.TXT C:\\NEW.CFG"), QvtextDone) << pc.standardOutput;
    // A second export of the imported record must be identical to the first text, character for
    // character.
    EXPECT_EQ(AsText(ReadFile("C:\\AGAIN.TXT")), text);
}

TEST_F(QvtextTest, TheShippedSampleReadsWithoutErrorAndItsEntriesComeBack) {
    std::string sample = ShippedSample();
    ASSERT_FALSE(sample.empty());
    size_t at = 0, end;
    while ((end = sample.find('\n', at)) != std::string::npos) {
        ASSERT_GT(end, at) << "CR LF line ends";
        EXPECT_EQ(sample[end - 1], '\r') << "line ending at " << end;
        // The distance end-1-at is the line's length without its CR. It must be at most 78.
        EXPECT_LE(end - 1 - at, 78u) << "line at " << at;
        at = end + 1;
    }
    EXPECT_EQ(at, sample.size());

    // An installed menu keeps its settings: the sample has none.
    std::vector<uint8_t> installed = Record(2, 5);
    installed[118] = 3;
    PutText(installed, 122, "SECRET");
    WriteFile("C:\\QUORVN.CFG", installed);
    WriteText("C:\\SAMPLE.MNU", sample);
    ASSERT_EQ(Qvtext("/I SAMPLE.MNU"), QvtextDone) << pc.standardOutput;
    std::vector<uint8_t> record = ReadFile("C:\\QUORVN.CFG");
    ASSERT_EQ(record.size(), RecordBytes);
    // The first HeaderBytes bytes must be unchanged after importing the sample.
    EXPECT_TRUE(std::equal(installed.begin(), installed.begin() + HeaderBytes, record.begin()));
    size_t macro = EntryOffset(1, 4);
    EXPECT_EQ(record[macro], 0x20);
    // The command starts with its length byte at +111, and its characters follow from +112.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[macro + 112]), record[macro + 111]),
              "%M(1B 1C)");
    // Flag bytes 0x22, 0x21 and 0x30 show the drive nibble (2 for C:, 3 for D:), with bit 1 for
    // write-back and bit 0 for 43/50 lines.
    EXPECT_EQ(record[EntryOffset(1, 7)], 0x22) << "1G: drive C with write-back";
    EXPECT_EQ(record[EntryOffset(2, 1)], 0x21) << "2A: drive C in 43/50 lines";
    EXPECT_EQ(record[EntryOffset(2, 2)], 0x30) << "2B: drive D";

    ASSERT_EQ(Qvtext("/E BACK.MNU"), QvtextDone);
    ASSERT_EQ(Qvtext("/I BACK.MNU C:\\AGAIN.CFG"), QvtextDone);
    // An export and import of the imported record reproduces it byte for byte.
    EXPECT_EQ(ReadFile("C:\\AGAIN.CFG"), record);
}

// A damaged record is written out as the menu would read it where the
// menu copes (texts cut at their capacity, the first entry for a place
// outside the pages); a colour the setup screen cannot choose stays a
// number, which reading back refuses.
TEST_F(QvtextTest, ADamagedRecordIsWrittenOutAsTheMenuReadsIt) {
    // Record(9, 0) holds a place outside the pages, which exports as LastEntry = 1A.
    std::vector<uint8_t> damaged = Record(9, 0);
    // A label length of 200 exceeds the 29-character capacity, so only the 29 letters written on
    // the next line are exported.
    damaged[EntryOffset(1, 1) + 1] = 200;
    for (int i = 0; i < 29; ++i) damaged[EntryOffset(1, 1) + 2 + i] = uint8_t('a' + i % 26);
    // Colour 16 lies outside 0..15, so the export writes it as a number that the import then
    // refuses.
    damaged[121] = 16;
    WriteFile("C:\\QUORVN.CFG", damaged);
    ASSERT_EQ(Qvtext("/E MENU.TXT"), QvtextDone) << pc.standardOutput;
    std::string text = AsText(ReadFile("C:\\MENU.TXT"));
    for (const char* line : {"Label = abcdefghijklmnopqrstuvwxyzabc\r\n", "LastEntry = 1A\r\n",
                             "PageClockColour = 16\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(Qvtext("/I MENU.TXT"), QvtextTextRefused);
    EXPECT_EQ(OutputLines()[0], "Line 18: bad colour 16");
    // The refused import leaves the damaged file exactly as it was.
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), damaged);
}

// --- what a text may leave out -------------------------------------------------

TEST_F(QvtextTest, LeftOutSettingsKeepTheFilesOrANewOnesAndLeftOutEntriesAreFree) {
    std::vector<uint8_t> installed = Record(3, 3);
    // Entry 1B is a used entry on drive D: that the text leaves out, so the import must free it.
    installed[EntryOffset(1, 2)] = 0x43;
    PutText(installed, EntryOffset(1, 2) + 1, "Old entry");
    installed[119] = 12;
    WriteFile("C:\\QUORVN.CFG", installed);
    // Section and field names are matched regardless of case, blanks around a value are dropped,
    // and "d:" is accepted as drive D.
    WriteText("C:\\MENU.TXT",
              "; only one entry and one setting\r\n"
              "[settings]\r\n  foregroundcolour =  yellow \r\n\r\n"
              "[1a]\r\nlabel=New\r\ndrive=d:\r\nmode4350=YES\r\n");
    ASSERT_EQ(Qvtext("/I MENU.TXT"), QvtextDone) << pc.standardOutput;

    std::vector<uint8_t> expected = installed;
    // Yellow is 14. Every other setting keeps the installed value, including the foreground's
    // former 12 being replaced only here.
    expected[119] = 14;
    // Free again, its leftovers gone.
    std::fill(expected.begin() + long(EntryOffset(1, 2)),
              expected.begin() + long(EntryOffset(1, 3)), 0);
    expected[EntryOffset(1, 2)] = 0x20;
    // 0x31 is drive D: (high nibble 3) with the 43/50-line bit set, from Mode4350 = YES.
    expected[EntryOffset(1, 1)] = 0x31;
    PutText(expected, EntryOffset(1, 1) + 1, "New");
    EXPECT_EQ(Difference(ReadFile("C:\\QUORVN.CFG"), expected), "");
    ExpectNoSpares("after a replacement");

    // Without a QUORVN.CFG the settings are those of a first run.
    ASSERT_EQ(Qvtext("/I MENU.TXT C:\\FRESH.CFG"), QvtextDone) << pc.standardOutput;
    std::vector<uint8_t> fresh = NewRecordBytes("C:\\");
    fresh[119] = 14;
    fresh[EntryOffset(1, 1)] = 0x31;
    PutText(fresh, EntryOffset(1, 1) + 1, "New");
    EXPECT_EQ(ReadFile("C:\\FRESH.CFG"), fresh);
}

TEST_F(QvtextTest, WithoutANameTheMenusOwnFileAlongPathIsUsed) {
    // The record that is found first along PATH is the one written to, not a file in the current
    // folder.
    WriteFile("C:\\MENU\\QUORVN.CFG", Record());
    ChangeTo("C:\\WORK");
    pc.environment["PATH"] = "C:\\NONE;C:\\MENU";
    WriteText("C:\\WORK\\MY.MNU", "[4Z]\r\nLabel = Last\r\n");
    // Both the option and the text name are in lowercase, and the message repeats the name as it
    // was typed.
    ASSERT_EQ(Qvtext("/i my.mnu"), QvtextDone) << pc.standardOutput;
    EXPECT_EQ(OutputLines(),
              std::vector<std::string>{"my.mnu read into C:\\MENU\\QUORVN.CFG: 1 entries."});
    // The label "Last" gives length byte 4 for entry 4Z.
    EXPECT_EQ(ReadFile("C:\\MENU\\QUORVN.CFG")[EntryOffset(4, 26) + 1], 4);
    EXPECT_FALSE(Exists("C:\\WORK\\QUORVN.CFG"));
}

// --- refusals ------------------------------------------------------------------

TEST_F(QvtextTest, ABadTextIsRefusedLineByLineAndNothingIsWritten) {
    std::string x30(30, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages;
    } cases[] = {
        {"label over 29", "[1A]\r\nLabel = " + x30 + "\r\n", {"Line 2: Label over 29 characters"}},
        {"an escape counts as one byte",
         "[1A]\r\nLabel = " + std::string(28, 'x') + "^07^07\r\n",
         {"Line 2: Label over 29 characters"}},
        {"directory over 79",
         "[1A]\r\nDirectory = \\" + std::string(79, 'D') + "\r\n",
         {"Line 2: Directory over 79 characters"}},
        {"command over 30",
         "[1A]\r\nCommandLine = " + x30 + "%\r\n",
         {"Line 2: CommandLine over 30 characters"}},
        {"password over 8",
         "[Settings]\r\nPassword = 123456789\r\n",
         {"Line 2: Password over 8 characters"}},
        {"drive Q", "[1A]\r\nLabel = A\r\nDrive = Q\r\n", {"Line 3: Drive outside A-P: Q"}},
        {"two drives", "[1A]\r\nDrive = CD\r\n", {"Line 2: Drive outside A-P: CD"}},
        {"no drive", "[1A]\r\nDrive =\r\n", {"Line 2: Drive outside A-P: "}},
        {"page 5", "[5A]\r\nLabel = A\r\n", {"Line 1: unknown page or letter 5A"}},
        {"page 0", "[0A]\r\n", {"Line 1: unknown page or letter 0A"}},
        {"no letter", "\r\n[1[]\r\n", {"Line 2: unknown page or letter 1["}},
        {"three characters", "[1AB]\r\n", {"Line 1: unknown page or letter 1AB"}},
        {"a duplicate entry",
         "[1A]\r\nLabel = A\r\n[2B]\r\n[1a]\r\nLabel = B\r\n",
         {"Line 4: entry given twice: 1a"}},
        {"colour 16", "[Settings]\r\nBackgroundColour = 16\r\n", {"Line 2: bad colour 16"}},
        {"a colour name unknown",
         "[Settings]\r\nBorderColour = Purple\r\n",
         {"Line 2: bad colour Purple"}},
        {"a negative colour", "[Settings]\r\nPageClockColour = -1\r\n", {"Line 2: bad colour -1"}},
        {"minutes 256",
         "[Settings]\r\nSaverMinutes = 256\r\n",
         {"Line 2: SaverMinutes is 0 to 255"}},
        {"mouse in hex", "[Settings]\r\nMouseX = $10\r\n", {"Line 2: MouseX is 0 to 65535"}},
        {"last entry 5A",
         "[Settings]\r\nLastEntry = 5A\r\n",
         {"Line 2: unknown page or letter 5A"}},
        {"not yes or no", "[1A]\r\nMode4350 = Y\r\n", {"Line 2: Mode4350 is Yes or No"}},
        {"an unknown field", "[1A]\r\nLabl = A\r\n", {"Line 2: unknown entry field Labl"}},
        {"an entry field in the settings",
         "[Settings]\r\nLabel = A\r\n",
         {"Line 2: unknown setting Label"}},
        {"settings twice", "[Settings]\r\nSaverMinutes = 1\r\n[Settings]\r\nSaverMinutes = 2\r\n",
         {"Line 3: [Settings] given twice"}},
        {"a field twice", "[1A]\r\nLabel = A\r\nlabel = B\r\n", {"Line 3: Label given twice"}},
        {"no equals sign", "[1A]\r\nLabel A\r\n", {"Line 2: no = in the line"}},
        {"a field before any section",
         "Label = A\r\n",
         {"Line 1: a field before the first [Settings] or [1A]"}},
        {"a bad escape", "[1A]\r\nLabel = ^G\r\n", {"Line 2: ^ without two hex digits after it"}},
        {"an escape cut short",
         "[1A]\r\nLabel = A^0\r\n",
         {"Line 2: ^ without two hex digits after it"}},
        {"no closing bracket", "[1A\r\nLabel = A\r\n", {"Line 1: no ] after ["}},
        {"a line too long",
         "; " + std::string(253, 'c') + "\r\n",
         {"Line 1: line over 254 characters"}},
        {"odd bytes in a message are shown",
         "[1\x07]\r\n",
         {"Line 1: unknown page or letter 1^07"}},
        {"every bad line is reported, a bad header's lines skipped",
         "[1A]\r\nDrive = Z\r\n[9Z]\r\nLabel = " + x30 + "\r\n[2A]\r\nWriteBack = maybe\r\n",
         {"Line 2: Drive outside A-P: Z", "Line 3: unknown page or letter 9Z",
          "Line 6: WriteBack is Yes or No"}},
    };
    // Each case runs twice: against an installed record, which must stay as it was with no side
    // files, and without one, where no file may be created.
    for (const Case& c : cases) {
        SetUp();
        std::vector<uint8_t> installed = Record(1, 2);
        WriteFile("C:\\QUORVN.CFG", installed);
        WriteText("C:\\BAD.MNU", c.text);
        EXPECT_EQ(Qvtext("/I BAD.MNU"), QvtextTextRefused) << c.what;
        std::vector<std::string> expected = c.messages;
        // The summary line ends the output and uses the singular "error" only when there is
        // exactly one.
        expected.push_back(std::to_string(c.messages.size()) +
                           (c.messages.size() == 1 ? " error" : " errors") +
                           ": C:\\QUORVN.CFG is left as it was.");
        EXPECT_EQ(OutputLines(), expected) << c.what;
        EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), installed) << c.what;
        ExpectNoSpares(c.what);

        // Nor is a missing one created.
        SetUp();
        WriteText("C:\\BAD.MNU", c.text);
        EXPECT_EQ(Qvtext("/I BAD.MNU"), QvtextTextRefused) << c.what;
        EXPECT_FALSE(Exists("C:\\QUORVN.CFG")) << c.what;
    }
}

TEST_F(QvtextTest, ManyErrorsAreCountedButOnlyTheFirstTwentyShown) {
    std::string text = "[1A]\r\n";
    for (int i = 0; i < 25; ++i) text += "Drive = Z\r\n";
    WriteText("C:\\BAD.MNU", text);
    EXPECT_EQ(Qvtext("/I BAD.MNU"), QvtextTextRefused);
    std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[19], "Line 21: Drive given twice");
    EXPECT_EQ(lines[20], "25 errors: C:\\QUORVN.CFG is left as it was.");
}

TEST_F(QvtextTest, AReadOnlyQuorvnCfgIsRefusedAndStaysAsItWas) {
    std::vector<uint8_t> installed = Record(1, 3);
    WriteFile("C:\\QUORVN.CFG", installed);
    pc.SetReadOnly("C:\\QUORVN.CFG", true);
    WriteText("C:\\MENU.TXT", "[1A]\r\nLabel = New\r\n");
    // The file cannot be written, so the import fails before any side file is made.
    EXPECT_EQ(Qvtext("/I MENU.TXT"), QvtextFileFailed);
    EXPECT_EQ(OutputLines(),
              std::vector<std::string>{"C:\\QUORVN.CFG: read-only or cannot be created"});
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), installed);
    ExpectNoSpares("read-only");
}

TEST_F(QvtextTest, AFullDiskLeavesNoHalfFileBehind) {
    std::vector<uint8_t> installed = FullOddRecord();
    WriteFile("C:\\QUORVN.CFG", installed);
    WriteText("C:\\MENU.TXT", "[1A]\r\nLabel = New\r\n");
    // 4000 free bytes is too little for both the record and the full odd text, as the two failures
    // below confirm.
    pc.diskFreeBytes = 4000;
    EXPECT_EQ(Qvtext("/I MENU.TXT"), QvtextFileFailed);
    EXPECT_EQ(OutputLines(), std::vector<std::string>{"C:\\QUORVN.CFG: disk full"});
    EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), installed);
    ExpectNoSpares("record");

    EXPECT_EQ(Qvtext("/E OUT.TXT"), QvtextFileFailed);
    EXPECT_EQ(OutputLines(), std::vector<std::string>{"OUT.TXT: disk full"});
    // The export also fails on a full disk, and the part of the text that was written is removed.
    EXPECT_FALSE(Exists("C:\\OUT.TXT")) << "a half text is deleted";
}

// The power fails after each file operation of an import: the menu's next
// start always loads the old or the new record whole.
TEST_F(QvtextTest, APowerCutAtAnyStepLeavesTheOldOrTheNewRecordWhole) {
    std::vector<uint8_t> oldRecord = Record(1, 1);
    bool sawOld = false, sawNew = false;
    std::vector<uint8_t> newRecord;
    // Each pass cuts the power one file operation later during the import, and the first pass that
    // finishes ends the test.
    for (int cut = 0;; ++cut) {
        ASSERT_LT(cut, 200) << "the run never ended";
        SetUp();
        WriteFile("C:\\QUORVN.CFG", oldRecord);
        WriteText("C:\\MENU.TXT", "[1A]\r\nLabel = New\r\n");
        pc.power.cutAfterFileOperations = cut;
        int code = Qvtext("/I MENU.TXT");
        if (code != sim::Pc::PowerCut) {
            EXPECT_EQ(code, QvtextDone);
            EXPECT_TRUE(sawOld);
            EXPECT_TRUE(sawNew) << "a cut between the renames finds the new record beside";
            return;
        }
        std::vector<uint8_t> loaded;
        // LoadConfig runs inside the simulated PC, just as the menu's start would, after the cut.
        RunInline(pc, [&] {
            LoadConfig();
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&Config());
            loaded.assign(bytes, bytes + RecordBytes);
        });
        bool isOld = loaded == oldRecord;
        // The new record is recognised by entry 1A's label: length 3 starting with 'N', as "New".
        bool isNew = loaded[EntryOffset(1, 1) + 1] == 3 && loaded[EntryOffset(1, 1) + 2] == 'N';
        EXPECT_TRUE(isOld || isNew) << "cut after " << cut << " file operations";
        sawOld = sawOld || isOld;
        sawNew = sawNew || isNew;
    }
}

TEST_F(QvtextTest, WritingOutNeedsAWholeRecord) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        std::string message;
    } cases[] = {
        {"no file", {}, "C:\\QUORVN.CFG: not found"},
        {"a short file", std::vector<uint8_t>(RecordBytes - 1, 0),
         "C:\\QUORVN.CFG: shorter than a menu record"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.record.empty()) WriteFile("C:\\QUORVN.CFG", c.record);
        EXPECT_EQ(Qvtext("/E MENU.TXT C:\\QUORVN.CFG"), QvtextFileFailed) << c.what;
        EXPECT_EQ(OutputLines(), std::vector<std::string>{c.message}) << c.what;
        // No text file is created when the record cannot be read.
        EXPECT_FALSE(Exists("C:\\MENU.TXT")) << c.what;
    }
}

TEST_F(QvtextTest, UsageAndNamesThatCouldLoseTheRecord) {
    std::vector<uint8_t> installed = Record();
    struct Case {
        const char* tail;
        std::string first;
    } cases[] = {
        {"/?", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        {"", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        {"/E", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        {"/X MENU.TXT", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        {"/I MENU.TXT QUORVN.CFG EXTRA", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        {"/I MENU.TXT /?", "Usage: QVTEXT /E|/I menu-text [QUORVN.CFG]"},
        // The arguments the wrong way round.
        {"/E QUORVN.CFG", "QUORVN.CFG: a menu text's name must not end in .CFG"},
        {"/I QUORVN.CFG MENU.TXT", "C:\\MENU.TXT: a menu record's name ends in .CFG"},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteFile("C:\\QUORVN.CFG", installed);
        WriteText("C:\\MENU.TXT", "[1A]\r\n");
        EXPECT_EQ(Qvtext(c.tail), QvtextUsage) << c.tail;
        std::vector<std::string> lines = OutputLines();
        ASSERT_FALSE(lines.empty()) << c.tail;
        EXPECT_EQ(lines[0], c.first) << c.tail;
        // No refusal touches either file.
        EXPECT_EQ(ReadFile("C:\\QUORVN.CFG"), installed) << c.tail;
        EXPECT_EQ(AsText(ReadFile("C:\\MENU.TXT")), "[1A]\r\n") << c.tail;
    }
}

}  // namespace
}  // namespace quorvn_test
