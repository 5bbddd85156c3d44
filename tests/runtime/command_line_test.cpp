/*
 * Checks how the run-time splits the command tail into words, returns the program path as word
 * zero and looks up environment variables. Each check runs against a simulated PC given the tail,
 * path or variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/program.h"
#include "tests/support/run_inline.h"

namespace {

std::string Text(const String& s) { return std::string(s.text, s.length); }

TEST(CommandLine, WordsSplitAtBlanksAndTabs) {
    struct Case {
        const char* tail;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"25", {"25"}},
        {"  /Q   25 ", {"/Q", "25"}},
        {"a\tb \t c", {"a", "b", "c"}},
        {"MOUSE=OFF s640,200 /nocache", {"MOUSE=OFF", "s640,200", "/nocache"}},
    };
    for (const Case& c : cases) {
        sim::Pc pc;
        std::vector<std::string> words;
        std::string beyond = "?";
        RunInline(
            pc,
            [&] {
                // Words are numbered from 1, and the loop counter is 8-bit like ParamStr's index.
                for (uint8_t i = 1; i <= ParamCount(); ++i) words.push_back(Text(ParamStr(i)));
                // Asking one past the last word must give an empty string. `beyond` starts as "?"
                // so that a missing assignment fails.
                beyond = Text(ParamStr(uint8_t(ParamCount() + 1)));
            },
            c.tail);
        EXPECT_EQ(words, c.words) << '"' << c.tail << '"';
        EXPECT_EQ(beyond, "") << '"' << c.tail << '"';
    }
}

TEST(CommandLine, WordZeroIsTheProgramPath) {
    sim::Pc pc;
    pc.environment["PATH"] = "C:\\DOS";
    // The lambda captures nothing, so the word is passed out through a static.
    static std::string word0;
    pc.Run([] { word0 = Text(ParamStr(0)); }, "x y", "D:\\TOOLS\\LINEGATE.EXE");
    EXPECT_EQ(word0, "D:\\TOOLS\\LINEGATE.EXE");
}

TEST(Environment, ValuesByExactName) {
    sim::Pc pc;
    pc.environment["PATH"] = "C:\\DOS;C:\\UTIL";
    pc.environment["COMSPEC"] = "C:\\COMMAND.COM";
    pc.environment["PATHX"] = "other";
    pc.environment["EMPTY"] = "";
    std::vector<std::string> values;
    RunInline(pc, [&] {
        // Names match exactly and by case. PAT does not match PATH, and lower-case path finds
        // nothing. An empty value reads the same as a missing variable.
        for (const char* name : {"PATH", "COMSPEC", "PATHX", "PAT", "path", "EMPTY", "MISSING"})
            values.push_back(Text(GetEnv(name)));
    });
    EXPECT_EQ(values, (std::vector<std::string>{"C:\\DOS;C:\\UTIL", "C:\\COMMAND.COM", "other", "",
                                                "", "", ""}));
}

}  // namespace
