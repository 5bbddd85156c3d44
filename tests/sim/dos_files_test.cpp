/*
 * Tests DOS file handle calls on the simulated PC against a host folder. It covers create, open,
 * read, write, seek, close, delete, rename and attributes, and the DOS error for each kind of
 * failure. It also covers read-only files and shares, a full disk, a power cut, devices opened by
 * name and the handle limit. Create and Open expect success and return the handle. Error turns a
 * call's registers into its DOS error, or 0. Rename sets up the two-name 56h call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"
#include "tests/support/run_inline.h"

namespace {

using simtest::Call;
using simtest::Carry;
using simtest::Named;

class DosFiles : public simtest::DiskTest {
protected:
    uint16_t Create(const std::string& name) {
        platform::Registers regs = Named(pc, 0x3C00, name);
        EXPECT_FALSE(Carry(regs)) << name << ": error " << regs.ax;
        return regs.ax;
    }
    // AL carries the access code: 0 for read, 1 for write, 2 for both.
    uint16_t Open(const std::string& name, uint8_t access) {
        platform::Registers regs = Named(pc, uint16_t(0x3D00 | access), name);
        EXPECT_FALSE(Carry(regs)) << name << ": error " << regs.ax;
        return regs.ax;
    }
    // The DOS error of a failing call, 0 when it succeeded.
    static uint16_t Error(const platform::Registers& regs) { return Carry(regs) ? regs.ax : 0; }
    // The old name goes at DS:DX offset 0 and the new one at ES:DI offset 256, far enough apart
    // that short names do not overlap.
    uint16_t Rename(const std::string& from, const std::string& to) {
        simtest::PutText(pc, 256, to);
        simtest::PutText(pc, 0, from);
        platform::Registers regs;
        regs.ax = 0x5600;
        regs.ds = regs.es = simtest::Buffer;
        regs.dx = 0;
        regs.di = 256;
        pc.Interrupt(0x21, regs);
        return Error(regs);
    }
};

TEST_F(DosFiles, CreateWriteReadSeekAndClose) {
    uint16_t handle = Create("menu.cfg");
    EXPECT_GE(handle, 5) << "0 to 4 are the standard devices";
    // Handles 0 to 4 are the standard devices, so the first file gets handle 5 or higher.
    EXPECT_EQ(Write(handle, "Hello, DOS").ax, 10);
    EXPECT_FALSE(Carry(Call(pc, 0x21, 0x3E00, handle)));
    EXPECT_TRUE(std::filesystem::exists(Host("MENU.CFG"))) << "new names are upper case";
    EXPECT_EQ(ReadHost("MENU.CFG"), "Hello, DOS");

    handle = Open("C:\\Menu.Cfg", 0);
    EXPECT_EQ(Read(handle, 5), "Hello");
    // AL 2 seeks from the end. CX:DX FFFFh:FFFDh is -3, so a 10-byte file puts the position at 7,
    // answered in DX:AX.
    platform::Registers seek = Call(pc, 0x21, 0x4202, handle, 0xFFFF, 0xFFFD);  // 3 before the end
    EXPECT_EQ(seek.ax, 7);
    EXPECT_EQ(seek.dx, 0);
    EXPECT_EQ(Read(handle, 100), "DOS");
    platform::Registers atEnd;
    // Reading at the end gives zero bytes without carry.
    EXPECT_EQ(Read(handle, 100, &atEnd), "");
    EXPECT_FALSE(Carry(atEnd));
    EXPECT_EQ(atEnd.ax, 0);
    // AL 0 seeks from the start, back to position 7.
    Call(pc, 0x21, 0x4200, handle, 0, 7);
    EXPECT_EQ(Read(handle, 1), "D");
}

// Host names are matched regardless of case, and DOS names are cut to 8.3 before matching.
// HostPath gives back the host's own spelling.
TEST_F(DosFiles, NamesAreFoundWithoutRegardToCaseAndCutTo83) {
    WriteHost("Games/Quorvn.hlp", "help");
    WriteHost("readmefi.txt", "r");
    uint16_t handle = Open("c:\\GAMES\\quorvn.HLP", 0);
    EXPECT_EQ(Read(handle, 10), "help");
    handle = Open("readmefile.txtx", 0);  // DOS cuts it to READMEFI.TXT
    EXPECT_EQ(Read(handle, 10), "r");
    EXPECT_EQ(pc.HostPath("C:\\games\\QUORVN.HLP"), Host("Games/Quorvn.hlp").string());
}

TEST_F(DosFiles, ErrorsAsDosAnswersThem) {
    WriteHost("LOCKED.CFG", "x");
    WriteHost("FREE.CFG", "x");
    std::filesystem::create_directory(Host("DIR"));
    pc.SetReadOnly("C:\\LOCKED.CFG", true);
    WriteHost("SHARE/MENU.CFG", "x");
    // A read-only share lets reads and attribute queries through. Any change beneath it, such as
    // writing, creating or deleting, fails with 5.
    pc.SetReadOnly("C:\\SHARE", true);  // a read-only share: read, never changed
    struct Case {
        const char* what;
        uint16_t ax;
        const char* name;
        uint16_t error;
    } cases[] = {
        {"open missing file", 0x3D00, "NOFILE.TXT", 2},
        {"open in missing directory", 0x3D00, "NODIR\\FILE.TXT", 3},
        {"open on a drive that does not exist", 0x3D00, "Q:\\FILE.TXT", 3},
        {"open read-only for writing", 0x3D02, "LOCKED.CFG", 5},
        {"open read-only for write only", 0x3D01, "LOCKED.CFG", 5},
        {"open read-only for reading", 0x3D00, "LOCKED.CFG", 0},
        {"open a directory", 0x3D00, "DIR", 5},
        {"open with an invalid access code", 0x3D03, "FREE.CFG", 12},
        {"create over a read-only file", 0x3C00, "LOCKED.CFG", 5},
        {"create in missing directory", 0x3C00, "NODIR\\NEW.TXT", 3},
        {"delete missing file", 0x4100, "NOFILE.TXT", 2},
        {"delete read-only file", 0x4100, "LOCKED.CFG", 5},
        {"delete a directory", 0x4100, "DIR", 5},
        {"attributes of a missing file", 0x4300, "NOFILE.TXT", 2},
        {"attributes in a missing directory", 0x4300, "NODIR\\X", 3},
        {"open in a read-only share for reading", 0x3D00, "SHARE\\MENU.CFG", 0},
        {"attributes in a read-only share", 0x4300, "SHARE\\MENU.CFG", 0},
        {"open in a read-only share for writing", 0x3D02, "SHARE\\MENU.CFG", 5},
        {"create over a file in a read-only share", 0x3C00, "SHARE\\MENU.CFG", 5},
        {"create in a read-only share", 0x3C00, "SHARE\\NEW.CFG", 5},
        {"delete in a read-only share", 0x4100, "SHARE\\MENU.CFG", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Error(Named(pc, c.ax, c.name)), c.error) << c.what;
    // None of the refused calls may have changed the host folder.
    EXPECT_TRUE(std::filesystem::exists(Host("LOCKED.CFG")));
    EXPECT_EQ(ReadHost("SHARE/MENU.CFG"), "x");
    EXPECT_FALSE(std::filesystem::exists(Host("SHARE/NEW.CFG")));

    // 6 is the error for an invalid handle.
    EXPECT_EQ(Error(Call(pc, 0x21, 0x3E00, 19)), 6) << "close of a handle never opened";
    EXPECT_EQ(Error(Call(pc, 0x21, 0x3F00, 42)), 6) << "read of an invalid handle";
    uint16_t readOnly = Open("FREE.CFG", 0);
    EXPECT_EQ(Error(Write(readOnly, "no")), 5) << "write to a handle opened for reading";
    // 59h answers the last error, here the 5 from the write.
    EXPECT_EQ(Call(pc, 0x21, 0x5900).ax, 5) << "the extended error is the last one";
}

TEST_F(DosFiles, HostWritePermissionIsTheReadOnlyAttribute) {
    WriteHost("HOST.TXT", "x");
    // A host file without write permission reads as attribute 21h, which is read-only 01h plus
    // archive 20h.
    chmod(Host("HOST.TXT").c_str(), 0444);
    EXPECT_EQ(Error(Named(pc, 0x3D02, "HOST.TXT")), 5);
    platform::Registers attributes = Named(pc, 0x4300, "HOST.TXT");
    EXPECT_EQ(attributes.cx, 0x21);

    // Setting 20h clears read-only, so the file opens for writing. Setting 01h makes it read-only
    // again, so delete fails.
    EXPECT_FALSE(Carry(Named(pc, 0x4301, "HOST.TXT", 0x20)));
    EXPECT_FALSE(Carry(Named(pc, 0x3D02, "HOST.TXT")));
    EXPECT_FALSE(Carry(Named(pc, 0x4301, "HOST.TXT", 0x01)));
    EXPECT_EQ(Error(Named(pc, 0x4100, "HOST.TXT")), 5);
    EXPECT_EQ(Named(pc, 0x4300, "HOST.TXT").cx, 0x01);

    std::filesystem::create_directory(Host("SUB"));
    // A directory reads as 10h, and asking a file to take that bit fails with 5.
    EXPECT_EQ(Named(pc, 0x4300, "sub").cx, 0x10);
    EXPECT_EQ(Error(Named(pc, 0x4301, "HOST.TXT", 0x10)), 5) << "the directory bit cannot be set";
}

TEST_F(DosFiles, RenameNeverReplacesAFile) {
    WriteHost("OLD.CFG", "old");
    WriteHost("NEW.CFG", "new");
    WriteHost("SHARE/MENU.CFG", "x");
    pc.SetReadOnly("C:\\SHARE", true);
    // A rename onto an existing file is refused with 5 and leaves it unchanged. A missing source
    // gives 2.
    EXPECT_EQ(Rename("NEW.CFG", "OLD.CFG"), 5);
    EXPECT_EQ(Rename("GONE.CFG", "ANY.CFG"), 2);
    EXPECT_EQ(Rename("SHARE\\MENU.CFG", "SHARE\\OLD.CFG"), 5) << "in a read-only share";
    EXPECT_EQ(Rename("NEW.CFG", "SHARE\\NEW.CFG"), 5) << "nor into one";
    EXPECT_EQ(ReadHost("OLD.CFG"), "old");
    EXPECT_EQ(Rename("NEW.CFG", "NEXT.CFG"), 0);
    EXPECT_EQ(ReadHost("NEXT.CFG"), "new");
    EXPECT_FALSE(std::filesystem::exists(Host("NEW.CFG")));
}

// The power fails after the given number of file operations: the program
// stops before the next one, and what was written stays.
TEST_F(DosFiles, APowerCutStopsTheProgramBeforeTheNextFileOperation) {
    bool ranOn = false;
    // Only file operations count. Create is the first and the write to the file the second, while
    // the console write to handle 1 does not count. The PC stops the program before the close, so
    // ranOn stays false and the written text stays.
    pc.power.cutAfterFileOperations = 2;
    int code = RunInline(pc, [&] {
        uint16_t handle = Create("CUT.TXT");
        Write(1, "console output is no file operation");
        Write(handle, "written");
        Call(pc, 0x21, 0x3E00, handle);
        ranOn = true;
    });
    EXPECT_EQ(code, sim::Pc::PowerCut);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(ReadHost("CUT.TXT"), "written");
    EXPECT_EQ(pc.power.fileOperations, 2);

    code = RunInline(pc, [&] {
        Open("CUT.TXT", 0);
        ranOn = true;
    });
    EXPECT_EQ(code, 0) << "the power is back for the next run";
    EXPECT_TRUE(ranOn);
    // The count starts again for the next run, so the open alone makes it 1.
    EXPECT_EQ(pc.power.fileOperations, 1);
}

TEST_F(DosFiles, FullDiskWritesFallShortWithoutError) {
    uint16_t handle = Create("OUT.TXT");
    // With diskFull, a write reports 0 bytes and no carry, and nothing reaches the file.
    pc.diskFull = true;
    platform::Registers regs = Write(handle, "data");
    EXPECT_FALSE(Carry(regs));
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(ReadHost("OUT.TXT"), "");

    pc.diskFull = false;
    // 6 free bytes: "abcd" takes 4 and leaves 2, so the next write stores only "ef".
    pc.diskFreeBytes = 6;
    EXPECT_EQ(Write(handle, "abcd").ax, 4);
    EXPECT_EQ(Write(handle, "efgh").ax, 2) << "what fits is written";
    EXPECT_EQ(ReadHost("OUT.TXT"), "abcdef");
    Call(pc, 0x21, 0x4200, handle, 0, 0);
    // Writing from position 0 over existing bytes does not grow the file, so the free space stays
    // at 0.
    EXPECT_EQ(Write(handle, "ABCD").ax, 4) << "overwriting takes no space";
    EXPECT_EQ(pc.diskFreeBytes, 0);
}

// A write of zero bytes at position 4 cuts the 10-byte file to "0123".
TEST_F(DosFiles, WriteOfNothingSetsTheEndOfTheFile) {
    WriteHost("LONG.TXT", "0123456789");
    uint16_t handle = Open("LONG.TXT", 2);
    Call(pc, 0x21, 0x4200, handle, 0, 4);
    EXPECT_EQ(Write(handle, "").ax, 0);
    EXPECT_EQ(ReadHost("LONG.TXT"), "0123");
}

// The upper-case DOS name finds the lower-case host file and deletes it.
TEST_F(DosFiles, DeleteRemovesTheFile) {
    WriteHost("batch_1.bat", "@ECHO OFF");
    EXPECT_FALSE(Carry(Named(pc, 0x4100, "BATCH_1.BAT")));
    EXPECT_FALSE(std::filesystem::exists(Host("batch_1.bat")));
}

TEST_F(DosFiles, TooManyOpenFiles) {
    WriteHost("A.TXT", "a");
    uint16_t error = 0;
    int opened = 0;
    // The loop stops at the first error. It must be 4, too many open files, after 15 opens.
    for (int i = 0; i < 30 && !error; ++i) {
        error = Error(Named(pc, 0x3D00, "A.TXT"));
        if (!error) ++opened;
    }
    EXPECT_EQ(error, 4);
    EXPECT_EQ(opened, 15) << "20 handles, 5 taken by the standard devices";
}

// Handles 1 and 2 and function 02h all go to standardOutput and to the screen. The 07h byte is
// kept in standardOutput but counted as a bell instead of being shown, so row 2 reads "two!".
TEST_F(DosFiles, StandardOutputGoesToTheScreenAsWell) {
    Call(pc, 0x10, 0x0003);
    Write(1, "one\r\n");
    Write(2, "two\x07");
    Call(pc, 0x21, 0x0200, 0, 0, '!');
    EXPECT_EQ(pc.standardOutput, "one\r\ntwo\x07!");
    EXPECT_EQ(pc.RowText(1).substr(0, 4), "one ");
    EXPECT_EQ(pc.RowText(2).substr(0, 4), "two!");
    EXPECT_EQ(pc.bells, 1);
}

TEST_F(DosFiles, DevicesByName) {
    // NUL takes all 4 bytes and keeps nothing. CON, even with a drive prefix, writes to the
    // console.
    uint16_t nul = Open("NUL", 1);
    EXPECT_EQ(Write(nul, "gone").ax, 4);
    uint16_t con = Open("C:\\CON", 1);
    Write(con, "shown");
    EXPECT_EQ(pc.standardOutput, "shown");
    // Bit 7 of DX from 44h/00h marks a device.
    EXPECT_EQ(Call(pc, 0x21, 0x4400, con).dx & 0x80, 0x80);
    EXPECT_EQ(Call(pc, 0x21, 0x4400, Create("F.TXT")).dx & 0x80, 0) << "a file is no device";
}

// Both handles opened in the first run close when it ends, so the second run's first open gets
// handle 5 again.
TEST_F(DosFiles, HandlesCloseWhenTheProgramEnds) {
    WriteHost("A.TXT", "a");
    uint16_t first = 0, second = 0;
    RunInline(pc, [&] {
        first = Named(pc, 0x3D00, "A.TXT").ax;
        Named(pc, 0x3D00, "A.TXT");
    });
    RunInline(pc, [&] { second = Named(pc, 0x3D00, "A.TXT").ax; });
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 5);
}

}  // namespace
