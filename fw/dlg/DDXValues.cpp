/*
 * Turns the text of dialog fields into numbers and back, and fills in the prompts shown when that
 * fails. The integer parsers share ParseInteger, which reads into a long long, and then apply the
 * range of their own type. ParseDlgDouble checks the form of the text itself before
 * std::from_chars converts it. A refused text comes back as an empty optional, so the caller
 * decides how to report it.
 */
#include "fw/dlg/DDXValues.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fw/core/crt.h"

namespace fw {

const char* const kPromptMaxChars = "%1 文字以内で入力してください。";
const char* const kPromptInt = "整数を入力してください。";
const char* const kPromptUInt = "正の整数を入力してください。";
const char* const kPromptNumber = "数字を入力してください。";
const char* const kPromptIntRange = "%1 から %2 までの整数を入力してください。";
const char* const kPromptNumberRange = "%1 から %2 までの数字を入力してください。";

std::string FormatPrompt(const char* prompt, const std::string& a1, const std::string& a2) {
    std::string out;
    for (const char* p = prompt; *p; ++p) {
        // The prompt is scanned once, so a "%1" inside an argument is not replaced again. A '%'
        // before anything else is copied as it is, and one at the end is handled because p[1] is
        // then the terminating zero.
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            out += p[1] == '1' ? a1 : a2;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Parses [blanks][sign]digits with nothing after them, into a long long.
std::optional<long long> ParseInteger(const std::string& text, bool allowMinus) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        // The sign alone decides, so "-0" is refused for an unsigned value too.
        if (negative && !allowMinus) return std::nullopt;
        ++i;
    }
    size_t digits = i;
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Checking after each digit keeps v small enough that the next multiplication by ten
        // cannot overflow. 4294967296 itself passes here and is refused by the callers' own range
        // checks.
        if (v > 0xFFFFFFFFLL + 1) return std::nullopt; // beyond every 32-bit type
    }
    // Refuses text without digits, such as "" or "+", and text with anything after them, even a
    // blank as in "12 ".
    if (i == digits || i != text.size()) return std::nullopt;
    return negative ? -v : v;
}

// The power of ten of the leading digit of a well-formed decimal number,
// plus one: positive for numbers of 1 and more.
long long DecimalMagnitude(const std::string& t, size_t i, size_t end) {
    // "250" gives 3, "0.004" gives -2 and "0.004e5" gives 3. Zeros before the first other digit
    // count only after the point, where each lowers the result by one.
    long long mag = 0;
    bool seen = false, fraction = false;
    for (; i < end && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            fraction = true;
            continue;
        }
        if (!seen && t[i] == '0') {
            if (fraction) --mag;
            continue;
        }
        if (!seen) {
            seen = true;
            // After the point, the first nonzero digit settles the magnitude and later digits
            // cannot change it.
            if (fraction) break;
        }
        if (!fraction) ++mag;
    }
    while (i < end && t[i] != 'e' && t[i] != 'E')
        ++i;
    if (i < end) {
        long long e = 0;
        bool neg = false;
        ++i;
        if (i < end && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
        // The exponent stops growing once it is past 100000, so a very long one cannot overflow e.
        for (; i < end; ++i)
            e = e > 100000 ? e : e * 10 + (t[i] - '0');
        mag += neg ? -e : e;
    }
    return mag;
}

} // namespace

std::optional<int> ParseDlgInt(const std::string& text) {
    auto v = ParseInteger(text, true);
    if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<long> ParseDlgLong(const std::string& text) {
    // long is exchanged as the 32-bit LONG of the stored formats.
    auto v = ParseInteger(text, true);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<long>(*v);
}

std::optional<UINT> ParseDlgUInt(const std::string& text) {
    auto v = ParseInteger(text, false);
    if (!v || *v > 0xFFFFFFFFLL) return std::nullopt;
    return static_cast<UINT>(*v);
}

std::optional<double> ParseDlgDouble(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mant = i;
    bool any = false;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i, any = true;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, any = true;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!any) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < n && (text[e] == '+' || text[e] == '-')) ++e;
        size_t ed = e;
        while (e < n && text[e] >= '0' && text[e] <= '9')
            ++e;
        if (e > ed) i = e; // "1e" reads as 1 followed by a stray letter
    }
    // The end is noted before the trailing blanks, since from_chars must stop exactly there to be
    // accepted below.
    size_t end = i;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n) return std::nullopt;
    // from_chars takes no leading '+'; the sign is applied here.
    bool negative = text[start] == '-';
    double v = 0;
    auto res = std::from_chars(text.data() + mant, text.data() + end, v);
    if (res.ec == std::errc::result_out_of_range) {
        // An overflow is not a number the program can use; an underflow reads
        // as zero.  Which one it is follows from the decimal magnitude.
        if (DecimalMagnitude(text, mant, end) > 0) return std::nullopt;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != text.data() + end) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

std::string FormatDlgInt(long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

std::string FormatDlgUInt(UINT v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u", v);
    return buf;
}

// Fifteen significant digits show 0.1 as 0.1; seventeen would show 0.10000000000000001.
std::string FormatDlgDouble(double v) {
    return VFormatGeneral(v, 15).str();
}

// Six digits hide what widening to double brings out: 0.1f is about 0.100000001 as a double but is
// shown as 0.1.
std::string FormatDlgFloat(float v) {
    return VFormatGeneral(static_cast<double>(v), 6).str();
}

} // namespace fw
