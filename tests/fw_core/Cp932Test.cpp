#include "fw/core/cp932.h"

#include <gtest/gtest.h>

#include <string>

// "ab" + 0x83 0x41 (katakana A, trail byte 'A') + 0x95 0x5C (trail byte '\') + "c"
static const std::string kMixed = "ab\x83\x41\x95\x5C"
                                  "c";

TEST(Cp932, TruncationNeverSplitsACharacter) {
    struct Case {
        size_t max;
        size_t length;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {7, 7}, {99, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(Cp932TruncateLength(kMixed, c.max), c.length) << c.max;
    EXPECT_EQ(Cp932Truncate(kMixed, 5), "ab\x83\x41");
    // A lead byte at the very end has no trail: it is one (broken) byte.
    EXPECT_EQ(Cp932TruncateLength("a\x83", 2), 2u);
}

TEST(Cp932, StepBackLandsOnCharacterStarts) {
    EXPECT_EQ(Cp932Prev(kMixed, 7), 6u);
    EXPECT_EQ(Cp932Prev(kMixed, 6), 4u); // the backslash is a trail byte
    EXPECT_EQ(Cp932Prev(kMixed, 4), 2u);
    EXPECT_EQ(Cp932Prev(kMixed, 2), 1u);
    EXPECT_EQ(Cp932Prev(kMixed, 0), 0u);
    // Trail bytes in the lead range: 0x81 0x81 0x81 0x81 is two characters.
    std::string leads = "\x81\x81\x81\x81";
    EXPECT_EQ(Cp932Prev(leads, 4), 2u);
    EXPECT_EQ(Cp932Prev(leads, 2), 0u);
    std::string tail = "x\x81\x81\x81\x81"
                       "y";
    EXPECT_EQ(Cp932Prev(tail, 6), 5u);
    EXPECT_EQ(Cp932Prev(tail, 5), 3u);
}

TEST(Cp932, UpperCaseSkipsTrailBytesAndValidityIsChecked) {
    EXPECT_EQ(Cp932ToUpper("a\x83"
                           "ab\x95\x5C"
                           "z"),
              "A\x83"
              "aB\x95\x5C"
              "Z");
    EXPECT_TRUE(Cp932IsValid(kMixed));
    EXPECT_TRUE(Cp932IsValid("\xB1\xB2"));  // half-width katakana
    EXPECT_FALSE(Cp932IsValid("a\x83"));    // lead byte without trail
    EXPECT_FALSE(Cp932IsValid("\x83\x20")); // trail byte out of range
    EXPECT_FALSE(Cp932IsValid("\x80"));
    EXPECT_FALSE(Cp932IsValid("\xFD"));
}
