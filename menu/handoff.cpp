#include "menu/handoff.h"

#include "console/console.h"
#include "menu/cache_policy.h"
#include "menu/config_record.h"
#include "menu/exit.h"
#include "menu/handoff_file.h"
#include "menu/macros.h"
#include "menu/menu_state.h"
#include "menu/status_message.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "runtime/number.h"
#include "runtime/program.h"
#include "screen/screen.h"
#include "services/services.h"

// RunEntry calls itself for continuations, once per code left in a line of
// 30 characters, and again through RunMacro and typed parameters: the
// helpers with large locals stay out of its frame (noinline), typed codes
// nest only a few asks deep, and each run checks the stack before it starts.

namespace {

using CommandText = ShortString<30>;

constexpr uint16_t ModernDosVersion = 0x0330;

// Typed text may bring codes, and each nests another run under the ask
// (a pause whose continuation asks again, a macro whose element asks). The
// ask this many deep refuses a typed "%".
constexpr uint8_t AskDepthLimit = 4;

// What one more run needs on top of the stack in use. The deepest chain
// under one run, its own recursion left out, takes about 2,100 bytes in
// real mode (a macro's dialog, then a failure's report and exit handlers);
// the rest is for the BIOS, drivers and hardware interrupts, which borrow
// the program's stack.
constexpr uint16_t RunEntryStackReserve = 4096;

// 1-based position; a count reaching past the end stops there.
void DeleteChars(CommandText& text, uint8_t position, uint8_t count) {
    if (position < 1 || position > text.length) return;
    uint8_t available = uint8_t(text.length - position + 1);
    if (count > available) count = available;
    for (uint8_t i = uint8_t(position - 1); i + count < text.length; ++i)
        text.text[i] = text.text[i + count];
    text.length = uint8_t(text.length - count);
}

// Whatever would pass the capacity is cut off.
void InsertChars(CommandText& text, const char* insert, uint8_t length, uint8_t position) {
    CommandText result;
    result.Clear();
    uint8_t before = uint8_t(position - 1);
    if (before > text.length) before = text.length;
    result.Append(text.text, before);
    result.Append(insert, length);
    result.Append(text.text + before, uint8_t(text.length - before));
    text = result;
}

void DosVersion(uint8_t& major, uint8_t& minor) {
    platform::Registers regs;
    regs.ax = 0x3000;
    platform::Interrupt(0x21, regs);
    major = platform::Low(regs.ax);
    minor = platform::High(regs.ax);
}

void SetEntryCaching(EntryFlags flags) {
    if (HasWriteBack(flags)) {
        StatusMessage("--Enabling Write-Back Caching--", false);
        EnableWriteBackCaching();
    } else {
        StatusMessage("Restoring Dos Cache Settings", false);
        GiveWriteCachingBack();
    }
}

// Line 4 carries the user's own cache settings to the next start, which
// reads them back from fixed character positions.
__attribute__((noinline)) void WriteHeader(File& file, bool modernDos, uint8_t major,
                                           uint8_t minor) {
    HandoffLine(file, modernDos ? "@ECHO OFF" : "ECHO OFF");
    HandoffLine(file, "REM This is a batch file for QUORVN - Don't Delete!");
    String line;
    line.Assign("REM Font: ");
    AppendNumber(line, Menu().SavedCharHeight);
    line.Append("  DOS: ");
    AppendNumber(line, major);
    line.Append('.');
    AppendNumber(line, minor);
    HandoffLine(file, line);
    if (Menu().Cache == CacheMultiplex) {
        WriteCacheStatusLine(file);
    }
}

void WriteEntryPlace(File& file, const MenuEntry& entry) {
    char drive[2] = {char('A' + DriveIndexOf(entry.Flags)), ':'};
    HandoffWrite(file, drive, 2);
    HandoffLineEnd(file);
    uint8_t length = entry.Directory.length;
    if (length > 1 && entry.Directory.text[length - 1] == '\\') --length;
    HandoffWrite(file, "CD ");
    HandoffWrite(file, entry.Directory.text, length);
    HandoffLine(file, " > NUL");
}

// Back to the directory of QUORVN.CFG, the screen lines the menu found,
// and MENU.BAT again.
void WriteReturnLines(File& file) {
    const ShortString<79>& path = Menu().ConfigPath;
    uint8_t directoryLength = 0;  // up to and including the last backslash
    for (uint8_t i = 0; i < path.length; ++i)
        if (path.text[i] == '\\') directoryLength = uint8_t(i + 1);
    HandoffWrite(file, path.text, path.length < 2 ? path.length : 2);
    HandoffLineEnd(file);
    HandoffWrite(file, "CD ");
    if (directoryLength > 3)
        HandoffWrite(file, path.text + 2, uint8_t(directoryLength - 3));
    else
        HandoffWrite(file, "\\");
    HandoffLine(file, " > NUL");
    HandoffLine(file, Menu().StartTextMode == ModeLines4350 ? "LINEGATE /Q" : "LINEGATE 25 /Q");
    HandoffLine(file, "MENU");
}

// The text between the first "(" and the first ")"; an unclosed list runs
// to the end of the line.
__attribute__((noinline)) void RunMacroOf(const CommandText& command) {
    String macroText;
    macroText.Clear();
    uint8_t open = command.Find("(");
    uint8_t close = command.Find(")");
    if (open != 0 && close == 0)
        macroText.AssignPart(command, uint8_t(open + 1), command.length);
    else if (open != 0 && close > open)
        macroText.AssignPart(command, uint8_t(open + 1), uint8_t(close - open - 1));
    RunMacro(macroText);
}

// What follows the macro's ")" and its separator runs after the elements;
// text before the code is dropped.
void DropMacro(CommandText& command) {
    uint8_t close = command.Find(")");
    if (close == 0)
        command.Clear();
    else
        DeleteChars(command, 1, uint8_t(close + 1));
}

// The typed text goes where the code stood, cut at the line's capacity.
// A code typed too many asks deep is refused, and the line runs nothing.
__attribute__((noinline)) void ReadParameters(CommandText& command, uint8_t position) {
    String typed;
    typed.Clear();
    ReadLineInput(typed);
    uint8_t percent = typed.Find("%");
    if (percent != 0 && Menu().AskDepth + 1 >= AskDepthLimit) {
        ShortString<2> code;
        code.AssignPart(typed, percent, 2);
        GotoXY(5, 7);
        ReportMacroError(UpperCase(code));
        command.Clear();
        return;
    }
    InsertChars(command, typed.text, typed.length, position);
}

// Where the run of the completed line would find an ask code first; 0 when
// it does anything else first. A "~" typed in front makes that run a
// continuation, which is left to run.
uint8_t FirstAskCode(const CommandText& command) {
    if (command.At(1) == '~') return 0;
    uint8_t percent = command.Find("%");
    if (percent == 0 || UpperCaseChar(command.At(uint8_t(percent + 1))) != 'A') return 0;
    return percent;
}

// Asks for the parameters and starts the completed line afresh, which ends
// the program. It comes back only when that line is empty (or was made a
// continuation by what the user typed): the entry then counts as one without
// a command line, and whatever this pass changed is put back.
__attribute__((noinline)) void AskCode(File& file, MenuEntry& entry, CommandText& command,
                                       uint8_t position, bool continuation, bool cacheChanged) {
    // A break or a power cut in the dialog finds the lines so far on disk.
    FlushHandoff(file);
    TextWindow window = CurrentWindow();
    ScreenSave save;
    uint16_t size;
    bool dialogOpen;
    // A completed line that starts with another ask is asked for here, as
    // its own run would: that run would empty the file a macro is still
    // filling, and each round would nest deeper.
    do {
        CurrentWindow() = window;
        uint8_t lastColumn, lastRow;
        OpenDialogBox(lastColumn, lastRow, save);
        size = ScreenSize;
        dialogOpen = true;
        GotoXY(5, 6);
        NormalColours();
        WriteString(UpperCase(command));
        DeleteChars(command, position, 2);
        GotoXY(5, 9);
        SetCursorShape('S');
        InverseColours();
        WriteText(" Enter parameter(s) -->");
        NormalColours();
        WriteChar(' ');
        ReadParameters(command, position);
        SetCursorShape('O');
        // The exit's password prompt should show over the main screen.
        if (Config().Header.Password.length != 0) {
            RestoreScreen(save, size);
            dialogOpen = false;
        }
        position = FirstAskCode(command);
        if (position != 0 && dialogOpen) RestoreScreen(save, size);
    } while (position != 0);
    CloseHandoff(file);
    entry.CommandLine.Assign(command);
    ++Menu().AskDepth;
    RunEntry(entry);
    --Menu().AskDepth;

    if (dialogOpen) RestoreScreen(save, size);
    CurrentWindow() = window;
    if (continuation) return;  // the macro that called goes on
    DeleteFile(HandoffName);
    TakeIoResult();
    if (cacheChanged) SwitchWriteCachingOff();
    NormalColours();
    StatusMessage("", true);
    if (MousePresent) MouseShow();
}

}  // namespace

bool ContainsText(const char* pattern, uint8_t patternLength, const char* text, uint8_t length) {
    for (uint16_t start = 0; start + patternLength <= length; ++start) {
        uint8_t i = 0;
        while (i < patternLength && UpperCaseChar(text[start + i]) == pattern[i]) ++i;
        if (i == patternLength) return true;
    }
    return false;
}

bool ContainsText(const char* pattern, const char* text, uint8_t length) {
    return ContainsText(pattern, uint8_t(TextLength(pattern)), text, length);
}

void MarkContinuation(ShortString<30>& commandLine) { InsertChars(commandLine, "~", 1, 1); }

void RunEntry(MenuEntry entry) {
    CheckStack(RunEntryStackReserve);
    CommandText command;
    command.Assign(entry.CommandLine);
    if (command.length == 0) return;

    uint8_t major, minor;
    DosVersion(major, minor);
    // DOS 3.30 reports its minor version as 30, so every 3.x falls below.
    bool modernDos = platform::Word(major, minor) >= ModernDosVersion;

    bool continuation = command.At(1) == '~';
    if (continuation) DeleteChars(command, 1, 1);

    // A macro's elements set the caching each for itself, through VELKOR.
    bool cacheChanged =
        Menu().Cache == CacheMultiplex && !continuation && !ContainsText("%M(", command);
    if (cacheChanged) SetEntryCaching(entry.Flags);
    StatusMessage("", true);
    StatusMessage("-- Wait --", false);

    File file;
    OpenHandoff(file, continuation);
    if (!continuation) WriteHeader(file, modernDos, major, minor);
    ShortString<12> commandHead;
    commandHead.AssignPart(command, 1, 12);
    WriteEntryPlace(file, entry);

    // Line feed before carriage return: with the line end that follows,
    // the pause lands on a line of its own.
    ShortString<7> pauseTrailer;
    pauseTrailer.Clear();
    // Only the first "%" counts here; later codes are reached by the runs
    // that the pause and ask codes start.
    uint8_t percent = command.Find("%");
    if (percent != 0) {
        switch (UpperCaseChar(command.At(uint8_t(percent + 1)))) {
            case 'M':
                CloseHandoff(file);
                RunMacroOf(command);
                DropMacro(command);
                continuation = false;
                OpenHandoff(file, true);
                break;
            case 'P':
                pauseTrailer.Assign("\n\rPAUSE");
                DeleteChars(command, percent, 3);
                if (ContainsText("%", command)) {
                    CloseHandoff(file);
                    entry.CommandLine.Assign(command);
                    MarkContinuation(entry.CommandLine);
                    RunEntry(entry);
                    command.Assign(" ");
                    pauseTrailer.Assign("PAUSE");
                    OpenHandoff(file, true);
                }
                break;
            case 'A':
                AskCode(file, entry, command, percent, continuation, cacheChanged);
                return;
        }
    }

    // A macro may leave nothing to run: no prefix then, or it would run
    // into the drive line.
    if (command.length != 0) {
        if (ContainsText(".BAT", commandHead)) HandoffWrite(file, modernDos ? "CALL " : "COMMAND /C ");
        HandoffWrite(file, command);
        HandoffWrite(file, pauseTrailer);
        HandoffLineEnd(file);
    }
    if (!continuation) WriteReturnLines(file);
    CloseHandoff(file);
    if (!continuation) ExitMenu(HasMode4350(entry.Flags), ModeColour80, ExitRunHandoff);
}
