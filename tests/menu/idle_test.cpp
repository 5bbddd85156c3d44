// The idle wait of the main screen: the clock, the saver's start, the
// screen after the saver, and the vectors the menu answers itself.
#include <cstring>
#include <functional>
#include <optional>

#include "menu/clock_text.h"
#include "menu/idle_tick.h"
#include "tests/menu/quorvn_fixture.h"

namespace quorvn_test {
namespace {

// --- the clock text -------------------------------------------------------

struct ClockCase {
    const char* what;
    // Cases list year, month, day, hour, minute and second in that order, as the expected texts
    // bear out.
    ClockReading now;
    const char* text;
};

// Expected 18 characters: month and day each padded with a leading space to two places, a
// two-digit year, then a 12-hour time whose hour 0 shows as 12, followed by a or p; for example,
// 13:07:09 gives 01:07:09p.
const ClockCase ClockCases[] = {
    {"afternoon, one-digit month and day", {1996, 1, 5, 13, 7, 9}, " 1/ 5/96 01:07:09p"},
    {"midnight", {1996, 12, 31, 0, 0, 0}, "12/31/96 12:00:00a"},
    {"noon", {2000, 2, 29, 12, 0, 0}, " 2/29/00 12:00:00p"},
    {"the last second of the morning", {2009, 10, 1, 11, 59, 59}, "10/ 1/09 11:59:59a"},
    {"the last second of the day", {2026, 7, 14, 23, 59, 59}, " 7/14/26 11:59:59p"},
    {"one in the morning", {1999, 11, 30, 1, 0, 5}, "11/30/99 01:00:05a"},
};

TEST(ClockText, DatesAndTimes) {
    for (const ClockCase& c : ClockCases) {
        // Holds exactly ClockTextLength characters with no terminator, so the string is built with
        // an explicit length.
        char text[ClockTextLength];
        MakeClockText(c.now, text);
        EXPECT_EQ(std::string(text, ClockTextLength), c.text) << c.what;
    }
}

// --- the saver's start, by minute and second alone ----------------------

struct DueCase {
    const char* what;
    int minutes, startMinute, startSecond, minute, second;
    bool due;
};

// The cases expect the target minute to be the start minute plus minutes, less 60 once if that
// reaches 60, and the saver to be due when the minute equals it and the second is at least the
// start second; 58 + 5 = 63 gives 3, 59 + 61 = 120 gives 60, which no minute matches, and 0 is
// never due.
const DueCase DueCases[] = {
    {"five minutes on, at the start second", 5, 58, 30, 3, 30, true},
    {"five minutes on, a second early", 5, 58, 30, 3, 29, false},
    {"five minutes on, later in that minute", 5, 58, 30, 3, 59, true},
    {"the minute after is too late", 5, 58, 30, 4, 30, false},
    {"target minute 0", 5, 55, 30, 0, 30, true},
    {"0 minutes: never", 0, 10, 0, 10, 0, false},
    {"60: the start minute itself", 60, 10, 0, 10, 0, true},
    {"61 from minute 10: target 11", 61, 10, 0, 11, 0, true},
    {"61 from minute 59: target 60, never", 61, 59, 0, 0, 0, false},
    {"61 from minute 59: nor the minute itself", 61, 59, 0, 59, 0, false},
    {"120 from minute 50: 110, never", 120, 50, 0, 50, 0, false},
    {"120 from minute 0: 60, never", 120, 0, 0, 0, 0, false},
    {"the hour plays no part", 5, 58, 30, 3, 45, true},
};

TEST(SaverDue, MinuteAndSecond) {
    for (const DueCase& c : DueCases)
        EXPECT_EQ(SaverDue(uint8_t(c.minutes), uint8_t(c.startMinute), uint8_t(c.startSecond),
                           uint8_t(c.minute), uint8_t(c.second)),
                  c.due)
            << c.what;
}

// --- the menu running -------------------------------------------------------

constexpr uint64_t Second = 1000000;
constexpr uint64_t Minute = 60 * Second;

// For example, At(10, 58, 30) is (10 × 60 + 58) × 60 + 30 = 39,510 seconds, times Second.
uint64_t At(int hours, int minutes, int seconds) {
    return ((uint64_t(hours) * 60 + uint64_t(minutes)) * 60 + uint64_t(seconds)) * Second;
}

std::string HourMinuteSecond(uint64_t microseconds) {
    // Whole seconds; a start at 11:03:30.05 prints as 11:03:30.
    uint64_t s = microseconds / Second;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(s / 3600), int(s / 60 % 60), int(s % 60));
    return text;
}

const char* const SaverPath = "C:\\SAVER\\TESTSAV.COM";

// Values Install writes into the config; the tests expect the pointer back at (320, 96) after a
// saver.
struct Settings {
    int minutes = 0;
    std::string program = SaverPath;
    std::string arguments = "fonts";
    std::string password;
    uint16_t mouseX = 320, mouseY = 96;
};

Settings Saver(int minutes, const std::string& program = SaverPath, const std::string& arguments = "fonts") {
    Settings s;
    s.minutes = minutes;
    s.program = program;
    s.arguments = arguments;
    return s;
}

class IdleTest : public QuorvnFixture {
protected:
    std::vector<uint8_t> vectorsBefore;

    void SetUp() override {
        QuorvnFixture::SetUp();
        // Bounds any run at 24 hours of simulated time.
        pc.idleLimitMicroseconds = 24 * 60 * Minute;
    }

    // The menu in C:\MENU, found there as the current directory.
    void Install(const Settings& s) {
        // Starts from the full record; only these fields are overwritten, the mouse position low
        // byte first, so 320 becomes 0x40, 0x01.
        std::vector<uint8_t> bytes = Record();
        bytes[0] = uint8_t(s.mouseX);
        bytes[1] = uint8_t(s.mouseX >> 8);
        bytes[2] = uint8_t(s.mouseY);
        bytes[3] = uint8_t(s.mouseY >> 8);
        bytes[6] = uint8_t(s.minutes);
        PutText(bytes, 7, s.program);
        PutText(bytes, 87, s.arguments);
        PutText(bytes, 122, s.password);
        WriteFile("C:\\MENU\\QUORVN.CFG", bytes);
        // Makes the saver's path name an existing file.
        WriteText(SaverPath, "saver");
        ChangeTo("C:\\MENU");
        pc.environment["PATH"] = "C:\\MENU";
    }

    // Runs the menu while `host` answers every poll of an empty keyboard
    // (false ends the run); the vector table as it was before is kept.
    int RunMenu(std::function<bool(sim::Pc&)> host, const std::string& tail = "") {
        // The first 1,024 bytes are the real-mode interrupt vector table: 256 vectors of four
        // bytes each.
        vectorsBefore.assign(pc.memory.begin(), pc.memory.begin() + 1024);
        pc.keyboardWaiting = std::move(host);
        return Run(tail);
    }

    bool VectorsAsBefore() const {
        return std::equal(vectorsBefore.begin(), vectorsBefore.end(), pc.memory.begin());
    }
    uint32_t Vector(uint8_t n) const {
        // Offset word at n × 4 and segment word at n × 4 + 2, with the offset in the low half;
        // vector 0x23 lives at 0:008C.
        return uint32_t(pc.ReadWord(0, uint16_t(n * 4))) | uint32_t(pc.ReadWord(0, uint16_t(n * 4 + 2))) << 16;
    }
    uint32_t VectorBefore(uint8_t n) const {
        uint32_t value = 0;
        // The same four bytes taken from the saved table, for comparison with Vector.
        std::memcpy(&value, vectorsBefore.data() + n * 4, 4);
        return value;
    }

    void SetClock(uint64_t microseconds) {
        uint64_t s = microseconds / Second;
        // For example, 39,510 seconds sets 10:58:30.
        pc.SetTime(uint8_t(s / 3600), uint8_t(s / 60 % 60), uint8_t(s % 60));
    }

    // Row 12 on 43- or 50-row screens, row 8 on 25.
    int ClockRow() const { return pc.Rows() > 41 ? 12 : 8; }
    // The 18 characters from column 62, the length of the clock text.
    std::string ClockText() const { return pc.RowText(ClockRow()).substr(61, 18); }

    // The main screen with its clock: not the console's first poll, nor the
    // saver's 2 x 2 window.
    bool MainScreenShows() const { return ClockText()[11] == ':' && uint8_t(pc.CharAt(1, 1)) == 0xC9; }

    // Every cell but the clock's, which runs on.
    std::vector<uint16_t> CellsBesideTheClock() const {
        // The clock's cells are left out rather than zeroed, so lists taken at different times
        // still compare.
        std::vector<uint16_t> cells;
        for (int r = 1; r <= pc.Rows(); ++r)
            for (int c = 1; c <= 80; ++c)
                if (r != ClockRow() || c < 62)
                    cells.push_back(uint16_t(uint8_t(pc.CharAt(c, r)) | pc.AttributeAt(c, r) << 8));
        return cells;
    }
};

// The time stands still while the menu runs; the clock shows it as set.
TEST_F(IdleTest, TheClockShowsTheDateAndTimeOnTheSeparatorRow) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        const char* tail;
        int row;
    };
    const Case cases[] = {
        {"50 rows", sim::Adapter::Vga, "", 12},
        {"25 rows on a VGA", sim::Adapter::Vga, "25LINES", 8},
        {"25 rows on a CGA", sim::Adapter::Cga, "", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Install(Settings{});
        pc.adapter = c.adapter;
        pc.SetDate(1996, 1, 5);
        pc.SetTime(13, 7, 9);
        // A poll takes no simulated time, so the clock shows exactly the time set.
        pc.pollStepMicroseconds = 0;
        int polls = 0;
        // The first two polls continue, and the third ends the run with the keys exhausted.
        EXPECT_EQ(RunMenu([&](sim::Pc&) { return ++polls < 3; }, c.tail), sim::Pc::KeysExhausted);
        // 20 columns from index 60: the clock text with the separator row's characters on each
        // side.
        EXPECT_EQ(pc.RowText(c.row).substr(60, 20), "\xB6 1/ 5/96 01:07:09p\xBA");
        for (int column = 62; column <= 79; ++column)
            EXPECT_EQ(pc.AttributeAt(column, c.row), 0x47) << "page/clock colours, column " << column;
        EXPECT_FALSE(pc.CursorVisible());
    }
}

// Each redraw writes the cells whose character changed and no others.
TEST_F(IdleTest, ARedrawWritesOnlyTheCellsThatChange) {
    struct Step {
        const char* what;
        uint64_t advance;  // before the redraw
        const char* text;
        uint64_t bytes;    // written into the text screen by the redraw
    };
    // bytes counts two per changed cell: one digit for a second, six characters when 12:59:59p
    // becomes 01:00:00p, and eight when the day turns.
    const Step steps[] = {
        {"no time passed", 0, "12/31/99 12:59:58p", 0},
        {"a second", Second, "12/31/99 12:59:59p", 2},
        {"the hour turns", Second, "12/31/99 01:00:00p", 12},
        {"within the second", Second / 4, "12/31/99 01:00:00p", 0},
        {"eleven hours on: the day turns", 11 * 60 * Minute, " 1/ 1/00 12:00:00a", 16},
    };
    Install(Settings{});
    pc.SetDate(1999, 12, 31);
    pc.SetTime(12, 59, 58);
    pc.pollStepMicroseconds = 0;
    size_t step = 0;
    uint64_t writesBefore = 0;
    bool first = true;
    RunMenu([&](sim::Pc& p) {
        // Polls before the main screen shows are ignored.
        if (!MainScreenShows()) return true;
        // The first visible poll only starts step 0; each later poll checks the step begun at the
        // poll before.
        if (!first) {
            const Step& s = steps[step];
            EXPECT_EQ(ClockText(), s.text) << s.what;
            EXPECT_EQ(p.cellWrites - writesBefore, s.bytes) << s.what;
            ++step;
        }
        first = false;
        if (step == std::size(steps)) return false;
        p.AdvanceTime(steps[step].advance);
        // The redraw that the advance causes is counted from here.
        writesBefore = p.cellWrites;
        return true;
    });
    EXPECT_EQ(step, std::size(steps));
}

// When the saver starts, by the clock of the simulated PC.
TEST_F(IdleTest, TheSaverStartsAfterTheIdleMinutes) {
    struct Case {
        const char* what;
        int minutes;
        uint64_t start;
        std::optional<uint64_t> keyAt;  // a key without a meaning typed then
        const char* startsAt;           // empty: not within 70 minutes
    };
    const Case cases[] = {
        {"5 minutes from 10:58:30", 5, At(10, 58, 30), {}, "11:03:30"},
        {"5 minutes from 10:55:30: target minute 0", 5, At(10, 55, 30), {}, "11:00:30"},
        {"0: never", 0, At(10, 58, 30), {}, ""},
        {"60: at once", 60, At(10, 58, 30), {}, "10:58:30"},
        {"61 from minute 58: target 59", 61, At(10, 58, 30), {}, "10:59:30"},
        {"61 from minute 59: target 60, never", 61, At(10, 59, 30), {}, ""},
        {"119 from minute 58: target 117, never", 119, At(10, 58, 30), {}, ""},
        {"a key at 11:01:10 waits again from there", 5, At(10, 58, 30), At(11, 1, 10), "11:06:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Install(Saver(c.minutes));
        // 20 polls per simulated second, so the start lands on the first poll of the due second.
        pc.pollStepMicroseconds = 50000;
        uint64_t start = c.start;
        SetClock(start);
        std::vector<uint64_t> starts;
        // Answers the exec of the saver and records the simulated time of the start.
        pc.programs["TESTSAV.COM"] = [&](sim::Pc& p, const sim::ExecCall&) {
            starts.push_back(p.MicrosecondsSinceMidnight());
            return uint8_t(0);
        };
        bool typed = false;
        EXPECT_EQ(RunMenu([&](sim::Pc& p) {
                      uint64_t now = p.MicrosecondsSinceMidnight();
                      if (c.keyAt && !typed && now >= *c.keyAt) {
                          // A key with no meaning on the main screen, typed once at the case's
                          // time.
                          p.QueueKey('1', 2);
                          typed = true;
                      }
                      // The run ends once the saver has started or 70 minutes have passed.
                      return starts.empty() && now < start + 70 * Minute;
                  }),
                  sim::Pc::KeysExhausted);
        if (*c.startsAt) {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(HourMinuteSecond(starts[0]), c.startsAt);
        } else {
            // The message streams only when the expectation fails, so starts[0] exists whenever it
            // is read.
            EXPECT_TRUE(starts.empty()) << HourMinuteSecond(starts[0]);
        }
    }
}

// What the menu shows and keeps while it waits: the screen, its mode, rows
// and character height, where the pointer is and whether it shows.
struct Scene {
    std::vector<uint16_t> cells;
    uint8_t mode, rows, charHeight;
    uint16_t mouseX, mouseY;
    int showCount;
    bool operator==(const Scene& o) const {
        return cells == o.cells && mode == o.mode && rows == o.rows && charHeight == o.charHeight &&
               mouseX == o.mouseX && mouseY == o.mouseY && showCount == o.showCount;
    }
};

// A saver that leaves everything changed: another mode with another font
// height, its own picture, the pointer moved and hidden, a key in the buffer.
uint8_t UntidySaver(sim::Pc& pc, uint16_t leftKey) {
    platform::Registers regs;
    // BIOS INT 10h with AH 0 sets video mode 3.
    regs.ax = 0x0003;
    pc.Interrupt(0x10, regs);
    regs = {};
    regs.ax = 0x1112;  // the 8x8 font
    pc.Interrupt(0x10, regs);
    // 2,000 words: the 80 × 25 cells at segment B800.
    for (uint16_t cell = 0; cell < 2000; ++cell) pc.WriteWord(0xB800, uint16_t(cell * 2), 0x1F2A);
    // The BIOS data area's character-height byte.
    pc.Byte(0x40, 0x85) = 11;
    pc.mouse.x = 8;
    pc.mouse.y = 16;
    pc.mouse.showCount = -3;
    regs = {};
    // BIOS INT 16h with AH 5 stores CX in the keyboard buffer.
    regs.ax = 0x0500;
    regs.cx = leftKey;
    pc.Interrupt(0x16, regs);
    // The exit code the menu gets back from the saver.
    return 7;
}

TEST_F(IdleTest, AfterTheSaverTheMenuIsAsItWas) {
    struct Case {
        const char* what;
        sim::Adapter adapter;
        const char* tail;
        uint16_t leftKey;  // what the saver leaves in the keyboard buffer
    };
    const Case cases[] = {
        {"50 rows, F1 left", sim::Adapter::Vga, "", 0x3B00},
        {"25 rows on a VGA, a letter left", sim::Adapter::Vga, "25LINES", 0x3062},
        {"25 rows on a CGA, Esc left", sim::Adapter::Cga, "", 0x011B},
        {"43 rows on an EGA, Enter left", sim::Adapter::Ega, "", 0x1C0D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Install(Saver(1));
        pc.adapter = c.adapter;
        pc.mouse.installed = true;
        pc.programs["TESTSAV.COM"] = [&](sim::Pc& p, const sim::ExecCall&) { return UntidySaver(p, c.leftKey); };
        auto scene = [this] {
            return Scene{CellsBesideTheClock(), pc.VideoMode(), pc.Rows(), pc.CharHeight(),
                         pc.mouse.x, pc.mouse.y, pc.mouse.showCount};
        };
        std::vector<Scene> scenes;
        int code = RunMenu([&](sim::Pc& p) {
            if (!MainScreenShows()) return true;
            scenes.push_back(scene());
            // Continues until the saver has run and at least four main-screen scenes are recorded;
            // the first scene comes from before the saver.
            return p.execs.empty() || scenes.size() < 4;
        }, c.tail);
        EXPECT_EQ(code, sim::Pc::KeysExhausted);
        ASSERT_EQ(pc.execs.size(), 1u);
        ASSERT_GE(scenes.size(), 4u);
        const Scene& before = scenes.front();
        EXPECT_EQ(pc.mouse.x, 320);
        EXPECT_EQ(pc.mouse.y, 96);
        // The last scene must equal the one before the saver.
        EXPECT_TRUE(scenes.back() == before) << pc.ScreenText();
        EXPECT_EQ(pc.KeysWaiting(), 0u) << "the saver's key was dropped";
    }
}

// The saver gets a command tail as the command interpreter gives one, the
// menu's environment and its first word parsed; the vectors are DOS's.
TEST_F(IdleTest, TheSaverRunsAsAChildProgram) {
    Install(Saver(60, SaverPath, "fonts /q"));
    std::string tail, fcb;
    uint16_t environment = 0, parentEnvironment = 0;
    bool vectorsGivenBack = false;
    pc.programs["TESTSAV.COM"] = [&](sim::Pc& p, const sim::ExecCall& call) {
        // Only the first exec is inspected, since 60 minutes makes the saver due again at once
        // after each run.
        if (p.execs.size() > 1) return uint8_t(0);
        tail = call.commandTail;
        uint16_t psp = p.ProgramSegment();
        // PSP offset 5Ch holds the first FCB: a drive byte, then 11 characters of name and
        // extension.
        for (uint16_t i = 0; i < 12; ++i) fcb += char(p.Byte(psp, uint16_t(0x5C + i)));
        environment = p.ReadWord(psp, 0x2C);
        // PSP offset 2Ch holds the environment segment and offset 16h the parent's PSP, so equal
        // values mean the child got the menu's environment.
        parentEnvironment = p.ReadWord(p.ReadWord(psp, 0x16), 0x2C);
        vectorsGivenBack = true;
        // Divide error, Ctrl+Break, Ctrl+C and critical error: each must be the value it had
        // before the menu ran.
        for (uint8_t n : {0x00, 0x1B, 0x23, 0x24}) vectorsGivenBack = vectorsGivenBack && Vector(n) == VectorBefore(n);
        return uint8_t(0);
    };
    std::vector<bool> takenOver;
    int pollsAfter = 0;
    RunMenu([&](sim::Pc& p) {
        if (!MainScreenShows()) return true;
        // The menu's own Ctrl+C and critical-error handlers are in place while the main screen
        // waits.
        takenOver.push_back(Vector(0x23) != VectorBefore(0x23) && Vector(0x24) != VectorBefore(0x24));
        return p.execs.empty() || ++pollsAfter < 3;
    });
    ASSERT_GE(pc.execs.size(), 1u) << "60 minutes: again at once after each run";
    EXPECT_EQ(pc.execs[0].path, SaverPath);
    EXPECT_EQ(tail, " fonts /q");
    // Drive byte 0 means the default drive; the word is uppercased and padded with spaces.
    EXPECT_EQ(fcb, std::string("\0FONTS      ", 12));
    EXPECT_NE(environment, 0);
    EXPECT_EQ(environment, parentEnvironment);
    EXPECT_TRUE(vectorsGivenBack);
    ASSERT_FALSE(takenOver.empty());
    EXPECT_TRUE(takenOver.back()) << "taken over again after the saver";
}

// Empty, missing or a folder: DOS is not asked to start it, no message
// shows, the screen comes back and the wait starts again.
TEST_F(IdleTest, ASaverThatCannotRunFailsQuietly) {
    struct Case {
        const char* what;
        const char* program;
    };
    const Case cases[] = {
        {"empty", ""},
        {"missing", "C:\\SAVER\\GONE.COM"},
        {"the root folder", "C:\\"},
        {"a folder", "C:\\SAVER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Install(Saver(1, c.program));
        pc.mouse.installed = true;
        pc.pollStepMicroseconds = 100000;
        std::vector<std::vector<uint16_t>> screens;
        int modeSets = 0;
        RunMenu([&](sim::Pc& p) {
            if (!MainScreenShows()) return true;
            // Baseline taken at the first main-screen poll.
            if (screens.empty()) modeSets = p.modeSets;
            screens.push_back(CellsBesideTheClock());
            // Ends after two more mode sets, one for each failed try.
            return p.modeSets < modeSets + 2;
        });
        EXPECT_TRUE(pc.execs.empty());
        EXPECT_EQ(pc.modeSets, modeSets + 2) << "the text mode set again at each of two tries";
        EXPECT_TRUE(screens.back() == screens.front());
        EXPECT_EQ(pc.mouse.x, 320);
        EXPECT_EQ(pc.mouse.y, 96);
    }
}

// --- faults the menu answers itself ------------------------------------------

const std::string Password = "SECRET";

struct FaultCase {
    const char* what;
    // Sets the scene before the run; `poll` is called at each poll of the
    // main loop's idle wait with its number, and may type or script faults.
    std::function<void(sim::Pc&, Settings&)> scene;
    std::function<void(sim::Pc&, int poll)> poll;
    // Exit code without a password, and with one.
    int code, codeWithPassword;
    const char* output;  // expected in DOS's standard output, "" for none
    bool afterSaver = false;    // polls count once the saver had its turn
    bool pathThroughA = false;  // PATH leads over drive A: to the menu's folder
};

// The saver switches DOS's Ctrl+C checking on for every call, as a user's
// BREAK=ON does; the clock then calls DOS many times a second. It starts a
// minute into the idle wait.
uint8_t SaverSettingBreakOn(sim::Pc& pc, const sim::ExecCall&) {
    platform::Registers regs;
    // INT 21h AX 3301h sets Ctrl+C checking from DL; 1 turns it on.
    regs.ax = 0x3301;
    regs.dx = 1;
    pc.Interrupt(0x21, regs);
    return 0;
}

const FaultCase FaultCases[] = {
    {"Esc", [](sim::Pc&, Settings&) {}, [](sim::Pc&, int) {}, 0, 0, ""},
    {"a divide error in the idle wait", [](sim::Pc&, Settings&) {},
     [](sim::Pc& pc, int poll) {
         // Arms a divide error three calls after the present count.
         if (poll == 1) pc.processor.divideErrorAfterCalls = pc.processor.calls + 3;
     },
     200, 200, "Runtime error 200 at 0000:"},
    {"Ctrl+Break", [](sim::Pc&, Settings&) {},
     [](sim::Pc& pc, int poll) {
         if (poll == 1) pc.PressCtrlBreak();
     },
     255, 0, ""},
    {"Ctrl+Break with BREAK on",
     [](sim::Pc& pc, Settings& s) {
         s.minutes = 1;
         pc.programs["TESTSAV.COM"] = SaverSettingBreakOn;
     },
     [](sim::Pc& pc, int poll) {
         if (poll == 1) pc.PressCtrlBreak();
     },
     255, 0, "", true},
    {"Ctrl+C seen by DOS with BREAK on",
     [](sim::Pc& pc, Settings& s) {
         s.minutes = 1;
         pc.programs["TESTSAV.COM"] = SaverSettingBreakOn;
     },
     [](sim::Pc& pc, int poll) {
         if (poll == 1) pc.QueueKey(3, 0x2E);
     },
     255, 0, "^C", true},
    {"the saver on a drive that is not ready",
     [](sim::Pc& pc, Settings& s) {
         s.minutes = 1;
         s.program = "A:\\SAVER.COM";
         // Every access to drive A reports not ready.
         pc.notReadyDrives.insert('A');
     },
     [](sim::Pc&, int) {}, 0, 0, "", true},
    {"a drive that is not ready along PATH",
     [](sim::Pc& pc, Settings&) { pc.notReadyDrives.insert('A'); }, [](sim::Pc&, int) {}, 0, 0, "", false,
     true},
};

TEST_F(IdleTest, FaultsEndTheMenuOnlyAsItsRulesSay) {
    for (bool withPassword : {false, true}) {
        for (const FaultCase& c : FaultCases) {
            SCOPED_TRACE(std::string(c.what) + (withPassword ? ", with a password" : ""));
            SetUp();
            Settings settings;
            c.scene(pc, settings);
            if (withPassword) settings.password = Password;
            Install(settings);
            if (c.pathThroughA) {
                ChangeTo("C:\\WORK");
                pc.environment["PATH"] = "A:\\;C:\\MENU";
            }
            if (withPassword) pc.QueueText(Password + "\r");
            int polls = 0;
            // The saver starts a minute into the wait; the two seconds are margin for it to
            // finish.
            uint64_t saverDone = pc.MicrosecondsSinceMidnight() + Minute + 2 * Second;
            int code = RunMenu([&](sim::Pc& p) {
                if (!MainScreenShows()) return true;
                // afterSaver cases count polls only once that time has passed.
                if (c.afterSaver && p.MicrosecondsSinceMidnight() < saverDone) return true;
                ++polls;
                c.poll(p, polls);
                // Then leave: Esc, and the password where one is asked.
                if (polls == 5) {
                    p.QueueKey(27, 1);
                    if (withPassword) p.QueueText(Password + "\r");
                }
                // At most 50 counted polls.
                return polls < 50;
            });
            EXPECT_EQ(code, withPassword ? c.codeWithPassword : c.code);
            // An empty expectation always passes, since find("") returns 0.
            EXPECT_NE(pc.standardOutput.find(c.output), std::string::npos) << pc.standardOutput;
            EXPECT_TRUE(VectorsAsBefore()) << "every vector given back";
        }
    }
}

}  // namespace
}  // namespace quorvn_test

namespace quorvn_test {
namespace {

// Ends that come before the main loop give the vectors back too.
TEST_F(IdleTest, EveryEndGivesTheVectorsBack) {
    struct Case {
        const char* what;
        std::function<void()> scene;
        int code;
    };
    const Case cases[] = {
        {"the first-run screen", [&] { pc.environment["PATH"] = "C:\\MENU"; ChangeTo("C:\\MENU"); }, 5},
        {"a load error: QUORVN.CFG cut short",
         [&] {
             Install(Settings{});
             // A 100-byte config replaces the full record, and loading it ends with code 100.
             WriteFile("C:\\MENU\\QUORVN.CFG", std::vector<uint8_t>(100, 0));
         },
         100},
        {"Esc", [&] { Install(Settings{}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.scene();
        int polls = 0;
        EXPECT_EQ(RunMenu([&](sim::Pc& p) {
                      // Esc at the third poll, whatever screen shows.
                      if (++polls == 3) p.QueueKey(27, 1);
                      return polls < 50;
                  }),
                  c.code);
        EXPECT_TRUE(VectorsAsBefore());
    }
}

}  // namespace
}  // namespace quorvn_test
