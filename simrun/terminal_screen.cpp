#include "simrun/terminal_screen.h"

#include <algorithm>

#include "platform/sim/code_page.h"
#include "platform/sim/pc.h"

namespace simrun {

namespace {

// DOS colour numbers to the terminal's: ANSI orders red and blue the other way.
const int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Characters 0..31 of code page 437, as the video card draws them.
const char* const lowGlyphs[32] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

std::string Position(int column, int row) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string AnsiColours(uint8_t attribute) {
    int foreground = ansiColour[attribute & 7] + (attribute & 8 ? 90 : 30);
    int background = ansiColour[(attribute >> 4) & 7] + 40;
    return "\x1b[" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

const std::string& Glyph(uint8_t character) {
    static const std::vector<std::string> glyphs = [] {
        std::vector<std::string> table(256);
        for (int c = 0; c < 256; ++c)
            table[c] = c < 32 ? lowGlyphs[c] : c == 0x7F ? "⌂" : sim::Cp437ToUtf8(std::string(1, char(c)));
        return table;
    }();
    return glyphs[character];
}

std::string TerminalScreen::Update(const sim::Pc& pc, int terminalColumns, int terminalRows) {
    int columns = pc.Columns(), rows = pc.Rows();
    std::string out;
    bool full = !drawn_ || columns != columns_ || rows != rows_ || terminalColumns != terminalColumns_ ||
                terminalRows != terminalRows_;
    if (full) {
        out += "\x1b[0m\x1b[2J";
        columns_ = columns;
        rows_ = rows;
        terminalColumns_ = terminalColumns;
        terminalRows_ = terminalRows;
        cells_.assign(size_t(columns) * rows, 0);
    }
    // The footer goes below the screen, or over the terminal's last row when
    // the screen does not leave one: how to get out must always be seen.
    int footerRow = footer_.empty() ? terminalRows + 1 : std::min(rows + 1, terminalRows);
    if (full && footerRow <= terminalRows)
        out += Position(1, footerRow) + "\x1b[2m" + footer_.substr(0, size_t(terminalColumns)) + "\x1b[0m";
    int shownColumns = std::min(columns, terminalColumns), shownRows = std::min(rows, footerRow - 1);
    // Straight from the displayed page's memory: this runs at every poll.
    const uint8_t* page = &pc.memory[uint32_t(pc.ScreenSegment()) * 16 + pc.ReadWord(0x40, 0x4E)];
    uint16_t cell[256];
    for (int row = 1; row <= shownRows; ++row) {
        uint16_t* kept = &cells_[size_t(row - 1) * columns];
        const uint8_t* memory = page + size_t(row - 1) * columns * 2;
        bool changed = full;
        for (int column = 1; column <= shownColumns; ++column) {
            cell[column - 1] = uint16_t(memory[2 * column - 1] << 8 | memory[2 * column - 2]);
            changed = changed || cell[column - 1] != kept[column - 1];
        }
        if (!changed) continue;
        out += Position(1, row);
        int shown = -1;
        for (int column = 1; column <= shownColumns; ++column) {
            uint8_t attribute = uint8_t(cell[column - 1] >> 8);
            if (attribute != shown) {
                out += AnsiColours(attribute);
                shown = attribute;
            }
            out += Glyph(uint8_t(cell[column - 1]));
            kept[column - 1] = cell[column - 1];
        }
        out += "\x1b[0m";
    }

    int cursorColumn = pc.cursorColumn(), cursorRow = pc.cursorRow();
    bool visible = pc.CursorVisible() && cursorColumn >= 1 && cursorColumn <= shownColumns && cursorRow >= 1 &&
                   cursorRow <= shownRows;
    bool moved = cursorColumn != cursorColumn_ || cursorRow != cursorRow_ || visible != cursorVisible_;
    drawn_ = true;
    if (out.empty() && !moved) return out;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    cursorVisible_ = visible;
    // Hidden while drawing, so that it does not run over the screen.
    std::string picture = "\x1b[?25l" + out;
    if (visible) picture += Position(cursorColumn, cursorRow) + "\x1b[?25h";
    return picture;
}

}  // namespace simrun
