// Program lifetime: start-up of the runtime, command-line words, the
// environment, exit handlers, Halt and run-time errors.
#pragma once

#include <stdint.h>

#include "runtime/short_string.h"

// Every program's entry point has this shape; the real-mode start-up code and
// the simulated PC's program runner both call it through RunProgram.
using ProgramMain = void (*)();

// Resets all runtime and console state, runs `main`, then Halt(0).
// Never returns in the real-mode build; in the hosted build the simulated PC
// catches the end of the program.
[[noreturn]] void RunProgram(ProgramMain main);

// Words of the command tail, split at blanks and tabs. Word 0 is the
// program's own full path from the environment.
uint8_t ParamCount();
String ParamStr(uint8_t index);

// Value of an environment variable (name compared exactly), empty if absent.
String GetEnv(const char* name);

// Handlers run at every end of the program, newest first.
using ExitHandler = void (*)();
void AddExitHandler(ExitHandler handler);

// Runs the exit handlers, gives back the vectors the program took over
// and ends the program.
[[noreturn]] void Halt(uint8_t code);

// Through DOS handle 1, so that a batch file can send it elsewhere.
void WriteToStandardOutput(const char* text, uint8_t length);

// Writes "Runtime error N at SSSS:OOOO." on its own line through DOS
// standard output and ends with exit code N.
[[noreturn]] void RunError(uint8_t code);

// Stops with run-time error 202 unless `bytes` of stack are left below the
// caller: code that calls itself asks before each level, while the report
// and the exit handlers still have room to run.
void CheckStack(uint16_t bytes);

// Run-time error numbers used by the package.
constexpr uint8_t ErrorFileNotFound = 2;
constexpr uint8_t ErrorPathNotFound = 3;
constexpr uint8_t ErrorAccessDenied = 5;
constexpr uint8_t ErrorReadPastEnd = 100;
constexpr uint8_t ErrorDiskWrite = 101;
constexpr uint8_t ErrorFileNotOpen = 103;
constexpr uint8_t ErrorDivisionByZero = 200;
constexpr uint8_t ErrorStackOverflow = 202;
constexpr uint8_t ErrorHeapOverflow = 203;
