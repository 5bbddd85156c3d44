// CACHESIM: a stand-in for a disk cache on the multiplex interrupt 2Fh,
// function 4A10h, so that the cache switching of the programs can be watched
// in DOSBox. The handler (cachesim.S) keeps a status byte per drive, counts
// the reset requests and logs the last 128 requests.
//
//   CACHESIM [/S:C=01,D=41,...]  installs it resident; drives not named are
//                                FFh (not cached) but C: and D:, which start
//                                at 01h (write caching on). "*=hh" sets all.
//                                When it is resident already, the /S settings
//                                go to the resident copy.
//   CACHESIM /Z                  (resident) zeroes the counters and the log.
//   CACHESIM /R                  writes the resident state to standard output:
//     status FF FF 41 41 FF ...  the 26 status bytes, A: to Z:
//     resets 1                   BX=0002h requests
//     requests 26                BX=0003h requests
//     log C0 C4 D0 D4 flush ...  oldest first: drive letter and sub-function,
//                                "flush" for a reset, "?" for a drive above Z:
// Exit codes: 0 installed or reported, 1 settings given to the resident copy,
// 2 bad argument, 3 /R without a resident copy, 4 another cache answers.
#include "platform/machine.h"
#include "tests/dosbox/tools/cachesim_layout.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char CacheSimHandler[], CacheSimState[], CacheSimResidentEnd[];
}

namespace {

struct __attribute__((packed)) ResidentState {
    char signature[CACHESIM_SIGNATURE_SIZE];
    uint16_t previousOffset, previousSegment;
    uint16_t resets;
    uint16_t requests;
    uint8_t logNext, unused;
    uint8_t status[CACHESIM_DRIVES];
    uint8_t log[CACHESIM_LOG_ENTRIES][2];
};
static_assert(offsetof(ResidentState, previousOffset) == CACHESIM_PREVIOUS &&
                  offsetof(ResidentState, resets) == CACHESIM_RESETS &&
                  offsetof(ResidentState, requests) == CACHESIM_REQUESTS &&
                  offsetof(ResidentState, logNext) == CACHESIM_LOG_NEXT &&
                  offsetof(ResidentState, status) == CACHESIM_STATUS &&
                  offsetof(ResidentState, log) == CACHESIM_LOG && sizeof(ResidentState) == CACHESIM_SIZE,
              "layout shared with cachesim.S");

constexpr char signature[] = "CACHESIM";

enum ExitCode : uint8_t { Done = 0, Updated = 1, BadArgument = 2, NotResident = 3, ForeignCache = 4 };

using tool::CodeOffset;
using tool::CodeSegment;

struct Options {
    bool report = false;
    bool zero = false;
    uint8_t settings = 0;  // how many of the pairs below
    int8_t drive[52];      // 0..25, or -1 for every drive
    uint8_t value[52];
};

[[noreturn]] void Fail(uint8_t code, const char* message) {
    tool::Write("CACHESIM: ");
    tool::Write(message);
    tool::Write("\r\n");
    platform::Terminate(code);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// "C=01,D=41,*=FF" from `at` to the end of the word.
void ReadSettings(const char* text, uint8_t at, uint8_t end, Options& options) {
    while (at < end) {
        char letter = Upper(text[at]);
        if (at + 2 >= end || text[at + 1] != '=' || !(letter == '*' || (letter >= 'A' && letter <= 'Z')))
            Fail(BadArgument, "bad /S setting, expected e.g. /S:C=01,D=41");
        at = uint8_t(at + 2);
        int value = 0, digits = 0;
        for (; at < end && text[at] != ','; ++at, ++digits) {
            int digit = HexDigit(Upper(text[at]));
            if (digit < 0 || digits == 2) Fail(BadArgument, "bad /S value, expected one or two hex digits");
            value = value << 4 | digit;
        }
        if (digits == 0 || options.settings == sizeof options.value) Fail(BadArgument, "bad /S setting");
        options.drive[options.settings] = letter == '*' ? -1 : int8_t(letter - 'A');
        options.value[options.settings++] = uint8_t(value);
        if (at < end) ++at;  // the comma
    }
}

Options ReadOptions() {
    Options options;
    tool::CommandTail tail = tool::ReadCommandTail();
    for (uint8_t at = 0; at < tail.length;) {
        if (tail.text[at] == ' ' || tail.text[at] == '\t') {
            ++at;
            continue;
        }
        uint8_t end = at;
        while (end < tail.length && tail.text[end] != ' ' && tail.text[end] != '\t') ++end;
        char option = end - at >= 2 && tail.text[at] == '/' ? Upper(tail.text[at + 1]) : '\0';
        if (option == 'R' && end - at == 2)
            options.report = true;
        else if (option == 'Z' && end - at == 2)
            options.zero = true;
        else if (option == 'S' && end - at > 3 && tail.text[at + 2] == ':')
            ReadSettings(tail.text, uint8_t(at + 3), end, options);
        else
            Fail(BadArgument, "unknown argument; use /S:C=01,D=41 /Z /R");
        at = end;
    }
    return options;
}

// The state of a resident copy, found through its private call; a segment
// of 0 when none answers.
platform::FarPointer FindResident() {
    Registers regs;
    regs.ax = 0x4A10;
    regs.bx = CACHESIM_LOCATE;
    platform::Interrupt(0x2F, regs);
    if (regs.ax != 0xBABE) return {0, 0};
    char found[CACHESIM_SIGNATURE_SIZE];
    platform::CopyFromFar(found, regs.es, regs.bx, sizeof found);
    for (uint8_t i = 0; i < sizeof found; ++i)
        if (found[i] != signature[i]) return {0, 0};
    return {regs.es, regs.bx};
}

bool SomeCacheAnswers() {
    Registers regs;
    regs.ax = 0x4A10;
    platform::Interrupt(0x2F, regs);
    return regs.ax == 0xBABE;
}

void ApplySettings(platform::FarPointer state, const Options& options) {
    for (uint8_t i = 0; i < options.settings; ++i)
        for (uint8_t drive = 0; drive < CACHESIM_DRIVES; ++drive)
            if (options.drive[i] < 0 || options.drive[i] == drive)
                platform::PokeByte(state.segment, uint16_t(state.offset + CACHESIM_STATUS + drive),
                                   options.value[i]);
}

void ZeroCounters(platform::FarPointer state) {
    platform::PokeWord(state.segment, uint16_t(state.offset + CACHESIM_RESETS), 0);
    platform::PokeWord(state.segment, uint16_t(state.offset + CACHESIM_REQUESTS), 0);
    platform::PokeByte(state.segment, uint16_t(state.offset + CACHESIM_LOG_NEXT), 0);
}

void WriteHexByte(uint8_t value) {
    char text[4] = {' ', "0123456789ABCDEF"[value >> 4], "0123456789ABCDEF"[value & 15], '\0'};
    tool::Write(text);
}

void Report(platform::FarPointer at) {
    ResidentState state;
    platform::CopyFromFar(&state, at.segment, at.offset, sizeof state);
    tool::Write("status");
    for (uint8_t status : state.status) WriteHexByte(status);
    tool::Write("\r\nresets ");
    tool::WriteNumber(state.resets);
    tool::Write("\r\nrequests ");
    tool::WriteNumber(state.requests);
    tool::Write("\r\nlog");
    uint32_t logged = uint32_t(state.resets) + state.requests;
    uint8_t count = logged < CACHESIM_LOG_ENTRIES ? uint8_t(logged) : CACHESIM_LOG_ENTRIES;
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t* entry = state.log[(state.logNext - count + i) & (CACHESIM_LOG_ENTRIES - 1)];
        if (entry[0] == CACHESIM_LOG_RESET) {
            tool::Write(" flush");
            continue;
        }
        char text[4] = {' ', entry[0] < CACHESIM_DRIVES ? char('A' + entry[0]) : '?',
                        "0123456789ABCDEF"[entry[1] & 15], '\0'};
        tool::Write(text);
    }
    tool::Write("\r\n");
}

// Keeps the PSP and the code segment up to the end of the handler's state.
[[noreturn]] void Install(const Options& options) {
    uint16_t code = CodeSegment();
    platform::FarPointer state{code, CodeOffset(CacheSimState)};
    for (uint8_t drive = 0; drive < CACHESIM_DRIVES; ++drive)
        platform::PokeByte(code, uint16_t(state.offset + CACHESIM_STATUS + drive),
                           drive == 2 || drive == 3 ? 0x01 : 0xFF);
    ApplySettings(state, options);

    tool::HookInterrupt(0x2F, code, CodeOffset(CacheSimHandler),
                        uint16_t(state.offset + CACHESIM_PREVIOUS));

    uint16_t psp = platform::ProgramSegment();
    uint16_t paragraphs = uint16_t(code - psp + (CodeOffset(CacheSimResidentEnd) + 15) / 16);
    tool::Write("CACHESIM: resident, ");
    tool::WriteNumber(uint32_t(paragraphs) * 16);
    tool::Write(" bytes\r\n");
    tool::StayResident(paragraphs);
}

}  // namespace

extern "C" void DosStart() {
    Options options = ReadOptions();
    platform::FarPointer resident = FindResident();
    if (options.report) {
        if (resident.segment == 0) Fail(NotResident, "not resident");
        Report(resident);
        platform::Terminate(Done);
    }
    if (resident.segment != 0) {
        ApplySettings(resident, options);
        if (options.zero) ZeroCounters(resident);
        platform::Terminate(Updated);
    }
    if (SomeCacheAnswers()) Fail(ForeignCache, "another disk cache answers int 2Fh AX=4A10h");
    Install(options);
}
