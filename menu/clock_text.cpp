/*
 * Reads the date and time of day through DOS (int 21h, AH=2Ah for the date, AH=2Ch for the time)
 * and turns a ClockReading into the fixed 18-character clock text, which gets no terminating zero.
 */
#include "menu/clock_text.h"

#include "platform/machine.h"

namespace {

// Only the last two digits are kept: 7 with a blank gives " 7", 123 gives "23".
void PutTwoDigits(char* at, uint8_t value, char tensBlank) {
    at[0] = value >= 10 ? char('0' + value / 10 % 10) : tensBlank;
    at[1] = char('0' + value % 10);
}

}  // namespace

void ReadTimeOfDay(uint8_t& minute, uint8_t& second) {
    platform::Registers regs;
    regs.ax = 0x2C00;
    platform::Interrupt(0x21, regs);
    minute = platform::Low(regs.cx);
    second = platform::High(regs.dx);
}

ClockReading ReadClock() {
    ClockReading now;
    platform::Registers regs;
    regs.ax = 0x2A00;
    platform::Interrupt(0x21, regs);
    now.year = regs.cx;
    now.month = platform::High(regs.dx);
    now.day = platform::Low(regs.dx);
    regs = platform::Registers();
    regs.ax = 0x2C00;
    platform::Interrupt(0x21, regs);
    now.hour = platform::High(regs.cx);
    now.minute = platform::Low(regs.cx);
    now.second = platform::High(regs.dx);
    return now;
}

void MakeClockText(const ClockReading& now, char text[ClockTextLength]) {
    PutTwoDigits(text, now.month, ' ');
    text[2] = '/';
    PutTwoDigits(text + 3, now.day, ' ');
    text[5] = '/';
    PutTwoDigits(text + 6, uint8_t(now.year % 100), '0');
    text[8] = ' ';
    // Hour 0 shows as 12a, 12 as 12p, and 13 becomes 1 and shows as 01p.
    uint8_t hour = now.hour >= 12 ? uint8_t(now.hour - 12) : now.hour;
    PutTwoDigits(text + 9, hour == 0 ? 12 : hour, '0');
    text[11] = ':';
    PutTwoDigits(text + 12, now.minute, '0');
    text[14] = ':';
    PutTwoDigits(text + 15, now.second, '0');
    text[17] = now.hour < 12 ? 'a' : 'p';
}
