// The IIRFIL coefficient file reader: what it reads, and every refusal.
#include "iir/dsp/DirectFormCoefficientFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace iirdsp;

namespace {

// The format help's example, lines joined by CR LF.
const char* const kExample = "a0 = 0.1234\r\na1 = 0.5678\r\na2 = 1.2\r\na3 = -0.22\r\n"
                             "a4 = 0\r\na5 = 0\r\na6 = 0\r\na7 = 0\r\na8 = 0\r\na9 = 0\r\n"
                             "b1 = -1.2\r\nb2 = 3.21e-3\r\nb3 = 1\r\nb4 = 0\r\nb5 = 0\r\n"
                             "b6 = 0\r\nb7 = 0\r\nb8 = 0\r\nb9 = 0";

// Nineteen lines a0 = 0 ... b9 = 0, each ended by LF.
std::string Nineteen() {
    std::string s;
    for (int k = 0; k < 10; ++k)
        s += "a" + std::to_string(k) + " = 0\n";
    // Starts at 1 because the format has no b0 line: ten a lines and nine b lines make the
    // nineteen.
    for (int k = 1; k < 10; ++k)
        s += "b" + std::to_string(k) + " = 0\n";
    return s;
}

// Checks for a direct form that hands its input through: a[0] = 1 and the rest 0. That differs
// from a legal empty file, whose a[0] is 0, so this state tells a refusal from a file that set
// nothing.
void ExpectPassThrough(const DirectFormFile& f, const char* what) {
    EXPECT_EQ(f.coefficients.a[0], 1.0) << what;
    for (int k = 1; k < 10; ++k)
        EXPECT_EQ(f.coefficients.a[k], 0.0) << what;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(f.coefficients.b[k], 0.0) << what;
}

} // namespace

TEST(DirectFormCoefficientFile, ReadsTheExample) {
    const DirectFormFile f = ReadDirectFormCoefficientFile(kExample);
    ASSERT_TRUE(f.verdict.ok());
    EXPECT_EQ(f.count, 19);
    // Elements left out of the initialisers are 0, which matches the example's "= 0" lines. The
    // leading 0 in b stands for b0, which has no line, so that b1 = -1.2 lands at index 1.
    const double a[10] = {0.1234, 0.5678, 1.2, -0.22};
    const double b[10] = {0, -1.2, 0.00321, 1};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(f.coefficients.a[k], a[k]) << k;
        EXPECT_EQ(f.coefficients.b[k], b[k]) << k;
    }
}

TEST(DirectFormCoefficientFile, LegalFiles) {
    // Each row gives the expected count and the two values that show where numbers went. "a7 = 2"
    // ends up in a[0], because the order of the lines decides the index and not the digit after
    // the letter.
    struct Case {
        const char* what;
        std::string text;
        int count;
        double a0, b1;
    } cases[] = {
        {"only a0", "a0 = 1", 1, 1.0, 0.0},
        {"empty", "", 0, 0.0, 0.0},
        {"the digits are not read", "a7 = 2\n", 1, 2.0, 0.0},
        {"a comment after the number", "a0 = 0.5 ; b\n", 1, 0.5, 0.0},
        {"a semicolon right after it", "a0=0.25;\n", 1, 0.25, 0.0},
        {"blanks before it", "  a0 =\t -3e-2\r\n", 1, -0.03, 0.0},
        {"LF and CR LF mixed", "a0 = 1\r\na1 = 2\n", 2, 1.0, 0.0},
        {"a line that fills 99 characters", "a0 = 1" + std::string(93, ' '), 1, 1.0, 0.0},
        {"blank and plain lines after nineteen", Nineteen() + "\n\nthe end.\n", 19, 0.0, 0.0},
        {"b1 set", Nineteen().replace(Nineteen().find("b1 = 0"), 6, "b1 = -0.5"), 19, 0.0, -0.5},
    };
    // Two rows sit on a limit. "a0 = 1" is 6 characters, so 93 blanks make 99, the longest line
    // taken; the refusal table uses 94. After nineteen coefficients a blank line or "the end." is
    // passed over, as it holds neither an a nor a b.
    for (const Case& c : cases) {
        const DirectFormFile f = ReadDirectFormCoefficientFile(c.text);
        // The description is added so that a failing row also tells why the reader refused it.
        EXPECT_TRUE(f.verdict.ok()) << c.what << ": " << DescribeCoefficientFileVerdict(f.verdict);
        EXPECT_EQ(f.count, c.count) << c.what;
        EXPECT_EQ(f.coefficients.a[0], c.a0) << c.what;
        EXPECT_EQ(f.coefficients.b[1], c.b1) << c.what;
        EXPECT_EQ(f.coefficients.b[0], 0.0) << c.what;
    }
}

TEST(DirectFormCoefficientFile, Refusals) {
    using S = CoefficientFileStatus;
    using P = CoefficientFileProblem;
    std::string tenA;
    for (int k = 0; k < 10; ++k)
        tenA += "a" + std::to_string(k) + " = 1\n";
    struct Case {
        const char* what;
        std::string text;
        S status;
        P problem;
        int line;
    } cases[] = {
        {"a blank line among the coefficients", "a0 = 1\n\na2 = 3\n", S::Illegal, P::MissingLetter,
         2},
        {"three numerator lines then the denominator", "a0 = 1\na1 = 2\na2 = 3\nb1 = 4\n",
         S::Illegal, P::MissingLetter, 4},
        {"upper-case A", "A0 = 1\n", S::Illegal, P::MissingLetter, 1},
        {"a denominator line without b", tenA + "c1 = 5\n", S::Illegal, P::MissingLetter, 11},
        {"no equals sign", "a0 1\n", S::Illegal, P::MissingEquals, 1},
        {"equals before the letter", "= a0 1\n", S::Illegal, P::MissingEquals, 1},
        {"no number", "a0 = \n", S::Illegal, P::BadNumber, 1},
        {"hexadecimal", "a0 = 0x10\n", S::Illegal, P::BadNumber, 1},
        {"a word after the number", "a0 = 0.5abc\n", S::Illegal, P::BadNumber, 1},
        {"two points", "a0 = 1.2.3\n", S::Illegal, P::BadNumber, 1},
        {"beyond double", "a0 = 1e999\n", S::Illegal, P::BadNumber, 1},
        {"inf", "a0 = inf\n", S::Illegal, P::BadNumber, 1},
        {"100 characters", "a0 = 1" + std::string(94, ' '), S::Illegal, P::LineTooLong, 1},
        {"lone CR", "a0 = 1\ra1 = 2\n", S::Illegal, P::BadLineEnd, 1},
        {"NUL", std::string("a0 = 1\n\0", 8), S::Illegal, P::BadCharacter, 2},
        {"a comment with an a after nineteen", Nineteen() + "note: all done\n", S::TooManyNumbers,
         P::TooManyNumbers, 20},
        {"a twentieth coefficient", Nineteen() + "b10 = 1\n", S::TooManyNumbers, P::TooManyNumbers,
         20},
        {"too large", std::string(kMaxCoefficientFileBytes + 1, '\n'), S::Illegal, P::FileTooLarge,
         0},
    };
    for (const Case& c : cases) {
        const DirectFormFile f = ReadDirectFormCoefficientFile(c.text);
        EXPECT_EQ(f.verdict.status, c.status) << c.what;
        EXPECT_EQ(f.verdict.problem, c.problem) << c.what;
        // The number count is not compared here, unlike in the legal files; the coefficients must
        // still fall back to pass-through, even when nineteen good lines came first.
        EXPECT_EQ(f.verdict.line, c.line) << c.what;
        ExpectPassThrough(f, c.what);
    }
    // A missing letter is worded as a missing coefficient name. Upper-case A triggers it, as the
    // letters are case-sensitive.
    EXPECT_EQ(DescribeCoefficientFileVerdict(ReadDirectFormCoefficientFile("A0 = 1").verdict),
              "line 1: no coefficient name");
}
