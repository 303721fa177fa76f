// The texts of the coefficient reports and plot labels: printf-style number
// fields the same under every locale (the program's own conversions of
// fw/core/crt.h, right-aligned as printf pads them), and the report lines
// both coefficient reports share.  Report lines end with CR LF.
#pragma once

#include <string>

namespace iirdsp {

// "%<width>.<precision>f", "%<width>d" and "%<width>.<precision>e".
std::string FormatFixed(double v, int width, int precision);
std::string FormatInt(long long v, int width);
std::string FormatExp(double v, int width, int precision);

// "Quantized by <bits> [bits]" when bits is 4 to 32, else "Quantize Off".
std::string QuantizeLine(int bits);

// One coefficient line: name + " = " + the value in the form the settings
// ask for.  With bits 4 to 32: format 0 (Real) the quantised value
// "%15.11f", 1 (Bin) the 32 binary digits and a blank of its fixed-point
// integer, 2 (Dec) that integer "%12d", 3 (Hex) its 8 hexadecimal digits and
// a blank, any other format the value itself "%15.11f".  With quantisation
// off the value itself "%15.11f".
std::string CoefficientLine(const char* name, double value, int bits, int format);

// The five coefficient lines of one section, a0, a1, a2, b1, b2.
std::string SectionLines(double a0, double a1, double a2, double b1, double b2, int bits,
                         int format);

} // namespace iirdsp
