// A host typing while the program runs, through Pc::keyboardWaiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/pc.h"
#include "tests/sim/sim_support.h"
#include "tests/support/run_inline.h"

namespace {

using simtest::Call;
using simtest::Zero;

// Types the given keys one per call, some calls late; then says no more
// will come. Tests set it once their program runs, past the console's own
// look at the keyboard at start.
struct ScriptedHost {
    std::vector<std::string> turns;  // what each call types ("" = nothing yet)
    size_t calls = 0;
    bool operator()(sim::Pc& pc) {
        if (++calls > turns.size()) return false;
        pc.QueueText(turns[calls - 1]);
        return true;
    }
};

// The three ways a program waits for a key: the BIOS's old and enhanced
// reads and DOS's console read.
struct WaitingRead {
    const char* name;
    uint8_t number;
    uint16_t ax;
};
constexpr WaitingRead waitingReads[] = {
    {"int 16h AH=00h", 0x16, 0x0000},
    {"int 16h AH=10h", 0x16, 0x1000},
    {"int 21h AH=08h", 0x21, 0x0800},
};

TEST(KeyboardHost, WaitingReadsTakeWhatTheHostTypesThenEndWhenItStops) {
    for (const WaitingRead& read : waitingReads) {
        SCOPED_TRACE(read.name);
        sim::Pc pc;
        ScriptedHost host{{"", "", "h", "", "i"}};
        std::string got;
        uint64_t start = 0;
        int code = RunInline(pc, [&] {
            pc.keyboardWaiting = std::ref(host);
            start = pc.MicrosecondsSinceMidnight();
            for (;;) got += char(platform::Low(Call(pc, read.number, read.ax).ax));
        });
        EXPECT_EQ(code, sim::Pc::KeysExhausted);
        EXPECT_EQ(got, "hi");
        EXPECT_EQ(host.calls, 6u) << "asked on every empty wait, the last time refusing";
        EXPECT_EQ(pc.MicrosecondsSinceMidnight() - start, 5 * uint64_t(pc.pollStepMicroseconds))
            << "each wait for the host is a poll step of time";
    }
}

TEST(KeyboardHost, PollsAskTheHostOnlyWhenTheKeyboardIsEmpty) {
    sim::Pc pc;
    pc.QueueText("a");
    ScriptedHost host{{"", "b"}};
    std::vector<bool> found;
    int code = RunInline(pc, [&] {
        pc.keyboardWaiting = std::ref(host);
        for (;;) {
            bool key = !Zero(Call(pc, 0x16, 0x0100));
            found.push_back(key);
            if (key) Call(pc, 0x16, 0x0000);
        }
    });
    EXPECT_EQ(code, sim::Pc::KeysExhausted);
    EXPECT_EQ(found, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(host.calls, 3u);
}

TEST(KeyboardHost, CtrlBreakFromTheHostReachesAWaitingRead) {
    sim::Pc pc;
    bool pressed = false;
    std::vector<uint16_t> words;
    bool flagged = false;
    RunInline(pc, [&] {
        pc.keyboardWaiting = [&](sim::Pc& p) {
            if (pressed) return false;
            p.PressCtrlBreak();
            return pressed = true;
        };
        for (;;) {
            words.push_back(Call(pc, 0x16, 0x0000).ax);
            flagged = pc.Byte(0x40, 0x71) & 0x80;
        }
    });
    EXPECT_EQ(words, std::vector<uint16_t>{0x0000});
    EXPECT_TRUE(flagged);
}

TEST(KeyboardHost, AHostThatKeepsWaitingMeetsTheIdleLimit) {
    sim::Pc pc;
    pc.idleLimitMicroseconds = 1000000;
    int calls = 0;
    int code = RunInline(pc, [&] {
        pc.keyboardWaiting = [&](sim::Pc&) { return ++calls < 100000; };
        Call(pc, 0x16, 0x0000);
    });
    EXPECT_EQ(code, sim::Pc::KeysExhausted);
    EXPECT_NEAR(calls, 100, 1) << "a second of 10 ms steps since the keyboard went dry, then the limit";
}

}  // namespace
