// The text sample reader and writer against texts written here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>

#include "signals/formats/TextSamples.h"
#include "tests/signals_formats/FormatTestSupport.h"

using namespace sigformats;
using namespace formattest;

namespace {

// Marks array slots the reader must not touch. NaN compares unequal even to itself, so these slots
// are checked with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::span<const std::uint8_t> Span(const Bytes& b) {
    return std::span<const std::uint8_t>(b);
}

} // namespace

TEST(TextSamplesReader, CountsAndReadsNumbers) {
    // For illegal text the count includes the token that stopped the scan, while the read stores
    // just the numbers before it. In "1\n2\nx\n3\n" the count is 3 (1, 2 and x) and two values are
    // stored; the 3 after x is not reached.
    struct Row {
        const char* name;
        std::string text;
        TextStatus status;
        int count;
        std::vector<double> values; // what a read of capacity 6 stores
    } rows[] = {
        {"empty", "", TextStatus::Ok, 0, {}},
        {"blanks only", " \t\r\n\v\f ", TextStatus::Ok, 0, {}},
        {"one a line, LF", "1\n2\n3\n", TextStatus::Ok, 3, {1, 2, 3}},
        {"two and one, CR LF", "1.0 2.0\r\n3.0", TextStatus::Ok, 3, {1, 2, 3}},
        {"signs, points and exponents",
         "-2.5E-3\t+.5 7. 1e2 -0 3e+1",
         TextStatus::Ok,
         6,
         {-0.0025, 0.5, 7, 100, 0, 30}},
        {"too large a value is infinite",
         "1e999",
         TextStatus::Ok,
         1,
         {std::numeric_limits<double>::infinity()}},
        {"a letter among numbers", "1\n2\nx\n3\n", TextStatus::Illegal, 3, {1, 2}},
        {"a number runs into letters", "1.5abc", TextStatus::Illegal, 2, {1.5}},
        {"hexadecimal is 0 then letters", "0x10", TextStatus::Illegal, 2, {0}},
        {"inf is not a number", "inf", TextStatus::Illegal, 1, {}},
        {"nan is not a number", "2 nan", TextStatus::Illegal, 2, {2}},
        {"a lone sign", "4 - 5", TextStatus::Illegal, 2, {4}},
        {"a lone point", ". 5", TextStatus::Illegal, 1, {}},
        {"an exponent without digits", "1e 5", TextStatus::Illegal, 2, {1}},
        {"a comma as decimal separator", "1,5", TextStatus::Illegal, 2, {1}},
        {"a NUL byte", std::string("1 \0 2", 5), TextStatus::Illegal, 2, {1}},
        {"Ctrl-Z ends the text", "1 2\x1a garbage", TextStatus::Ok, 2, {1, 2}},
        {"numbers without a line end", "8 9", TextStatus::Ok, 2, {8, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Str copies by length, so the row with a NUL byte keeps the two characters after it.
        Bytes text = Str(r.text);
        // Starting from -1 shows that the count is written for illegal and empty texts too.
        int count = -1;
        EXPECT_EQ(CountTextSamples(Span(text), &count), r.status);
        EXPECT_EQ(count, r.count);

        // Seven slots for a capacity of 6: the seventh is a guard against a write past the end.
        std::vector<double> out(7, kNaN);
        int stored = -1;
        EXPECT_EQ(ReadTextSamples(Span(text), out.data(), 6, &stored), r.status);
        // This must stop the test on a mismatch, because the loop below indexes the expected
        // values by stored.
        ASSERT_EQ(stored, static_cast<int>(r.values.size()));
        // Slots from stored up to the capacity must be zero, not left as they were. With two
        // values stored, slots 2 to 5 change from NaN to 0.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[i], i < stored ? r.values[i] : 0.0) << i;
        EXPECT_TRUE(std::isnan(out[6])) << "nothing past the capacity";
    }
}

TEST(TextSamplesReader, CapacityBoundsTheRead) {
    Bytes text = Str("1 2 3 4 5");
    double out[4] = {kNaN, kNaN, kNaN, kNaN};
    int stored = 0;
    // More numbers in the text than the capacity is no error: the read stops after 3 of the 5 and
    // still returns Ok.
    EXPECT_EQ(ReadTextSamples(Span(text), out, 3, &stored), TextStatus::Ok);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(out[2], 3.0);
    EXPECT_TRUE(std::isnan(out[3]));
    // Capacity 0 touches nothing.
    EXPECT_EQ(ReadTextSamples(Span(text), out + 3, 0, &stored), TextStatus::Ok);
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(std::isnan(out[3]));
}

TEST(TextSamplesReader, LongLinesAndNumbersAcrossReadBlocks) {
    // 30000 numbers on one line (about 200 KB), then a number that straddles
    // the reader's 64 KiB blocks wherever they fall.
    std::string text;
    // A quarter is exact in binary, so the values can later be compared with plain equality.
    for (int i = 0; i < 30000; ++i)
        text += std::to_string(i) + ".25 ";
    text += "-1234567.890123456789e-3";
    Bytes bytes = Str(text);
    TempFolder dir;
    const std::string path = dir.Path("long.txt");
    ASSERT_TRUE(WriteFile(path, bytes));

    int count = 0;
    ASSERT_EQ(CountTextSamples(path.c_str(), &count), TextStatus::Ok);
    // The last number has no blank or line end after it and must still be counted: 30000 + 1.
    ASSERT_EQ(count, 30001);
    // Counting first and then reading with that count as the capacity gives an array of exactly
    // the needed size.
    std::vector<double> out(count);
    int stored = 0;
    ASSERT_EQ(ReadTextSamples(path.c_str(), out.data(), count, &stored), TextStatus::Ok);
    ASSERT_EQ(stored, count);
    for (int i = 0; i < 30000; ++i)
        ASSERT_EQ(out[i], i + 0.25) << i;
    // The text has more digits than a double holds, so this comparison allows a few units in the
    // last place.
    EXPECT_DOUBLE_EQ(out[30000], -1234.567890123456789);
}

TEST(TextSamplesReader, MissingFile) {
    TempFolder dir;
    int count = -1;
    EXPECT_EQ(CountTextSamples(dir.Path("none.txt").c_str(), &count), TextStatus::CannotOpen);
    // The count is set to 0 on failure, not left at its starting -1.
    EXPECT_EQ(count, 0);
    // The reader treats an empty path like a missing file; the writer has a status of its own for
    // it.
    EXPECT_EQ(CountTextSamples("", &count), TextStatus::CannotOpen);
    double out[1] = {kNaN};
    EXPECT_EQ(ReadTextSamples(dir.Path("none.txt").c_str(), out, 1), TextStatus::CannotOpen);
    // This differs from an illegal text, where the slots after the stored values are set to zero.
    EXPECT_TRUE(std::isnan(out[0])) << "the array is left as it was";
}

TEST(TextSamplesWriter, OneFixedNumberALineWithCrLf) {
    // The values probe the rounding to six decimals: 0.0000001 becomes 0.000000, -0.0000004 keeps
    // its sign as -0.000000, and the last one rounds up from .1234567 to .123457.
    const double values[] = {0.5, -1.25, 0.0000001, 32767, -0.0000004, 123456789.1234567};
    Bytes text;
    EncodeTextSamples(&text, values, 6);
    EXPECT_EQ(text, Str("0.500000\r\n-1.250000\r\n0.000000\r\n32767.000000\r\n-0.000000\r\n"
                        "123456789.123457\r\n"));

    TempFolder dir;
    const std::string path = dir.Path("out.txt");
    ASSERT_EQ(WriteTextSamples(path.c_str(), values, 6), TextStatus::Ok);
    EXPECT_EQ(ReadFile(path), text);
    // The output must be the only name left, so a temporary file used on the way has to be gone.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});

    // No values: an empty file, over the old one.
    ASSERT_EQ(WriteTextSamples(path.c_str(), values, 0), TextStatus::Ok);
    EXPECT_EQ(ReadFile(path), Bytes{});
    // A negative count is handled like zero: the call succeeds and the file is empty.
    ASSERT_EQ(WriteTextSamples(path.c_str(), values, -3), TextStatus::Ok);
    EXPECT_EQ(ReadFile(path), Bytes{});
}

TEST(TextSamplesWriter, FailuresWriteNothing) {
    TempFolder dir;
    const double v[1] = {1};
    EXPECT_EQ(WriteTextSamples("", v, 1), TextStatus::EmptyPath);
    // The parent folder does not exist, and the writer does not create it.
    EXPECT_EQ(WriteTextSamples(dir.Path("no/folder.txt").c_str(), v, 1), TextStatus::CannotWrite);
    // Renaming over a folder fails; nothing is left behind.
    const std::string folder = dir.Path("taken.txt");
    // A folder already holds the target name, so the new file cannot take its place.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(WriteTextSamples(folder.c_str(), v, 1), TextStatus::CannotWrite);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.txt"});
}

TEST(TextSamples, RoundTripKeepsSixDecimals) {
    std::vector<double> values;
    // The exponent i % 7 - 2 runs from -2 to 4, so the magnitudes reach from hundredths to ten
    // thousand, with both signs.
    for (int i = 0; i < 500; ++i)
        values.push_back(std::sin(i * 0.37) * std::pow(10.0, i % 7 - 2));
    TempFolder dir;
    const std::string path = dir.Path("rt.txt");
    ASSERT_EQ(WriteTextSamples(path.c_str(), values.data(), 500), TextStatus::Ok);
    int count = 0;
    ASSERT_EQ(CountTextSamples(path.c_str(), &count), TextStatus::Ok);
    ASSERT_EQ(count, 500);
    std::vector<double> back(500);
    ASSERT_EQ(ReadTextSamples(path.c_str(), back.data(), 500), TextStatus::Ok);
    // Rounding to six decimals moves a value by at most half a millionth; the small relative term
    // allows for the limits of double arithmetic on larger values.
    for (int i = 0; i < 500; ++i)
        EXPECT_NEAR(back[i], values[i], 0.5e-6 + 1e-12 * std::fabs(values[i])) << i;
}
