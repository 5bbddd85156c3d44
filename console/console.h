// The console: a text window on the screen with a cursor and a text
// attribute, keys, line input, waits, text modes, adapter detection and the
// Ctrl+Break check. Output goes straight into the text screen memory.
//
// Positions given to GotoXY and returned by WhereX/WhereY are window-relative
// and count from 1; TextWindow edges are screen cells counted from 0.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

struct TextWindow {
    uint8_t left, top, right, bottom;
};

// Called by RunProgram before the program's main: a BIOS mode other than
// 0..3 and 7 is switched to mode 3, the attribute under the cursor (blink
// bit cleared) becomes the text attribute, the window is the whole screen
// with the cursor where the BIOS has it, BreakCheck is on. A Ctrl+Break flag
// left from before the program is forgotten unless its key still waits.
void ConsoleInit();

// The current window; its edges may be changed directly, without checks.
TextWindow& CurrentWindow();
// Screen columns and rows counted from 1; an invalid rectangle is ignored,
// a valid one moves the cursor to its top-left cell.
void SetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);

// Window-relative, from 1. A position outside the window is ignored.
void GotoXY(uint8_t column, uint8_t row);
uint8_t WhereX();
uint8_t WhereY();

// Writes at the cursor in the text attribute; past the window's right edge
// the text goes on at the next row, below the bottom row the window scrolls.
// Character 7 sounds the bell, 13 and 10 move the cursor; cells beyond the
// screen's columns are not drawn.
void WriteChar(char c);
void WriteText(const char* text);
void WriteText(const char* text, uint16_t length);
template <uint8_t Capacity>
void WriteString(const ShortString<Capacity>& s) {
    WriteText(s.text, s.length);
}
void WriteNumber(int32_t value);
void WriteLineEnd();  // CR LF
// As GotoXY + WriteText, but cells that already hold the character in the
// current attribute are skipped, so that redrawing a piece of screen writes
// little more than what changes. The cursor ends after the text. Text that
// would wrap, leave the screen or hold control characters is written in full.
void WriteChangedCells(uint8_t column, uint8_t row, const char* text, uint8_t length);
// Bell, backspace, line feed or carriage return: characters the console acts
// on instead of writing them.
bool HoldsControlCharacters(const char* text, uint8_t length);
void ClearScreen();   // the window, to blanks in the attribute; cursor top-left
void ClearToLineEnd();

uint8_t TextAttribute();
void SetTextAttribute(uint8_t attribute);
// Foreground 16 and above keeps its low four bits and sets blink.
void SetTextColour(uint8_t foreground);
void SetTextBackground(uint8_t background);

uint8_t ScreenColumns();
uint8_t ScreenRows();

// Keys: an extended key reads as 0 and then its scan code. While BreakCheck
// is off, Ctrl+Break reads as character 3.
bool KeyPressed();
char ReadKey();
// Reads a line with simple editing, echoing at the cursor: characters from
// 32 up are taken while there is room, Backspace takes back the last one,
// Esc all of them, extended keys and other control characters are ignored;
// Enter ends the line and moves the cursor to the next row.
void ReadLineInput(char* text, uint8_t capacity, uint8_t& length);
template <uint8_t Capacity>
void ReadLineInput(ShortString<Capacity>& s) {
    ReadLineInput(s.text, Capacity, s.length);
}

// Waits through the BIOS (int 15h AH=86h).
void Delay(uint16_t milliseconds);

// Text modes: 0..3, 7, and any of them + 256 for the 8 x 8 font
// (43 rows on EGA, 50 on VGA). Setting one clears the screen and makes the
// window the whole screen.
constexpr uint16_t ModeColour80 = 3;
constexpr uint16_t ModeMono = 7;
constexpr uint16_t ModeFont8x8 = 256;
// 80 columns, 43 rows on EGA, 50 on VGA.
constexpr uint16_t ModeLines4350 = ModeColour80 + ModeFont8x8;

// Text screen memory: B000h in mode 7, B800h in the colour modes.
constexpr uint16_t ColourTextSegment = 0xB800;
constexpr uint16_t MonoTextSegment = 0xB000;
void SetTextMode(uint16_t mode);
uint16_t CurrentTextMode();

// Display adapter classes, as DetectAdapter reports them; 6 (IBM 8514),
// 8 (AT&T 400-line) and 10 (PC 3270) are not told apart. Every monochrome
// adapter before the EGA (MDA as well as Hercules) reports AdapterHercules.
constexpr int8_t AdapterCga = 1;
constexpr int8_t AdapterMcga = 2;
constexpr int8_t AdapterEga = 3;
constexpr int8_t AdapterEga64 = 4;
constexpr int8_t AdapterEgaMono = 5;
constexpr int8_t AdapterHercules = 7;
constexpr int8_t AdapterVga = 9;
constexpr int8_t AdapterNone = -2;  // nothing recognised
int8_t DetectAdapter();

// Ctrl+Break: while on, a pending break ends the program at the next
// console read or write (clears included) with "^C", a line end and exit
// code ExitBreak.
constexpr uint8_t ExitBreak = 255;
bool BreakCheck();
void SetBreakCheck(bool on);
// DOS saw Ctrl+C or Ctrl+Break and has shown "^C" (its int 23h): while
// BreakCheck is on the program ends as at a pending break, otherwise it
// carries on.
void BreakFromDos();
// DOS's own Ctrl+Break checking (the BREAK setting).
bool DosBreakCheck();
void SetDosBreakCheck(bool on);
