/*
 * Tests the console's text-mode calls against a simulated PC. Each case builds a fresh sim::Pc,
 * sets its adapter and BIOS mode, runs console calls inside RunInline, and then checks the results
 * and the simulated screen memory. Text modes with more than 25 rows are reported as 256 plus the
 * BIOS mode. The Delay test measures elapsed time on the DOS clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/run_inline.h"

namespace {

using sim::Adapter;

// 50-row VGA and 43-row EGA mode 3 both give 259 (256 + 3); every 25-row mode gives the BIOS mode
// unchanged.
TEST(TextModes, CurrentModeCountsRowsAbove25) {
    struct Case {
        Adapter adapter;
        uint8_t mode;
        uint8_t rows;
        uint16_t current;
    } cases[] = {{Adapter::Vga, 3, 25, 3},    {Adapter::Vga, 3, 50, 259}, {Adapter::Ega, 3, 43, 259},
                 {Adapter::Hercules, 7, 25, 7}, {Adapter::Cga, 3, 25, 3},  {Adapter::Vga, 1, 25, 1}};
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        pc.SetVideoMode(c.mode, c.rows);
        uint16_t current = 0;
        RunInline(pc, [&] { current = CurrentTextMode(); });
        EXPECT_EQ(current, c.current) << int(c.mode) << " " << int(c.rows);
    }
}

TEST(TextModes, SettingAModeClearsAndTakesTheWholeScreen) {
    struct Case {
        Adapter adapter;
        uint16_t mode;
        uint8_t biosMode;
        uint8_t rows;
    } cases[] = {{Adapter::Vga, 259, 3, 50}, {Adapter::Ega, 259, 3, 43}, {Adapter::Vga, 3, 3, 25},
                 {Adapter::Hercules, 7, 7, 25}};
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        // Starts in a plain 25-row text mode, so SetTextMode must change the row count, replace
        // the 5,5–10,10 window with the whole screen, and clear "old text".
        pc.SetVideoMode(c.adapter == Adapter::Hercules ? 7 : 3);
        TextWindow window{};
        uint16_t current = 0;
        uint8_t x = 0, y = 0;
        RunInline(pc, [&] {
            WriteText("old text");
            SetWindow(5, 5, 10, 10);
            SetTextMode(c.mode);
            window = CurrentWindow();
            current = CurrentTextMode();
            x = WhereX();
            y = WhereY();
            WriteText("new");
        });
        std::string label = std::to_string(c.mode);
        EXPECT_EQ(pc.VideoMode(), c.biosMode) << label;
        EXPECT_EQ(pc.Rows(), c.rows) << label;
        EXPECT_EQ(current, c.mode) << label;
        EXPECT_EQ(window.left, 0) << label;
        EXPECT_EQ(window.top, 0) << label;
        EXPECT_EQ(window.right, 79) << label;
        EXPECT_EQ(window.bottom, c.rows - 1) << label;
        EXPECT_EQ(x, 1) << label;
        EXPECT_EQ(y, 1) << label;
        EXPECT_EQ(pc.ScreenText(), "new") << label;
        // Mode 7 screen memory is at segment B000h and colour text at B800h; offset 0 holds the
        // character of the top-left cell.
        EXPECT_EQ(pc.Byte(c.biosMode == 7 ? 0xB000 : 0xB800, 0), 'n') << label;
    }
}

// Starting in graphics mode 12h, the first console call sets mode 3 exactly once, with attribute
// 07h and an 80x25 window.
TEST(TextModes, AGraphicsStartIsSwitchedToMode3) {
    sim::Pc pc;
    pc.SetGraphicsMode(0x12);
    int modeSets = pc.modeSets;
    uint8_t attribute = 0;
    uint16_t current = 0;
    TextWindow window{};
    RunInline(pc, [&] {
        attribute = TextAttribute();
        current = CurrentTextMode();
        window = CurrentWindow();
    });
    EXPECT_EQ(pc.modeSets, modeSets + 1);
    EXPECT_EQ(pc.VideoMode(), 3);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(attribute, 0x07);
    EXPECT_EQ(window.right, 79);
    EXPECT_EQ(window.bottom, 24);
}

// A text-mode start must cause no extra mode set and keep the 'K' in the first cell; modes 0 and 1
// report 40 columns.
TEST(TextModes, ATextStartKeepsModeAndScreen) {
    for (uint8_t mode : {0, 1, 2, 3, 7}) {
        sim::Pc pc;
        if (mode == 7) pc.adapter = Adapter::Hercules;
        pc.SetVideoMode(mode);
        uint16_t screen = mode == 7 ? 0xB000 : 0xB800;
        pc.Byte(screen, 0) = 'K';
        int modeSets = pc.modeSets;
        uint8_t columns = 0;
        RunInline(pc, [&] { columns = ScreenColumns(); });
        EXPECT_EQ(pc.modeSets, modeSets) << int(mode);
        EXPECT_EQ(pc.Byte(screen, 0), 'K') << int(mode);
        EXPECT_EQ(columns, mode < 2 ? 40 : 80) << int(mode);
    }
}

// Hercules and MDA both expect class 7, and VGA expects 9 in both mode 3 and mode 7.
TEST(Adapters, EachSimulatedAdapterIsRecognised) {
    struct Case {
        Adapter adapter;
        uint8_t mode;
        int8_t adapterClass;
    } cases[] = {{Adapter::Cga, 3, 1},     {Adapter::Mcga, 3, 2},    {Adapter::Ega, 3, 3},
                 {Adapter::Ega64, 3, 4},   {Adapter::EgaMono, 7, 5}, {Adapter::Hercules, 7, 7},
                 {Adapter::Mda, 7, 7},     {Adapter::Vga, 3, 9},     {Adapter::Vga, 7, 9}};
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.adapter = c.adapter;
        pc.SetVideoMode(c.mode);
        int8_t detected = 0;
        RunInline(pc, [&] { detected = DetectAdapter(); });
        EXPECT_EQ(detected, c.adapterClass) << int(c.adapter);
    }
}

}  // namespace

namespace {

// DOS function 2Ch returns CH hours, CL minutes, DH seconds and DL hundredths; these are folded
// into hundredths since midnight, e.g. 10:00:00.00 gives 3,600,000.
uint32_t DosHundredths() {
    platform::Registers regs;
    regs.ax = 0x2C00;
    platform::Interrupt(0x21, regs);
    return ((platform::High(regs.cx) * 60u + platform::Low(regs.cx)) * 60u + platform::High(regs.dx)) *
               100u +
           platform::Low(regs.dx);
}

TEST(Delay, WaitsTheGivenMillisecondsOnTheBiosClock) {
    for (uint16_t milliseconds : {0, 10, 3000, 65530}) {
        sim::Pc pc;
        pc.pollStepMicroseconds = 0;
        pc.SetTime(10, 0, 0);
        uint32_t before = 0, after = 0;
        RunInline(pc, [&] {
            before = DosHundredths();
            Delay(milliseconds);
            after = DosHundredths();
        });
        // The clock counts hundredths, so the expected gap is the milliseconds divided by 10 and
        // truncated: 65530 gives 6553 and 0 gives 0.
        EXPECT_EQ(after - before, milliseconds / 10u) << milliseconds;
    }
}

}  // namespace
