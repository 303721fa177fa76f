// The tap file parser over hand-made files, refusals included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fir/dsp/TapFile.h"

using namespace firdsp;

namespace {

// Keeps the parser's verdict together with the array it filled, so a test can check both after one
// call.
struct Parsed {
    TapFile file;
    std::vector<double> taps;
};

// The length goes to the parser separately, so a NUL byte inside the input does not cut it short.
// The array has the full kMaxTaps entries whatever the input holds, and its non-zero fill lets the
// tests see whether unused taps were cleared.
Parsed Parse(const std::string& bytes) {
    Parsed p;
    p.taps.assign(kMaxTaps, 99.0); // whatever the caller's array held before
    p.file = ParseTapFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          p.taps.data());
    return p;
}

std::string Lines(int n, const char* line, const char* end) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(line) + end;
    return s;
}

} // namespace

TEST(TapFile, ReadsTheFormatHelpExampleWithEitherLineEnd) {
    const char* lines[] = {"0.1234",   "0.5678", "1.2",  "-0.22", "4",      "9.87e-2",
                           "-0.15e-1", "0.00",   ".111", "-.222", ".001e2", "0"};
    const double values[] = {0.1234, 0.5678, 1.2,   -0.22,  4,   0.0987,
                             -0.015, 0,      0.111, -0.222, 0.1, 0};
    for (const char* end : {"\r\n", "\n"}) {
        std::string text;
        // The separator goes before each line but the first, so the text stops without a line end
        // and the final "0" must still be read as the twelfth tap.
        for (const char* l : lines)
            text += text.empty() ? std::string(l) : end + std::string(l);
        const Parsed p = Parse(text);
        EXPECT_EQ(p.file.result, TapFileResult::Read);
        ASSERT_EQ(p.file.count, 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_DOUBLE_EQ(p.taps[i], values[i]) << i;
        EXPECT_EQ(p.taps[12], 0.0); // the rest of the array is cleared
        EXPECT_EQ(p.taps[399], 0.0);
    }
}

TEST(TapFile, Table) {
    // Replacing the first three blanks with "0.5" keeps the length: substr(3) leaves 96 of 99, and
    // 3 + 96 = 99 characters before the line end.
    const std::string line99(99, ' '), line98(98, ' ');
    struct Row {
        const char* name;
        // A std::string carries its own length, which the NUL row needs: its six bytes are 0 . 5
        // NUL 7 and the line feed.
        std::string bytes;
        TapFileResult result;
        // An illegal line still takes up a tap: "+0.5" counts and gives 0.5, while "1e999" counts
        // and gives 0.
        int count;
        // May be shorter than count: the 400-line rows compare just the first tap.
        std::vector<double> head; // the first taps
        int firstBad;
    } rows[] = {
        {"empty file", "", TapFileResult::Read, 0, {}, 0},
        {"no line end at the end", "0.5\n0.25", TapFileResult::Read, 2, {0.5, 0.25}, 0},
        {"blank line is a zero tap", "1\n\n2\n", TapFileResult::Read, 3, {1, 0, 2}, 0},
        {"blanks and tabs", " \t-2.5 \n", TapFileResult::Read, 1, {-2.5}, 0},
        {"plus sign", "0.1\n+0.5\n", TapFileResult::IllegalCharacter, 2, {0.1, 0.5}, 2},
        {"comma", "1,5\n0.5\n", TapFileResult::IllegalCharacter, 2, {1, 0.5}, 1},
        {"lone CR", "0.5\r0.25\n", TapFileResult::IllegalCharacter, 1, {0.5}, 1},
        {"NUL byte",
         std::string("0.5\0"
                     "7\n",
                     6),
         TapFileResult::IllegalCharacter,
         1,
         {0.5},
         1},
        {"hexadecimal", "0x10\n", TapFileResult::IllegalCharacter, 1, {0}, 1},
        {"value out of range", "1e999\n0.5\n", TapFileResult::IllegalCharacter, 2, {0, 0.5}, 1},
        // A line is read in pieces of 99 characters: a 99-character line
        // leaves its line end for an empty piece, a 98-character one not.
        {"99 characters",
         "0.5" + line99.substr(3) + "\n1\n",
         TapFileResult::Read,
         3,
         {0.5, 0, 1},
         0},
        {"99 characters, CR LF",
         "0.5" + line99.substr(3) + "\r\n1\r\n",
         TapFileResult::Read,
         3,
         {0.5, 0, 1},
         0},
        {"98 characters", "0.5" + line98.substr(3) + "\n1\n", TapFileResult::Read, 2, {0.5, 1}, 0},
        {"long line",
         "0.5" + std::string(96, ' ') + "0.25\n",
         TapFileResult::Read,
         2,
         {0.5, 0.25},
         0},
        {"400 lines", Lines(400, "0.001", "\r\n"), TapFileResult::Read, 400, {0.001}, 0},
        {"401 lines", Lines(401, "0.001", "\n"), TapFileResult::TooManyTaps, 400, {0.001}, 0},
        {"400 lines and an empty one",
         Lines(400, "1", "\n") + "\n",
         TapFileResult::TooManyTaps,
         400,
         {1},
         0},
        // Reading goes on after an illegal line and stops at line 401.
        {"illegal, then too many",
         "+1\n" + Lines(400, "1", "\n"),
         TapFileResult::TooManyTaps,
         400,
         {1, 1},
         1},
    };
    for (const Row& r : rows) {
        const Parsed p = Parse(r.bytes);
        EXPECT_EQ(p.file.result, r.result) << r.name;
        EXPECT_EQ(p.file.count, r.count) << r.name;
        EXPECT_EQ(p.file.firstBadLine, r.firstBad) << r.name;
        for (size_t i = 0; i < r.head.size(); ++i)
            EXPECT_DOUBLE_EQ(p.taps[i], r.head[i]) << r.name << " tap " << i;
        // Starts at the count, so an illegal or overlong file must also leave zeros behind its
        // taps. With 400 taps there is nothing left to check.
        for (int i = r.count; i < kMaxTaps; ++i)
            ASSERT_EQ(p.taps[i], 0.0) << r.name << " tap " << i;
    }
}
