// The setup screen (F3): SetupScreen itself is declared with the other
// screens in menu/screens.h.
#pragma once

#include <stdint.h>

// Box columns of the colour samples on row 9, which also tell ChooseColour
// which colour it chooses.
constexpr uint8_t BackgroundColumn = 11;
constexpr uint8_t ForegroundColumn = 23;
constexpr uint8_t BorderColumn = 36;
constexpr uint8_t PageClockColumn = 47;

// '+' and '-' step through the 16 colours with the sample following; Enter
// or Down take the choice, Up takes it and asks for the previous field, Esc
// and F1 leave the colour as it was.
void ChooseColour(uint8_t& colour, uint8_t column);
void ColourSample(uint8_t background, uint8_t foreground, uint8_t border, uint8_t pageClock);
