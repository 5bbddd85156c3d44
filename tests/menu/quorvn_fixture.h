// A simulated PC with drive C: on a fresh host folder, for running QUORVN
// and looking at its files afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "menu/quorvn.h"
#include "platform/sim/pc.h"
#include "tests/support/every_call_handled.h"
#include "tests/support/scratch_folder.h"

namespace quorvn_test {

namespace fs = std::filesystem;

constexpr size_t RecordBytes = 14899;
constexpr size_t HeaderBytes = 131;
constexpr size_t EntryBytes = 142;

constexpr uint8_t On = 0x01;   // cache status: write caching on (bit 6 clear)
constexpr uint8_t Off = 0x41;  // write caching off


inline size_t EntryOffset(int page, int slot) {
    return HeaderBytes + size_t(page - 1) * 26 * EntryBytes + size_t(slot - 1) * EntryBytes;
}

inline void PutText(std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
    bytes[offset] = uint8_t(text.size());
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + 1 + i] = uint8_t(text[i]);
}

// The bytes a first run must write, built from the file layout alone.
inline std::vector<uint8_t> NewRecordBytes(const std::string& saverProgram) {
    std::vector<uint8_t> bytes(RecordBytes, 0);
    bytes[0] = 5;  // MouseX
    bytes[2] = 5;  // MouseY
    bytes[4] = 1;  // LastPage
    bytes[5] = 1;  // LastSlot
    bytes[6] = 5;  // SaverMinutes
    PutText(bytes, 7, saverProgram);
    PutText(bytes, 87, "fonts");
    bytes[118] = 1;  // background
    bytes[119] = 7;  // foreground
    bytes[120] = 0;  // border
    bytes[121] = 4;  // page and clock
    for (int page = 1; page <= 4; ++page)
        for (int slot = 1; slot <= 26; ++slot) bytes[EntryOffset(page, slot)] = 0x20;
    return bytes;
}

class QuorvnFixture : public ::testing::Test {
protected:
    sim::Pc pc;
    fs::path root;

    // Every call starts a new scene: a PC as it comes and empty drives, so
    // that a table of cases can begin each case afresh.
    void SetUp() override {
        pc.~Pc();
        new (&pc) sim::Pc();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = ScratchFolder() / "quorvn" / name;
        fs::remove_all(root);
        fs::create_directories(root / "c");
        fs::create_directories(root / "d");
        pc.drives['C'] = (root / "c").string();
        pc.drives['D'] = (root / "d").string();
    }

    void TearDown() override {
        ExpectEveryCallHandled(pc);
        // Read-only files would keep the folder from going.
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(root, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    // A host path for a DOS path such as "C:\MENU\QUORVN.CFG".
    fs::path Host(const std::string& dosPath) {
        std::string rest = dosPath.substr(3);
        for (char& c : rest)
            if (c == '\\') c = '/';
        char drive = char(std::toupper(dosPath[0]));
        return fs::path(pc.drives[drive]) / rest;
    }

    void MakeDirectory(const std::string& dosPath) { fs::create_directories(Host(dosPath)); }

    // Makes a drive's current directory, creating it.
    void ChangeTo(const std::string& dosDirectory) {
        char drive = char(std::toupper(dosDirectory[0]));
        if (dosDirectory.size() > 3) MakeDirectory(dosDirectory);
        pc.currentDrive = uint8_t(drive - 'A');
        pc.directories[drive] = dosDirectory.substr(2);
    }

    void WriteFile(const std::string& dosPath, const std::vector<uint8_t>& bytes) {
        fs::create_directories(Host(dosPath).parent_path());
        std::ofstream out(Host(dosPath), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    void WriteText(const std::string& dosPath, const std::string& text) {
        WriteFile(dosPath, std::vector<uint8_t>(text.begin(), text.end()));
    }

    bool Exists(const std::string& dosPath) { return !pc.HostPath(dosPath).empty(); }

    std::vector<uint8_t> ReadFile(const std::string& dosPath) {
        std::string host = pc.HostPath(dosPath);
        if (host.empty()) return {};
        std::ifstream in(host, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    }

    // A loadable record: the defaults with the given page and slot.
    std::vector<uint8_t> Record(int lastPage = 1, int lastSlot = 1) {
        std::vector<uint8_t> bytes = NewRecordBytes("C:\\");
        bytes[4] = uint8_t(lastPage);
        bytes[5] = uint8_t(lastSlot);
        return bytes;
    }

    void QueueEsc() { pc.QueueKey(uint8_t(KeyEscape), 1); }

    int Run(const std::string& tail = "") { return pc.Run(QuorvnMain, tail); }

    // Runs until the main loop has waited for keys in vain: the screen, the
    // devices and Menu() then show the running menu.
    void RunToMainLoop(const std::string& tail = "") {
        ASSERT_EQ(Run(tail), sim::Pc::KeysExhausted) << tail;
    }

    // A multiplex cache: the drives given, every other one off.
    void InstallCache(std::initializer_list<std::pair<char, uint8_t>> drives) {
        pc.cache.installed = true;
        for (uint8_t& s : pc.cache.status) s = Off;
        for (const auto& d : drives) pc.cache.status[d.first - 'A'] = d.second;
    }

    // Batch_1.bat as a previous run left it.
    void WriteHandoff(const std::string& dosPath, const std::string& fourthLine) {
        WriteText(dosPath, "@ECHO OFF\r\nREM\r\nREM 16\r\n" + fourthLine + "\r\nC:\r\nCD \\\r\nGAME\r\n");
    }
    static std::string StatusLine(const std::vector<uint8_t>& statuses) {
        return "REM Cache Status= " + std::string(statuses.begin(), statuses.end());
    }

    std::string CurrentDirectory() {
        char drive = char('A' + pc.currentDrive);
        std::string directory = pc.directories[drive];
        return std::string(1, drive) + ":" + (directory.empty() ? "\\" : directory);
    }
};

}  // namespace quorvn_test
