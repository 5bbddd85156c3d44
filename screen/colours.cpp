/*
 * Sets the console's text colours from three settings bytes reached through pointers, with light
 * grey on black when a pointer is null. On monochrome, every pair becomes 7 on 0, or 0 on 7 when
 * inverse.
 */
#include "console/console.h"
#include "screen/screen.h"

namespace {

constexpr uint8_t Black = 0;
constexpr uint8_t LightGrey = 7;

ColourSource source;

uint8_t Read(const uint8_t* colour, uint8_t otherwise) { return colour ? *colour : otherwise; }
uint8_t Background() { return Read(source.background, Black); }
uint8_t Foreground() { return Read(source.foreground, LightGrey); }
uint8_t Border() { return Read(source.border, LightGrey); }

}  // namespace

void SetColours(uint8_t background, uint8_t foreground, bool inverse) {
    if (IsMonochrome()) {
        background = inverse ? LightGrey : Black;
        foreground = inverse ? Black : LightGrey;
    }
    SetTextBackground(background);
    SetTextColour(foreground);
}

void SetColourSource(const ColourSource& colours) { source = colours; }

void NormalColours() { SetColours(Background(), Foreground(), false); }

// Swapping the arguments gives the inverse pair: with foreground 14 and background 1, this sets 1
// on 14.
void InverseColours() { SetColours(Foreground(), Background(), true); }

void FrameColours() { SetColours(Background(), Border(), false); }
