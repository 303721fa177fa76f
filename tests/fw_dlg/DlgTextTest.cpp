#include <gtest/gtest.h>

#include "fw/dlg/DlgText.h"

namespace {

TEST(DlgText, ResourceTextBecomesCp932Bytes) {
    // ASCII stays; half-width katakana map to single bytes A1-DF.
    EXPECT_EQ(fw::Utf8ToCp932("OK (&O)"), "OK (&O)");
    EXPECT_EQ(fw::Utf8ToCp932("ﾊﾟｰﾂ番号"),
              std::string("\xCA\xDF\xB0\xC2") + fw::Utf8ToCp932("番号"));
    // Broken UTF-8 never overruns: each bad byte gives one stand-in character.
    std::string broken = fw::Utf8ToCp932(std::string("a\xE3\x81", 3));
    EXPECT_EQ(broken.substr(0, 1), "a");
    EXPECT_EQ(broken.size(), 5u);
}

TEST(DlgText, InstalledConverterIsUsed) {
    fw::SetUtf8ToCp932Converter([](std::string_view s) { return "[" + std::string(s) + "]"; });
    EXPECT_EQ(fw::Utf8ToCp932("x"), "[x]");
    fw::SetUtf8ToCp932Converter(nullptr);
    EXPECT_EQ(fw::Utf8ToCp932("x"), "x");
}

} // namespace
