#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/short_string.h"

namespace {

// A count beyond the capacity must not read the source beyond what fits:
// the source here ends there, which the sanitizer build would report.
TEST(ShortStringAppend, ReadsNoFurtherThanWhatFits) {
    std::unique_ptr<char[]> source(new char[5]{'a', 'b', 'c', 'd', 'e'});
    ShortString<5> text;
    text.Assign("");
    text.Append(source.get(), 255);
    EXPECT_EQ(std::string(text.text, text.length), "abcde");

    ShortString<5> partly;
    partly.Assign("xy");
    partly.Append(source.get(), 255);
    EXPECT_EQ(std::string(partly.text, partly.length), "xyabc");
}

}  // namespace
