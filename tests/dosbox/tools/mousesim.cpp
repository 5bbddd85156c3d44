// MOUSESIM: a stand-in for the mouse driver on int 33h that reports a
// scripted hand, so that a case can click on a program's screen.
//
//   MOUSESIM step...  installs it resident with the script. A step is
//                column,row,buttons,ticks or column,row,buttons,ticks,C:
//                the pointer on that screen cell (1-based; reported in
//                driver units, 8 per cell), the buttons held (any of L, R
//                and M, or - for none) for that many BIOS ticks; ticks R
//                holds them until the next reset (function 0 or 21h), which
//                a program makes as it ends; C catches the text screen as
//                it is when the step begins (three at most). The first step
//                begins at the program's first position read, and the last
//                one stays. Run again, it hands the resident copy the new
//                script and starts afresh.
//   MOUSESIM /R  (resident) writes "reads N", "resets N", "step N" (the
//                last step begun, counted from 1), then for each screen
//                caught "screen N", its rows and "attributes N" with two
//                hexadecimal digits per cell, one line per row.
// Exit codes: 0 installed, given a new script or reported, 2 bad argument,
// 3 /R without a resident copy.
#include "platform/machine.h"
#include "tests/dosbox/tools/mousesim_layout.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char MouseSimHandler[], MouseSimState[], MouseSimResidentEnd[];
}

namespace {

constexpr char signature[] = "MOUSESIM";

using tool::CodeOffset;
using tool::CodeSegment;

uint16_t State() { return CodeOffset(MouseSimState); }

uint16_t FindResident() {
    return tool::FindResident(0x33, MouseSimHandler, MouseSimState, signature, MOUSESIM_SIGNATURE_SIZE);
}

[[noreturn]] void BadArgument() {
    tool::Write("MOUSESIM: use column,row,buttons,ticks[,C] ... (ticks R: until a reset) or /R\r\n");
    platform::Terminate(2);
}

void WriteLine(const char* label, uint16_t value) {
    tool::Write(label);
    tool::WriteNumber(value);
    tool::Write("\r\n");
}

void Report(uint16_t segment) {
    uint16_t state = State();
    WriteLine("reads ", platform::PeekWord(segment, uint16_t(state + MOUSESIM_READS)));
    WriteLine("resets ", platform::PeekWord(segment, uint16_t(state + MOUSESIM_RESETS)));
    WriteLine("step ", uint8_t(platform::PeekByte(segment, uint16_t(state + MOUSESIM_STEP)) + 1));
    uint8_t snaps = platform::PeekByte(segment, uint16_t(state + MOUSESIM_SNAPS));
    for (uint8_t snap = 0; snap < snaps; ++snap) {
        uint8_t rows =
            uint8_t(platform::PeekByte(segment, uint16_t(state + MOUSESIM_SNAP_ROWS + snap)) + 1);
        if (rows > 50) rows = 50;
        uint16_t screen = uint16_t(state + MOUSESIM_SCREENS + snap * MOUSESIM_SCREEN_BYTES);
        WriteLine("screen ", uint16_t(snap + 1));
        for (uint8_t row = 0; row < rows; ++row) {
            char line[81];
            uint8_t length = 0;
            for (uint8_t column = 0; column < 80; ++column) {
                char c = char(platform::PeekByte(segment, uint16_t(screen + (row * 80 + column) * 2)));
                line[column] = c == '\0' ? ' ' : c;
                if (line[column] != ' ') length = uint8_t(column + 1);
            }
            line[length] = '\0';
            tool::Write(line);
            tool::Write("\r\n");
        }
        WriteLine("attributes ", uint16_t(snap + 1));
        for (uint8_t row = 0; row < rows; ++row) {
            char hex[161];
            for (uint8_t column = 0; column < 80; ++column) {
                uint8_t a = platform::PeekByte(segment, uint16_t(screen + (row * 80 + column) * 2 + 1));
                hex[2 * column] = "0123456789ABCDEF"[a >> 4];
                hex[2 * column + 1] = "0123456789ABCDEF"[a & 15];
            }
            hex[160] = '\0';
            tool::Write(hex);
            tool::Write("\r\n");
        }
    }
}

// A decimal number up to the next comma or the end of the word.
uint16_t Number(const char* text, uint8_t& at, uint8_t end) {
    if (at >= end || text[at] < '0' || text[at] > '9') BadArgument();
    uint16_t n = 0;
    for (; at < end && text[at] != ','; ++at) {
        if (text[at] < '0' || text[at] > '9') BadArgument();
        n = uint16_t(n * 10 + (text[at] - '0'));
    }
    return n;
}

void Comma(const char* text, uint8_t& at, uint8_t end) {
    if (at >= end || text[at] != ',') BadArgument();
    ++at;
}

// One word of the script into step `index` of the state in `segment`.
void ReadStep(const char* text, uint8_t at, uint8_t end, uint16_t segment, uint8_t index) {
    uint16_t step = uint16_t(State() + MOUSESIM_STEPS + index * MOUSESIM_STEP_BYTES);
    uint16_t column = Number(text, at, end);
    Comma(text, at, end);
    uint16_t row = Number(text, at, end);
    Comma(text, at, end);
    if (column < 1 || column > 80 || row < 1 || row > 100) BadArgument();
    uint8_t buttons = 0;
    for (; at < end && text[at] != ','; ++at) {
        char c = char(text[at] | 0x20);
        if (c == 'l') buttons |= 1;
        else if (c == 'r') buttons |= 2;
        else if (c == 'm') buttons |= 4;
        else if (c != '-') BadArgument();
    }
    Comma(text, at, end);
    uint16_t ticks;
    if (at < end && (text[at] | 0x20) == 'r') {
        ticks = MOUSESIM_UNTIL_RESET;
        ++at;
    } else {
        ticks = Number(text, at, end);
    }
    uint8_t catchScreen = 0;
    if (at < end) {
        Comma(text, at, end);
        if (at + 1 != end || (text[at] | 0x20) != 'c') BadArgument();
        catchScreen = 1;
    }
    platform::PokeWord(segment, uint16_t(step + MOUSESIM_STEP_X), uint16_t(8 * (column - 1)));
    platform::PokeWord(segment, uint16_t(step + MOUSESIM_STEP_Y), uint16_t(8 * (row - 1)));
    platform::PokeByte(segment, uint16_t(step + MOUSESIM_STEP_BUTTONS), buttons);
    platform::PokeByte(segment, uint16_t(step + MOUSESIM_STEP_CATCH), catchScreen);
    platform::PokeWord(segment, uint16_t(step + MOUSESIM_STEP_TICKS), ticks);
}

// Keeps the PSP and the code segment up to the end of the screens caught.
[[noreturn]] void Install() {
    uint16_t code = CodeSegment();
    tool::HookInterrupt(0x33, code, CodeOffset(MouseSimHandler),
                        uint16_t(State() + MOUSESIM_PREVIOUS));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() +
                                (CodeOffset(MouseSimResidentEnd) + 15) / 16));
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    uint16_t resident = FindResident();
    if (tail.length >= 2 && tail.text[0] == '/') {
        if ((tail.text[1] | 0x20) != 'r') BadArgument();
        if (resident == 0) {
            tool::Write("MOUSESIM: not resident\r\n");
            platform::Terminate(3);
        }
        Report(resident);
        platform::Terminate(0);
    }
    uint16_t segment = resident != 0 ? resident : CodeSegment();
    uint8_t count = 0;
    uint8_t at = 0;
    while (at < tail.length) {
        if (tail.text[at] == ' ' || tail.text[at] == '\t') {
            ++at;
            continue;
        }
        uint8_t end = at;
        while (end < tail.length && tail.text[end] != ' ' && tail.text[end] != '\t') ++end;
        if (count == MOUSESIM_MAX_STEPS) BadArgument();
        ReadStep(tail.text, at, end, segment, count++);
        at = end;
    }
    if (count == 0) BadArgument();
    uint16_t state = State();
    platform::PokeByte(segment, uint16_t(state + MOUSESIM_STEP_COUNT), count);
    platform::PokeByte(segment, uint16_t(state + MOUSESIM_STEP), 0xFF);
    platform::PokeByte(segment, uint16_t(state + MOUSESIM_SNAPS), 0);
    platform::PokeWord(segment, uint16_t(state + MOUSESIM_READS), 0);
    platform::PokeWord(segment, uint16_t(state + MOUSESIM_RESETS), 0);
    if (resident != 0) platform::Terminate(0);
    Install();
}
