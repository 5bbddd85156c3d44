/*
 * Converts between the help text and the fixed-size byte image of a HelpRecord. TextToRecord
 * zero-fills a record, splits the text into lines, accepts the section headers only in the order
 * of SectionNames, and copies each following line into the next slot of that section. RecordToText
 * copies the bytes into a zeroed record and writes each section's header and lines, leaving out
 * empty lines at the end of a section.
 */
#include "tools/help_file/help_text.h"

#include <cstring>

#include "menu/help_record.h"

namespace help_file {
namespace {

// The index into this table is also the section's index in HelpRecord::sections.
const char* const SectionNames[HelpSectionCount] = {"main", "edit", "setup"};

// A final newline does not add an empty line: "a\n" gives {"a"}, while "a\n\n" gives {"a", ""}. A
// carriage return before a newline is dropped, so text with CRLF line ends parses the same.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Where(int section, int line) {
    return std::string("section [") + SectionNames[section] + "], line " + std::to_string(line);
}

}  // namespace

bool TextToRecord(const std::string& text, std::vector<uint8_t>& record, std::string& error) {
    HelpRecord help;
    std::memset(&help, 0, sizeof help);
    int section = -1;
    int line = 0;
    int number = 0;
    for (const std::string& row : SplitLines(text)) {
        ++number;
        // Only the next header in order opens a section. A repeated "[main]" or an "[edit]" before
        // "[main]" is caught by the loop below.
        int next = section + 1;
        if (next < HelpSectionCount && row == std::string("[") + SectionNames[next] + "]") {
            section = next;
            line = 0;
            continue;
        }
        for (int other = 0; other < HelpSectionCount; ++other)
            if (row == std::string("[") + SectionNames[other] + "]") {
                error = "text line " + std::to_string(number) + ": " + row + " out of order";
                return false;
            }
        if (section < 0) {
            error = "text line " + std::to_string(number) + ": expected [main] before any text";
            return false;
        }
        ++line;
        // Line numbers within a section start at 1, so the 21st line is the first one rejected.
        if (line > HelpLinesPerSection) {
            error = Where(section, line) + ": a section holds at most 20 lines";
            return false;
        }
        if (row.size() > ShownWidth) {
            error = Where(section, line) + ": " + std::to_string(row.size()) +
                    " characters, at most 67 fit the help box";
            return false;
        }
        // Bytes after the line's length stay zero from the memset. Slots the text never reaches
        // stay empty lines.
        HelpLine& out = help.sections[section].lines[line - 1];
        out.length = uint8_t(row.size());
        std::memcpy(out.text, row.data(), row.size());
    }
    // This names the first section that never appeared. For empty text, section is -1, so the
    // error names [main].
    if (section != HelpSectionCount - 1) {
        error = std::string("section [") + SectionNames[section + 1] + "] is missing";
        return false;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&help);
    record.assign(bytes, bytes + sizeof help);
    return true;
}

std::string RecordToText(const std::vector<uint8_t>& record) {
    HelpRecord help;
    std::memset(&help, 0, sizeof help);
    // A short record leaves the zeroed tail in place; bytes beyond the record's size are never
    // read.
    std::memcpy(&help, record.data(), record.size() < sizeof help ? record.size() : sizeof help);
    std::string text;
    for (int s = 0; s < HelpSectionCount; ++s) {
        text += std::string("[") + SectionNames[s] + "]\n";
        // Trailing lines whose shown length is 0 are dropped. Reading the result back gives the
        // same record, because missing lines are empty.
        int last = HelpLinesPerSection;
        while (last > 0 && ShownLength(help.sections[s].lines[last - 1]) == 0) --last;
        for (int i = 0; i < last; ++i) {
            const HelpLine& line = help.sections[s].lines[i];
            text += std::string(line.text, ShownLength(line)) + "\n";
        }
    }
    return text;
}

}  // namespace help_file
