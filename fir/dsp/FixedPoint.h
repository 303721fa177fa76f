// Fixed-point quantisation of filter coefficients and the texts the
// coefficient reports print them with.
//
// A coefficient quantised to b bits is a signed 32-bit integer q with b - 1
// fraction bits; its value is q / 2^(b-1).  The scale 2^(b-1) is 1.0 doubled
// b - 1 times (1.0 for b of 1 or less).  The integer part is not limited to
// the word length: a value overflows only when its scaled magnitude leaves the
// 32-bit signed range, and then it saturates at that range's end.
#pragma once

#include <cstdint>
#include <string>

namespace fixedpoint {

// 2^(bits-1), built by doubling; 1.0 for bits <= 1.
double Scale(int bits);

// q = x * 2^(bits-1) truncated toward zero and saturated to 32 bits (NaN
// gives INT32_MIN).
std::int32_t ToFixedInt(double x, int bits);

// x in fixed point: ToFixedInt(x, bits) / 2^(bits-1).
double QuantizeValue(double x, int bits);

// True when |x| * 2^(bits-1) > 2147483647 (NaN never overflows).
bool Overflows(double x, int bits);

// In-place quantisers; each returns 1 when some value overflowed (tested
// before it is quantised), else 0.  Every value is quantised either way.
//   QuantizeArray: v[0..n-1].
//   QuantizeDirectForm: a[0..9] and b[0..9] (b[0] included).
//   QuantizeSections: the 8 sections of a biquad cascade, arrays a0..b2 of 8.
int QuantizeArray(double* v, int n, int bits);
int QuantizeDirectForm(double* a, double* b, int bits);
int QuantizeSections(double* a0, double* a1, double* a2, double* b1, double* b2, int bits);

// The 32-bit two's complement pattern of value: 8 upper-case hexadecimal
// digits and a blank ("FFFFC000 "), or 32 binary digits and a blank.  The
// bit count does not shorten the binary text.
std::string FixedToHex(std::int32_t value);
std::string FixedToBinary(std::int32_t value, int bits);

} // namespace fixedpoint
