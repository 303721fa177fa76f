/*
 * Checks the number parsing, number formatting and random numbers that replace the C runtime's,
 * whose results must not depend on the machine's locale. Most tests compare the functions with
 * fixed tables of input and result. One switches the whole process to a decimal comma through
 * CommaLocale and repeats the formatting and parsing there. The random sequence is tested in
 * threads of its own because its state is kept per thread.
 */
#include "fw/core/crt.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <climits>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "TempDir.h"

TEST(Crt, AtofReadsDecimalsOnly) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},      {"  \t\r\n-2.25xyz", -2.25},
        {"+.5", 0.5},      {"7.", 7.0},
        {"1e3", 1000.0},   {"1E+3", 1000.0},
        {"2.5e-2", 0.025}, {"3e", 3.0},   // an exponent without digits is not read
        {"3e+", 3.0},      {"0x1A", 0.0}, // hexadecimal stops at the 'x'
        {"inf", 0.0},      {"-infinity", 0.0},
        {"nan", 0.0},      {"NaN(1)", 0.0},
        {"", 0.0},         {".", 0.0},
        {"-", 0.0},        {"e5", 0.0},
        {"12,5", 12.0}, // a comma is not a decimal point in any locale
        {"1e-400", 0.0},   {"0.000e999", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VAtof(c.text), c.value) << c.text;
    EXPECT_EQ(VAtof("1e400"), std::numeric_limits<double>::infinity());
    // The value is about -1.23e309, beyond the range of a double although the exponent alone is
    // not, so the digits have to be counted in.
    EXPECT_EQ(VAtof("-123456789e301"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(VAtof(nullptr), 0.0);
    EXPECT_EQ(VAtof("0.1"), 0.1); // correctly rounded
}

// Parsing stops at the first character that does not belong to the number, and a sign must be
// followed directly by a digit. Values one past either limit check that saturation starts exactly
// there.
TEST(Crt, AtoiSaturatesAndReadsDecimalOnly) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"0x10", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"3.9", 3},
        {"", 0},
        {"- 5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VAtoi(c.text), c.value) << c.text;
    EXPECT_EQ(VAtoi(nullptr), 0);
}

// Fractions are cut towards zero, and values out of range take the nearest limit. A NaN has no
// nearest limit and gives INT32_MIN.
TEST(Crt, DoubleToInt32Saturates) {
    struct Case {
        double in;
        std::int32_t out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483646.5, 2147483646},
        {2147483647.0, INT32_MAX},
        {1e10, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-1e300, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToInt32(c.in), c.out) << c.in;
}

namespace {
// Runs a program found on PATH with its output discarded; true when it ran
// and exited with 0 or 1 (localedef's "warnings only").
bool RunQuietly(std::vector<std::string> args) {
    // The pointers refer to the strings in args, which is taken by value so that they stay alive
    // and writable until the program is started. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so anything but 0 means there is no child to
    // wait for.
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // The exit status is meaningful only if the program ended by itself, so that is tested first.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

// Switches the process to a locale whose decimal separator is a comma: an
// installed German one, else one compiled into a temporary folder with
// localedef.  Restores the C locale at the end.
class CommaLocale {
  public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                return;
            }
        if (!RunQuietly({"localedef", "-i", "de_DE", "-f", "UTF-8", m_dir.Path("de_DE.UTF-8")}))
            return;
        const char* old = std::getenv("LOCPATH");
        m_hadLocPath = old != nullptr;
        // The value is copied because the pointer from getenv may no longer be valid after setenv.
        if (old) m_oldLocPath = old;
        ::setenv("LOCPATH", m_dir.Root().c_str(), 1);
        // The search path has to be set before this call, which uses it to find the compiled
        // locale.
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (m_hadLocPath)
            ::setenv("LOCPATH", m_oldLocPath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    bool Active() const { return m_active; }

  private:
    TempDir m_dir;
    bool m_active = false;
    bool m_hadLocPath = false;
    std::string m_oldLocPath;
};
} // namespace

TEST(Crt, FormattingAndParsingIgnoreTheProcessLocale) {
    CommaLocale german;
    if (!german.Active()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
    char probe[16];
    // Without this probe the test could pass under a locale that still uses a point, and would
    // prove nothing.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the locale is really in force

    EXPECT_EQ(VFormatFixed(22050.0 * 0.5), "11025.000000");
    EXPECT_EQ(VFormatExp(1234.5), "1.234500e+03");
    // The sum is slightly above 0.3 in binary, and 15 significant digits round the excess away.
    EXPECT_EQ(VFormatGeneral(0.1 + 0.2, 15), "0.3");
    EXPECT_EQ(VAtof("1.5"), 1.5);
    // Even in this locale the comma ends the number, so only the 1 is read.
    EXPECT_EQ(VAtof("1,5"), 1.0);
    CString s;
    s.Format("%f|%e|%d", 0.5, 1234.5, -7);
    EXPECT_EQ(s, "0.500000|1.234500e+03|-7");
}

TEST(Crt, FormattingMatchesPrintfInTheCLocale) {
    EXPECT_EQ(VFormatFixed(22050.0 * 0.5), "11025.000000");
    // -0.125 is exact in binary and so a true tie between -0.12 and -0.13. The even last digit
    // wins.
    EXPECT_EQ(VFormatFixed(-0.125, 2), "-0.12"); // round half to even, as printf
    EXPECT_EQ(VFormatFixed(1.0 / 3.0, 0), "0");
    EXPECT_EQ(VFormatExp(1234.5), "1.234500e+03");
    EXPECT_EQ(VFormatExp(-1e-300, 2), "-1.00e-300");
    EXPECT_EQ(VFormatGeneral(0.1 + 0.2, 15), "0.3");
    EXPECT_EQ(VFormatGeneral(1e20, 15), "1e+20");
    EXPECT_EQ(VFormatInt(-2147483648LL), "-2147483648");
    EXPECT_EQ(VFormatFixed(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(VFormatFixed(-std::numeric_limits<double>::quiet_NaN()), "-nan");
    // There are 309 digits before the point, then the point and six decimals, which make up the 7.
    EXPECT_EQ(VFormatFixed(1e308).GetLength(), 309 + 7);
}

TEST(Crt, RandFollowsTheOldRuntimeSequence) {
    // state = state * 214013 + 2531011; value = (state >> 16) & 0x7FFF, from 1:
    // 2745024 -> 41, 1210316419 -> 18467, 415139642 -> 6334, ...
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    // A new thread guarantees the starting state, since any earlier call on the main thread would
    // have moved its sequence on.
    std::thread([&] {
        for (int v : expected)
            EXPECT_EQ(VRand(), v);
        // Seeding with 1 returns to the starting state, so the first value comes round again.
        VSrand(1);
        EXPECT_EQ(VRand(), 41);
    }).join();
    // Each thread has its own state starting at 1.
    std::thread([&] { EXPECT_EQ(VRand(), 41); }).join();

    // A generator object keeps its own state, also starting at 1, and gives the same sequence
    // whatever the threads have drawn.
    VRandom r;
    for (int v : expected)
        EXPECT_EQ(r.Next(), v);
    r.Seed(0);
    EXPECT_EQ(r.Next(), 38); // 2531011 >> 16 = 38
}
