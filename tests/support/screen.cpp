/*
 * Renders areas of the simulated screen as strings for golden compares. Resolve turns a right or
 * bottom of 0 into pc.Columns() or pc.Rows(). AreaText and AttributeMap then walk the rows top to
 * bottom and the columns left to right, with both ends inclusive, and join the rows with '\n'.
 */
#include "tests/support/screen.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace {

ScreenArea Resolve(const sim::Pc& pc, ScreenArea area) {
    if (area.right == 0) area.right = pc.Columns();
    if (area.bottom == 0) area.bottom = pc.Rows();
    return area;
}

std::map<uint8_t, char> ParseLegend(const std::string& legend) {
    std::map<uint8_t, char> letters;
    std::istringstream in(legend);
    std::string entry;
    while (in >> entry) {
        // Each entry must be exactly a letter and two hex digits. For example, "b9E" maps 9Eh to
        // 'b'. A later entry for the same attribute replaces an earlier one, and stoul throws on
        // digits that are not hex.
        if (entry.size() != 3) throw std::invalid_argument("legend entry '" + entry + "'");
        letters[uint8_t(std::stoul(entry.substr(1), nullptr, 16))] = entry[0];
    }
    return letters;
}

}  // namespace

std::string AreaText(const sim::Pc& pc, ScreenArea area) {
    area = Resolve(pc, area);
    std::string text;
    for (int row = area.top; row <= area.bottom; ++row) {
        std::string line;
        for (int column = area.left; column <= area.right; ++column) line += pc.CharAt(column, row);
        // For an all-blank row, find_last_not_of returns npos and npos + 1 wraps to 0, so the
        // whole row is erased. A row "ab  " becomes "ab".
        line.erase(line.find_last_not_of(' ') + 1);
        if (row > area.top) text += '\n';
        text += line;
    }
    return text;
}

std::string AttributeMap(const sim::Pc& pc, const std::string& legend, ScreenArea area) {
    area = Resolve(pc, area);
    std::map<uint8_t, char> letters = ParseLegend(legend);
    std::string map;
    for (int row = area.top; row <= area.bottom; ++row) {
        if (row > area.top) map += '\n';
        for (int column = area.left; column <= area.right; ++column) {
            auto found = letters.find(pc.AttributeAt(column, row));
            // Unlike AreaText, no trailing cells are trimmed, so every row keeps the area's full
            // width.
            map += found == letters.end() ? '?' : found->second;
        }
    }
    return map;
}

std::string Rows(std::initializer_list<std::string> rows) {
    std::string text;
    for (const std::string& row : rows) {
        // Rows are compared by address, not by value, so equal rows after the first still get
        // their '\n'.
        if (&row != rows.begin()) text += '\n';
        text += row;
    }
    return text;
}
