/*
 * Reads the switches, shows the banner unless /Q is given, then acts on the kind of cache that
 * DetectCache reports. With no cache it rings the bell, prints a message and exits with 255. With
 * the multiplex cache it switches write caching on every existing hard disk and exits with 1. With
 * HyperDisk it only issues a reset and exits with 2. The banner is written before detection, so
 * its state line shows what was requested, not what was done.
 */
#include "velkor/velkor.h"

#include "console/console.h"
#include "runtime/program.h"
#include "services/services.h"

namespace {

struct Request {
    bool quiet;
    bool writeBack;
    bool usage;
};

// Parameters are numbered from 1. Unknown words, including WOFF, are ignored, so off is the
// default and repeating a word changes nothing.
Request ReadArguments() {
    Request request{false, false, false};
    for (uint8_t i = 1; i <= ParamCount(); ++i) {
        String word = UpperCase(ParamStr(i));
        if (word.Equals("/Q"))
            request.quiet = true;
        else if (word.Equals("WON"))
            request.writeBack = true;
        else if (word.Equals("/?"))
            request.usage = true;
    }
    return request;
}

// Columns follow the screen width so that the banner stays centred on
// 40-column screens too.
void WriteAt(uint8_t textLength, uint8_t row, const char* text) {
    // On 80 columns, the 12-character version line lands at (80-1-12)/2 = 33.
    GotoXY(uint8_t((ScreenColumns() - 1 - textLength) / 2), row);
    WriteText(text);
}

void WriteBanner(bool writeBack) {
    ClearScreen();
    WriteAt(18, 1, "Velkora Disk Cache");
    WriteAt(12, 2, "Version 1.11");
    WriteAt(25, 5, "Write-Back Caching: ");
    WriteText(writeBack ? "TRUE" : "FALSE");
    WriteLineEnd();
}

// Walks down from the LASTDRIVE index to the first drive that exists, stopping at A: (index 0).
uint8_t HighestExistingDrive() {
    uint8_t drive = LastDriveIndex();
    while (drive > 0 && !DriveExists(char('A' + drive))) --drive;
    return drive;
}

void SwitchHardDisks(bool writeBack) {
    uint8_t last = HighestExistingDrive();
    // Starting at index 2 skips A: and B:.
    for (uint8_t drive = 2; drive <= last; ++drive) {
        // A status with the write-off bit set counts as off. A request is sent only when the
        // drive's state differs from the one requested.
        bool off = TestBit(CacheDriveStatus(drive, CacheGetStatus), CacheWriteOffBit);
        if (off && writeBack)
            CacheDriveStatus(drive, CacheWriteOn);
        else if (!off && !writeBack)
            CacheDriveStatus(drive, CacheWriteOff);
    }
}

// "/?" changes nothing of what a run does: the line comes after the run's own
// output, before the usual exit code.
[[noreturn]] void End(const Request& request, uint8_t code) {
    if (request.usage) {
        WriteText("Usage: VELKOR [/Q] [WON]   WON: write caching on (else off), /Q: no banner");
        WriteLineEnd();
    }
    // Halt does not return, so the cases in VelkorMain never fall through.
    Halt(code);
}

}  // namespace

void VelkorMain() {
    Request request = ReadArguments();
    if (!request.quiet) WriteBanner(request.writeBack);

    switch (DetectCache()) {
    case CacheNone:
        WriteLineEnd();
        // The \a rings the bell; the message follows the cursor, wherever a quiet run left it.
        WriteText("\aNo Supported Cache detected!");
        WriteLineEnd();
        End(request, 255);
    case CacheMultiplex:
        SwitchHardDisks(request.writeBack);
        End(request, 1);
    case CacheHyperDisk:
        WriteLineEnd();
        WriteText("HyperDisk 4.2 detected, issuing HD reset.");
        WriteLineEnd();
        // The HyperDisk path never reads or changes drive statuses, whatever the request.
        FlushCache(CacheHyperDisk);
        End(request, 2);
    }
}
