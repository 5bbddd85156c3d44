/*
 * Compares screen capture files and drive C files from the simulated PC and DOSBox, and fills a
 * Report with differences and counters. Parse turns a capture file into header values and a list
 * of captures. CompareCaptures checks those values and pairs captures in order, and CompareCells
 * walks each pair cell by cell, letting through a few known kinds of difference and counting each
 * in report.allowed. CompareFile compares two file images byte by byte, with one allowance for the
 * menu's configuration record, and CapturesAsText renders a capture file as plain rows.
 */
#include "tests/scenarios/scene_compare.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

#include "menu/clock_text.h"
#include "menu/config_record.h"
#include "simrun/scene_format.h"

namespace scenecompare {

namespace {

// One screen capture: its kind, row byte, video mode and row count, the simulated driver's pointer
// cell, and the cells as character and attribute byte pairs.
struct Capture {
    uint8_t kind = 0, rowByte = 0, mode = 0, rows = 0;
    uint8_t pointerColumn = SCENE_NO_POINTER, pointerRow = SCENE_NO_POINTER;
    std::string cells;  // character, attribute, row by row
};

struct CaptureFile {
    bool valid = false;
    // left and fed are the header's two words, printed by CapturesAsText as script items left and
    // keys wanted after the script ended; overflow marks lost captures.
    uint16_t left = 0, fed = 0;
    bool overflow = false;
    std::vector<Capture> captures;
};

// Little-endian 16-bit word: the bytes 34 12 give 0x1234.
uint16_t Word(const std::string& bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

CaptureFile Parse(const std::string& bytes) {
    CaptureFile file;
    // Anything shorter than the file header, or not starting with QSCN, stays invalid.
    if (bytes.size() < SCENE_FILE_HEADER || bytes.compare(0, 4, "QSCN") != 0) return file;
    file.left = Word(bytes, 4);
    file.fed = Word(bytes, 6);
    file.overflow = bytes[8] != 0;
    for (size_t at = SCENE_FILE_HEADER; at < bytes.size();) {
        // A capture whose header or cells run past the end leaves valid false, so a truncated file
        // counts as damaged as a whole rather than as shorter.
        if (at + SCENE_CAPTURE_HEADER > bytes.size()) return file;
        Capture capture;
        capture.kind = uint8_t(bytes[at]);
        capture.rowByte = uint8_t(bytes[at + 1]);
        capture.mode = uint8_t(bytes[at + 2]);
        capture.rows = uint8_t(bytes[at + 3]);
        capture.pointerColumn = uint8_t(bytes[at + 4]);
        capture.pointerRow = uint8_t(bytes[at + 5]);
        size_t size = size_t(capture.rows) * SCENE_ROW_BYTES;
        at += SCENE_CAPTURE_HEADER;
        if (at + size > bytes.size()) return file;
        capture.cells = bytes.substr(at, size);
        at += size;
        file.captures.push_back(capture);
    }
    file.valid = true;
    return file;
}

const char* KindName(uint8_t kind) {
    return kind == SCENE_KIND_KEY ? "{SNAP}" : kind == SCENE_KIND_WAIT ? "{SNAP-WAIT}" : "end";
}

// Renders one 80-column row as text: printable ASCII as it is, 0 as a space and any other byte as
// '.'. Trailing spaces are dropped, so rows compare and print without padding.
std::string Printable(const std::string& cells, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        uint8_t c = uint8_t(cells[size_t(row * 80 + column) * 2]);
        text += c >= 32 && c < 127 ? char(c) : c == 0 ? ' ' : '.';  // frames and blocks: '.'
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The columns of the four hexadecimal digits of a run-time error's offset
// on a row that reports one ("Runtime error N at 0000:XXXX."), else -1.
int RunErrorOffsetColumn(const std::string& rowText) {
    if (rowText.find("Runtime error ") == std::string::npos) return -1;
    // The digits start 9 characters after the space before "at": for "Runtime error 203 at
    // 0000:1A2B." that is 17 + 9 = column 26.
    size_t at = rowText.find(" at 0000:");
    return at == std::string::npos ? -1 : int(at + 9);
}

// Seconds since midnight of a clock text at 0-based `column` of `row`, with
// its date as a number; false when the cells hold no clock.
bool ReadClockText(const std::string& cells, int row, int column, long& seconds, long& date) {
    char text[ClockTextLength + 1];
    for (int i = 0; i < ClockTextLength; ++i) text[i] = cells[size_t(row * 80 + column + i) * 2];
    text[ClockTextLength] = '\0';
    int month, day, year, hour, minute, second;
    char half;
    if (sscanf(text, "%2d/%2d/%2d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &half) != 7 ||
        (half != 'a' && half != 'p'))
        return false;
    // Converts 12-hour time to seconds, so 03:15:20p gives (3 + 12) * 3600 + 15 * 60 + 20 = 54920,
    // and hour % 12 turns 12 a.m. into hour 0. The date numbers are equal only when year, month
    // and day all are.
    seconds = ((hour % 12 + (half == 'p' ? 12 : 0)) * 60 + minute) * 60 + second;
    date = (year * 100 + month) * 100 + day;
    return true;
}

// True when both machines show a clock on this row in the same colours and
// on the same date, its times at most ClockSecondsApart apart.
bool ClocksAgree(const Capture& s, const Capture& d, int row) {
    // ClockColumn counts from 1; the cells are indexed from 0.
    int column = ClockColumn - 1;
    long simSeconds, simDate, dosSeconds, dosDate;
    if (!ReadClockText(s.cells, row, column, simSeconds, simDate) ||
        !ReadClockText(d.cells, row, column, dosSeconds, dosDate) || simDate != dosDate ||
        labs(simSeconds - dosSeconds) > ClockSecondsApart)
        return false;
    // Once the texts agree within tolerance, every clock cell's attribute byte must still match
    // exactly.
    for (int i = 0; i < ClockTextLength; ++i)
        if (s.cells[size_t(row * 80 + column + i) * 2 + 1] != d.cells[size_t(row * 80 + column + i) * 2 + 1])
            return false;
    return true;
}

// DOSBox draws a text pointer into the screen, the simulated PC none: the
// cell where the simulated PC's driver shows it may differ by the XOR.
void CompareCells(const std::string& what, const Capture& s, const Capture& d, Report& report) {
    int pointerCells = 0;
    std::vector<std::string> cells;
    int shown = 0;
    for (int row = 0; row < s.rows; ++row) {
        std::string simText = Printable(s.cells, row), dosText = Printable(d.cells, row);
        int offsetColumn = RunErrorOffsetColumn(simText);
        bool offsetSeen = false, clockSeen = false;
        // Decided once per row, so clock cells are excused only where both screens hold a readable
        // clock close in time.
        bool clockRow = ClocksAgree(s, d, row);
        bool rowShown = false;
        for (int column = 0; column < 80; ++column) {
            size_t at = size_t(row * 80 + column) * 2;
            uint8_t sc = uint8_t(s.cells[at]), sa = uint8_t(s.cells[at + 1]);
            uint8_t dc = uint8_t(d.cells[at]), da = uint8_t(d.cells[at + 1]);
            if (sc == dc && sa == da) continue;
            if (clockRow && column >= ClockColumn - 1 && column < ClockColumn - 1 + ClockTextLength) {
                clockSeen = true;
                continue;
            }
            // Needs the same character, DOSBox's attribute equal to the simulated one XOR 0x77,
            // and the simulated capture's own pointer position.
            if (sc == dc && da == (sa ^ 0x77) && column == s.pointerColumn && row == s.pointerRow) {
                ++pointerCells;
                continue;
            }
            // Offset digits are excused only when both rows report a run-time error at the same
            // column, the attributes match, and both characters are hex digits.
            if (offsetColumn >= 0 && column >= offsetColumn && column < offsetColumn + 4 && sa == da &&
                RunErrorOffsetColumn(dosText) == offsetColumn && isxdigit(sc) && isxdigit(dc)) {
                offsetSeen = true;
                continue;
            }
            ++shown;
            // Every differing cell is counted, but only the first 12 are listed, each listed row
            // preceded once by both rows as text.
            if (shown > 12) continue;
            char line[160];
            snprintf(line, sizeof line,
                     "      row %d column %d: simulated '%c' %02X on %02X, DOSBox '%c' %02X on %02X", row + 1,
                     column + 1, sc >= 32 && sc < 127 ? sc : '.', sc, sa, dc >= 32 && dc < 127 ? dc : '.', dc, da);
            if (!rowShown) {
                cells.push_back("    row " + std::to_string(row + 1) + " simulated |" + simText + "|");
                cells.push_back("    row " + std::to_string(row + 1) + " DOSBox    |" + dosText + "|");
                rowShown = true;
            }
            cells.push_back(line);
        }
        // Offsets and clocks count once per row in allowed, the pointer once per capture.
        if (offsetSeen) ++report.allowed[RunErrorOffset];
        if (clockSeen) ++report.allowed[ClockSeconds];
    }
    if (pointerCells) ++report.allowed[PointerCell];
    if (shown == 0) return;
    report.differences.push_back(what + ": " + std::to_string(shown) + " cells differ" +
                                 (shown > 12 ? " (the first 12 shown)" : "") + ":");
    report.differences.insert(report.differences.end(), cells.begin(), cells.end());
}

}  // namespace

void CompareCaptures(const std::string& what, const std::string& simulated, const std::string& dosbox,
                     const Scene& scene, Report& report) {
    CaptureFile s = Parse(simulated), d = Parse(dosbox);
    // Either file being invalid stops the comparison here, and the message names the simulated
    // side whenever that one is invalid.
    if (!s.valid || !d.valid) {
        report.differences.push_back(what + ": capture file " + (s.valid ? "from DOSBox" : "of the simulated PC") +
                                     " missing or damaged");
        return;
    }
    if (d.overflow) report.differences.push_back(what + ": SCENE's memory was full; fewer captures, please");
    if (s.fed || d.fed)
        report.differences.push_back(what + ": the key script ran out: the program asked for more keys (" +
                                     std::to_string(s.fed) + " times on the simulated PC, " +
                                     std::to_string(d.fed) + " in DOSBox)");
    if (s.left != d.left)
        report.differences.push_back(what + ": script items left unused: " + std::to_string(s.left) +
                                     " on the simulated PC, " + std::to_string(d.left) + " in DOSBox");
    if (s.captures.size() != d.captures.size())
        report.differences.push_back(what + ": " + std::to_string(s.captures.size()) +
                                     " captures on the simulated PC, " + std::to_string(d.captures.size()) +
                                     " in DOSBox");
    // Pairs captures by position up to the shorter list; a count mismatch is already reported
    // above.
    for (size_t i = 0; i < s.captures.size() && i < d.captures.size(); ++i) {
        const Capture& sc = s.captures[i];
        const Capture& dc = d.captures[i];
        std::string name = what + " capture " + std::to_string(i + 1) + " (" + KindName(sc.kind) + ")";
        ++report.captures;
        report.bytesCompared += SCENE_CAPTURE_HEADER + sc.cells.size();
        // A kind mismatch means the captures were taken at different points, so nothing else in
        // this pair is compared.
        if (sc.kind != dc.kind) {
            report.differences.push_back(name + ": DOSBox caught it at " + KindName(dc.kind));
            continue;
        }
        if (sc.mode != dc.mode)
            report.differences.push_back(name + ": video mode " + std::to_string(sc.mode) + " simulated, " +
                                         std::to_string(dc.mode) + " in DOSBox");
        // With --hercules, a row byte of 0 on the simulated PC against 24 in DOSBox counts as
        // allowed instead of a difference.
        bool herculesRows = scene.hercules && sc.rowByte == 0 && dc.rowByte == 24;
        if (herculesRows)
            ++report.allowed[HerculesRowByte];
        else if (sc.rowByte != dc.rowByte)
            report.differences.push_back(name + ": row byte 0040:0084 is " + std::to_string(sc.rowByte) +
                                         " simulated, " + std::to_string(dc.rowByte) + " in DOSBox");
        // CompareCells indexes both captures by the simulated row count, so cells are compared
        // only when the row counts match.
        if (sc.rows != dc.rows) continue;
        CompareCells(name, sc, dc, report);
    }
}

std::string CapturesAsText(const std::string& captureFile) {
    CaptureFile file = Parse(captureFile);
    if (!file.valid) return "no capture file, or a damaged one\n";
    std::string text = "script items left " + std::to_string(file.left) + ", keys wanted after its end " +
                       std::to_string(file.fed) + (file.overflow ? ", captures lost" : "") + "\n";
    int number = 0;
    for (const Capture& capture : file.captures) {
        text += "--- capture " + std::to_string(++number) + " (" + KindName(capture.kind) + "), mode " +
                std::to_string(capture.mode) + ", row byte " + std::to_string(capture.rowByte) + "\n";
        for (int row = 0; row < capture.rows; ++row) text += Printable(capture.cells, row) + "\n";
    }
    return text;
}

void CompareFile(const std::string& path, const std::string* simulated, const std::string* dosbox,
                 Report& report) {
    // A null side means the file is absent there, and the message names the side that has it.
    if (!simulated || !dosbox) {
        report.differences.push_back("C:" + path + " exists only " + (simulated ? "on the simulated PC" : "in DOSBox"));
        return;
    }
    report.bytesCompared += simulated->size();
    // Files of different sizes get no byte listing, only the two sizes.
    if (simulated->size() != dosbox->size()) {
        report.differences.push_back("C:" + path + ": " + std::to_string(simulated->size()) +
                                     " bytes on the simulated PC, " + std::to_string(dosbox->size()) + " in DOSBox");
        return;
    }
    // The menu keeps the driver's pointer position in its record; a real
    // driver answers it rounded down to a cell, DOSBox as it was set.
    bool record = simulated->size() == RecordSize &&
                  path.size() >= 11 && path.compare(path.size() - 11, 11, "\\QUORVN.CFG") == 0;
    const size_t mouseWords[] = {offsetof(ConfigHeader, MouseX), offsetof(ConfigHeader, MouseY)};
    bool unrounded = false;
    std::vector<std::string> bytes;
    size_t differing = 0;
    for (size_t at = 0; at < simulated->size(); ++at) {
        if ((*simulated)[at] == (*dosbox)[at]) continue;
        bool allowed = false;
        for (size_t word : mouseWords)
            if (record && (at == word || at == word + 1)) {
                uint16_t s = Word(*simulated, word), d = Word(*dosbox, word);
                allowed = s == (d & ~7u);
            }
        if (allowed) {
            unrounded = true;
            continue;
        }
        // All differing bytes are counted, but only the first 8 are listed with their offsets.
        if (++differing <= 8) {
            char line[96];
            snprintf(line, sizeof line, "    offset %zu: %02X on the simulated PC, %02X in DOSBox", at,
                     uint8_t((*simulated)[at]), uint8_t((*dosbox)[at]));
            bytes.push_back(line);
        }
    }
    // Allowed mouse bytes count once per file, and a file whose only differences were those adds
    // nothing to differences.
    if (unrounded) ++report.allowed[UnroundedMouse];
    if (differing == 0) return;
    report.differences.push_back("C:" + path + ": " + std::to_string(differing) + " bytes differ:");
    report.differences.insert(report.differences.end(), bytes.begin(), bytes.end());
}

}  // namespace scenecompare
