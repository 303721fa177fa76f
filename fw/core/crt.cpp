/*
 * Parses and prints numbers without consulting the locale, saturates doubles to 32 bits and keeps
 * a random state per thread. The parsers scan the text by hand to settle which characters belong
 * to the number; for doubles, from_chars then computes the value from that slice. The
 * floating-point formatters meet in one helper, which handles infinities and NaN before to_chars
 * runs.
 */
#include "fw/core/crt.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

CString NonFinite(double v) {
    // NaN is tested first because it compares false with 0 and would otherwise come out as "inf".
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    return v < 0 ? "-inf" : "inf";
}

CString ToChars(double v, std::chars_format fmt, int precision) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (precision < 0) precision = 6;
    // With this cap the longest fixed result is a sign, 309 digits, a point and 400 decimals, 711
    // characters, which fits buf.
    if (precision > 400) precision = 400;
    // Fixed notation of the largest double takes 309 digits before the point.
    char buf[800];
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    if (r.ec != std::errc()) return CString();
    return CString(buf, static_cast<int>(r.ptr - buf));
}
} // namespace

double VAtof(const char* s) {
    if (!s) return 0.0;
    while (IsBlank(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';

    // Take exactly the decimal part that the old runtime accepted.
    const char* start = s;
    const char* p = s;
    long long intDigits = 0; // significant digits before the point
    bool digits = false, leading = true;
    for (; IsDigit(*p); ++p) {
        digits = true;
        if (*p != '0') leading = false;
        if (!leading) ++intDigits;
    }
    long long fracZeros = 0; // zeros after the point before the first other digit
    if (*p == '.') {
        ++p;
        for (; IsDigit(*p); ++p) {
            digits = true;
            if (leading && *p == '0')
                ++fracZeros;
            else
                leading = false;
        }
    }
    if (!digits) return 0.0;
    const char* mantissaEnd = p;
    long long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool expNegative = false;
        if (*q == '+' || *q == '-') expNegative = *q++ == '-';
        // The exponent counts only if a digit follows, so "2e+" reads as 2 and p stays at the end
        // of the mantissa.
        if (IsDigit(*q)) {
            for (; IsDigit(*q); ++q)
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            if (expNegative) exponent = -exponent;
            p = q;
        }
    }
    const char* end = p;
    std::string text(start, end);
    if (mantissaEnd == end) text.assign(start, mantissaEnd);
    double v = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Decide overflow or underflow from the decimal magnitude.
        long long magnitude = intDigits > 0 ? intDigits + exponent : exponent - fracZeros;
        // from_chars leaves v alone when out of range, so the sign of the magnitude decides:
        // "1e400" gives 1 + 400 = 401 and infinity, "0.001e-400" gives -400 - 2 = -402 and zero.
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    return negative ? -v : v;
}

int VAtoi(const char* s) {
    if (!s) return 0;
    while (IsBlank(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    long long v = 0;
    for (; IsDigit(*s); ++s) {
        v = v * 10 + (*s - '0');
        // Clamping to 2147483648, one past INT_MAX, stops v overflowing on long input yet still
        // lets "-2147483648" come out exactly.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

CString VFormatInt(long long v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return CString(buf, static_cast<int>(r.ptr - buf));
}

CString VFormatFixed(double v, int precision) {
    return ToChars(v, std::chars_format::fixed, precision);
}

CString VFormatExp(double v, int precision) {
    return ToChars(v, std::chars_format::scientific, precision);
}

CString VFormatGeneral(double v, int precision) {
    return ToChars(v, std::chars_format::general, precision == 0 ? 1 : precision);
}

std::int32_t DoubleToInt32(double v) {
    // NaN and out-of-range values must be caught before the cast, which is undefined for them.
    if (std::isnan(v)) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

namespace {
thread_local VRandom t_random;
}

int VRand() {
    // From the starting state 1 the first step gives 2745024, whose upper half is 41, so an
    // unseeded thread's first number is 41.
    return t_random.Next();
}

void VSrand(unsigned seed) {
    t_random.Seed(seed);
}
