// SCREEN: writes the characters of the visible text screen to standard
// output, one line per row, blanks at the row ends dropped. Run with its
// output redirected, so that the screen itself stays as it is.
#include "platform/machine.h"
#include "tests/dosbox/tools/tool.h"

extern "C" void DosStart() {
    uint16_t video = platform::PeekByte(0x40, 0x49) == 7 ? 0xB000 : 0xB800;
    uint16_t start = platform::PeekWord(0x40, 0x4E);
    uint16_t columns = platform::PeekWord(0x40, 0x4A);
    uint8_t rows = uint8_t(platform::PeekByte(0x40, 0x84) + 1);
    if (columns > 132) columns = 132;
    char line[136];
    for (uint8_t row = 0; row < rows; ++row) {
        uint16_t length = 0;
        for (uint16_t column = 0; column < columns; ++column) {
            char c = char(platform::PeekByte(video, uint16_t(start + (row * columns + column) * 2)));
            line[column] = c == '\0' ? ' ' : c;
            if (line[column] != ' ') length = uint16_t(column + 1);
        }
        line[length] = '\0';
        tool::Write(line);
        tool::Write("\r\n");
    }
    platform::Terminate(0);
}
