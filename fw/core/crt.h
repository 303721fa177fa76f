// The program's own C runtime helpers: number parsing and formatting that
// are the same under every locale, double to 32-bit integer conversion that
// saturates, and the pseudo-random sequence of the old C runtime.
#pragma once

#include <cstdint>

#include "fw/core/CString.h"

// Reads a decimal number the way the old runtime's atof did: leading blanks
// (space, tab, CR, LF, VT, FF), an optional sign, digits with an optional
// '.', an optional exponent ('e' or 'E', optional sign, digits).  Reading
// stops at the first character that does not fit, so hexadecimal, "inf" and
// "nan" give 0 (or the decimal digits before them); no digits gives 0.  Too
// large a value gives an infinity of its sign, too small a one 0.
double VAtof(const char* s);

// Reads a decimal integer as atoi does (blanks, sign, digits), saturating at
// INT32_MIN and INT32_MAX instead of wrapping.
int VAtoi(const char* s);

// "%d", "%f" and "%e" with the given precision (6 as printf), always with a
// point as the decimal separator.  Infinities and NaN print as "inf", "-inf"
// and "nan" ("-nan" for a negative NaN), as printf in the C locale.
CString VFormatInt(long long v);
CString VFormatFixed(double v, int precision = 6);
CString VFormatExp(double v, int precision = 6);
// "%.*g": the shortest of the two forms above with precision significant digits.
CString VFormatGeneral(double v, int precision = 6);

// Truncates toward zero, saturating at INT32_MIN and INT32_MAX; NaN gives
// INT32_MIN (what the old conversion instruction returned for it).
std::int32_t DoubleToInt32(double v);

// The old C runtime's rand(): state = state * 214013 + 2531011 (mod 2^32),
// value = (state >> 16) & 0x7FFF, from 0 to VRAND_MAX.  VRand and VSrand work
// on a state of the calling thread that starts at 1.
constexpr int VRAND_MAX = 0x7FFF;
int VRand();
void VSrand(unsigned seed);

// The same sequence with a state of its own.
class VRandom {
  public:
    explicit VRandom(std::uint32_t seed = 1) : m_state(seed) {}
    void Seed(std::uint32_t seed) { m_state = seed; }
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t m_state;
};
