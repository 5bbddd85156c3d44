/*
 * Tests how the screen code derives its colours: monochrome detection from the BIOS equipment
 * byte, the attribute SetColours builds on colour and monochrome displays, and the normal, inverse
 * and frame pairs built from the fixture's background, foreground and border settings. Each check
 * runs inside Run on the simulated PC and copies its results out through captured variables.
 */
#include "console/console.h"
#include "platform/machine.h"
#include "screen/screen.h"
#include "tests/screen/screen_scene.h"

namespace {

using ColoursTest = ScreenScene;

// Only 30h in bits 4 and 5 counts as monochrome and selects segment B000h. 20h and 10h do not, and
// EFh clears bit 4 although every other bit is set.
TEST_F(ColoursTest, MonochromeNeedsBothInitialModeBits) {
    struct Case {
        uint8_t equipment;
        bool mono;
        uint16_t segment;
    } cases[] = {
        {0x30, true, 0xB000}, {0x20, false, 0xB800}, {0x10, false, 0xB800},
        {0x00, false, 0xB800}, {0xFF, true, 0xB000}, {0xEF, false, 0xB800},
    };
    for (const Case& c : cases) {
        // Starts opposite to the expected value, so a Run that never calls IsMonochrome fails.
        bool mono = !c.mono;
        uint16_t segment = 0;
        Run([&] {
            // 0040:0010 is the BIOS equipment byte, whose bits 4 and 5 give the initial video
            // mode.
            platform::PokeByte(0x40, 0x10, c.equipment);
            mono = IsMonochrome();
            segment = ScreenSegment();
        });
        EXPECT_EQ(mono, c.mono) << std::hex << int(c.equipment);
        EXPECT_EQ(segment, c.segment) << std::hex << int(c.equipment);
    }
}

struct ColourCase {
    uint8_t background, foreground;
    bool inverse;
    uint8_t colourAttribute;
};

// The attribute is background << 4 | foreground. A foreground of 16 or more sets the blink bit, so
// 4/17 gives 80h | 40h | 01h = C1h. The background keeps its low three bits, so 12 becomes 4 and
// 12/2 gives 42h.
const ColourCase colourCases[] = {
    {1, 7, false, 0x17},
    {1, 7, true, 0x17},    // inverse means nothing on colour
    {7, 0, true, 0x70},
    {0, 15, false, 0x0F},
    {4, 17, false, 0xC1},  // foreground 16 and up blinks
    {12, 2, false, 0x42},  // background keeps three bits
};

TEST_F(ColoursTest, SetColoursOnColourTakesBothColours) {
    for (const ColourCase& c : colourCases) {
        uint8_t attribute = 0;
        Run([&] {
            SetColours(c.background, c.foreground, c.inverse);
            attribute = TextAttribute();
        });
        EXPECT_EQ(attribute, c.colourAttribute)
            << int(c.background) << "/" << int(c.foreground) << " inverse " << c.inverse;
    }
}

TEST_F(ColoursTest, SetColoursOnMonochromeIgnoresTheColours) {
    UseMonochrome();
    for (const ColourCase& c : colourCases) {
        uint8_t attribute = 0;
        Run([&] {
            SetColours(c.background, c.foreground, c.inverse);
            attribute = TextAttribute();
        });
        // On monochrome only the inverse flag counts: 70h when set, 07h when not.
        EXPECT_EQ(attribute, c.inverse ? 0x70 : 0x07)
            << int(c.background) << "/" << int(c.foreground) << " inverse " << c.inverse;
    }
}

struct Pairs {
    uint8_t normal, inverse, frame;
};

// Each pair call sets the current attribute, which is read back before the next call replaces it.
Pairs ReadPairs() {
    Pairs p;
    NormalColours();
    p.normal = TextAttribute();
    InverseColours();
    p.inverse = TextAttribute();
    FrameColours();
    p.frame = TextAttribute();
    return p;
}

// Inverse swaps the colours and masks the new background. Foreground 14 becomes background 14 & 7
// = 6 over foreground 1, which gives 61h. Frame is the border over the background, 4 on 1, which
// gives 14h.
TEST_F(ColoursTest, PairsFollowTheSettingsAtEachCall) {
    // Background 1, foreground 14, border 4.
    Pairs first{}, second{};
    Run([&] {
        first = ReadPairs();
        // Changing the settings between the two reads shows that each pair call reads them afresh.
        background = 0;
        foreground = 3;
        border = 15;
        second = ReadPairs();
    });
    EXPECT_EQ(first.normal, 0x1E);
    EXPECT_EQ(first.inverse, 0x61);  // background 14 keeps three bits
    EXPECT_EQ(first.frame, 0x14);
    EXPECT_EQ(second.normal, 0x03);
    EXPECT_EQ(second.inverse, 0x30);
    EXPECT_EQ(second.frame, 0x0F);
}

TEST_F(ColoursTest, PairsWithoutSettingsAreLightGreyOnBlack) {
    Pairs pairs{};
    Run([&] {
        // With an empty colour source, every pair falls back to light grey on black, and inverse
        // to black on light grey.
        SetColourSource({});
        pairs = ReadPairs();
    });
    EXPECT_EQ(pairs.normal, 0x07);
    EXPECT_EQ(pairs.inverse, 0x70);
    EXPECT_EQ(pairs.frame, 0x07);
}

// Monochrome gives the same three attributes as no settings, whatever the fixture's colours.
TEST_F(ColoursTest, PairsOnMonochrome) {
    UseMonochrome();
    Pairs pairs{};
    Run([&] { pairs = ReadPairs(); });
    EXPECT_EQ(pairs.normal, 0x07);
    EXPECT_EQ(pairs.inverse, 0x70);
    EXPECT_EQ(pairs.frame, 0x07);
}

}  // namespace
