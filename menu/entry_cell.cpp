#include "menu/entry_cell.h"

#include "menu/changed_cells.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"

uint8_t EntryCellColumn(uint8_t slot) {
    return slot <= SlotsPerColumn ? LeftCellColumn : RightCellColumn;
}

uint8_t EntryCellRow(uint8_t slot) {
    uint8_t r = slot <= SlotsPerColumn ? slot : uint8_t(slot - SlotsPerColumn);
    return uint8_t(Menu().FirstRow + Menu().RowStep * r);
}

void DrawEntryCell(uint8_t page, uint8_t slot) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    char cell[EntryCellWidth];
    cell[0] = char(174);
    cell[1] = char('A' + slot - 1);
    cell[2] = char(175);
    cell[3] = ' ';
    cell[4] = ' ';
    // A damaged file may claim a longer label than the field holds.
    uint8_t length = label.length <= LabelFieldWidth ? label.length : LabelFieldWidth;
    for (uint8_t i = 0; i < LabelFieldWidth; ++i) cell[5 + i] = i < length ? label.text[i] : ' ';
    WriteChangedCells(EntryCellColumn(slot), EntryCellRow(slot), cell, EntryCellWidth);
}
