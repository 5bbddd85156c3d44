// Build-time tool: turns the linked 32-bit ELF of a real-mode program into a
// small-model MZ .EXE. Code is the first part of the load image (CS = image
// start), the data segment follows at the next paragraph; BSS and stack are
// not stored but requested through the header's minimum allocation, and the
// maximum allocation is the same, so DOS hands out no more than that.
//
//   elf_to_exe [--stack BYTES] INPUT.elf OUTPUT.EXE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One loaded ELF section, filled from its section header: sh_addr at +12, sh_offset at +16 and
// sh_size at +20; present stays false for a section the file does not have.
struct Section {
    bool present = false;
    uint32_t address = 0, offset = 0, size = 0;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "elf_to_exe: " << message << "\n";
    std::exit(1);
}

// Little-endian and bounds-checked; the top byte is widened to 32 bits first, so shifting it by 24
// cannot overflow an int.
uint32_t Read32(const std::vector<uint8_t>& file, size_t at) {
    if (at + 4 > file.size()) Fail("truncated ELF file");
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& file, size_t at) {
    if (at + 2 > file.size()) Fail("truncated ELF file");
    return uint16_t(file[at] | file[at + 1] << 8);
}
// Fails instead of truncating, so any MZ header value above 0xFFFF stops the build.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    if (value > 0xFFFF) Fail("header field out of range");
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}
// Rounds up to whole 16-byte paragraphs: 17 bytes give 2.
uint32_t Paragraphs(uint32_t bytes) { return (bytes + 15) / 16; }

}  // namespace

int main(int argc, char** argv) {
    uint32_t stack = 8192;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // strtoul with base 0 also takes hex such as 0x2000; a trailing "--stack" with no value is
        // taken as a file name.
        if (arg == "--stack" && i + 1 < argc)
            stack = uint32_t(std::strtoul(argv[++i], nullptr, 0));
        else
            files.push_back(arg);
    }
    if (files.size() != 2) Fail("usage: elf_to_exe [--stack BYTES] INPUT.elf OUTPUT.EXE");
    if (stack < 256 || stack > 0xF000) Fail("stack size out of range");

    std::ifstream in(files[0], std::ios::binary);
    if (!in) Fail("cannot read " + files[0]);
    std::vector<uint8_t> elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checks the magic, class 1 (32-bit), data 1 (little-endian) and e_machine 3 (i386).
    if (elf.size() < 52 || std::memcmp(elf.data(), "\x7f" "ELF\x01\x01", 6) != 0 || Read16(elf, 18) != 3)
        Fail(files[0] + " is not a 32-bit little-endian i386 ELF file");

    uint32_t entry = Read32(elf, 24);
    uint32_t sectionTable = Read32(elf, 32);
    uint16_t entrySize = Read16(elf, 46), count = Read16(elf, 48), namesIndex = Read16(elf, 50);
    // File offset of the section-name string table, the section that e_shstrndx selects.
    uint32_t names = Read32(elf, sectionTable + namesIndex * entrySize + 16);

    Section text, data, bss;
    for (uint16_t i = 0; i < count; ++i) {
        size_t header = sectionTable + size_t(i) * entrySize;
        uint32_t flags = Read32(elf, header + 8);
        Section s{true, Read32(elf, header + 12), Read32(elf, header + 16), Read32(elf, header + 20)};
        // Bit 2 of sh_flags is SHF_ALLOC; sections that take no memory at run time are skipped.
        if (!(flags & 2) || s.size == 0) continue;  // not loaded
        std::string name(reinterpret_cast<const char*>(&elf[names + Read32(elf, header)]));
        if (name == ".text")
            text = s;
        else if (name == ".data")
            data = s;
        else if (name == ".bss")
            bss = s;
        else
            Fail("unexpected section " + name + " (the linker script must place it)");
    }
    // Code and data are each linked at address 0 because each is addressed from its own segment:
    // CS for code, DS = SS for data.
    if (!text.present || text.address != 0) Fail(".text missing or not at offset 0");
    if (data.present && data.address != 0) Fail(".data not at offset 0");
    if (text.size > 0x10000) Fail("code exceeds 64 KB: " + std::to_string(text.size) + " bytes");
    if (entry >= text.size) Fail("entry point outside the code");
    if (data.present && data.offset + data.size > elf.size()) Fail("truncated ELF file");
    if (text.offset + text.size > elf.size()) Fail("truncated ELF file");

    uint32_t dataEnd = data.present ? data.size : 0;
    // Without .bss the data segment ends where .data does; .data starts at 0, so its size is its
    // end.
    uint32_t bssEnd = bss.present ? bss.address + bss.size : dataEnd;
    if (bssEnd < dataEnd) Fail(".bss overlaps .data");
    // The initial SP, counted from the data segment. Data 0x1200 bytes plus .bss 0x800 gives
    // bssEnd 0x1A00; with the 8192-byte default stack that is 0x3A00.
    uint32_t stackTop = Paragraphs(bssEnd + stack) * 16;
    if (stackTop > 0xFFF0)
        Fail("constants, data, BSS and stack exceed 64 KB: " + std::to_string(stackTop) + " bytes");

    uint32_t codeParagraphs = Paragraphs(text.size);
    // Code padded to a paragraph, so the data segment starts at paragraph codeParagraphs of the
    // image.
    std::vector<uint8_t> image(codeParagraphs * 16 + dataEnd, 0);
    std::memcpy(image.data(), &elf[text.offset], text.size);
    if (data.present) std::memcpy(image.data() + codeParagraphs * 16, &elf[data.offset], data.size);

    const uint32_t headerSize = 32;
    uint32_t fileSize = headerSize + uint32_t(image.size());
    uint32_t memoryParagraphs = codeParagraphs + stackTop / 16;
    // Memory the loader adds beyond the file image. Code 0x1234 bytes (0x124 paragraphs) plus data
    // 0x1200 makes a 0x2440-byte image (0x244 paragraphs); with stackTop 0x3A00, memoryParagraphs
    // is 0x124 + 0x3A0 = 0x4C4, leaving 0x280 extra.
    uint32_t extraParagraphs = memoryParagraphs - Paragraphs(uint32_t(image.size()));

    std::vector<uint8_t> header(headerSize, 0);
    header[0] = 'M';
    header[1] = 'Z';
    // Bytes in the last 512-byte page, then the page count: a 9312-byte file gives 96 and 19.
    Put16(header, 2, fileSize % 512);
    Put16(header, 4, (fileSize + 511) / 512);
    Put16(header, 6, 0);                    // relocations
    Put16(header, 8, headerSize / 16);
    Put16(header, 10, extraParagraphs);     // minimum allocation
    Put16(header, 12, extraParagraphs);     // maximum allocation
    // SS is relative to the load segment, so SS = DS = the data segment.
    Put16(header, 14, codeParagraphs);      // SS
    Put16(header, 16, stackTop);            // SP
    Put16(header, 20, entry);               // IP
    Put16(header, 22, 0);                   // CS
    Put16(header, 24, 0x1C);                // relocation table offset

    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    out.write(reinterpret_cast<const char*>(image.data()), image.size());
    if (!out) Fail("cannot write " + files[1]);

    // Without a '/', npos + 1 wraps to 0 and the whole name is kept.
    std::string exe = files[1].substr(files[1].find_last_of('/') + 1);
    std::printf("%s: %u bytes; code %u, data %u, bss %u, stack %u; memory %u bytes\n", exe.c_str(),
                fileSize, text.size, dataEnd, bssEnd - dataEnd, stackTop - bssEnd,
                memoryParagraphs * 16);
    return 0;
}
