// The mouse through the driver on interrupt 33h. Positions are in driver
// units: 8 per character cell in 80-column text, so column c starts at
// x = 8 * (c - 1). Buttons: bit 0 left, bit 1 right, bit 2 middle.
#pragma once

#include <stdint.h>

// Driver units per character cell, across and down, in 80-column text.
constexpr uint16_t MouseUnitsPerCell = 8;
// Button bits as the driver reports them.
constexpr uint8_t MouseLeft = 1;
constexpr uint8_t MouseRight = 2;
constexpr uint8_t MouseMiddle = 4;

// True when a driver answered the last reset; cleared by "MOUSE=OFF".
// Every caller tests it before touching the mouse; start-up options may set it.
extern bool MousePresent;

// Reads the command line: "MOUSE=OFF" (any case) leaves the driver alone;
// otherwise resets it, sets the arrow pointer and resets it again at every
// end of the program.
void MouseInit();

void MouseReset();
void MouseShow();
void MouseHide();
uint16_t MouseGetX();
uint16_t MouseGetY();
// True when none of the buttons in `mask` is held.
bool MouseButtonsUp(uint8_t mask);
// False without asking when there is no mouse.
bool MouseAnyButton();
void MouseSetPosition(uint16_t x, uint16_t y);
// The corners may come in either order.
void MouseSetRange(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// 16 screen-mask words, then 16 pointer-mask words.
void MouseSetGraphicsPointer(uint8_t hotX, uint8_t hotY, const uint16_t masks[32]);
void MouseSetTextPointer(uint16_t firstScanLine, uint16_t lastScanLine);
void MouseSoftReset();
// A software reset centres and hides the pointer; this shows it again.
void MouseRestart();
// Waits until no button is held, at most `limit` hundredths of a second.
void MouseWaitRelease(uint16_t limit);

// The arrow with an outline, hot spot at (1, 1).
extern const uint16_t ArrowPointerMasks[32];
