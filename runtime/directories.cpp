/*
 * Handles DOS drives and directories and turns names into full, normalised paths. ExpandPath picks
 * the named or current drive and builds an absolute "X:\..." string, either from the root or from
 * CurrentDirectory, upper-casing letters and turning "/" into "\". Normalise then resolves "." and
 * ".." over the components. ChangeDirectory selects a named drive and checks that it took before
 * asking DOS to change directory. Failures are reported through SetIoResult.
 */
#include "platform/machine.h"
#include "runtime/file.h"
#include "runtime/transfer.h"

using platform::Registers;

namespace {

constexpr uint8_t ErrorInvalidDrive = 15;

char UpperCaseLetter(char c) { return c >= 'a' && c <= 'z' ? char(c - 0x20) : c; }

bool HasDrive(const char* name) { return name[0] != '\0' && name[1] == ':'; }

uint8_t DriveOf(char letter) { return uint8_t(UpperCaseLetter(letter) - 'A'); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Rebuilds "X:\..." from its components, dropping "." and empty ones and
// letting ".." take back the one before it (never past the root).
String Normalise(const String& path) {
    String out;
    out.Clear();
    // ExpandPath always hands over a path that begins with drive, colon and backslash, so those
    // three characters are copied unchanged.
    out.Append(path.text, 3);  // "X:\"
    // Holds the length of out before each kept component, so ".." can cut back to it.
    uint8_t starts[128];       // where each kept component begins in `out`
    uint8_t depth = 0;
    uint16_t i = 3;
    while (i < path.length) {
        uint16_t begin = i;
        while (i < path.length && path.text[i] != '\\') ++i;
        uint16_t size = uint16_t(i - begin);
        const char* part = path.text + begin;
        ++i;
        if (size == 0 || (size == 1 && part[0] == '.')) continue;
        if (size == 2 && part[0] == '.' && part[1] == '.') {
            // ".." truncates out to where the last kept component began and is ignored at the
            // root. "C:\A\B\..\C" gives "C:\A\C".
            if (depth > 0) out.length = starts[--depth];
            continue;
        }
        if (depth < sizeof starts) starts[depth++] = out.length;
        out.Append(part, size);
        out.Append('\\');
    }
    // `out` ends in a backslash; it stays only where the name had one.
    bool trailingSeparator = path.text[path.length - 1] == '\\';
    // The root "C:\" keeps its backslash because its length is 3.
    if (!trailingSeparator && out.length > 3) --out.length;
    return out;
}

}  // namespace

uint8_t CurrentDrive() {
    Registers regs;
    regs.ax = 0x1900;
    platform::Interrupt(0x21, regs);
    // DOS function 19h returns the drive in AL, with 0 = A.
    return platform::Low(regs.ax);
}

void SelectDrive(uint8_t drive) {
    Registers regs;
    regs.ax = 0x0E00;
    regs.dx = drive;
    platform::Interrupt(0x21, regs);
}

String CurrentDirectory(uint8_t drive) {
    String path;
    path.Clear();
    path.Append(char('A' + drive));
    path.Append(":\\");

    platform::FarPointer buffer = platform::TransferBuffer();
    Registers regs;
    regs.ax = 0x4700;
    // Function 47h numbers drives from 1, with 0 meaning the default drive, hence drive + 1.
    regs.dx = uint16_t(drive + 1);
    regs.ds = buffer.segment;
    regs.si = buffer.offset;
    platform::Interrupt(0x21, regs);
    // On failure the bare root "X:\" is returned.
    if (regs.flags & platform::CarryFlag) return path;
    // DOS gives at most 64 bytes, without the leading backslash.
    for (uint16_t i = 0; i < 64; ++i) {
        char c = char(platform::PeekByte(buffer.segment, uint16_t(buffer.offset + i)));
        if (c == '\0') break;
        path.Append(UpperCaseLetter(c));
    }
    return path;
}

bool ChangeDirectory(const char* path) {
    if (HasDrive(path)) {
        uint8_t drive = DriveOf(path[0]);
        SelectDrive(drive);
        // Selecting a drive reports no error for a bad one, so reading the current drive back is
        // how a refusal shows.
        if (CurrentDrive() != drive) {
            SetIoResult(ErrorInvalidDrive);
            return false;
        }
        // "D:" alone stops once the drive is selected.
        if (path[2] == '\0') return true;
    }
    Registers regs;
    regs.ax = 0x3B00;
    PointDsDx(regs, PutText(path));
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag) {
        SetIoResult(uint8_t(regs.ax));
        return false;
    }
    return true;
}

String ExpandPath(const char* name) {
    uint8_t drive;
    if (HasDrive(name)) {
        drive = DriveOf(name[0]);
        name += 2;
    } else {
        drive = CurrentDrive();
    }

    String joined;
    // The name's own leading separator becomes the "\" after "X:", so only the drive is prefixed.
    if (IsSeparator(name[0])) {
        joined.Clear();
        joined.Append(char('A' + drive));
        joined.Append(':');
    } else {
        joined = CurrentDirectory(drive);
        // Only the root from CurrentDirectory ends in "\"; other directories get one added here.
        if (joined.text[joined.length - 1] != '\\') joined.Append('\\');
    }
    for (; *name; ++name) joined.Append(IsSeparator(*name) ? '\\' : UpperCaseLetter(*name));
    return Normalise(joined);
}
