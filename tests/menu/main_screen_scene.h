// A simulated PC with a menu record of known labels and colours, for
// drawing the main screen and the password prompt directly, and goldens
// written with box-drawing characters instead of code page 437 bytes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "menu/record_colours.h"
#include "mouse/mouse.h"
#include "platform/sim/code_page.h"
#include "platform/sim/pc.h"
#include "tests/support/run_inline.h"
#include "tests/support/screen.h"

namespace main_screen_test {

// Colours of the record: normal 1Eh, inverse 61h, frame 14h, title 1Fh,
// page and clock 4Eh, the cleared screen 10h.
constexpr uint8_t Background = 1;
constexpr uint8_t Foreground = 14;
constexpr uint8_t Border = 4;
constexpr uint8_t PageClock = 12;
const std::string ColourLegend = ".10 f14 n1E i61 t1F p4E";
const std::string MonoLegend = ".07 i70";

inline std::string Repeat(const std::string& s, int count) {
    std::string out;
    while (count-- > 0) out += s;
    return out;
}

// Frame and shade bytes shown as the box drawing they are.
inline std::string Readable(const std::string& cp437) { return sim::Cp437ToUtf8(cp437); }

// "«A»  label" with the label field filled to its 29 columns.
inline std::string Cell(char letter, const std::string& label) {
    return "«" + std::string(1, letter) + "»  " + label + std::string(29 - label.size(), ' ');
}

inline int SlotColumn(int slot) { return slot <= 13 ? 10 : 45; }

class MainScreenScene : public ::testing::Test {
protected:
    sim::Pc pc;
    bool mode4350Available = false;

    // Labels that tell every page and slot apart where a test needs it:
    // "Page 3 entry C" and so on.
    static std::string NumberedLabel(int page, int slot) {
        return "Page " + std::to_string(page) + " entry " + std::string(1, char('A' + slot - 1));
    }

    // The record and the start-up state a test's program would have; called
    // inside the program, since a program start clears the menu's state.
    void SetUpMenu(int lastPage, int lastSlot) {
        ConfigRecord& record = Config();
        record = ConfigRecord{};
        ConfigHeader& h = record.Header;
        h.LastPage = uint8_t(lastPage);
        h.LastSlot = uint8_t(lastSlot);
        h.BackgroundColour = Background;
        h.ForegroundColour = Foreground;
        h.BorderColour = Border;
        h.PageClockColour = PageClock;
        for (int page = 1; page <= 4; ++page)
            for (int slot = 1; slot <= 26; ++slot) {
                MenuEntry& e = EntryAt(uint8_t(page), uint8_t(slot));
                e.Flags = DefaultEntryFlags;
                Label(page, slot, labels(page, slot));
            }
        UseRecordColours();
        Menu() = MenuState{};
        Menu().Mode4350Available = mode4350Available;
        MousePresent = false;
    }

    static void Label(int page, int slot, const std::string& text) {
        EntryAt(uint8_t(page), uint8_t(slot)).Label.Assign(text.c_str());
    }

    std::function<std::string(int, int)> labels = NumberedLabel;

    void Run(std::function<void()> body) { ASSERT_EQ(RunInline(pc, std::move(body)), 0); }

    std::string Text(ScreenArea area = {}) const { return Readable(AreaText(pc, area)); }

    // The cell of a slot as it reads on the screen.
    std::string CellText(int slot, int firstRow, int rowStep) const {
        int r = slot <= 13 ? slot : slot - 13;
        int row = firstRow + rowStep * r;
        return Readable(pc.RowText(row).substr(size_t(SlotColumn(slot) - 1), 34));
    }

    // Slots whose cells show in the given attribute in all 34 columns.
    std::vector<int> SlotsIn(uint8_t attribute, int firstRow = 9, int rowStep = 1) const {
        std::vector<int> slots;
        for (int slot = 1; slot <= 26; ++slot) {
            int row = firstRow + rowStep * (slot <= 13 ? slot : slot - 13);
            bool all = true;
            for (int c = 0; c < 34; ++c)
                all = all && pc.AttributeAt(SlotColumn(slot) + c, row) == attribute;
            if (all) slots.push_back(slot);
        }
        return slots;
    }
};

}  // namespace main_screen_test
