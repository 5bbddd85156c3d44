// Running entries on the simulated PC: a record and the start-up state set
// directly, RunEntry called on one entry, and Batch_1.bat read back whole.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "menu/config_record.h"
#include "menu/handoff.h"
#include "menu/menu_state.h"
#include "menu/record_colours.h"
#include "mouse/mouse.h"
#include "tests/menu/quorvn_fixture.h"
#include "tests/support/run_inline.h"

namespace handoff_test {

using quorvn_test::QuorvnFixture;
namespace fs = std::filesystem;

// The user's own cache settings as start-up found them: A and C on, the
// others off or absent, some with bits the menu never looks at.
inline std::array<uint8_t, 26> UserCacheTable() {
    std::array<uint8_t, 26> table;
    table.fill(255);
    table[0] = 0x00;   // A on
    table[1] = 0x40;   // B off
    table[2] = 0x00;   // C on
    table[3] = 0x41;   // D off, another bit set
    table[4] = 0x05;   // E on, other bits set
    table[6] = 0x40;   // G off (F absent)
    table[25] = 0x00;  // Z on
    return table;
}

// Lines joined with CR LF, each ended by one.
inline std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

inline std::string CacheLine(const std::array<uint8_t, 26>& table) {
    return "REM Cache Status= " + std::string(table.begin(), table.end());
}

// Lines 1 to 4 of a complete run.
inline std::string Head(const std::string& dos = "6.22", bool modern = true,
                        bool cacheLine = true) {
    std::string head = Lines({modern ? "@ECHO OFF" : "ECHO OFF",
                              "REM This is a batch file for QUORVN - Don't Delete!",
                              "REM Font: 16  DOS: " + dos});
    if (cacheLine) head += Lines({CacheLine(UserCacheTable())});
    return head;
}

// The way back to a menu in C:\MENU started in 25-line mode.
inline std::string Tail(const std::string& drive = "C:", const std::string& cd = "CD \\MENU > NUL",
                        const std::string& linegate = "LINEGATE 25 /Q") {
    return Lines({drive, cd, linegate, "MENU"});
}

class HandoffScene : public QuorvnFixture {
protected:
    // What start-up would have decided.
    CacheKind cache = CacheMultiplex;
    std::string configPath = "C:\\MENU\\QUORVN.CFG";
    uint16_t startTextMode = 3;
    bool mode4350Available = false;
    std::string password;
    ConfigRecord record{};

    void SetUp() override {
        QuorvnFixture::SetUp();
        for (char drive : {'D', 'E'}) {
            std::string folder = std::string(1, char(std::tolower(drive)));
            fs::create_directories(root / folder);
            pc.drives[drive] = (root / folder).string();
        }
        pc.dosMajor = 6;
        pc.dosMinor = 22;
        pc.cache.installed = true;
        for (uint8_t& status : pc.cache.status) status = 0x40;  // as the menu keeps it
        ChangeTo("C:\\MENU");
        ConfigHeader& h = record.Header;
        h.LastPage = 1;
        h.LastSlot = 1;
        h.BackgroundColour = 1;
        h.ForegroundColour = 14;
        h.BorderColour = 4;
        h.PageClockColour = 12;
        for (auto& page : record.Entries)
            for (MenuEntry& entry : page) entry.Flags = DefaultEntryFlags;
    }

    static EntryFlags Flags(char drive, EntryFlags options = 0) {
        return EntryFlags((drive - 'A') << 4 | options);
    }

    void SetEntry(int page, int slot, EntryFlags flags, const std::string& directory,
                  const std::string& command, const std::string& label = "Entry") {
        MenuEntry& entry = EntryAt(record, uint8_t(page), uint8_t(slot));
        entry.Flags = flags;
        entry.Label.Assign(label.c_str());
        entry.Directory.Assign(directory.c_str());
        entry.CommandLine.Assign(command.c_str());
    }

    // Inside the program: the record and the state start-up would leave.
    void SetUpMenu(int page, int slot) {
        Config() = record;
        Config().Header.Password.Assign(password.c_str());
        UseRecordColours();
        MenuState& m = Menu();
        m = MenuState{};
        m.StartTextMode = startTextMode;
        m.MenuTextMode = 3;
        m.Mode4350Available = mode4350Available;
        m.SavedTextAttr = 0x07;
        m.SavedCursor = {0, 6, 7};
        m.SavedCharHeight = 16;
        m.Cache = cache;
        std::array<uint8_t, 26> table = UserCacheTable();
        for (int d = 0; d < 26; ++d) m.CacheTable.status[d] = table[size_t(d)];
        m.ConfigPath.Assign(configPath.c_str());
        m.CurrentPage = m.ShownPage = uint8_t(page);
        m.CurrentSlot = m.ShownSlot = uint8_t(slot);
        MousePresent = false;
    }

    // RunEntry on the entry of page and slot; `returned` tells whether it
    // came back. `before` runs inside the program just before it.
    int RunEntryAt(int page, int slot, std::function<void()> before = {}) {
        returned = false;
        return RunInline(pc, [&] {
            SetUpMenu(page, slot);
            if (before) before();
            RunEntry(EntryAt(uint8_t(page), uint8_t(slot)));
            returned = true;
        });
    }

    std::string Handoff(const std::string& directory = "C:\\MENU") {
        std::vector<uint8_t> bytes = ReadFile(directory + "\\Batch_1.bat");
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<std::string> CacheCalls(const std::string& prefix) {
        std::vector<std::string> calls;
        for (const std::string& call : pc.cache.calls)
            if (call.rfind(prefix, 0) == 0) calls.push_back(call);
        return calls;
    }

    bool returned = false;
};

}  // namespace handoff_test
