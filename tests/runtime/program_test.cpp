/*
 * Tests how a program ends on the simulated PC: exit handlers, Halt and RunError codes, the
 * run-time error message, state reset between programs, and far heap blocks. The handlers record
 * their calls in file-level globals that SetUp clears. Third also copies the standard output it
 * sees, so a test can tell what was written before the handlers ran.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/file.h"
#include "runtime/heap.h"
#include "runtime/program.h"
#include "tests/support/run_inline.h"

namespace {

std::vector<std::string> calls;
std::string outputWhenHandled;

void First() { calls.push_back("first"); }
void Second() { calls.push_back("second"); }
void Third() {
    calls.push_back("third");
    outputWhenHandled = sim::CurrentPc().standardOutput;
}
void SecondHaltsAgain() {
    calls.push_back("second halts");
    Halt(9);
}

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        outputWhenHandled.clear();
    }
    sim::Pc pc;
};

TEST_F(ProgramEnd, HandlersRunNewestFirstWithTheHaltCode) {
    int code = RunInline(pc, [] {
        AddExitHandler(First);
        AddExitHandler(Second);
        AddExitHandler(Third);
        Halt(7);
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(ProgramEnd, ReturningFromMainIsHaltZero) {
    int code = RunInline(pc, [] { AddExitHandler(First); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

// Halting again from inside a handler makes 9 the final code; that handler is not entered a second
// time, and the handlers left still run.
TEST_F(ProgramEnd, AHandlerThatHaltsAgainRunsOnceAndTheOthersStillRun) {
    int code = RunInline(pc, [] {
        AddExitHandler(First);
        AddExitHandler(SecondHaltsAgain);
        AddExitHandler(Third);
        Halt(3);
    });
    EXPECT_EQ(code, 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second halts", "first"}));
}

// A second program on the same PC starts with no pending I/O result and none of the first
// program's exit handlers.
TEST_F(ProgramEnd, NothingCarriesOverToTheNextProgram) {
    RunInline(pc, [] {
        AddExitHandler(First);
        File never;
        CloseFile(never);  // leaves 103 pending
        Halt(1);
    });
    calls.clear();
    uint8_t pending = 99;
    int code = RunInline(pc, [&] {
        pending = TakeIoResult();
        Halt(2);
    });
    EXPECT_EQ(code, 2);
    EXPECT_EQ(pending, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProgramEnd, RunErrorReportsOnStandardOutputThenRunsHandlers) {
    int code = RunInline(pc, [] {
        AddExitHandler(Third);
        RunError(203);
    });
    EXPECT_EQ(code, 203);
    EXPECT_TRUE(std::regex_match(pc.standardOutput,
                                 std::regex("Runtime error 203 at 0000:[0-9A-F]{4}\\.\r\n")))
        << pc.standardOutput;
    // Third saw the same output as the end of the run, so the message is complete before any
    // handler runs.
    EXPECT_EQ(outputWhenHandled, pc.standardOutput);
}

TEST_F(ProgramEnd, RunErrorStartsOnItsOwnLine) {
    int code = RunInline(pc, [] {
        // The cursor is left mid-line, so the message has to begin with a CR LF of its own.
        GotoXY(1, 1);
        WriteText("half a line");
        RunError(2);
    });
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(std::regex_match(pc.standardOutput,
                                 std::regex("\r\nRuntime error 2 at 0000:[0-9A-F]{4}\\.\r\n")))
        << pc.standardOutput;
}

TEST_F(ProgramEnd, HeapBlocksComeFromDosAndGoBack) {
    uint16_t first = 0, second = 0;
    int code = RunInline(pc, [&] {
        first = AllocateFar(8001);
        // Writes the last byte of the 8001-byte block; after FreeFar, the next allocation of the
        // same size gets the same block back.
        platform::PokeByte(first, 8000, 0x5A);
        FreeFar(first);
        second = AllocateFar(8001);
    });
    EXPECT_EQ(code, 0);
    EXPECT_NE(first, 0);
    EXPECT_EQ(second, first);
}

TEST_F(ProgramEnd, RunningOutOfHeapIsRunTimeError203) {
    int blocks = 0;
    int code = RunInline(pc, [&] {
        AddExitHandler(First);
        // Taking 65535-byte blocks until the heap runs out ends the program with 203, with the
        // handlers still running and the loop stopping short of 100.
        for (; blocks < 100; ++blocks) AllocateFar(65535);
    });
    EXPECT_EQ(code, 203);
    EXPECT_GT(blocks, 0);
    EXPECT_LT(blocks, 11);  // conventional memory holds at most ten such blocks
    EXPECT_TRUE(std::regex_search(pc.standardOutput, std::regex("^Runtime error 203 at ")));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

}  // namespace
