// One entry of the main screen: «A», two blanks and the 29-column label
// field, 34 columns in all, in one of two columns of 13 rows.
#pragma once

#include <stdint.h>

constexpr uint8_t EntryCellWidth = 34;
constexpr uint8_t LabelFieldWidth = 29;
constexpr uint8_t LeftCellColumn = 10;
constexpr uint8_t RightCellColumn = 45;
constexpr uint8_t SlotsPerColumn = 13;

// Screen column and row of a slot (1..26), from the layout chosen at start.
uint8_t EntryCellColumn(uint8_t slot);
uint8_t EntryCellRow(uint8_t slot);

// Writes the whole cell of (page, slot) in the current colours, its label
// as the record holds it now. Drawing a page or a highlight blanks the label
// field first (blankLabelFirst); that shows only where the label holds
// characters the console acts on, which only a damaged file brings.
void DrawEntryCell(uint8_t page, uint8_t slot, bool blankLabelFirst);
// Such a label moves the cursor or rings, so its cell is not drawn out of turn.
bool LabelHoldsControlCharacters(uint8_t page, uint8_t slot);
// The cell written whole, nothing compared: for a screen just cleared. The
// label must hold no such characters.
void DrawEntryCellOnBlank(uint8_t page, uint8_t slot);

