// The IIR coefficient report, byte for byte: the record defaults of each
// family, and 16-bit quantisation in each coefficient form.
#include "iir/dsp/IirCoefficientReport.h"

#include <gtest/gtest.h>

#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/ChebyshevDesign.h"
#include "iir/dsp/InverseChebyshevDesign.h"
#include "iir/dsp/TextFormat.h"

using namespace iirdsp;

namespace {

// The reports golden_values.py beside this file writes (printf's own "%f",
// "%d" and bit patterns) for the coefficients of its independent design
// route; every value lies at least 0.002 of a last digit (and 0.018 of a
// fixed-point step) from a rounding boundary, so either route prints the
// same digits.  Parts number "P1", fs 22050 Hz.
const char* const kBtwLpf = "P1\r\n"
                            "Butterworth LPF\r\n"
                            "Sampling Frequency =   22050.0\r\n"
                            "cutoff1 =   1000.00\r\n"
                            "Order = 4th\r\n"
                            "Quantize Off\r\n"
                            "**** 1st biquad ****\r\n"
                            "a0 =   0.01822423606\r\n"
                            "a1 =   0.03644847211\r\n"
                            "a2 =   0.01822423606\r\n"
                            "b1 =  -1.73274736239\r\n"
                            "b2 =   0.80564430662\r\n"
                            "**** 2nd biquad ****\r\n"
                            "a0 =   0.01602228916\r\n"
                            "a1 =   0.03204457832\r\n"
                            "a2 =   0.01602228916\r\n"
                            "b1 =  -1.52338782265\r\n"
                            "b2 =   0.58747697929\r\n";

// The ripple line stands between the cut-off and the order, and its value has no padding after the
// equals sign. An even-order Chebyshev low-pass starts at the bottom of its ripple: each section
// passes 0 Hz with (a0 + a1 + a2) / (1 + b1 + b2) = 0.99426, and the two multiply to 0.98855,
// which is -0.1 dB.
const char* const kChbLpf = "P1\r\n"
                            "Chebychev LPF\r\n"
                            "Sampling Frequency =   22050.0\r\n"
                            "cutoff1 =   1000.00\r\n"
                            "Pass Band Ripple =0.100000\r\n"
                            "Order = 4th\r\n"
                            "Quantize Off\r\n"
                            "**** 1st biquad ****\r\n"
                            "a0 =   0.02466684849\r\n"
                            "a1 =   0.04933369698\r\n"
                            "a2 =   0.02466684849\r\n"
                            "b1 =  -1.76336545856\r\n"
                            "b2 =   0.86260246561\r\n"
                            "**** 2nd biquad ****\r\n"
                            "a0 =   0.01065790931\r\n"
                            "a1 =   0.02131581862\r\n"
                            "a2 =   0.01065790931\r\n"
                            "b1 =  -1.65110959800\r\n"
                            "b2 =   0.69398735037\r\n";

// Here a1 is not twice a0 as in the other two low-passes, because the zeros lie on the unit circle
// at stop-band frequencies instead of at z = -1. In the first section cos w = 0.05311917314 / (2 x
// 0.03249620666) = 0.8173, about 2155 Hz, just above the 2000 Hz edge. The section gains at 0 Hz,
// about 0.4275 and 2.3391, multiply to 1.
const char* const kIchbLpf = "P1\r\n"
                             "Inverse Chebychev LPF\r\n"
                             "Sampling Frequency =   22050.0\r\n"
                             "cutoff1 =   2000.00\r\n"
                             "Stop Band Ripple =60.000000\r\n"
                             "Order = 4th\r\n"
                             "Quantize Off\r\n"
                             "**** 1st biquad ****\r\n"
                             "a0 =   0.03249620666\r\n"
                             "a1 =  -0.05311917314\r\n"
                             "a2 =   0.03249620666\r\n"
                             "b1 =  -1.85362185593\r\n"
                             "b2 =   0.88139426859\r\n"
                             "**** 2nd biquad ****\r\n"
                             "a0 =   0.04281789845\r\n"
                             "a1 =  -0.02236024700\r\n"
                             "a2 =   0.04281789845\r\n"
                             "b1 =  -1.69404154223\r\n"
                             "b2 =   0.72109305596\r\n";

// A band-pass of order 4 needs four sections, where the low-passes need two, and it adds the
// cutoff2 line. The zeros fall on both sides of the band: the first section's lie near 6167 Hz,
// above the 6000 Hz edge, and the second's near 1911 Hz, below the 2000 Hz edge.
const char* const kIchbBpf = "P1\r\n"
                             "Inverse Chebychev BPF\r\n"
                             "Sampling Frequency =   22050.0\r\n"
                             "cutoff1 =   2000.00\r\n"
                             "cutoff2 =   6000.00\r\n"
                             "Stop Band Ripple =60.000000\r\n"
                             "Order = 4th\r\n"
                             "Quantize Off\r\n"
                             "**** 1st biquad ****\r\n"
                             "a0 =   0.27035827015\r\n"
                             "a1 =   0.10025597324\r\n"
                             "a2 =   0.27035827015\r\n"
                             "b1 =  -0.61473897170\r\n"
                             "b2 =   0.86215275560\r\n"
                             "**** 2nd biquad ****\r\n"
                             "a0 =   0.14749863720\r\n"
                             "a1 =  -0.25235038411\r\n"
                             "a2 =   0.14749863720\r\n"
                             "b1 =  -1.19249457829\r\n"
                             "b2 =   0.88546742040\r\n"
                             "**** 3rd biquad ****\r\n"
                             "a0 =   0.71201110867\r\n"
                             "a1 =   0.99665081633\r\n"
                             "a2 =   0.71201110867\r\n"
                             "b1 =  -0.71630026785\r\n"
                             "b2 =   0.68698567150\r\n"
                             "**** 4rd biquad ****\r\n"
                             "a0 =   0.12109521732\r\n"
                             "a1 =  -0.23268428059\r\n"
                             "a2 =   0.12109521732\r\n"
                             "b1 =  -0.96037997199\r\n"
                             "b2 =   0.71003672727\r\n";

// Quantised values are cut toward zero, not rounded and not floored. For the first section a0 x
// 32768 = 597.17 becomes 597, and 597 / 32768 prints as 0.01821899414. The negative b1 x 32768 =
// -56778.67 becomes -56778, giving -1.73272705078; flooring would give -56779 and different
// digits.
const char* const kBtwLpfReal16 = "P1\r\n"
                                  "Butterworth LPF\r\n"
                                  "Sampling Frequency =   22050.0\r\n"
                                  "cutoff1 =   1000.00\r\n"
                                  "Order = 4th\r\n"
                                  "Quantized by 16 [bits]\r\n"
                                  "**** 1st biquad ****\r\n"
                                  "a0 =   0.01821899414\r\n"
                                  "a1 =   0.03643798828\r\n"
                                  "a2 =   0.01821899414\r\n"
                                  "b1 =  -1.73272705078\r\n"
                                  "b2 =   0.80563354492\r\n"
                                  "**** 2nd biquad ****\r\n"
                                  "a0 =   0.01602172852\r\n"
                                  "a1 =   0.03204345703\r\n"
                                  "a2 =   0.01602172852\r\n"
                                  "b1 =  -1.52337646484\r\n"
                                  "b2 =   0.58746337891\r\n";

// The same integers as 32 binary digits with a space before the line ending. The pattern is wider
// than the 16 bits named in the header because b1 = -56778 does not fit a signed 16-bit word; its
// sign fills the upper bits. a1 is a0 shifted left by one place, 597 to 1194.
const char* const kBtwLpfBin16 = "P1\r\n"
                                 "Butterworth LPF\r\n"
                                 "Sampling Frequency =   22050.0\r\n"
                                 "cutoff1 =   1000.00\r\n"
                                 "Order = 4th\r\n"
                                 "Quantized by 16 [bits]\r\n"
                                 "**** 1st biquad ****\r\n"
                                 "a0 = 00000000000000000000001001010101 \r\n"
                                 "a1 = 00000000000000000000010010101010 \r\n"
                                 "a2 = 00000000000000000000001001010101 \r\n"
                                 "b1 = 11111111111111110010001000110110 \r\n"
                                 "b2 = 00000000000000000110011100011111 \r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 = 00000000000000000000001000001101 \r\n"
                                 "a1 = 00000000000000000000010000011010 \r\n"
                                 "a2 = 00000000000000000000001000001101 \r\n"
                                 "b1 = 11111111111111110011110100000010 \r\n"
                                 "b2 = 00000000000000000100101100110010 \r\n";

// The bit count sets the scale, 2^(16 - 1), and not a limit on the integer, so b1 may be -56778.
// Values are right-aligned in 12 columns and, unlike the binary and hexadecimal forms, have no
// space before the line ending.
const char* const kBtwLpfDec16 = "P1\r\n"
                                 "Butterworth LPF\r\n"
                                 "Sampling Frequency =   22050.0\r\n"
                                 "cutoff1 =   1000.00\r\n"
                                 "Order = 4th\r\n"
                                 "Quantized by 16 [bits]\r\n"
                                 "**** 1st biquad ****\r\n"
                                 "a0 =          597\r\n"
                                 "a1 =         1194\r\n"
                                 "a2 =          597\r\n"
                                 "b1 =       -56778\r\n"
                                 "b2 =        26399\r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 =          525\r\n"
                                 "a1 =         1050\r\n"
                                 "a2 =          525\r\n"
                                 "b1 =       -49918\r\n"
                                 "b2 =        19250\r\n";

// Eight upper-case digits, padded with zeros, then a space. Hexadecimal 255 is 597, and FFFF2236
// is 2^32 - 56778, so this table and the decimal one hold the same numbers.
const char* const kBtwLpfHex16 = "P1\r\n"
                                 "Butterworth LPF\r\n"
                                 "Sampling Frequency =   22050.0\r\n"
                                 "cutoff1 =   1000.00\r\n"
                                 "Order = 4th\r\n"
                                 "Quantized by 16 [bits]\r\n"
                                 "**** 1st biquad ****\r\n"
                                 "a0 = 00000255 \r\n"
                                 "a1 = 000004AA \r\n"
                                 "a2 = 00000255 \r\n"
                                 "b1 = FFFF2236 \r\n"
                                 "b2 = 0000671F \r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 = 0000020D \r\n"
                                 "a1 = 0000041A \r\n"
                                 "a2 = 0000020D \r\n"
                                 "b1 = FFFF3D02 \r\n"
                                 "b2 = 00004B32 \r\n";

// Sets what the tests share and leaves bits and format at the structure's own defaults. The
// reports expecting "Quantize Off" depend on those defaults meaning no quantisation. A test that
// needs another order, bit count or format changes the returned copy.
IirReportParams Params(IirFamily family, FilterBand band, double fc1, double fc2, double ripple) {
    IirReportParams p;
    p.partNumber = "P1";
    p.family = family;
    p.band = band;
    p.fs = 22050;
    p.fc1 = fc1;
    p.fc2 = fc2;
    p.order = 4;
    p.rippleDb = ripple;
    return p;
}

} // namespace

// Description and cascade are passed separately, so the numbers given to Params are repeated in
// the design call. A ripple of 0 for Butterworth goes unprinted, as does an fc2 of 0 for a
// low-pass.
TEST(IirCoefficientReport, DefaultsOfEachFamily) {
    const IirReportParams btw = Params(IirFamily::Butterworth, FilterBand::Lpf, 1000, 0, 0);
    EXPECT_EQ(
        IirCoefficientReport(btw, DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 4).cascade),
        kBtwLpf);
    const IirReportParams chb = Params(IirFamily::Chebyshev, FilterBand::Lpf, 1000, 0, 0.1);
    EXPECT_EQ(
        IirCoefficientReport(chb, DesignChebyshev(FilterBand::Lpf, 0.1, 22050, 1000, 0, 4).cascade),
        kChbLpf);
    const IirReportParams ichb = Params(IirFamily::InverseChebyshev, FilterBand::Lpf, 2000, 0, 60);
    EXPECT_EQ(IirCoefficientReport(
                  ichb, DesignInverseChebyshev(FilterBand::Lpf, 60, 22050, 2000, 0, 4).cascade),
              kIchbLpf);
    // The one case here with two edges; it covers the cutoff2 line and section headings beyond the
    // second.
    const IirReportParams band =
        Params(IirFamily::InverseChebyshev, FilterBand::Bpf, 2000, 6000, 60);
    EXPECT_EQ(IirCoefficientReport(
                  band, DesignInverseChebyshev(FilterBand::Bpf, 60, 22050, 2000, 6000, 4).cascade),
              kIchbBpf);
}

// One unquantised cascade serves all four forms, since the report applies the bit count as it
// prints. The format number indexes the expected texts, so their order is part of the test: 0
// real, 1 binary, 2 decimal, 3 hexadecimal.
TEST(IirCoefficientReport, SixteenBitsInEachForm) {
    const BiquadCascade c = DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 4).cascade;
    const char* const expected[] = {kBtwLpfReal16, kBtwLpfBin16, kBtwLpfDec16, kBtwLpfHex16};
    for (int format = 0; format < 4; ++format) {
        IirReportParams p = Params(IirFamily::Butterworth, FilterBand::Lpf, 1000, 0, 0);
        p.bits = 16;
        p.format = format;
        EXPECT_EQ(IirCoefficientReport(p, c), expected[format]) << format;
    }
}

// Pins the edges of quantisation one line at a time. Bit counts 4 and 32 take effect while 3 and
// 33 do not, whichever form is asked for. At 32 bits 2.0 would scale to 2 x 2^31 = 4294967296,
// which a signed 32-bit integer cannot hold, hence the largest one.
TEST(IirCoefficientReport, CoefficientLines) {
    // -0.5 with 16 bits is -16384, 0xFFFFC000.
    struct Line {
        double x;
        int bits, format;
        const char* text;
    } lines[] = {
        {-0.5, 16, 0, "a0 =  -0.50000000000\r\n"},
        {-0.5, 16, 1, "a0 = 11111111111111111100000000000000 \r\n"},
        {-0.5, 16, 2, "a0 =       -16384\r\n"},
        {-0.5, 16, 3, "a0 = FFFFC000 \r\n"},
        {0.7, 4, 0, "a0 =   0.62500000000\r\n"},       // trunc(5.6) / 8
        {0.3, 3, 2, "a0 =   0.30000000000\r\n"},       // 3 bits: off
        {0.3, 33, 3, "a0 =   0.30000000000\r\n"},      // 33 bits: off
        {0.3, 16, 7, "a0 =   0.30000000000\r\n"},      // no such form: the value itself
        {2.0, 32, 2, "a0 =   2147483647\r\n"},         // saturates rather than wrapping
        {-123.456, 0, 0, "a0 = -123.45600000000\r\n"}, // wider than the field
    };
    for (const Line& l : lines)
        EXPECT_EQ(CoefficientLine("a0", l.x, l.bits, l.format), l.text) << l.x << " " << l.bits;
    // The header has to use the same lower and upper limits as the coefficient lines, or a report
    // would announce a quantisation that its values do not show.
    EXPECT_EQ(QuantizeLine(4), "Quantized by 4 [bits]\r\n");
    EXPECT_EQ(QuantizeLine(32), "Quantized by 32 [bits]\r\n");
    EXPECT_EQ(QuantizeLine(0), "Quantize Off\r\n");
}

TEST(IirCoefficientReport, SectionsAndOrders) {
    // Order 3 LPF: two sections, the second first order (a2 and b2 print 0).
    IirReportParams p = Params(IirFamily::Butterworth, FilterBand::Lpf, 1000, 0, 0);
    // Changed on the parameters as well as in the design call, because the report takes its
    // section count from the order it is given.
    p.order = 3;
    const std::string three =
        IirCoefficientReport(p, DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 3).cascade);
    EXPECT_NE(three.find("Order = 3rd\r\n"), std::string::npos);
    EXPECT_NE(three.find("**** 2nd biquad ****\r\n"), std::string::npos);
    EXPECT_EQ(three.find("**** 3rd biquad ****"), std::string::npos);
    EXPECT_NE(three.find("a2 =   0.00000000000\r\nb1 = "), std::string::npos);
    // The last line is 22 bytes: 5 for the name and equals sign, 15 for the number and 2 for CR
    // LF. Comparing the tail shows that nothing follows the final b2.
    EXPECT_EQ(three.substr(three.size() - 22), "b2 =   0.00000000000\r\n");

    // Orders outside 1 to 8 write no order line and never more than the
    // eight sections there are.
    const BiquadCascade pass;
    p.band = FilterBand::Bpf;
    // A band-pass has one section per order, so 20 would ask for twenty sections from a cascade
    // that holds eight. The default cascade is enough here, as only headings and parameter lines
    // are examined.
    p.order = 20;
    const std::string many = IirCoefficientReport(p, pass);
    EXPECT_EQ(many.find("Order ="), std::string::npos);
    EXPECT_NE(many.find("**** 8th biquad ****"), std::string::npos);
    EXPECT_NE(many.find("cutoff2 =      0.00\r\n"), std::string::npos);
    // Order 0 leads to no sections, so even the first heading is absent.
    p.order = 0;
    EXPECT_EQ(IirCoefficientReport(p, pass).find("biquad"), std::string::npos);

    // The parts number goes out as the record's bytes.
    p.partNumber = "\x83t\x83"
                   "B1";
    // Seven bytes are the five of the parts number and CR LF, so any conversion of the two bytes
    // above 0x7F would show. The literal is split before B1 because B and 1 are hexadecimal digits
    // and would otherwise be read as part of the escape.
    EXPECT_EQ(IirCoefficientReport(p, pass).substr(0, 7), "\x83t\x83"
                                                          "B1\r\n");
}
