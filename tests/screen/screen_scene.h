// A simulated PC set up for the screen services: a known screen to draw
// over, colour settings of its own, and goldens written with box-drawing
// characters instead of code page 437 bytes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mouse/mouse.h"
#include "platform/sim/code_page.h"
#include "platform/sim/pc.h"
#include "screen/screen.h"
#include "tests/support/run_inline.h"
#include "tests/support/screen.h"

class ScreenScene : public ::testing::Test {
protected:
    sim::Pc pc;

    // The settings the colour pairs are made from.
    uint8_t background = 1, foreground = 14, border = 4;

    void SetUp() override {
        SetColourSource({&background, &foreground, &border});
        MousePresent = false;
        FillScreen('.', 0x07);
    }

    void UseMonochrome() {
        pc.adapter = sim::Adapter::Mda;
        pc.SetVideoMode(7);
        FillScreen('.', 0x0F);
    }

    // Every cell of the current mode's screen.
    void FillScreen(char c, uint8_t attribute) {
        uint16_t segment = pc.VideoMode() == 7 ? 0xB000 : 0xB800;
        for (int cell = 0; cell < pc.Columns() * pc.Rows(); ++cell)
            pc.WriteWord(segment, uint16_t(cell * 2), uint16_t(attribute << 8 | uint8_t(c)));
    }

    void Run(std::function<void()> body) { ASSERT_EQ(RunInline(pc, std::move(body)), 0); }

    // The area's text with the frame and shade bytes shown as box drawing.
    std::string Text(ScreenArea area = {}) const { return Readable(AreaText(pc, area)); }

    static std::string Readable(const std::string& cp437) { return sim::Cp437ToUtf8(cp437); }

    static std::string Repeat(const std::string& s, int count) {
        std::string out;
        while (count-- > 0) out += s;
        return out;
    }
};
