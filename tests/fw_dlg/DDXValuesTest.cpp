#include <gtest/gtest.h>

#include "fw/dlg/DDXValues.h"

namespace {

TEST(DDXValues, IntegersParseOnlyWholeDecimalText) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"  -17", true, -17},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"12 ", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const Case& c : cases) {
        auto v = fw::ParseDlgInt(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(fw::ParseDlgUInt("4294967295").value_or(0), 4294967295u);
    EXPECT_FALSE(fw::ParseDlgUInt("-1")); // never wraps to a huge count
    EXPECT_FALSE(fw::ParseDlgUInt("4294967296"));
    EXPECT_EQ(fw::ParseDlgLong("-2147483648").value_or(0), -2147483648L);
    EXPECT_FALSE(fw::ParseDlgLong("2147483648"));
}

TEST(DDXValues, NumbersParseDecimalOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"3.25", true, 3.25},   {" -0.5 ", true, -0.5},
        {"+1e3", true, 1000.0}, {".5", true, 0.5},
        {"5.", true, 5.0},      {"1E-2", true, 0.01},
        {"1e-400", true, 0.0},  {"0.0000e99999", true, 0.0},
        {"1e400", false, 0},    {"inf", false, 0},
        {"nan", false, 0},      {"0x1p3", false, 0},
        {"1e", false, 0},       {"", false, 0},
        {".", false, 0},        {"1,5", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        auto v = fw::ParseDlgDouble(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(DDXValues, FormatsShowFifteenSignificantDigits) {
    EXPECT_EQ(fw::FormatDlgDouble(0.1), "0.1");
    EXPECT_EQ(fw::FormatDlgDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(fw::FormatDlgDouble(48000.0), "48000");
    EXPECT_EQ(fw::FormatDlgDouble(1e20), "1e+20");
    EXPECT_EQ(fw::FormatDlgFloat(0.1f), "0.1");
    EXPECT_EQ(fw::FormatDlgInt(-12), "-12");
    EXPECT_EQ(fw::FormatDlgUInt(4000000000u), "4000000000");
}

TEST(DDXValues, PromptsAreTheFrameworksOwn) {
    EXPECT_EQ(fw::FormatPrompt(fw::kPromptMaxChars, "29"), "29 文字以内で入力してください。");
    EXPECT_EQ(fw::FormatPrompt(fw::kPromptIntRange, "640", "4000"),
              "640 から 4000 までの整数を入力してください。");
    EXPECT_EQ(fw::FormatPrompt(fw::kPromptNumberRange, "0.5", "2"),
              "0.5 から 2 までの数字を入力してください。");
    EXPECT_STREQ(fw::kPromptInt, "整数を入力してください。");
    EXPECT_STREQ(fw::kPromptNumber, "数字を入力してください。");
}

} // namespace
