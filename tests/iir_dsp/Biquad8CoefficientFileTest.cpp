// The BIQUAD8 coefficient file reader: what it reads, and every refusal.
#include "iir/dsp/Biquad8CoefficientFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace iirdsp;

namespace {

// The format help's example: eight low-pass sections, one number a line.
const char* const kExampleText[8][5] = {
    {"0.045031871", "0.090063742", "0.045031871", "-1.809593597", "0.989721080"},
    {"0.041412648", "0.082825296", "0.041412648", "-1.804111507", "0.969762099"},
    {"0.035166235", "0.070332470", "0.035166235", "-1.810393010", "0.951057950"},
    {"0.027170021", "0.054340042", "0.027170021", "-1.825486480", "0.934166564"},
    {"0.018559983", "0.037119967", "0.018559983", "-1.845425755", "0.919665689"},
    {"0.010593737", "0.021187475", "0.010593737", "-1.865758087", "0.908133037"},
    {"0.004473381", "0.008946762", "0.004473381", "-1.882202921", "0.900096445"},
    {"0.001149822", "0.002299644", "0.001149822", "-1.891366248", "0.895965535"},
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

} // namespace

TEST(Biquad8CoefficientFile, ReadsTheExample) {
    std::string text;
    // The rows are flattened into 40 lines in the order a0, a1, a2, b1, b2. The file carries no
    // names, so position alone decides where a number goes: the sixth number is a0 of section 1.
    for (const auto& row : kExampleText)
        for (const char* v : row)
            text += std::string(v) + "\r\n";
    const Biquad8File f = ReadBiquad8CoefficientFile(text);
    // Stops here on a refusal, since a refused file's pass-through cascade would make the 40
    // comparisons below fail without telling why.
    ASSERT_TRUE(f.verdict.ok());
    EXPECT_EQ(f.count, 40);
    for (int k = 0; k < 8; ++k) {
        const Biquad s = f.cascade.Section(k);
        // The order must follow the columns of kExampleText, because index c picks from both. The
        // comparison is exact, so the reader has to round each decimal to the same double as
        // strtod.
        const double got[5] = {s.a0, s.a1, s.a2, s.b1, s.b2};
        for (int c = 0; c < 5; ++c) // the C library's conversion of the same text
            EXPECT_EQ(got[c], std::strtod(kExampleText[k][c], nullptr)) << k << " " << c;
    }
}

TEST(Biquad8CoefficientFile, ShortFilesLeaveSectionsPassingThrough) {
    // Space, tab, LF, vertical tab and form feed each act as a separator in this one string, and
    // the five numbers fill section 0 exactly.
    const Biquad8File five = ReadBiquad8CoefficientFile("0.5 -0.25\t0.125\n0.1\v-0.2\f\n");
    ASSERT_TRUE(five.verdict.ok());
    EXPECT_EQ(five.count, 5);
    const Biquad s = five.cascade.Section(0);
    EXPECT_EQ(s.a0, 0.5);
    EXPECT_EQ(s.a1, -0.25);
    EXPECT_EQ(s.a2, 0.125);
    EXPECT_EQ(s.b1, 0.1);
    EXPECT_EQ(s.b2, -0.2);
    // Sections 1 to 7 received no number, so they keep a0 = 1.
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(five.cascade.a0[k], 1.0) << k;

    // Seven numbers: section 1 gets a0 and a1, its a2, b1, b2 stay 0.
    const Biquad8File seven = ReadBiquad8CoefficientFile("+1 -.5 5. 1e3 1E+2\n2.5e-3 7");
    // The text covers the accepted spellings: a plus sign, no digit before or after the point, and
    // exponents with e or E, signed or not.
    ASSERT_TRUE(seven.verdict.ok());
    EXPECT_EQ(seven.cascade.a0[0], 1.0);
    EXPECT_EQ(seven.cascade.a1[0], -0.5);
    EXPECT_EQ(seven.cascade.a2[0], 5.0);
    EXPECT_EQ(seven.cascade.b1[0], 1000.0);
    EXPECT_EQ(seven.cascade.b2[0], 100.0);
    // The sixth number starts section 1 and replaces its pass-through a0 of 1 with 0.0025. From
    // then on the section is no longer a pass-through, even though only two of its five values
    // were given.
    EXPECT_EQ(seven.cascade.a0[1], 0.0025);
    EXPECT_EQ(seven.cascade.a1[1], 7.0);
    EXPECT_EQ(seven.cascade.b2[1], 0.0);

    // A file without numbers is legal, not an error: the count is 0 and the cascade passes the
    // signal through.
    for (const char* empty : {"", " \t\r\n\n"}) {
        const Biquad8File f = ReadBiquad8CoefficientFile(empty);
        EXPECT_TRUE(f.verdict.ok());
        EXPECT_EQ(f.count, 0);
        EXPECT_EQ(f.cascade.a0[0], 1.0);
    }
}

TEST(Biquad8CoefficientFile, Refusals) {
    using S = CoefficientFileStatus;
    using P = CoefficientFileProblem;
    struct Case {
        const char* what;
        std::string text;
        S status;
        P problem;
        // line counts from 1 and is 0 when the size alone refuses the file. count is how many
        // numbers were taken before the refusal. With a bad character or line end, nothing on that
        // line counts: "1 \0 2" gives 0, although a blank ends the 1, and "1\n2\r" gives 1. With a
        // bad number, those before it on the line do count, so "1 . 2" gives 1.
        int line, count;
    } cases[] = {
        {"41 numbers", Repeat("0.1\n", 41), S::TooManyNumbers, P::TooManyNumbers, 41, 40},
        {"41 on one line", Repeat("0.1 ", 41), S::TooManyNumbers, P::TooManyNumbers, 1, 40},
        {"hexadecimal", "0x10", S::Illegal, P::BadNumber, 1, 0},
        {"inf", "1\ninf", S::Illegal, P::BadNumber, 2, 1},
        {"nan", "nan", S::Illegal, P::BadNumber, 1, 0},
        {"beyond double", "1e999", S::Illegal, P::BadNumber, 1, 0},
        {"two points", "1.2.3", S::Illegal, P::BadNumber, 1, 0},
        {"two signs", "--1", S::Illegal, P::BadNumber, 1, 0},
        {"bare exponent", "1e", S::Illegal, P::BadNumber, 1, 0},
        {"comma", "0.5,0.25", S::Illegal, P::BadNumber, 1, 0},
        {"a name", "a0 = 1", S::Illegal, P::BadNumber, 1, 0},
        {"a point alone", "1 . 2", S::Illegal, P::BadNumber, 1, 1},
        {"CP932 text", "1\n\x82\xa0", S::Illegal, P::BadNumber, 2, 1},
        {"100 digits", std::string(100, '1'), S::Illegal, P::BadNumber, 1, 0},
        {"a 41st that is no number", Repeat("1 ", 40) + "x", S::Illegal, P::BadNumber, 1, 40},
        {"lone CR", "1\r2", S::Illegal, P::BadLineEnd, 1, 0},
        {"CR at the end", "1\n2\r", S::Illegal, P::BadLineEnd, 2, 1},
        {"NUL", std::string("1 \0 2", 5), S::Illegal, P::BadCharacter, 1, 0},
        {"control", "1\n2\x01", S::Illegal, P::BadCharacter, 2, 1},
        {"too large", std::string(kMaxCoefficientFileBytes + 1, ' '), S::Illegal, P::FileTooLarge,
         0, 0},
    };
    // Two rows settle which problem wins when a 41st item follows 40 good numbers: a readable one
    // is TooManyNumbers, but an x there is BadNumber.
    for (const Case& c : cases) {
        const Biquad8File f = ReadBiquad8CoefficientFile(c.text);
        EXPECT_EQ(f.verdict.status, c.status) << c.what;
        EXPECT_EQ(f.verdict.problem, c.problem) << c.what;
        EXPECT_EQ(f.verdict.line, c.line) << c.what;
        // The count survives a refusal while the coefficients do not: 41 numbers report 40, yet
        // each a0 below must be 1 and not 0.1.
        EXPECT_EQ(f.count, c.count) << c.what;
        for (int k = 0; k < 8; ++k) // a refused file hands out no coefficients
            EXPECT_EQ(f.cascade.a0[k], 1.0) << c.what;
    }
    // The longest number taken, and the largest file.
    EXPECT_TRUE(ReadBiquad8CoefficientFile(std::string(99, '1')).verdict.ok());
    // Line feeds alone fill the file to its limit without adding a number, so only the size is
    // tested. One byte more is the "too large" row above.
    EXPECT_TRUE(
        ReadBiquad8CoefficientFile(std::string(kMaxCoefficientFileBytes, '\n')).verdict.ok());
    EXPECT_EQ(DescribeCoefficientFileVerdict(ReadBiquad8CoefficientFile("1\ninf").verdict),
              "line 2: not a decimal number");
}
