// PLATTEST: checks the real-mode machine layer against DOS and the BIOS
// themselves. Prints one "ok"/"FAIL" line per check and exits with the
// number of failed checks (0 = all passed).
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

using platform::Registers;

namespace {

// Counts the failed checks and becomes the exit code. It starts at zero only because startup
// clears BSS.
uint8_t failures;
// Nothing ever writes this array, so CheckCompiledCode can find it all zero only if startup
// cleared BSS.
uint32_t zeroedAtStart[8];       // must start out zero
// The nonzero initialiser puts this in the loaded data image. If it reads 0x1234, the data arrived
// with the program.
uint16_t initialised = 0x1234;   // must arrive with the image

// Prints one line per check and counts each failure.
void Check(bool passed, const char* name) {
    tool::Write(passed ? "ok   " : "FAIL ");
    tool::Write(name);
    tool::Write("\r\n");
    if (!passed) ++failures;
}

// Only AX is set; the caller reads DOS's results from the returned copy.
Registers Dos(uint16_t ax) {
    Registers regs;
    regs.ax = ax;
    platform::Interrupt(0x21, regs);
    return regs;
}

bool SameBytes(const void* a, const void* b, uint16_t count) {
    auto* x = static_cast<const uint8_t*>(a);
    auto* y = static_cast<const uint8_t*>(b);
    for (uint16_t i = 0; i < count; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// Switch tables and function pointers live in the data segment while the
// code they name lives in the code segment.
int Twice(int x) { return 2 * x; }
int Square(int x) { return x * x; }
// Seven dense cases, kept out of line, so the switch can be built as a table. For inputs -1
// through 7, the values 10 to 76 add up to 301 and the two defaults give -2, making 299.
__attribute__((noinline)) int Classify(int x) {
    switch (x) {
    case 0: return 10;
    case 1: return 21;
    case 2: return 32;
    case 3: return 43;
    case 4: return 54;
    case 5: return 65;
    case 6: return 76;
    default: return -1;
    }
}

struct Big {
    uint8_t bytes[300];
};
// Sets every seventh byte, so with seed 3, bytes[7] is 10. The 300-byte result is returned by
// value.
__attribute__((noinline)) Big MakeBig(uint8_t seed) {
    Big big{};
    for (uint16_t i = 0; i < sizeof big.bytes; i += 7) big.bytes[i] = uint8_t(seed + i);
    return big;
}

void CheckRegisters() {
    // Function 30h returns the major DOS version in AL.
    Registers version = Dos(0x3000);
    Check(platform::Low(version.ax) >= 3, "DOS version read back through AX");

    // Function 2Fh returns the DTA in ES:BX. At start it is the default, at offset 80h of the PSP.
    Registers dta = Dos(0x2F00);
    Check(dta.es == platform::ProgramSegment() && dta.bx == 0x80, "ES:BX of the DTA come back");

    // Function 62h returns the PSP segment in BX.
    Registers psp = Dos(0x6200);
    Check(psp.bx == platform::ProgramSegment(), "program segment matches DOS");

    // Open of a missing file: carry set and error 2 in AX.
    platform::FarPointer buffer = platform::TransferBuffer();
    // The name goes through the transfer buffer because DOS reads it at DS:DX.
    const char missing[] = "NOSUCH.XYZ";
    platform::CopyToFar(buffer.segment, buffer.offset, missing, sizeof missing);
    Registers open;
    open.ax = 0x3D00;
    open.ds = buffer.segment;
    open.dx = buffer.offset;
    platform::Interrupt(0x21, open);
    Check((open.flags & platform::CarryFlag) && open.ax == 2, "carry flag and error code of a failed open");

    // SI, DI and BP pass through: int 21h AH=29h parses DS:SI into ES:DI.
    const char name[] = "ab.txt";
    // The file control block is written at offset 64. Its name field starts one byte later, after
    // the drive byte. SI must move past the six characters of "ab.txt", and BP is a marker that
    // must survive the call.
    platform::CopyToFar(buffer.segment, buffer.offset, name, sizeof name);
    Registers parse;
    parse.ax = 0x2900;
    parse.ds = buffer.segment;
    parse.si = buffer.offset;
    parse.es = buffer.segment;
    parse.di = uint16_t(buffer.offset + 64);
    parse.bp = 0x5A5A;
    platform::Interrupt(0x21, parse);
    char fcbName[11];
    platform::CopyFromFar(fcbName, buffer.segment, uint16_t(buffer.offset + 65), 11);
    Check(parse.si == buffer.offset + 6 && parse.di == buffer.offset + 64 && parse.bp == 0x5A5A &&
              SameBytes(fcbName, "AB      TXT", 11),
          "SI, DI, BP and ES:DI buffer of a file name parse");
}

// The name sits at the start of the buffer, the data at +16 and the read-back at +256, so the
// three never overlap. Results are checked only at the end, so the file is removed even when an
// earlier step fails.
void CheckFileRoundTrip() {
    platform::FarPointer buffer = platform::TransferBuffer();
    const char name[] = "PLATTEST.TMP";
    platform::CopyToFar(buffer.segment, buffer.offset, name, sizeof name);
    Registers create;
    create.ax = 0x3C00;
    create.ds = buffer.segment;
    create.dx = buffer.offset;
    platform::Interrupt(0x21, create);
    uint16_t handle = create.ax;

    char data[200];
    for (uint16_t i = 0; i < sizeof data; ++i) data[i] = char(i * 3 + 1);
    platform::CopyToFar(buffer.segment, uint16_t(buffer.offset + 16), data, sizeof data);
    Registers write;
    write.ax = 0x4000;
    write.bx = handle;
    write.cx = sizeof data;
    write.ds = buffer.segment;
    write.dx = uint16_t(buffer.offset + 16);
    platform::Interrupt(0x21, write);
    Registers close;
    close.ax = 0x3E00;
    close.bx = handle;
    platform::Interrupt(0x21, close);

    Registers open;
    open.ax = 0x3D00;
    open.ds = buffer.segment;
    open.dx = buffer.offset;
    platform::Interrupt(0x21, open);
    Registers read;
    read.ax = 0x3F00;
    read.bx = open.ax;
    // Asks for 300 bytes. Because the file holds only 200, read.ax reports the file's length.
    read.cx = 300;
    read.ds = buffer.segment;
    read.dx = uint16_t(buffer.offset + 256);
    platform::Interrupt(0x21, read);
    char back[200];
    platform::CopyFromFar(back, buffer.segment, uint16_t(buffer.offset + 256), sizeof back);
    close.ax = 0x3E00;
    close.bx = open.ax;
    platform::Interrupt(0x21, close);
    Registers remove;
    remove.ax = 0x4100;
    remove.ds = buffer.segment;
    remove.dx = buffer.offset;
    platform::Interrupt(0x21, remove);

    Check(!(create.flags & platform::CarryFlag) && write.ax == sizeof data && read.ax == sizeof data &&
              SameBytes(data, back, sizeof data) && !(remove.flags & platform::CarryFlag),
          "file written and read back through the transfer buffer");
}

void CheckFarMemory() {
    Check(platform::PeekWord(0x40, 0x4A) == 80, "BIOS columns at 0040:004A");
    // Mode 7 is the monochrome card, whose text memory is at B000h.
    uint16_t video = platform::PeekByte(0x40, 0x49) == 7 ? 0xB000 : 0xB800;
    // Offset 158 is the last cell of the top row. It is saved and restored so the screen is left
    // as it was.
    uint16_t saved = platform::PeekWord(video, 158);
    platform::PokeWord(video, 158, 0x1E41);
    uint16_t word = platform::PeekWord(video, 158);
    // A byte write changes only the character, not the attribute.
    platform::PokeByte(video, 158, 'Z');
    uint8_t byte = platform::PeekByte(video, 158);
    platform::PokeWord(video, 158, saved);
    Check(word == 0x1E41 && byte == 'Z', "text screen memory written and read");

    // More than our own memory: DOS must have space left after the resize.
    Registers largest;
    // Asking for FFFFh paragraphs fails and returns the largest free block in BX. 6000h paragraphs
    // is 384 KB.
    largest.ax = 0x4800;
    largest.bx = 0xFFFF;
    platform::Interrupt(0x21, largest);
    Check(largest.bx >= 0x6000, "memory given back to DOS at start");

    Registers allocate;
    allocate.ax = 0x4800;
    allocate.bx = 0x100;  // 4 KB
    platform::Interrupt(0x21, allocate);
    uint16_t block = allocate.ax;
    bool allocated = !(allocate.flags & platform::CarryFlag);
    for (uint16_t i = 0; i < 64; ++i) platform::PokeByte(block, i, uint8_t(i));
    // Destination first, then source. Afterwards, bytes 8 to 39 must read 0 to 31, which a plain
    // forward copy would smear.
    platform::MoveFar(block, 8, block, 0, 32);  // overlapping, forwards target
    bool up = true;
    for (uint16_t i = 0; i < 32; ++i) up = up && platform::PeekByte(block, uint16_t(8 + i)) == i;
    for (uint16_t i = 0; i < 64; ++i) platform::PokeByte(block, i, uint8_t(i));
    // Afterwards, bytes 0 to 31 must read 8 to 39.
    platform::MoveFar(block, 0, block, 8, 32);  // overlapping, backwards target
    bool down = true;
    for (uint16_t i = 0; i < 32; ++i) down = down && platform::PeekByte(block, i) == i + 8;
    // Same bytes through another segment:offset pair.
    platform::MoveFar(uint16_t(block + 1), 0, block, 0, 16);
    bool aliased = platform::PeekByte(block, 16) == 8;
    Registers release;
    release.ax = 0x4900;
    release.es = block;
    platform::Interrupt(0x21, release);
    Check(allocated && up && down && aliased && !(release.flags & platform::CarryFlag),
          "overlapping far moves in a block from DOS");
}

void CheckCompiledCode() {
    bool zero = true;
    for (uint32_t value : zeroedAtStart) zero = zero && value == 0;
    Check(zero && initialised == 0x1234, "BSS cleared, data loaded");

    // The volatile array forces real indirect calls through pointers held in data.
    int (*volatile functions[2])(int) = {Twice, Square};
    Check(functions[0](7) == 14 && functions[1](7) == 49, "calls through function pointers");

    int sum = 0;
    for (int i = -1; i <= 7; ++i) sum += Classify(i);
    Check(sum == 10 + 21 + 32 + 43 + 54 + 65 + 76 - 2, "switch table");

    Big a = MakeBig(3);
    Big b = a;  // block copy, possibly memcpy
    Big c{};    // zero fill, possibly memset
    Check(SameBytes(&a, &b, sizeof a) && b.bytes[7] == 10 && c.bytes[299] == 0 && c.bytes[0] == 0,
          "large object copy and zero fill");

    // 7 × 571428571 is 3999999997, leaving remainder 3. Signed division truncates toward zero, so
    // -100000 / 7 is -14285.
    volatile uint32_t big = 4000000000u;
    volatile uint32_t divisor = 7;
    Check(big / divisor == 571428571u && big % divisor == 3 && int32_t(-100000) / int32_t(divisor) == -14285,
          "32-bit division");
}

}  // namespace

// The compiled-code checks run first, before any DOS call has a chance to disturb memory.
extern "C" void DosStart() {
    CheckCompiledCode();
    CheckRegisters();
    CheckFileRoundTrip();
    CheckFarMemory();
    platform::Terminate(failures);
}
