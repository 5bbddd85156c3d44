#include "console/console.h"
#include "menu/config_record.h"
#include "screen/screen.h"

void SetColours(uint8_t background, uint8_t foreground, bool inverse) {
    if (IsMonochrome()) {
        background = inverse ? 7 : 0;
        foreground = inverse ? 0 : 7;
    }
    SetTextBackground(background);
    SetTextColour(foreground);
}

void NormalColours() {
    const ConfigHeader& h = Config().Header;
    SetColours(h.BackgroundColour, h.ForegroundColour, false);
}

void InverseColours() {
    const ConfigHeader& h = Config().Header;
    SetColours(h.ForegroundColour, h.BackgroundColour, true);
}

void FrameColours() {
    const ConfigHeader& h = Config().Header;
    SetColours(h.BackgroundColour, h.BorderColour, false);
}
