// The coefficient report of the shelving, peaking and notch sections, byte
// for byte, with and without quantisation.
#include "iir/dsp/EqualiserReport.h"

#include <gtest/gtest.h>

#include "iir/dsp/EqualiserDesign.h"

using namespace iirdsp;

namespace {

// The reports golden_values.py beside this file writes with printf's own
// formats for its independent computation of the record defaults' sections
// (every value at least 0.009 of a last digit from a rounding boundary).
const char* const kLowShelf = "Parts Name: Low Shelving Filter\r\n"
                              "Parts Number: LS1\r\n"
                              "Sampling Frequency =    22050.0\r\n"
                              "Cutoff =    1000.00\r\n"
                              "Gain =       10.0\r\n"
                              "Slope =   1.0000\r\n"
                              "Quantize Off\r\n"
                              "a0 =   1.12324367617\r\n"
                              "a1 =  -1.65576793177\r\n"
                              "a2 =   0.65830273247\r\n"
                              "b1 =  -1.69876984683\r\n"
                              "b2 =   0.73854449358\r\n";

// A notch prints Q where a shelf prints its slope, and has no gain line. The digits can be checked
// by hand: a0 equals a2, a1 equals b1, and b2 is 2 a0 - 1, here 2 x 0.92984545033 - 1 =
// 0.85969090066. The numerator and 1 + b1 + b2 then both sum to 0.63912303682, which is unity gain
// at 0 Hz.
const char* const kNotch = "Parts Name: Notch Filter\r\n"
                           "Parts Number: NT1\r\n"
                           "Sampling Frequency =    22050.0\r\n"
                           "Cutoff =    3000.00\r\n"
                           "Q =   5.0000\r\n"
                           "Quantize Off\r\n"
                           "a0 =   0.92984545033\r\n"
                           "a1 =  -1.22056786384\r\n"
                           "a2 =   0.92984545033\r\n"
                           "b1 =  -1.22056786384\r\n"
                           "b2 =   0.85969090066\r\n";

const char* const kPeakingReal16 = "Parts Name: Peaking Filter\r\n"
                                   "Parts Number: PK1\r\n"
                                   "Sampling Frequency =    22050.0\r\n"
                                   "Cutoff =    3000.00\r\n"
                                   "Gain =       15.0\r\n"
                                   "Q =   5.0000\r\n"
                                   "Quantized by 16 [bits]\r\n"
                                   "a0 =   1.14254760742\r\n"
                                   "a1 =  -1.27215576172\r\n"
                                   "a2 =   0.79574584961\r\n"
                                   "b1 =  -1.27215576172\r\n"
                                   "b2 =   0.93832397461\r\n";

const char* const kPeakingBin16 = "Parts Name: Peaking Filter\r\n"
                                  "Parts Number: PK1\r\n"
                                  "Sampling Frequency =    22050.0\r\n"
                                  "Cutoff =    3000.00\r\n"
                                  "Gain =       15.0\r\n"
                                  "Q =   5.0000\r\n"
                                  "Quantized by 16 [bits]\r\n"
                                  "a0 = 00000000000000001001001000111111 \r\n"
                                  "a1 = 11111111111111110101110100101010 \r\n"
                                  "a2 = 00000000000000000110010111011011 \r\n"
                                  "b1 = 11111111111111110101110100101010 \r\n"
                                  "b2 = 00000000000000000111100000011011 \r\n";

// Sixteen bits mean a scale of 2^15, so a0 = 37439 stands for 37439 / 32768 = 1.1425476.
// Coefficients beyond 1 in size give integers outside the signed 16-bit range, and they are
// printed whole. Cutting each value separately can break exact relations by a step: a0 + a2 -
// 32768 is 30746, while b2 prints 30747.
const char* const kPeakingDec16 = "Parts Name: Peaking Filter\r\n"
                                  "Parts Number: PK1\r\n"
                                  "Sampling Frequency =    22050.0\r\n"
                                  "Cutoff =    3000.00\r\n"
                                  "Gain =       15.0\r\n"
                                  "Q =   5.0000\r\n"
                                  "Quantized by 16 [bits]\r\n"
                                  "a0 =        37439\r\n"
                                  "a1 =       -41686\r\n"
                                  "a2 =        26075\r\n"
                                  "b1 =       -41686\r\n"
                                  "b2 =        30747\r\n";

// Negative values appear as 32-bit two's complement, so FFFFEAA5 is -5467. The integers still show
// a high shelf that leaves 0 Hz alone: a0 + a1 + a2 = 4169 - 5467 + 2059 = 761, and 32768 + b1 +
// b2 = 32768 - 58103 + 26096 = 761, a ratio of 1 in spite of the -20 dB gain.
const char* const kHighShelfHex16 = "Parts Name: High Shelving Filter\r\n"
                                    "Parts Number: HS1\r\n"
                                    "Sampling Frequency =    22050.0\r\n"
                                    "Cutoff =    1000.00\r\n"
                                    "Gain =      -20.0\r\n"
                                    "Slope =   1.0000\r\n"
                                    "Quantized by 16 [bits]\r\n"
                                    "a0 = 00001049 \r\n"
                                    "a1 = FFFFEAA5 \r\n"
                                    "a2 = 0000080B \r\n"
                                    "b1 = FFFF1D09 \r\n"
                                    "b2 = 000065F0 \r\n";

// Fills in the descriptive half of a report; the coefficients come from a section designed
// separately. Nothing ties the two together, so a test has to pass the same frequencies, gain,
// slope and Q to the design call as it does here. The tests give 0 for whichever of slope and q
// the type does not print, and 0 bits for an unquantised report.
EqualiserReportParams Params(const char* part, EqualiserType type, double fc, double gain,
                             double slope, double q, int bits, int format) {
    EqualiserReportParams p;
    p.partNumber = part;
    p.type = type;
    // Has to match the rate in the design calls below, since the report prints this number beside
    // coefficients computed for 22050 Hz.
    p.fs = 22050;
    p.fc = fc;
    p.gainDb = gain;
    p.slope = slope;
    p.q = q;
    p.bits = bits;
    p.format = format;
    return p;
}

} // namespace

// Compares whole strings, so spacing, line order and CR LF endings count as much as the digits.
// The low shelf also agrees with its gain line: its numerator sums to 0.12577848 and 1 + b1 + b2
// to 0.03977465, a ratio of 3.1623, or 10 dB at 0 Hz.
TEST(EqualiserReport, Defaults) {
    EXPECT_EQ(
        EqualiserCoefficientReport(Params("LS1", EqualiserType::LowShelf, 1000, 10, 1, 0, 0, 0),
                                   DesignLowShelf(22050, 1000, 10, 1).section),
        kLowShelf);
    // The notch has no gain line even when a gain is passed.
    EXPECT_EQ(EqualiserCoefficientReport(Params("NT1", EqualiserType::Notch, 3000, 15, 0, 5, 0, 0),
                                         DesignNotch(22050, 3000, 5).section),
              kNotch);
}

TEST(EqualiserReport, Quantised) {
    EXPECT_EQ(
        EqualiserCoefficientReport(Params("PK1", EqualiserType::Peaking, 3000, 15, 0, 5, 16, 2),
                                   DesignPeaking(22050, 3000, 15, 5).section),
        kPeakingDec16);
    // Format 3 selects hexadecimal, where format 2 above selects decimal. The negative gain also
    // checks the sign inside the padded gain field.
    EXPECT_EQ(
        EqualiserCoefficientReport(Params("HS1", EqualiserType::HighShelf, 1000, -20, 1, 0, 16, 3),
                                   DesignHighShelf(22050, 1000, -20, 1).section),
        kHighShelfHex16);
}
