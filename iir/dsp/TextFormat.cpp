/*
 * Turns numbers into padded fields and assembles the report lines from them. The conversions come
 * from the VFormat functions, and PadLeft adds only the width. SectionLines passes one bits and
 * format setting to all five coefficients, so a section is written in a single notation.
 */
#include "iir/dsp/TextFormat.h"

#include "fir/dsp/FixedPoint.h"
#include "fw/core/crt.h"
#include "iir/dsp/CascadeQuantization.h"

namespace iirdsp {

namespace {

std::string PadLeft(const char* text, int width) {
    std::string s(text);
    // A text already as wide as the field is kept whole, never cut. The cast keeps the comparison
    // signed, so a negative width adds no blanks.
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

} // namespace

std::string FormatFixed(double v, int width, int precision) {
    return PadLeft(VFormatFixed(v, precision).c_str(), width);
}

std::string FormatInt(long long v, int width) {
    return PadLeft(VFormatInt(v).c_str(), width);
}

std::string FormatExp(double v, int width, int precision) {
    return PadLeft(VFormatExp(v, precision).c_str(), width);
}

std::string QuantizeLine(int bits) {
    if (IsQuantizeOn(bits)) return "Quantized by " + FormatInt(bits, 0) + " [bits]\r\n";
    return "Quantize Off\r\n";
}

std::string CoefficientLine(const char* name, double value, int bits, int format) {
    std::string text;
    // Computed before the quantisation test, so ToFixedInt is also called when bits means off; q
    // is used only by formats 1 to 3.
    const std::int32_t q = fixedpoint::ToFixedInt(value, bits);
    if (!IsQuantizeOn(bits))
        text = FormatFixed(value, 15, 11);
    else if (format == 0)
        text = FormatFixed(fixedpoint::QuantizeValue(value, bits), 15, 11);
    else if (format == 1)
        text = fixedpoint::FixedToBinary(q, bits);
    else if (format == 2)
        text = FormatInt(q, 12);
    else if (format == 3)
        text = fixedpoint::FixedToHex(q);
    else
        text = FormatFixed(value, 15, 11);
    return std::string(name) + " = " + text + "\r\n";
}

std::string SectionLines(double a0, double a1, double a2, double b1, double b2, int bits,
                         int format) {
    return CoefficientLine("a0", a0, bits, format) + CoefficientLine("a1", a1, bits, format) +
           CoefficientLine("a2", a2, bits, format) + CoefficientLine("b1", b1, bits, format) +
           CoefficientLine("b2", b2, bits, format);
}

} // namespace iirdsp
