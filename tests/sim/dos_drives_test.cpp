/*
 * Tests the simulated DOS drive and directory calls. These are selecting a disk, reading the
 * current drive, parsing a name into a file block, reading, changing, making and removing
 * directories, opening relative names and reading free space. DiskTest supplies the PC, a host
 * folder that serves as C:, and Host helpers to look at it. Each test sets the PC's drive map,
 * diskette count or disk scene, makes the calls through interrupts, and checks the registers, the
 * PC's state and the host folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"

namespace {

using simtest::Buffer;
using simtest::Call;
using simtest::Carry;
using simtest::GetText;
using simtest::Named;
using simtest::PutText;

class DosDrives : public simtest::DiskTest {
protected:
    // Int 21h AX=29xxh on `text`: AL, the file block's first 12 bytes and
    // how far SI moved.
    struct Parsed {
        uint8_t al;
        std::string block;
        uint16_t taken;
    };
    // The text goes at Buffer offset 0 and reaches the call through DS:SI. ES:DI points at a
    // 37-byte file control block at 100h, cleared first so leftovers from an earlier case cannot
    // show.
    Parsed Parse(const std::string& text, uint8_t options = 0) {
        PutText(pc, 0, text);
        for (uint16_t i = 0; i < 37; ++i) pc.Byte(Buffer, uint16_t(0x100 + i)) = 0;
        platform::Registers regs;
        regs.ax = uint16_t(0x2900 | options);
        regs.ds = Buffer;
        regs.si = 0;
        regs.es = Buffer;
        regs.di = 0x100;
        pc.Interrupt(0x21, regs);
        // The drive byte becomes a digit: 0 for the default drive, 3 for C:. The next 11 bytes are
        // the name padded to 8 and the extension padded to 3.
        std::string block(1, char('0' + pc.Byte(Buffer, 0x100)));
        block += GetText(pc, Buffer, 0x101, 11);
        // SI started at 0, so its value after the call is the number of characters the parse used.
        return Parsed{platform::Low(regs.ax), block, regs.si};
    }
    // DL selects the drive, with 0 for the current one and 1 for A:. The text comes back without
    // drive or leading backslash. On carry the call returns an empty string and, if asked, the
    // error code.
    std::string CurrentDirectory(uint8_t dl, uint16_t* error = nullptr) {
        platform::Registers regs;
        regs.ax = 0x4700;
        regs.dx = dl;
        regs.ds = Buffer;
        regs.si = 0x200;
        pc.Interrupt(0x21, regs);
        if (error) *error = Carry(regs) ? regs.ax : 0;
        // c_str cuts the 64-byte read at the first zero byte.
        return Carry(regs) ? "" : GetText(pc, Buffer, 0x200, 64).c_str();
    }
};

// AL always answers the number of drive letters, here 5, whichever drive is asked for. DL 3 is D:,
// which is mapped, so it becomes current.
TEST_F(DosDrives, SelectAnswersTheNumberOfDriveLetters) {
    pc.lastDrive = 5;
    pc.drives['D'] = folder.string();
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x0E00, 0, 0, 3).ax), 5);
    EXPECT_EQ(pc.currentDrive, 3);
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x1900).ax), 3);

    // E: is within LASTDRIVE but mapped to nothing, so the current drive stays D:. The same
    // happens with 25, which is Z:.
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x0E00, 0, 0, 4).ax), 5) << "E: is only a LASTDRIVE letter";
    EXPECT_EQ(pc.currentDrive, 3);
    EXPECT_EQ(platform::Low(Call(pc, 0x21, 0x0E00, 0, 0, 25).ax), 5);
    EXPECT_EQ(pc.currentDrive, 3);

    Call(pc, 0x21, 0x0E00, 0, 0, 0);
    EXPECT_EQ(pc.currentDrive, 0) << "A: exists without a disk in it";
}

TEST_F(DosDrives, ParseTellsWhichDriveLettersExist) {
    pc.lastDrive = 5;
    struct Case {
        int diskettes;
        const char* text;
        uint8_t al;
    } cases[] = {
        {2, "A:", 0x00}, {2, "B:", 0x00}, {1, "B:", 0x00},  // DOS takes B: as A:'s second name
        {1, "c:", 0x00}, {1, "D:", 0xFF}, {1, "E:", 0xFF},  // D: and E: are mapped to nothing
        {1, "Q:", 0xFF}, {1, "?:", 0xFF},
    };
    for (const Case& c : cases) {
        pc.diskettes = c.diskettes;
        EXPECT_EQ(Parse(c.text).al, c.al) << c.text << " with " << c.diskettes << " diskette(s)";
    }
    pc.diskettes = 1;
    // 40h:10h is the BIOS equipment word. Bit 0 is set when diskettes are present, and bits 6 and
    // 7 hold the count minus one, so one drive reads 01h and two read 41h.
    EXPECT_EQ(pc.Byte(0x40, 0x10) & 0xC1, 0x01);
    pc.diskettes = 2;
    Call(pc, 0x21, 0x1900);
    EXPECT_EQ(pc.Byte(0x40, 0x10) & 0xC1, 0x41);
}

// In order, the cases check that a drive prefix gives 3 and that leading spaces are skipped, with
// SI stopping before " rest". A '*' fills '?' and sets AL 01h. A long name is cut to 8.3 while SI
// passes all 17 characters. Option bit 0 skips a leading separator. A drive alone leaves the name
// blank.
TEST_F(DosDrives, ParseFillsTheFileBlock) {
    struct Case {
        const char* text;
        uint8_t options;
        uint8_t al;
        const char* block;
        uint16_t taken;
    } cases[] = {
        {"c:quorvn.cfg", 0, 0x00, "3QUORVN  CFG", 12},
        {"  menu.bat rest", 0, 0x00, "0MENU    BAT", 10},
        {"*.exe", 0, 0x01, "0????????EXE", 5},
        {"longfilename.text", 0, 0x00, "0LONGFILETEX", 17},
        {";x", 1, 0x00, "0X          ", 2},
        {"C:", 0, 0x00, "3           ", 2},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.text, c.options);
        EXPECT_EQ(parsed.al, c.al) << c.text;
        EXPECT_EQ(parsed.block, c.block) << c.text;
        EXPECT_EQ(parsed.taken, c.taken) << c.text;
    }
}

TEST_F(DosDrives, ChangeAndReadTheCurrentDirectory) {
    // 47h answers "GAMES" while pc.directories keeps "\GAMES". "old\..\OLD" resolves to the same
    // folder. DL 3 names C: explicitly. ".." goes up and "C:\" returns to the root.
    std::filesystem::create_directories(Host("Games/Old"));
    EXPECT_EQ(CurrentDirectory(0), "");
    EXPECT_FALSE(Carry(Named(pc, 0x3B00, "games")));
    EXPECT_EQ(CurrentDirectory(0), "GAMES");
    EXPECT_EQ(pc.directories['C'], "\\GAMES");
    EXPECT_FALSE(Carry(Named(pc, 0x3B00, "old\\..\\OLD")));
    EXPECT_EQ(CurrentDirectory(3), "GAMES\\OLD");
    EXPECT_FALSE(Carry(Named(pc, 0x3B00, "..")));
    EXPECT_EQ(CurrentDirectory(0), "GAMES");
    EXPECT_FALSE(Carry(Named(pc, 0x3B00, "C:\\")));
    EXPECT_EQ(CurrentDirectory(0), "");

    struct Case {
        const char* path;
        uint16_t error;
    } errors[] = {{"NOWHERE", 3}, {"C:\\..", 3}, {"Q:\\", 3}};
    for (const Case& c : errors) {
        platform::Registers regs = Named(pc, 0x3B00, c.path);
        EXPECT_TRUE(Carry(regs)) << c.path;
        EXPECT_EQ(regs.ax, c.error) << c.path;
    }
    uint16_t error = 0;
    // DL 17 is Q:, and 47h answers error 15 for it.
    CurrentDirectory(17, &error);
    EXPECT_EQ(error, 15) << "Q: is no drive";
}

// Each drive keeps its own current directory. "D:NOTE.TXT" resolves in D:'s \WORK, while the bare
// name is looked for in the root of C:, the current drive.
TEST_F(DosDrives, RelativeNamesUseTheDrivesOwnDirectory) {
    std::string other = (folder / "d").string();
    std::filesystem::create_directories(other + "/WORK");
    WriteHost("d/WORK/NOTE.TXT", "note");
    pc.drives['D'] = other;
    pc.directories['D'] = "\\WORK";
    EXPECT_FALSE(Carry(Named(pc, 0x3D00, "D:NOTE.TXT")));
    EXPECT_TRUE(Carry(Named(pc, 0x3D00, "NOTE.TXT"))) << "C: is current, in its root";
}

// Making a name that already exists gives 5. Removing the current directory gives 16. After
// changing back to the root the removal succeeds.
TEST_F(DosDrives, MakeAndRemoveDirectories) {
    EXPECT_FALSE(Carry(Named(pc, 0x3900, "new")));
    EXPECT_TRUE(std::filesystem::is_directory(Host("NEW")));
    EXPECT_EQ(Named(pc, 0x3900, "NEW").ax, 5);
    Named(pc, 0x3B00, "NEW");
    EXPECT_EQ(Named(pc, 0x3A00, "\\NEW").ax, 16) << "the current directory stays";
    Named(pc, 0x3B00, "\\");
    EXPECT_FALSE(Carry(Named(pc, 0x3A00, "NEW")));
    EXPECT_FALSE(std::filesystem::exists(Host("NEW")));
}

TEST_F(DosDrives, FreeSpaceFollowsTheDiskScene) {
    pc.diskFreeBytes = 10 * 2048;
    platform::Registers regs = Call(pc, 0x21, 0x3600, 0, 0, 3);
    // AX sectors per cluster times BX free clusters times CX bytes per sector gives the free
    // bytes. With diskFull, BX is 0. For DL 9 the call answers AX FFFFh.
    EXPECT_EQ(uint32_t(regs.ax) * regs.bx * regs.cx, 10u * 2048);
    pc.diskFull = true;
    EXPECT_EQ(Call(pc, 0x21, 0x3600, 0, 0, 0).bx, 0);
    EXPECT_EQ(Call(pc, 0x21, 0x3600, 0, 0, 9).ax, 0xFFFF);
}

}  // namespace
