/*
 * Gives the screen services the addresses of the header's three colour bytes.
 */
#include "menu/record_colours.h"

#include "menu/config_record.h"
#include "screen/screen.h"

void UseRecordColours() {
    const ConfigHeader& header = Config().Header;
    SetColourSource({&header.BackgroundColour, &header.ForegroundColour, &header.BorderColour});
}
