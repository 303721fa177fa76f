/*
 * Checks the string class on clamped substrings, case changes in double-byte text, direct buffer
 * access, formatting and searching. Each test builds its own strings, so the order of the tests
 * does not matter.
 */
#include "fw/core/CString.h"

#include <gtest/gtest.h>

TEST(CString, SubstringsClampToTheString) {
    CString s("ABCDEF");
    EXPECT_EQ(s.Mid(2, 2), "CD");
    EXPECT_EQ(s.Mid(4, 10), "EF");
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(2), "EF");
    EXPECT_EQ(s.Right(99), "ABCDEF");
}

TEST(CString, CaseChangesLeaveDoubleByteTrailBytesAlone) {
    // 0x83 0x61 is a katakana character whose trail byte is the letter 'a'.
    CString s("a\x83" "ab");
    s.MakeUpper();
    EXPECT_EQ(s, "A\x83" "aB");
    s.MakeLower();
    EXPECT_EQ(s, "a\x83" "ab");
}

TEST(CString, BufferAccessTakesTheLengthUpToTheTerminator) {
    CString s;
    // The argument counts characters without the terminator, hence the 11 given to snprintf.
    // ReleaseBuffer must follow, as it sets the length from the text written.
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "R12");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s, "R12");
}

TEST(CString, FormatUsesTheCLocaleAndAnyLength) {
    CString s;
    s.Format("%d %f %e", -7, 0.5, 1234.5);
    EXPECT_EQ(s, "-7 0.500000 1.234500e+03");
    s.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CString, FindReplaceAndTrim) {
    CString s("  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, "a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    // The search starts at index 2, past the first comma, but the result still counts from the
    // string's beginning.
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.ReverseFind(','), 4);
    EXPECT_EQ(s.Replace(",,", ","), 1);
    EXPECT_EQ(s, "a,b,c");
    EXPECT_EQ(s.CompareNoCase("A,B,C"), 0);
}
