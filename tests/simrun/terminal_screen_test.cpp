#include <gtest/gtest.h>

#include "platform/sim/pc.h"
#include "simrun/terminal_screen.h"

namespace {

std::string At(int row) { return "\x1b[" + std::to_string(row) + ";1H"; }

// The footer tells how to leave the runner: it must be on the terminal
// whatever its size, and the screen rows it covers are not drawn over it.
TEST(TerminalScreen, FooterStaysOnTheTerminal) {
    struct Case {
        const char* what;
        int pcRows, terminalRows, footerRow;
    } cases[] = {
        {"room below the screen", 25, 51, 26},
        {"exactly one row to spare", 50, 51, 51},
        {"80x24 terminal, 25-row screen", 25, 24, 24},
        {"as tall as the screen", 25, 25, 25},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        pc.SetVideoMode(3, uint8_t(c.pcRows));
        simrun::TerminalScreen screen;
        screen.SetFooter("leave with Ctrl+\\");
        std::string out = screen.Update(pc, 80, c.terminalRows);
        size_t footer = out.find("leave with Ctrl+\\");
        ASSERT_NE(footer, std::string::npos) << c.what;
        EXPECT_NE(out.rfind(At(c.footerRow) + "\x1b[2m", footer), std::string::npos) << c.what;
        EXPECT_EQ(out.find(At(c.footerRow), footer), std::string::npos)
            << c.what << ": a screen row drawn over the footer";
        EXPECT_NE(out.find(At(c.footerRow - 1), footer), std::string::npos)
            << c.what << ": the row above the footer is drawn";
    }
}

}  // namespace
