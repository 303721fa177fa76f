/*
 * Converts coefficients to scaled 32-bit integers and back, and writes the integers' bit patterns
 * as text. The array quantisers all go through QuantizeValue, and so through ToFixedInt and Scale,
 * so a change of rounding there reaches them all. Nothing is kept between calls.
 */
#include "fir/dsp/FixedPoint.h"

#include <cmath>

#include "fw/core/crt.h"

namespace fixedpoint {

double Scale(int bits) {
    double s = 1.0;
    for (int i = 1; i < bits; ++i)
        s *= 2.0;
    return s;
}

std::int32_t ToFixedInt(double x, int bits) {
    return DoubleToInt32(x * Scale(bits));
}

double QuantizeValue(double x, int bits) {
    // Dividing by a power of two adds no rounding here: -0.3 with 8 bits scales to -38.4,
    // truncates to -38 and reads back as -0.296875.
    return ToFixedInt(x, bits) / Scale(bits);
}

bool Overflows(double x, int bits) {
    return std::fabs(x) * Scale(bits) > 2147483647.0;
}

int QuantizeArray(double* v, int n, int bits) {
    int overflow = 0;
    for (int i = 0; i < n; ++i) {
        // Tested first because a positive value that has saturated no longer exceeds the limit.
        if (Overflows(v[i], bits)) overflow = 1;
        v[i] = QuantizeValue(v[i], bits);
    }
    return overflow;
}

int QuantizeDirectForm(double* a, double* b, int bits) {
    int overflow = 0;
    for (int i = 0; i < 10; ++i) {
        if (Overflows(a[i], bits) || Overflows(b[i], bits)) overflow = 1;
        a[i] = QuantizeValue(a[i], bits);
        b[i] = QuantizeValue(b[i], bits);
    }
    return overflow;
}

int QuantizeSections(double* a0, double* a1, double* a2, double* b1, double* b2, int bits) {
    int overflow = 0;
    double* arrays[5] = {a0, a1, a2, b1, b2};
    for (int k = 0; k < 8; ++k)
        for (double* c : arrays) {
            if (Overflows(c[k], bits)) overflow = 1;
            c[k] = QuantizeValue(c[k], bits);
        }
    return overflow;
}

std::string FixedToHex(std::int32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    const auto u = static_cast<std::uint32_t>(value);
    // The ninth character is not overwritten and stays as the trailing blank.
    std::string s(9, ' ');
    for (int i = 0; i < 8; ++i)
        s[i] = kDigits[(u >> (28 - 4 * i)) & 0xF];
    return s;
}

std::string FixedToBinary(std::int32_t value, int /*bits*/) {
    const auto u = static_cast<std::uint32_t>(value);
    std::string s(33, ' ');
    for (int i = 0; i < 32; ++i)
        s[i] = (u >> (31 - i)) & 1u ? '1' : '0';
    return s;
}

} // namespace fixedpoint
