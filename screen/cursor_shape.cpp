/*
 * Turns a shape letter into start and end scan lines and sets them with BIOS video function 01h.
 */
#include "platform/machine.h"
#include "screen/screen.h"
#include "services/services.h"

void SetCursorShape(char letter) {
    letter = UpperCaseChar(letter);
    bool mono = IsMonochrome();
    // Monochrome gets no small shape here, so S becomes a block.
    if (mono && letter == 'S') letter = 'B';
    uint8_t start = 0, end = 0;
    switch (letter) {
    case 'O':
        start = end = 0x20;  // bit 5 of the start line hides the cursor
        break;
    case 'B':
        end = mono ? 13 : 7;
        break;
    case 'S':
        start = 6;
        end = 7;
        break;
    }
    platform::Registers regs;
    regs.ax = 0x0100;
    regs.cx = platform::Word(start, end);
    platform::Interrupt(0x10, regs);
}
