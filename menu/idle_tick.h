// The main screen's idle wait: the clock on the separator row and the
// screen saver after the idle minutes.
#pragma once

#include <stdint.h>

// One pass of the idle wait. The start minute and second are those of the
// time of day at which the wait began; they begin again after the saver.
void IdleTick(uint8_t& startMinute, uint8_t& startSecond);

// Only minute and second count: the saver is due in the minute `minutes`
// after the start minute (60 is the start minute itself; beyond 60 never),
// from the start second on. 0 minutes: never.
bool SaverDue(uint8_t minutes, uint8_t startMinute, uint8_t startSecond, uint8_t minute,
              uint8_t second);

// Runs the saver and puts the screen, the text mode, the character height
// and the pointer back as they were.
void RunScreenSaver();
