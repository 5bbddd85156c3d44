// DOS names on host folders: drive letters map to folders, the current
// directory of each drive applies, "." and ".." resolve, names are cut to
// 8.3 and looked up without regard to case, and new names are upper case.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/sim/pc_inside.h"

namespace fs = std::filesystem;

namespace sim::detail {

namespace {

// Error 2 is file not found, error 3 path not found.
constexpr uint16_t ErrorFileNotFound = 2;
constexpr uint16_t ErrorPathNotFound = 3;

// ASCII letters only; other bytes pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 0x20) : c; }

std::string UpperText(std::string text) {
    for (char& c : text) c = Upper(c);
    return text;
}

bool Separator(char c) { return c == '\\' || c == '/'; }

// '.', '*' and '?' are not listed because Normalise handles them itself.
bool ForbiddenInName(char c) {
    return uint8_t(c) < 0x20 || std::string("\"+,/:;<=>[\\]|").find(c) != std::string::npos;
}

// One name cut to 8.3 as DOS does; error when it cannot be a name.
uint16_t Normalise(const std::string& part, std::string& out, bool last) {
    // Name runs to the first dot and extension after it; an empty name or a second dot is error 3.
    // Wildcards give error 2 only in the last part, else 3. Example: "longfilename.text" becomes
    // "LONGFILE.TEX".
    size_t dot = part.find('.');
    std::string name = part.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : part.substr(dot + 1);
    if (name.empty() || extension.find('.') != std::string::npos) return ErrorPathNotFound;
    for (char c : part) {
        if (c == '*' || c == '?') return last ? ErrorFileNotFound : ErrorPathNotFound;
        if (c != '.' && ForbiddenInName(c)) return ErrorPathNotFound;
    }
    if (name.size() > 8) name.resize(8);
    if (extension.size() > 3) extension.resize(3);
    out = UpperText(extension.empty() ? name : name + "." + extension);
    return 0;
}

std::vector<std::string> SplitDirectory(const std::string& directory) {
    std::vector<std::string> parts;
    std::string part;
    // The appended separator flushes the last part; empty parts from doubled or leading separators
    // are dropped. Parts are upper-cased but not cut to 8.3.
    for (char c : directory + "\\") {
        if (Separator(c)) {
            if (!part.empty()) parts.push_back(UpperText(part));
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

const std::string* DriveFolder(const Pc& pc, uint8_t drive) {
    // Drive 0 is A; the upper-case key is tried before the lower-case one. The pointer aims into
    // pc.drives and stays valid while that map is unchanged.
    char letter = char('A' + drive);
    auto found = pc.drives.find(letter);
    if (found == pc.drives.end()) found = pc.drives.find(char(letter + 0x20));
    return found == pc.drives.end() ? nullptr : &found->second;
}

bool IsDeviceName(const std::string& part, std::string& device) {
    static const char* names[] = {"NUL",  "CON",  "PRN",  "AUX",  "COM1", "COM2",
                                  "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    // Only the text before the first dot is compared, so "NUL.TXT" is a device too; the part is
    // expected in upper case.
    std::string base = part.substr(0, part.find('.'));
    for (const char* name : names)
        if (base == name) {
            device = name;
            return true;
        }
    return false;
}

// The entry of `folder` whose name reads as `part` in upper case.
bool FindEntry(const fs::path& folder, const std::string& part, fs::path& found) {
    // The error_code makes an unreadable folder yield no matches instead of throwing. Host names
    // longer than 8.3 never match because the part was cut. When several names upper-case alike,
    // such as "a.txt" and "A.TXT", sorting picks the same one every time.
    std::error_code error;
    std::vector<std::string> matches;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (UpperText(name) == part) matches.push_back(name);
    }
    if (matches.empty()) return false;
    std::sort(matches.begin(), matches.end());
    found = folder / matches.front();
    return true;
}

}  // namespace

bool DriveExists(const Pc& pc, uint8_t drive) {
    // A and B count as present even with no folder mapped.
    return drive < 26 && (drive < 2 || DriveFolder(pc, drive) != nullptr);
}

uint8_t LogicalDrives(const Pc& pc) {
    // Example: lastDrive 5 with a folder mapped for drive H (7) gives 8.
    uint8_t count = std::max<uint8_t>(pc.lastDrive, 2);
    for (uint8_t drive = 0; drive < 26; ++drive)
        if (DriveFolder(pc, drive) && drive + 1 > count) count = uint8_t(drive + 1);
    return count;
}

std::string CurrentDirectoryOf(const Pc& pc, uint8_t drive) {
    char letter = char('A' + drive);
    auto found = pc.directories.find(letter);
    if (found == pc.directories.end()) found = pc.directories.find(char(letter + 0x20));
    if (found == pc.directories.end()) return "\\";
    std::string text;
    // The stored directory is re-split so it returns as "\PART\PART" in upper case, or "\" when
    // none is stored or it is empty; no drive letter is included.
    for (const std::string& part : SplitDirectory(found->second)) text += "\\" + part;
    return text.empty() ? "\\" : text;
}

std::string DosPath::Text() const {
    std::string text(1, char('A' + drive));
    text += ":";
    for (const std::string& part : parts) text += "\\" + part;
    // Root prints as "C:\", otherwise "C:\DOS\X".
    if (parts.empty()) text += "\\";
    return text;
}

DosPath ParseDosPath(const Pc& pc, const std::string& text) {
    DosPath path;
    size_t i = 0;
    path.drive = pc.currentDrive;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = Upper(text[0]);
        // A first character that is no letter, as in "1:", is error 3.
        if (letter < 'A' || letter > 'Z') {
            path.error = ErrorPathNotFound;
            return path;
        }
        path.drive = uint8_t(letter - 'A');
        i = 2;
    }
    if (!DriveExists(pc, path.drive)) {
        path.error = ErrorPathNotFound;
        return path;
    }
    std::string rest = text.substr(i);
    // Paths without a leading separator start from the drive's current directory. Example: with
    // C:\GAMES current, "..\dos\x.txt" gives C:\DOS\X.TXT.
    if (rest.empty() || !Separator(rest[0])) path.parts = SplitDirectory(CurrentDirectoryOf(pc, path.drive));

    // The size check keeps a lone "\" (the root) from counting.
    path.endsInSeparator = !rest.empty() && Separator(rest.back()) && rest.size() > 1;
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : rest + "\\") {
        if (Separator(c)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    for (size_t p = 0; p < pieces.size(); ++p) {
        const std::string& part = pieces[p];
        if (part == ".") continue;
        if (part == "..") {
            // ".." above the root is error 3 rather than staying at the root.
            if (path.parts.empty()) {
                path.error = ErrorPathNotFound;
                return path;
            }
            path.parts.pop_back();
            continue;
        }
        std::string name;
        // On error, parts keep the pieces accepted so far; the last-piece flag decides whether
        // wildcards give error 2 or 3.
        path.error = Normalise(part, name, p + 1 == pieces.size());
        if (path.error) return path;
        path.parts.push_back(name);
    }
    return path;
}

HostEntry Locate(Pc& pc, const DosPath& path) {
    HostEntry entry;
    // For a drive marked not ready, the result of CriticalError becomes the error.
    if (pc.notReadyDrives.count(char('A' + path.drive))) {
        entry.error = CriticalError(pc, path.drive, false);
        return entry;
    }
    const std::string* root = DriveFolder(pc, path.drive);
    if (!root) {
        entry.error = ErrorPathNotFound;  // an empty diskette drive
        return entry;
    }
    fs::path folder(*root);
    // Every part but the last must name an existing host folder, matched without regard to case.
    for (size_t i = 0; i + 1 < path.parts.size(); ++i) {
        fs::path next;
        std::error_code error;
        if (!FindEntry(folder, path.parts[i], next) || !fs::is_directory(next, error)) {
            entry.error = ErrorPathNotFound;
            return entry;
        }
        folder = next;
    }
    // No parts means the drive's root folder.
    if (path.parts.empty()) {
        entry.exists = true;
        entry.directory = true;
        entry.host = folder.string();
        return entry;
    }
    const std::string& last = path.parts.back();
    // Device names are recognised in any folder, but only as the last part.
    if (IsDeviceName(last, entry.deviceName)) {
        entry.device = true;
        entry.exists = true;
        return entry;
    }
    fs::path found;
    if (FindEntry(folder, last, found)) {
        std::error_code error;
        entry.exists = true;
        entry.directory = fs::is_directory(found, error);
        entry.host = found.string();
    } else {
        // A missing last part keeps exists false with the upper-case DOS name joined to the
        // folder, so a file created there gets that name.
        entry.host = (folder / last).string();
    }
    return entry;
}

uint8_t ParseFileName(const Pc& pc, const std::string& text, uint8_t options, uint8_t fcb[37],
                      size_t& taken) {
    // Options: 0x01 skips one leading separator, 0x02 keeps the drive byte, 0x04 the name and 0x08
    // the extension when the text gives none. fcb byte 0 is the drive (0 default, 1 for A), bytes
    // 1–8 the name and 9–11 the extension, space-padded.
    auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto terminator = [](char c) {
        return uint8_t(c) <= ' ' || std::string(".\"/\\[]:|<>+=;,").find(c) != std::string::npos;
    };
    size_t i = 0;
    while (blank(at(i))) ++i;
    if ((options & 0x01) && at(i) != '\0' && std::string(":.;,=+").find(at(i)) != std::string::npos) {
        ++i;
        while (blank(at(i))) ++i;
    }

    bool invalidDrive = false;
    bool wildcards = false;
    // fcb[0] is written even for a bad drive; a non-letter wraps in the subtraction but already
    // counts as invalid.
    if (at(i) != '\0' && at(i + 1) == ':') {
        char letter = Upper(at(i));
        uint8_t drive = uint8_t(letter - 'A');
        invalidDrive = letter < 'A' || letter > 'Z' || !DriveExists(pc, drive) ||
                       drive >= LogicalDrives(pc);
        fcb[0] = uint8_t(drive + 1);
        i += 2;
    } else if (!(options & 0x02)) {
        fcb[0] = 0;
    }

    auto field = [&](uint8_t* out, size_t width, uint8_t keepOption) {
        if (terminator(at(i))) {
            if (!(options & keepOption))
                for (size_t j = 0; j < width; ++j) out[j] = ' ';
            return;
        }
        size_t j = 0;
        while (!terminator(at(i))) {
            char c = at(i++);
            if (c == '*') {
                wildcards = true;
                while (j < width) out[j++] = '?';
                while (!terminator(at(i))) ++i;
                break;
            }
            if (c == '?') wildcards = true;
            if (j < width) out[j++] = uint8_t(Upper(c));
        }
        while (j < width) out[j++] = ' ';
    };
    field(fcb + 1, 8, 0x04);
    if (at(i) == '.') {
        ++i;
        // A dot with nothing after it blanks the extension even when option 0x08 asks to keep it.
        bool keep = terminator(at(i));
        if (keep) {
            for (size_t j = 0; j < 3; ++j) fcb[9 + j] = ' ';
        } else {
            field(fcb + 9, 3, 0x08);
        }
    } else if (!(options & 0x08)) {
        for (size_t j = 0; j < 3; ++j) fcb[9 + j] = ' ';
    }
    // taken stops at the first unconsumed character, such as the blank before the next word.
    taken = i;
    if (invalidDrive) return 0xFF;
    return wildcards ? 0x01 : 0x00;
}

}  // namespace sim::detail

namespace sim {

std::string Pc::HostPath(const std::string& dosPath) {
    detail::DosPath path = detail::ParseDosPath(*this, dosPath);
    // Empty for a parse or lookup error, a missing entry or a device; folders do return their host
    // path.
    if (path.error) return "";
    detail::HostEntry entry = detail::Locate(*this, path);
    return entry.error || !entry.exists || entry.device ? "" : entry.host;
}

void Pc::SetReadOnly(const std::string& dosPath, bool readOnly) {
    std::string host = HostPath(dosPath);
    if (host.empty()) throw std::invalid_argument("no such file: " + dosPath);
    struct stat info;
    // Only an unresolved path throws; a stat failure is ignored.
    if (stat(host.c_str(), &info) != 0) return;
    // Read-only clears every write bit; clearing it restores only the owner's.
    mode_t mode = readOnly ? info.st_mode & ~mode_t(0222) : info.st_mode | S_IWUSR;
    chmod(host.c_str(), mode);
}

}  // namespace sim
