/*
 * Places and draws one entry cell of the main screen. A slot number maps to one of two columns and
 * to a row computed from Menu().FirstRow and RowStep. Each drawing path builds the 34 characters
 * of the cell in a local buffer with FillCell. It then hands them to the console, either compared
 * with the screen or written plainly. The label is clipped to the field width before any test or
 * copy.
 */
#include "menu/entry_cell.h"

#include "console/console.h"
#include "menu/config_record.h"
#include "menu/menu_state.h"
#include "runtime/memory.h"

uint8_t EntryCellColumn(uint8_t slot) {
    // Slots 1 to 13 go left and 14 to 26 go right; because the test is <=, slot 13 stays left.
    return slot <= SlotsPerColumn ? LeftCellColumn : RightCellColumn;
}

uint8_t EntryCellRow(uint8_t slot) {
    // Slot 14 gives r = 1, so it shares a row with slot 1; for example, FirstRow 3 and RowStep 1
    // put both on row 4.
    uint8_t r = slot <= SlotsPerColumn ? slot : uint8_t(slot - SlotsPerColumn);
    return uint8_t(Menu().FirstRow + Menu().RowStep * r);
}

namespace {

constexpr uint8_t LabelOffset = EntryCellWidth - LabelFieldWidth;

// A damaged file may claim a longer label than the field holds.
uint8_t ShownLength(const ShortString<29>& label) {
    return label.length <= LabelFieldWidth ? label.length : LabelFieldWidth;
}

// «A», two blanks, the label and blanks to the end of the field.
void FillCell(char* cell, uint8_t slot, const ShortString<29>& label, uint8_t length) {
    cell[0] = char(174);
    // Slot 1 shows A and slot 26 shows Z.
    cell[1] = char('A' + slot - 1);
    cell[2] = char(175);
    cell[3] = ' ';
    cell[4] = ' ';
    MemoryCopy(cell + LabelOffset, label.text, length);
    // The padding blanks out whatever a longer label drew there before.
    MemoryFill(cell + LabelOffset + length, ' ', uint8_t(LabelFieldWidth - length));
}

}  // namespace

bool LabelHoldsControlCharacters(uint8_t page, uint8_t slot) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    return HoldsControlCharacters(label.text, ShownLength(label));
}

void DrawEntryCellOnBlank(uint8_t page, uint8_t slot) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    char cell[EntryCellWidth];
    FillCell(cell, slot, label, ShownLength(label));
    WritePlainCells(EntryCellColumn(slot), EntryCellRow(slot), cell, EntryCellWidth);
}

void DrawEntryCell(uint8_t page, uint8_t slot, bool blankLabelFirst) {
    const ShortString<29>& label = EntryAt(page, slot).Label;
    uint8_t length = ShownLength(label);
    char cell[EntryCellWidth];
    // The blanking covers only the 29 label columns, starting LabelOffset (5) past the cell's
    // column, and leaves the «A» mark alone.
    if (blankLabelFirst && HoldsControlCharacters(label.text, length)) {
        for (char& c : cell) c = ' ';
        WriteChangedCells(uint8_t(EntryCellColumn(slot) + LabelOffset), EntryCellRow(slot), cell,
                          LabelFieldWidth);
    }
    FillCell(cell, slot, label, length);
    WriteChangedCells(EntryCellColumn(slot), EntryCellRow(slot), cell, EntryCellWidth);
}
