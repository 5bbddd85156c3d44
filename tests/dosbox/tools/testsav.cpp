// TESTSAV: a screen saver for the menu's tests. Each run writes the next
// free C:\RUNn.TXT (n = 1 to 9):
//   tail <command tail as given, blanks kept, between brackets>
//   memory total <KB> menu <bytes> saver <bytes> free <bytes> largest <bytes> other <bytes>
//            (the memory control blocks: owned by the program that started
//            it, by itself, free, the largest free one, and the rest)
//   blocks <segment>:<owner M(enu), S(aver), F(ree) or O(ther)>:<bytes> ...
//   clock <year> <month> <day> <hour> <minute> <second>
//   ticks <the BIOS tick count>
//   video <mode> rows <n> height <scan lines>
//   mouse <x> <y>
//   vectors <00h> <1Bh> <23h> <24h>  (segment:offset each)
//   then the screen as the saver found it, one line per row, blanks at the
//   ends dropped, and after "attributes" the rows' attributes in hex.
// With "/T" in the tail it stays resident, keeping its memory, and leaves
// no key. Otherwise the first run, unless the tail holds "/Q", leaves the
// machine changed:
// another row count, its own picture, the pointer moved, and the key 'x' in
// the buffer. Other runs (and a first with "/Q") leave F1 and then Esc.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

namespace {

uint16_t handle;

bool DosCall(Registers& regs) {
    platform::Interrupt(0x21, regs);
    return !(regs.flags & platform::CarryFlag);
}

// The report goes to the RUNn.TXT file open on `handle`.
void Put(const char* text) { tool::Write(text, handle); }
void PutNumber(uint32_t value) { tool::WriteNumber(value, handle); }
void PutHex(uint16_t value) { tool::WriteHex(value, handle); }

bool Exists(const char* name) {
    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, name, 14);
    Registers regs;
    regs.ax = 0x4300;
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    return DosCall(regs);
}

void Memory() {
    Registers regs;
    platform::Interrupt(0x12, regs);
    uint16_t totalKb = regs.ax;
    regs = Registers();
    regs.ax = 0x5200;
    DosCall(regs);
    uint16_t mcb = platform::PeekWord(regs.es, uint16_t(regs.bx - 2));
    uint16_t self = platform::ProgramSegment();
    uint16_t parent = platform::PeekWord(self, 0x16);
    uint32_t menu = 0, saver = 0, free = 0, largest = 0, other = 0;
    uint16_t first = mcb;
    for (int guard = 0; guard < 1000 && mcb < 0xA000; ++guard) {
        uint8_t kind = platform::PeekByte(mcb, 0);
        uint16_t owner = platform::PeekWord(mcb, 1);
        uint32_t bytes = uint32_t(platform::PeekWord(mcb, 3)) * 16;
        if (owner == 0) {
            free += bytes;
            if (bytes > largest) largest = bytes;
        } else if (owner == parent) {
            menu += bytes + 16;
        } else if (owner == self) {
            saver += bytes + 16;
        } else {
            other += bytes + 16;
        }
        if (kind == 'Z') break;
        mcb = uint16_t(mcb + 1 + platform::PeekWord(mcb, 3));
    }
    Put("memory total ");
    PutNumber(totalKb);
    Put(" menu ");
    PutNumber(menu);
    Put(" saver ");
    PutNumber(saver);
    Put(" free ");
    PutNumber(free);
    Put(" largest ");
    PutNumber(largest);
    Put(" other ");
    PutNumber(other);
    Put("\r\nblocks");
    mcb = first;
    for (int guard = 0; guard < 1000 && mcb < 0xA000; ++guard) {
        uint16_t owner = platform::PeekWord(mcb, 1);
        Put(" ");
        PutHex(mcb);
        Put(owner == 0 ? ":F:" : owner == parent ? ":M:" : owner == self ? ":S:" : ":O:");
        PutNumber(uint32_t(platform::PeekWord(mcb, 3)) * 16);
        if (platform::PeekByte(mcb, 0) == 'Z') break;
        mcb = uint16_t(mcb + 1 + platform::PeekWord(mcb, 3));
    }
    Put("\r\n");
}

void Clock() {
    Registers date;
    date.ax = 0x2A00;
    DosCall(date);
    Registers time;
    time.ax = 0x2C00;
    DosCall(time);
    Put("clock ");
    PutNumber(date.cx);
    Put(" ");
    PutNumber(platform::High(date.dx));
    Put(" ");
    PutNumber(platform::Low(date.dx));
    Put(" ");
    PutNumber(platform::High(time.cx));
    Put(" ");
    PutNumber(platform::Low(time.cx));
    Put(" ");
    PutNumber(platform::High(time.dx));
    Put("\r\nticks ");
    PutNumber(platform::PeekWord(0x40, 0x6C) | uint32_t(platform::PeekWord(0x40, 0x6E)) << 16);
    Put("\r\n");
}

void Vectors() {
    Put("vectors");
    const uint8_t numbers[] = {0x00, 0x1B, 0x23, 0x24};
    for (uint8_t n : numbers) {
        Put(" ");
        PutHex(platform::PeekWord(0, uint16_t(n * 4 + 2)));
        Put(":");
        PutHex(platform::PeekWord(0, uint16_t(n * 4)));
    }
    Put("\r\n");
}

uint8_t Rows() { return uint8_t(platform::PeekByte(0x40, 0x84) + 1); }

void Screen() {
    uint8_t rows = Rows();
    if (rows > 50) rows = 50;
    for (uint8_t row = 0; row < rows; ++row) {
        char line[83];
        uint8_t length = 0;
        for (uint8_t column = 0; column < 80; ++column) {
            char c = char(platform::PeekByte(0xB800, uint16_t((row * 80 + column) * 2)));
            line[column] = c == '\0' ? ' ' : c;
            if (line[column] != ' ') length = uint8_t(column + 1);
        }
        line[length++] = '\r';
        line[length++] = '\n';
        line[length] = '\0';
        Put(line);
    }
    Put("attributes\r\n");
    for (uint8_t row = 0; row < rows; ++row) {
        char hex[163];
        for (uint8_t column = 0; column < 80; ++column) {
            uint8_t a = platform::PeekByte(0xB800, uint16_t((row * 80 + column) * 2 + 1));
            hex[2 * column] = "0123456789ABCDEF"[a >> 4];
            hex[2 * column + 1] = "0123456789ABCDEF"[a & 15];
        }
        hex[160] = '\r';
        hex[161] = '\n';
        hex[162] = '\0';
        Put(hex);
    }
}

void LeaveKey(uint16_t key) {
    Registers regs;
    regs.ax = 0x0500;
    regs.cx = key;
    platform::Interrupt(0x16, regs);
}

// Another row count, a picture of its own, the pointer elsewhere.
void Scramble() {
    bool many = Rows() > 25;
    Registers regs;
    regs.ax = 0x0003;
    platform::Interrupt(0x10, regs);
    if (!many) {
        regs = Registers();
        regs.ax = 0x1112;
        platform::Interrupt(0x10, regs);
    }
    for (uint16_t cell = 0; cell < 4000; ++cell) platform::PokeWord(0xB800, uint16_t(cell * 2), 0x4E2A);
    regs = Registers();
    regs.ax = 0x0004;
    regs.cx = 600;
    regs.dx = 180;
    platform::Interrupt(0x33, regs);
}

}  // namespace

extern "C" void DosStart() {
    tool::CommandTail tail = tool::ReadCommandTail();
    char name[] = "C:\\RUN1.TXT";
    while (name[6] < '9' && Exists(name)) ++name[6];
    bool first = name[6] == '1';
    bool quit = false, resident = false;
    for (uint8_t i = 0; i + 1 < tail.length; ++i) {
        if (tail.text[i] == '/' && (tail.text[i + 1] | 0x20) == 'q') quit = true;
        if (tail.text[i] == '/' && (tail.text[i + 1] | 0x20) == 't') resident = true;
    }

    platform::FarPointer buffer = platform::TransferBuffer();
    platform::CopyToFar(buffer.segment, buffer.offset, name, sizeof name);
    Registers regs;
    regs.ax = 0x3C00;
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    if (!DosCall(regs)) platform::Terminate(1);
    handle = regs.ax;

    // The tail as DOS keeps it, leading blank included.
    char raw[130];
    uint16_t psp = platform::ProgramSegment();
    uint8_t length = platform::PeekByte(psp, 0x80);
    if (length > 126) length = 126;
    platform::CopyFromFar(raw, psp, 0x81, length);
    raw[length] = '\0';
    Put("tail [");
    Put(raw);
    Put("]\r\n");
    Memory();
    Clock();
    Put("video ");
    PutNumber(platform::PeekByte(0x40, 0x49));
    Put(" rows ");
    PutNumber(Rows());
    Put(" height ");
    PutNumber(platform::PeekByte(0x40, 0x85));
    Put("\r\n");
    regs = Registers();
    regs.ax = 0x0003;
    platform::Interrupt(0x33, regs);
    Put("mouse ");
    PutNumber(regs.cx);
    Put(" ");
    PutNumber(regs.dx);
    Put("\r\n");
    Vectors();
    Screen();
    regs = Registers();
    regs.ax = 0x3E00;
    regs.bx = handle;
    DosCall(regs);

    if (resident) {
        regs = Registers();
        regs.ax = 0x3107;
        regs.dx = platform::PeekWord(uint16_t(psp - 1), 3);
        platform::Interrupt(0x21, regs);
    }
    if (first && !quit) {
        Scramble();
        LeaveKey(0x2D78);  // x
    } else {
        LeaveKey(0x3B00);  // F1
        LeaveKey(0x011B);  // Esc
    }
    platform::Terminate(7);
}
