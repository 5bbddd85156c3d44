// Running another program as a child and waiting for it to end.
#pragma once

#include <stdint.h>

// Whether `path` names a program file DOS could load: 0, or the DOS error
// (5 for a directory). Asked while the program's own critical-error handler
// is in place, a drive that is not ready answers an error here instead of
// raising DOS's prompt during the start.
uint16_t ProgramFileError(const char* path, uint8_t pathLength);

// Starts `path` with int 21h AX=4B00h: a command tail made of a blank and
// `arguments` (none when they are empty), the two file control blocks parsed
// from its first two words, and a copy of this program's environment.
// Returns 0 when the child ran (whatever it ended with), else the DOS error.
// The stack's unused part is lent to the child; a child that keeps it ends
// this program with run-time error 203.
uint16_t RunChildProgram(const char* path, uint8_t pathLength, const char* arguments,
                         uint8_t argumentsLength);
