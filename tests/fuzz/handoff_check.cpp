/*
 * Checks a Batch_1.bat given as raw bytes against a HandoffShape. The three fixed header lines are
 * compared exactly, and the optional cache line is read by position so its 26 raw status bytes can
 * be returned. The rest is split on CR LF: its first two lines must be the entry's drive and
 * directory, and its last four must be the return to the menu. Every line in between goes to
 * CheckBodyLine, and any mismatch ends in Fail.
 */
#include "tests/fuzz/handoff_check.h"

#include <vector>

#include "tests/fuzz/fuzz_scene.h"

namespace fuzz {

namespace {

const std::string LineEnd = "\r\n";

bool StartsWith(const std::string& text, const std::string& head) {
    // compare clamps the count to the text, so a text shorter than head never matches.
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Takes one line ended by CR LF from `at`.
std::string TakeLine(const std::string& bytes, size_t& at) {
    // A CR or LF alone stays inside the line; only a final line without CR LF fails.
    size_t end = bytes.find(LineEnd, at);
    if (end == std::string::npos) Fail("Batch_1.bat: a line without its CR LF at byte " + std::to_string(at));
    std::string line = bytes.substr(at, end - at);
    at = end + LineEnd.size();
    return line;
}

void Expect(const std::string& line, const std::string& wanted, const char* which) {
    Check(line == wanted, std::string("Batch_1.bat: ") + which + " is \"" + line + "\", not \"" + wanted + "\"");
}

// A line of the entries: a cache switch, a directory change or a command
// (a drive line is a command of two characters as far as length goes).
void CheckBodyLine(const std::string& line, const HandoffShape& shape) {
    if (line == "VELKOR /Q WON" || line == "VELKOR /Q WOFF") return;
    if (StartsWith(line, "CD ") && EndsWith(line, " > NUL")) {
        // Removing "CD " and " > NUL" (3 and 6 characters) leaves the directory, so "CD \TOOLS >
        // NUL" (15 characters) names 6.
        size_t directory = line.size() - 3 - 6;
        Check(directory <= 79, "Batch_1.bat: a CD line naming " + std::to_string(directory) +
                                   " characters: " + line);
        return;
    }
    std::string command = line;
    const std::string prefix = shape.modernDos ? "CALL " : "COMMAND /C ";
    if (StartsWith(command, prefix)) command.erase(0, prefix.size());
    // "\n\rPAUSE" is 7 characters; a command with this ending is measured without it.
    if (EndsWith(command, "\n\rPAUSE")) command.erase(command.size() - 7);
    if (command == " PAUSE") return;
    Check(command.size() <= 30, "Batch_1.bat: a command of " + std::to_string(command.size()) +
                                    " characters: " + line);
}

}  // namespace

std::string CheckHandoff(const std::string& bytes, const HandoffShape& shape) {
    size_t at = 0;
    Expect(TakeLine(bytes, at), shape.modernDos ? "@ECHO OFF" : "ECHO OFF", "line 1");
    Expect(TakeLine(bytes, at), "REM This is a batch file for QUORVN - Don't Delete!", "line 2");
    Expect(TakeLine(bytes, at),
           "REM Font: " + std::to_string(shape.charHeight) + "  DOS: " + shape.dosVersion, "line 3");
    std::string status;
    // The 18-character head and the 26 status bytes give 44 characters, followed by CR LF.
    if (shape.cacheLine) {
        // Raw bytes, which may well be CR or LF: taken by position.
        const std::string head = "REM Cache Status= ";
        Check(bytes.compare(at, head.size(), head) == 0, "Batch_1.bat: line 4 does not begin with " + head);
        at += head.size();
        Check(bytes.size() >= at + 26 + 2, "Batch_1.bat: line 4 cut short");
        status = bytes.substr(at, 26);
        at += 26;
        Check(bytes.compare(at, 2, LineEnd) == 0, "Batch_1.bat: line 4 longer than 44 characters");
        at += 2;
    }
    std::vector<std::string> lines;
    while (at < bytes.size()) lines.push_back(TakeLine(bytes, at));
    // Six lines are the fewest possible: the entry's drive and directory plus the four return
    // lines.
    Check(lines.size() >= 4 + 2, "Batch_1.bat: " + std::to_string(lines.size()) +
                                     " lines after the header, fewer than the entry's and the return lines");
    // The entry's drive and directory lines fall inside the body, so they also pass through
    // CheckBodyLine; a two-character drive line always meets the 30-character limit.
    size_t body = lines.size() - 4;
    // The first two are always the entry's drive and directory.
    Check(lines[0].size() == 2 && lines[0][1] == ':' && lines[0][0] >= 'A' && lines[0][0] <= 'P',
          "Batch_1.bat: the entry's drive line is \"" + lines[0] + "\"");
    Check(StartsWith(lines[1], "CD ") && EndsWith(lines[1], " > NUL"),
          "Batch_1.bat: the entry's directory line is \"" + lines[1] + "\"");
    for (size_t i = 0; i < body; ++i) CheckBodyLine(lines[i], shape);
    Expect(lines[body], shape.menuDrive, "the menu's drive line");
    Expect(lines[body + 1], "CD " + shape.menuDirectory + " > NUL", "the menu's directory line");
    Expect(lines[body + 2], shape.lines4350 ? "LINEGATE /Q" : "LINEGATE 25 /Q", "the LINEGATE line");
    Expect(lines[body + 3], "MENU", "the last line");
    return status;
}

}  // namespace fuzz
