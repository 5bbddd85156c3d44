/*
 * Checks the runtime's number conversions: ParseWord turning text into a 16-bit word, with 0 for
 * anything it rejects, and AppendNumber writing a signed 32-bit value after existing text.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/number.h"

namespace {

TEST(ParseWord, AcceptsBlanksSignDecimalAndHexOnly) {
    struct Case {
        const char* text;
        uint16_t value;
    } cases[] = {
        {"640", 640},   {" +12", 12},    {"-1", 65535},  {"$C8", 200},   {"$c8", 200},
        {"", 0},        {"12x", 0},      {"70000", 4464}, {"   7", 7},   {"\t9", 9},
        {"+", 0},       {"-", 0},        {"$", 0},       {"12 ", 0},     {"1 2", 0},
        {"$fFfF", 65535}, {"-$10", 65520}, {"$G", 0},    {"0x10", 0},    {"++1", 0},
        {"65537", 1},   {"-65535", 1},   {"00042", 42},  {"640,200", 0}, {"$10001", 1},
    };
    // Leading spaces and tabs are skipped but trailing ones reject the text, and values wrap
    // modulo 65536: 70000 gives 4464, 65537 gives 1, and -1 gives 65535.
    for (const Case& c : cases) {
        String text;
        text.Assign(c.text);
        EXPECT_EQ(ParseWord(text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseWord, StopsAtTheGivenLength) {
    // The length argument bounds the scan, so the x after three digits is never seen, and length 0
    // reads nothing.
    EXPECT_EQ(ParseWord("123x", 3), 123);
    EXPECT_EQ(ParseWord("12", 0), 0);
}

TEST(AppendNumber, WritesDecimalWithSign) {
    struct Case {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},         {7, "7"},         {-1, "-1"},
                 {65535, "65535"}, {2147483647, "2147483647"},
                 {-2147483647 - 1, "-2147483648"}};
    for (const Case& c : cases) {
        String text;
        text.Assign("n=");
        AppendNumber(text, c.value);
        EXPECT_EQ(std::string(text.text, text.length), std::string("n=") + c.text);
    }
}

}  // namespace
