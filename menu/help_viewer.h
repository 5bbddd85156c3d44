// The help box (F1): one section of QUORVN.HLP in a framed box. ShowHelp
// itself is declared with the other screens in menu/screens.h.
#pragma once

#include <stdint.h>

#include "menu/help_record.h"

// Writes the title on the box's top frame line, the section's lines and the
// blinking prompt on promptRow of the open box's text window.
void ShowHelpPage(const char* title, const HelpSection& text, uint8_t promptRow);
