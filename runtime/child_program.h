// Running another program as a child and waiting for it to end.
#pragma once

#include <stdint.h>

// Starts `path` with int 21h AX=4B00h: a command tail made of a blank and
// `arguments` (none when they are empty), the two file control blocks parsed
// from its first two words, and a copy of this program's environment.
// Returns 0 when the child ran (whatever it ended with), else the DOS error.
uint16_t RunChildProgram(const char* path, uint8_t pathLength, const char* arguments,
                         uint8_t argumentsLength);
