// The simulated PC's text screen as ANSI terminal output: colours, the
// code page's characters in UTF-8, the BIOS cursor. Only rows that changed
// since the last picture are sent again.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace sim {
class Pc;
}

namespace simrun {

// The SGR sequence for a PC attribute: foreground in bits 0..3, background
// in bits 4..6 (bit 7, blink, is not shown).
std::string AnsiColours(uint8_t attribute);
// A PC character as the screen shows it, control characters as their glyphs.
const std::string& Glyph(uint8_t character);

class TerminalScreen {
public:
    // What brings the terminal from the last picture to the PC's screen now;
    // empty when nothing changed. Cells beyond the terminal's size are cut.
    std::string Update(const sim::Pc& pc, int terminalColumns, int terminalRows);
    // The next Update draws everything, on a cleared terminal.
    void Invalidate() { drawn_ = false; }
    // A line under the PC's screen, or over the terminal's last row when
    // the screen fills the terminal.
    void SetFooter(const std::string& text) {
        footer_ = text;
        drawn_ = false;
    }

private:
    bool drawn_ = false;
    std::string footer_;
    int columns_ = 0, rows_ = 0;
    int terminalColumns_ = 0, terminalRows_ = 0;
    std::vector<uint16_t> cells_;  // attribute high, character low
    int cursorColumn_ = 0, cursorRow_ = 0;
    bool cursorVisible_ = false;
};

}  // namespace simrun
