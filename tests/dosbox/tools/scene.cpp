// SCENE: the DOSBox twin of quorvane-sim's scripted mode. It stays
// resident, types a key script into the programs that run after it, a key
// at a time as they ask, and catches the screen with its attributes at the
// script's marks (simrun/scene_format.h).
//
//   SCENE /L FILE  installs it if need be and loads the key script in FILE,
//                  forgetting the captures of the script before
//   SCENE /E       (resident) catches the screen as it is now, the end of
//                  a run
//   SCENE /D       (resident) writes the capture file of the loaded script
//                  to standard output, which must be redirected to a file
//   SCENE /P       sets the text mode the card starts in (7 on a monochrome
//                  card, else 3) and the clock to 1 January 1996, noon, as
//                  the simulated PC is at power-on
// Exit codes: 0 done, 2 bad argument, 3 not resident, 4 script unreadable,
// unknown key or too long.
#include "console/console.h"
#include "platform/bios_data.h"
#include "platform/machine.h"
#include "simrun/scene_format.h"
#include "tests/dosbox/tools/scene_layout.h"
#include "tests/dosbox/tools/resident.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

extern "C" {
// Code segment labels: their addresses are offsets in CS, never data.
extern const char SceneKeyHandler[], SceneWaitHandler[], SceneState[], SceneResidentEnd[];
}

namespace {

constexpr char signature[] = "SCENE   ";
constexpr uint16_t scriptTextSize = 4096;
char scriptText[scriptTextSize];

using tool::CodeOffset;
using tool::CodeSegment;
uint16_t State(uint16_t field) { return uint16_t(CodeOffset(SceneState) + field); }

uint16_t FindResident() {
    return tool::FindResident(0x16, SceneKeyHandler, SceneState, signature, SCENE_SIGNATURE_SIZE);
}

[[noreturn]] void Fail(uint8_t code, const char* message) {
    tool::Write("SCENE: ");
    tool::Write(message);
    tool::Write("\r\n");
    platform::Terminate(code);
}

// The text of FILE (name NUL-terminated); its length.
uint16_t ReadScriptText(const char* name) {
    platform::FarPointer buffer = platform::TransferBuffer();
    uint16_t nameLength = 0;
    while (name[nameLength]) ++nameLength;
    platform::CopyToFar(buffer.segment, buffer.offset, name, uint16_t(nameLength + 1));
    Registers regs;
    regs.ax = 0x3D00;
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    platform::Interrupt(0x21, regs);
    if (regs.flags & platform::CarryFlag) Fail(4, "script file not found");
    uint16_t handle = regs.ax;
    uint16_t length = 0;
    for (;;) {
        regs = Registers();
        regs.ax = 0x3F00;
        regs.bx = handle;
        regs.cx = platform::TransferBufferSize;
        regs.ds = buffer.segment;
        regs.dx = buffer.offset;
        platform::Interrupt(0x21, regs);
        if ((regs.flags & platform::CarryFlag) || regs.ax == 0) break;
        if (length + regs.ax > scriptTextSize) Fail(4, "script too long");
        platform::CopyFromFar(scriptText + length, buffer.segment, buffer.offset, regs.ax);
        length = uint16_t(length + regs.ax);
    }
    regs = Registers();
    regs.ax = 0x3E00;
    regs.bx = handle;
    platform::Interrupt(0x21, regs);
    return length;
}

void Load(uint16_t segment, const char* name) {
    uint16_t length = ReadScriptText(name);
    uint16_t items = 0;
    uint32_t at = 0;
    for (;;) {
        int32_t item = scene::NextScriptItem(scriptText, length, at);
        if (item == -1) break;
        if (item == -2) Fail(4, "unknown key in the script");
        if (items == SCENE_SCRIPT_ITEMS) Fail(4, "script too long");
        platform::PokeWord(segment, State(uint16_t(SCENE_SCRIPT + 2 * items)), uint16_t(item));
        ++items;
    }
    platform::PokeWord(segment, State(SCENE_SCRIPT_AT), 0);
    platform::PokeWord(segment, State(SCENE_FED), 0);
    platform::PokeWord(segment, State(SCENE_USED), 0);
    platform::PokeByte(segment, State(SCENE_OVERFLOW), 0);
    platform::PokeByte(segment, State(SCENE_RAN_OUT), 0);
    platform::PokeWord(segment, State(SCENE_SCRIPT_LENGTH), items);
}

// The cell of the mouse driver's position; FFh FFh without a driver.
void PointerCell(uint8_t& column, uint8_t& row) {
    column = row = SCENE_NO_POINTER;
    if (platform::PeekWord(0, 0x33 * 4) == 0 && platform::PeekWord(0, 0x33 * 4 + 2) == 0) return;
    Registers regs;
    regs.ax = 3;
    platform::Interrupt(0x33, regs);
    column = uint8_t(regs.cx >> 3);
    row = uint8_t(regs.dx >> 3);
}

// The end capture, made as the resident handlers make theirs.
void CaptureNow(uint16_t segment) {
    uint8_t rowByte = platform::PeekByte(bios::Segment, bios::LastRow);
    uint8_t mode = platform::PeekByte(bios::Segment, bios::VideoMode);
    uint8_t rows = scene::CaptureRows(rowByte);
    uint16_t used = platform::PeekWord(segment, State(SCENE_USED));
    uint16_t size = uint16_t(SCENE_CAPTURE_HEADER + rows * SCENE_ROW_BYTES);
    if (uint32_t(used) + size > SCENE_CAPTURE_BYTES) {
        platform::PokeByte(segment, State(SCENE_OVERFLOW), 1);
        return;
    }
    uint16_t to = State(uint16_t(SCENE_CAPTURES + used));
    uint8_t header[SCENE_CAPTURE_HEADER] = {SCENE_KIND_END, rowByte, mode, rows, 0, 0};
    PointerCell(header[4], header[5]);
    platform::CopyToFar(segment, to, header, SCENE_CAPTURE_HEADER);
    to = uint16_t(to + SCENE_CAPTURE_HEADER);
    uint16_t video = mode == ModeMono ? MonoTextSegment : ColourTextSegment;
    uint16_t from = platform::PeekWord(bios::Segment, bios::PageStart);
    char row[SCENE_ROW_BYTES];
    for (uint8_t r = 0; r < rows; ++r) {
        platform::CopyFromFar(row, video, uint16_t(from + r * SCENE_ROW_BYTES), SCENE_ROW_BYTES);
        platform::CopyToFar(segment, uint16_t(to + r * SCENE_ROW_BYTES), row, SCENE_ROW_BYTES);
    }
    platform::PokeWord(segment, State(SCENE_USED), uint16_t(used + size));
}

void WriteOut(uint16_t segment, uint16_t offset, uint16_t count) {
    Registers regs;
    regs.ax = 0x4000;
    regs.bx = 1;
    regs.cx = count;
    regs.ds = segment;
    regs.dx = offset;
    platform::Interrupt(0x21, regs);
}

void Dump(uint16_t segment) {
    uint16_t left = uint16_t(platform::PeekWord(segment, State(SCENE_SCRIPT_LENGTH)) -
                             platform::PeekWord(segment, State(SCENE_SCRIPT_AT)));
    uint16_t fed = platform::PeekWord(segment, State(SCENE_FED));
    uint8_t header[SCENE_FILE_HEADER] = {'Q', 'S', 'C', 'N', platform::Low(left), platform::High(left),
                                         platform::Low(fed), platform::High(fed),
                                         platform::PeekByte(segment, State(SCENE_OVERFLOW)), 0};
    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, header, SCENE_FILE_HEADER);
    WriteOut(buffer.segment, buffer.offset, SCENE_FILE_HEADER);
    WriteOut(segment, State(SCENE_CAPTURES), platform::PeekWord(segment, State(SCENE_USED)));
}

// Keeps the PSP and the code segment up to the end of the captures.
[[noreturn]] void Install() {
    uint16_t code = CodeSegment();
    tool::HookInterrupt(0x16, code, CodeOffset(SceneKeyHandler), State(SCENE_PREVIOUS_KEYS));
    tool::HookInterrupt(0x15, code, CodeOffset(SceneWaitHandler), State(SCENE_PREVIOUS_WAIT));
    tool::StayResident(uint16_t(code - platform::ProgramSegment() + (CodeOffset(SceneResidentEnd) + 15) / 16));
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    if (tail.length < 2 || tail.text[0] != '/') Fail(2, "use /L FILE, /P, /E or /D");
    char option = char(tail.text[1] | 0x20);
    uint16_t resident = FindResident();
    if (option == 'l') {
        uint8_t at = 2;
        while (at < tail.length && tail.text[at] == ' ') ++at;
        if (at == tail.length) Fail(2, "/L wants a file");
        if (resident != 0) {
            Load(resident, tail.text + at);
            platform::Terminate(0);
        }
        Load(CodeSegment(), tail.text + at);
        Install();
    }
    if (option == 'p') {
        Registers regs;
        regs.ax = (platform::PeekByte(bios::Segment, bios::Equipment) & 0x30) == 0x30 ? ModeMono : ModeColour80;
        platform::Interrupt(0x10, regs);
        regs = Registers();
        regs.ax = 0x2B00;
        regs.cx = 1996;
        regs.dx = 0x0101;
        platform::Interrupt(0x21, regs);
        // DOSBox ignores DOS's set time; the BIOS tick count it keeps. The
        // first tick of the afternoon, so that DOS reads 12:00:00.
        constexpr uint32_t noonTicks = (43200ULL * 1193180 + 65535) / 65536;
        regs = Registers();
        regs.ax = 0x0100;
        regs.cx = uint16_t(noonTicks >> 16);
        regs.dx = uint16_t(noonTicks & 0xFFFF);
        platform::Interrupt(0x1A, regs);
        platform::Terminate(0);
    }
    if (option != 'e' && option != 'd') Fail(2, "use /L FILE, /P, /E or /D");
    if (resident == 0) Fail(3, "not resident");
    if (option == 'e')
        CaptureNow(resident);
    else
        Dump(resident);
    platform::Terminate(0);
}
