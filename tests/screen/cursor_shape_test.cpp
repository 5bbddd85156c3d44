/*
 * Tests which cursor scan lines SetCursorShape writes for each style letter, upper and lower case
 * alike, on colour and monochrome displays. ExpectShapes runs each letter and compares the start
 * and end lines the simulated PC holds afterwards.
 */
#include "screen/screen.h"
#include "tests/screen/screen_scene.h"

namespace {

using CursorShapeTest = ScreenScene;

struct ShapeCase {
    char letter;
    uint8_t start, end;
};

void ExpectShapes(sim::Pc& pc, const ShapeCase* cases, size_t count, const char* display) {
    for (size_t i = 0; i < count; ++i) {
        const ShapeCase& c = cases[i];
        // Preset to 55h so that a letter which writes nothing is caught rather than matching the
        // case's zeros.
        pc.cursorStart = pc.cursorEnd = 0x55;
        uint8_t start = 0, end = 0;
        RunInline(pc, [&] {
            SetCursorShape(c.letter);
            start = pc.cursorStart;
            end = pc.cursorEnd;
        });
        EXPECT_EQ(start, c.start) << display << " '" << c.letter << "'";
        EXPECT_EQ(end, c.end) << display << " '" << c.letter << "'";
    }
}

TEST_F(CursorShapeTest, ColourShapes) {
    // Any letter outside O, B and S, the blank included, gives start and end 0.
    const ShapeCase cases[] = {
        {'O', 0x20, 0x20}, {'o', 0x20, 0x20}, {'B', 0, 7}, {'b', 0, 7},
        {'S', 6, 7},       {'s', 6, 7},       {'X', 0, 0}, {' ', 0, 0},
    };
    ExpectShapes(pc, cases, sizeof cases / sizeof cases[0], "colour");
}

TEST_F(CursorShapeTest, MonochromeSmallIsTheBlock) {
    UseMonochrome();
    const ShapeCase cases[] = {
        {'O', 0x20, 0x20}, {'o', 0x20, 0x20}, {'B', 0, 13}, {'b', 0, 13},
        {'S', 0, 13},      {'s', 0, 13},      {'X', 0, 0},
    };
    ExpectShapes(pc, cases, sizeof cases / sizeof cases[0], "monochrome");
}

}  // namespace
