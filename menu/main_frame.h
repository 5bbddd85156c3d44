// The main screen's frame: border, titles, separator, and on the bottom
// border the three key hints and the page number.
#pragma once

#include <stdint.h>

// Bottom border, screen columns: each hint is "╟", ten dashes, "╢" and
// then its 8 columns of key and text, the first starting at column 1.
constexpr uint8_t HintDashes = 10;
constexpr uint8_t HintWidth = 8;                 // "Esc Exit", "F1 Help ", "F2 Edit "
constexpr uint8_t HintStep = HintDashes + 2 + HintWidth;
constexpr uint8_t ExitHintColumn = HintDashes + 3;
constexpr uint8_t HelpHintColumn = ExitHintColumn + HintStep;
constexpr uint8_t EditHintColumn = HelpHintColumn + HintStep;
// "Page " follows a fourth run of dashes; the digit comes after it.
constexpr uint8_t PageNumberColumn = EditHintColumn + HintStep + 5;

static_assert(ExitHintColumn == 13 && HelpHintColumn == 33 && EditHintColumn == 53,
              "the hints' columns, where a click finds them");
static_assert(PageNumberColumn == 78, "the page digit");

// Clears the screen in the background colour and draws everything but the
// entries and the page digit, for a screen of lastColumn + 1 columns and
// lastRow + 1 rows.
void DrawMainFrame(uint8_t lastColumn, uint8_t lastRow);
