#include "menu/entry_cell.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"

uint8_t EntryCellColumn(uint8_t slot) {
    return slot <= SlotsPerColumn ? LeftCellColumn : RightCellColumn;
}

uint8_t EntryCellRow(uint8_t slot) {
    uint8_t r = slot <= SlotsPerColumn ? slot : uint8_t(slot - SlotsPerColumn);
    return uint8_t(Menu().FirstRow + Menu().RowStep * r);
}

namespace {

// A damaged file may claim a longer label than the field holds.
uint8_t ShownLength(const ShortString<29>& label) {
    return label.length <= LabelFieldWidth ? label.length : LabelFieldWidth;
}

}  // namespace

bool LabelHoldsControlCharacters(uint8_t page, uint8_t slot) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    return HoldsControlCharacters(label.text, ShownLength(label));
}

void DrawEntryCell(uint8_t page, uint8_t slot, bool blankLabelFirst) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    uint8_t length = ShownLength(label);
    char cell[EntryCellWidth];
    constexpr uint8_t LabelOffset = EntryCellWidth - LabelFieldWidth;
    if (blankLabelFirst && HoldsControlCharacters(label.text, length)) {
        for (char& c : cell) c = ' ';
        WriteChangedCells(uint8_t(EntryCellColumn(slot) + LabelOffset), EntryCellRow(slot), cell,
                          LabelFieldWidth);
    }
    cell[0] = char(174);
    cell[1] = char('A' + slot - 1);
    cell[2] = char(175);
    cell[3] = ' ';
    cell[4] = ' ';
    for (uint8_t i = 0; i < LabelFieldWidth; ++i)
        cell[LabelOffset + i] = i < length ? label.text[i] : ' ';
    WriteChangedCells(EntryCellColumn(slot), EntryCellRow(slot), cell, EntryCellWidth);
}
