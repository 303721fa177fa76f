#include "platform/sdl/SdlClipboard.h"

#include <gtest/gtest.h>

namespace {

using platform::Cp932ToUtf8;
using platform::Utf8ToCp932;

TEST(ClipboardText, ConvertsCp932BothWaysWithItsOwnMappings) {
    struct Case {
        const char* cp932;
        const char* utf8;
    } cases[] = {
        {"R1 = 10k", "R1 = 10k"},     {"\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"}, // 日本
        {"\xB1", "\xEF\xBD\xB1"},     // half-width katakana A
        {"C:\\VL2", "C:\\VL2"},       // 0x5C is a backslash, not a yen
        {"\x81\x60", "\xEF\xBD\x9E"}, // wave dash: U+FF5E in CP932
        {"\x87\x40", "\xE2\x91\xA0"}, // circled 1, an NEC extension
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    }
}

TEST(ClipboardText, LineEndsAreCrLfInsideAndLfOutside) {
    EXPECT_EQ(Cp932ToUtf8("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(Utf8ToCp932("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(Utf8ToCp932("\n\n"), "\r\n\r\n");
}

TEST(ClipboardText, WhatCannotBeConvertedIsReplacedNotDropped) {
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80z"), "a?z"); // an emoji CP932 lacks
    EXPECT_EQ(Utf8ToCp932("a\xFFz"), "a?z");             // no UTF-8 at all
    EXPECT_EQ(Utf8ToCp932("a\xE6\x97"), "a?");           // cut off at the end
    EXPECT_EQ(Cp932ToUtf8("a\x93"), "a\xEF\xBF\xBD");    // a lead byte without its trail
    EXPECT_EQ(Cp932ToUtf8(""), "");
}

} // namespace
