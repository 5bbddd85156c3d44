// The date and time of day as DOS gives them, and the clock of the main
// screen's separator row.
#pragma once

#include <stdint.h>

struct ClockReading {
    uint16_t year;
    uint8_t month, day;
    uint8_t hour, minute, second;
};

// Time of day only (int 21h AH=2Ch).
void ReadTimeOfDay(uint8_t& minute, uint8_t& second);
// Date first, then the time of day.
ClockReading ReadClock();

// " 1/ 5/96 01:07:09p": month and day right-aligned, two-digit year, the
// 12-hour clock with "a" or "p".
constexpr uint8_t ClockTextLength = 18;
void MakeClockText(const ClockReading& now, char text[ClockTextLength]);
