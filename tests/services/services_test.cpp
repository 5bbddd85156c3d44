/*
 * Tests the services layer on a simulated PC. The text and bit helpers are called directly. The
 * drive, disk-cache and cursor services run inside RunInline, so the interrupts they make reach
 * the sim::Pc. Each test first sets the PC fields that stand for hardware and DOS state, then
 * calls one service. It checks the value returned and also the state the PC recorded: the current
 * drive, the log of multiplex calls, reset counts and cursor lines.
 */
#include <gtest/gtest.h>

#include "platform/sim/pc.h"
#include "services/services.h"
#include "tests/support/run_inline.h"
#include "tests/support/scratch_folder.h"

namespace {

// Assign copies the C string into a String, so each case can start from a plain literal.
String Text(const char* s) {
    String result;
    result.Assign(s);
    return result;
}

// Only a to z are raised. Bytes above 7Fh stay unchanged, and so do '{', '`' and '@', which sit
// just outside the letter ranges.
TEST(TextAndBits, UpperCaseChangesOnlyAtoZ) {
    String result = UpperCase(Text("menu \x82t\x85 az{`@"));
    EXPECT_TRUE(result.Equals("MENU \x82T\x85 AZ{`@"));
}

TEST(TextAndBits, SetAndTestBit) {
    // Each case sets or clears one bit and gives the whole byte expected after it. The last case
    // passes 7 as `on`, which shows that any nonzero value means set: 80h with bit 7 set stays
    // 80h.
    struct Case {
        uint8_t before, bit, on, after;
    } cases[] = {{0x00, 0, 1, 0x01}, {0x01, 0, 0, 0x00}, {0x20, 1, 1, 0x22},
                 {0xFF, 6, 0, 0xBF}, {0xBF, 6, 1, 0xFF}, {0x80, 7, 7, 0x80}};
    for (const Case& c : cases) {
        uint8_t byte = c.before;
        SetBit(byte, c.bit, c.on);
        EXPECT_EQ(byte, c.after) << int(c.before) << " bit " << int(c.bit);
        EXPECT_EQ(TestBit(byte, c.bit), c.on != 0);
    }
    // 255 is what CacheDriveStatus answers when there is no cache. Its bit 6 is set, and a set bit
    // 6 is the write-caching-off state, so TestBit has to report it.
    EXPECT_TRUE(TestBit(255, 6)) << "an absent drive must read as write caching off";
}

// C: maps to a fresh scratch folder and LASTDRIVE is 5, so the letters run from A: to E:.
class DrivesTest : public ::testing::Test {
protected:
    sim::Pc pc;
    void SetUp() override {
        pc.drives['C'] = ScratchFolder().string();
        pc.lastDrive = 5;
    }
};

// With C: (index 2) current, the answer is the zero-based last letter, 5 - 1 = 4, and the current
// drive is left alone.
TEST_F(DrivesTest, LastDriveIndexFromCOrHigherKeepsTheCurrentDrive) {
    uint8_t last = 0;
    pc.currentDrive = 2;
    RunInline(pc, [&] { last = LastDriveIndex(); });
    EXPECT_EQ(last, 4);
    EXPECT_EQ(pc.currentDrive, 2);
}

TEST_F(DrivesTest, LastDriveIndexFromADiskette) {
    // When a diskette is current, the result also depends on Z:. If no Z: exists, the diskette
    // stays current. If Z: is mapped, it becomes current and its index, 25, is returned.
    for (uint8_t diskette : {0, 1}) {
        // SetUp runs again to put lastDrive back to 5 and map a fresh C: after the previous pass
        // set 26. It does not remove Z:, which is why the next line erases it.
        SetUp();
        pc.drives.erase('Z');
        uint8_t last = 0;
        pc.currentDrive = diskette;
        RunInline(pc, [&] { last = LastDriveIndex(); });
        EXPECT_EQ(last, 4);
        EXPECT_EQ(pc.currentDrive, diskette) << "no drive Z: exists, so the diskette stays current";

        pc.lastDrive = 26;
        pc.drives['Z'] = ScratchFolder().string();
        RunInline(pc, [&] { last = LastDriveIndex(); });
        EXPECT_EQ(last, 25);
        EXPECT_EQ(pc.currentDrive, 25) << "a real Z: becomes current, from " << int(diskette);
    }
}

// A: exists with one diskette or two. B: exists only with two, and a lower-case letter is judged
// the same way. C: exists because it is mapped. Q: is past LASTDRIVE (E:).
TEST_F(DrivesTest, DriveExistsFollowsDosAndTheDisketteRule) {
    struct Case {
        int diskettes;
        char letter;
        bool exists;
    } cases[] = {{2, 'A', true}, {2, 'B', true},  {1, 'A', true}, {1, 'B', false},
                 {1, 'b', false}, {2, 'C', true}, {2, 'c', true}, {2, 'Q', false}};
    for (const Case& c : cases) {
        pc.diskettes = c.diskettes;
        // Starting from the opposite of the expected answer means a call that never ran cannot
        // pass.
        bool exists = !c.exists;
        RunInline(pc, [&] { exists = DriveExists(c.letter); });
        EXPECT_EQ(exists, c.exists) << c.letter << " with " << c.diskettes << " diskette(s)";
    }
}

class CacheTest : public ::testing::Test {
protected:
    sim::Pc pc;
    CacheKind Detect() {
        // 99 is outside the named kinds, so a DetectCache call that never assigned shows up as a
        // mismatch.
        CacheKind kind = CacheKind(99);
        RunInline(pc, [&] { kind = DetectCache(); });
        return kind;
    }
};

// With nothing installed the answer is CacheNone, and HyperDisk at identifier DFh is found. Once
// the multiplex cache is also installed it wins, even though HyperDisk is still there.
TEST_F(CacheTest, DetectionOrderAndStops) {
    EXPECT_EQ(Detect(), CacheNone);

    pc.hyperDisk.installed = true;
    pc.hyperDisk.identifier = 0xDF;
    EXPECT_EQ(Detect(), CacheHyperDisk);

    pc.cache.installed = true;
    EXPECT_EQ(Detect(), CacheMultiplex) << "the multiplex cache is asked first";
}

// Inclusive range as bytes. For example, Identifiers(0xDF, 0xE0) gives {DFh, E0h}.
std::vector<uint8_t> Identifiers(int first, int last) {
    std::vector<uint8_t> ids;
    for (int id = first; id <= last; ++id) ids.push_back(uint8_t(id));
    return ids;
}

TEST(HyperDiskScan, StopsAtTheFirstFreeIdentifierAndSkipsForeignAnswers) {
    struct Case {
        const char* name;
        std::vector<uint8_t> answering;  // answer FFh without the signature
        int hyperDiskAt;                 // -1: none
        bool nullVector;
        CacheKind expected;
        int lastProbed;                  // identifiers DFh..this are probed; -1: none
    } cases[] = {
        {"DFh free stops the scan", {}, 0xE5, false, CacheNone, 0xDF},
        {"foreign answers are skipped", Identifiers(0xDF, 0xE0), 0xE1, false, CacheHyperDisk, 0xE1},
        {"found at the last identifier", Identifiers(0xDF, 0xFE), 0xFF, false, CacheHyperDisk, 0xFF},
        {"null vector: nothing probed", {}, 0xDF, true, CacheNone, -1},
        {"all answer, none signs: wraps", Identifiers(0xDF, 0xFF), -1, false, CacheNone, 0xFF},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.answeringIdentifiers = c.answering;
        // hyperDiskAt -1 means nothing is installed. The cast on the next line turns it into FFh,
        // but `installed` is false, so that value is never used.
        pc.hyperDisk.installed = c.hyperDiskAt >= 0;
        pc.hyperDisk.identifier = uint8_t(c.hyperDiskAt);
        pc.nullMultiplexVector = c.nullVector;
        CacheKind kind = CacheKind(99);
        RunInline(pc, [&] { kind = DetectCache(); });
        EXPECT_EQ(kind, c.expected) << c.name;
        // The log always begins with AX=4A10h, the multiplex cache query, even when the vector is
        // null. After it comes one call per probed identifier, with that identifier in AH and 0 in
        // AL. For example, lastProbed E1h expects {4A10h, DF00h, E000h, E100h}. With -1 the loop
        // adds nothing. In the all-answer case the scan ends at FFh.
        std::vector<uint16_t> calls = {0x4A10};
        for (int id = 0xDF; id <= c.lastProbed; ++id) calls.push_back(uint16_t(id << 8));
        EXPECT_EQ(pc.multiplexCalls, calls) << c.name;
    }
}

TEST_F(CacheTest, DriveStatusWithoutCacheIs255) {
    // Without an installed cache, reading and both switches answer 255 alike.
    for (uint8_t sub : {CacheGetStatus, CacheWriteOn, CacheWriteOff}) {
        uint8_t status = 0;
        RunInline(pc, [&] { status = CacheDriveStatus(2, sub); });
        EXPECT_EQ(status, 255);
    }
}

// Every drive's status starts at 05h. Each call returns the status after its own change: WriteOff
// sets bit 6, giving 45h, and WriteOn clears it again, giving 05h.
TEST_F(CacheTest, DriveStatusSwitchesBit6) {
    pc.cache.installed = true;
    for (uint8_t& s : pc.cache.status) s = 0x05;
    uint8_t got = 0, afterOff = 0, afterOn = 0;
    RunInline(pc, [&] {
        got = CacheDriveStatus(3, CacheGetStatus);
        afterOff = CacheDriveStatus(3, CacheWriteOff);
        afterOn = CacheDriveStatus(3, CacheWriteOn);
    });
    EXPECT_EQ(got, 0x05);
    EXPECT_EQ(afterOff, 0x45);
    EXPECT_EQ(afterOn, 0x05);
}

// Flushing with CacheMultiplex resets only the cache. CacheNone and CacheHyperDisk each make one
// disk reset, so diskResets reaches 2 while cache.resets stays at 1.
TEST_F(CacheTest, FlushResetsTheDiskUnlessMultiplex) {
    pc.cache.installed = true;
    RunInline(pc, [] { FlushCache(CacheMultiplex); });
    EXPECT_EQ(pc.cache.resets, 1);
    EXPECT_EQ(pc.diskResets, 0);

    RunInline(pc, [] {
        FlushCache(CacheNone);
        FlushCache(CacheHyperDisk);
    });
    EXPECT_EQ(pc.cache.resets, 1);
    EXPECT_EQ(pc.diskResets, 2);
}

// What is set reaches the BIOS as given; what is read comes back masked to
// five bits, so a hidden cursor (bit 5) reads as its plain lines.
TEST(CursorLines, SetThenGet) {
    struct Case {
        uint8_t start, end, readStart, readEnd;
    } cases[] = {{11, 12, 11, 12}, {6, 7, 6, 7}, {0x20, 0x27, 0x00, 0x07}};
    for (const Case& c : cases) {
        sim::Pc pc;
        // These start at values the call has to overwrite. The page must come back as 0.
        uint8_t page = 9, start = 99, end = 99;
        RunInline(pc, [&] {
            SetCursorLines(0, c.start, c.end);
            GetCursorLines(page, start, end);
        });
        EXPECT_EQ(pc.cursorStart, c.start);
        EXPECT_EQ(pc.cursorEnd, c.end);
        EXPECT_EQ(page, 0);
        EXPECT_EQ(start, c.readStart) << int(c.start);
        EXPECT_EQ(end, c.readEnd) << int(c.end);
    }
}

}  // namespace
