// The coefficient reports byte for byte, the padding of every printf field
// counted out by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "fir/dsp/FirReport.h"

using namespace firdsp;

namespace {

// Every entry gets its own line break, the last included, so two results joined with + form one
// longer run of whole lines, and an empty entry stands for a blank line.
std::string Crlf(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

// 0.7, -0.7, 0.5 and 0 quantised to 4 bits are 5, -5, 4 and 0 eighths.
const double kTaps[4] = {0.7, -0.7, 0.5, 0.0};

// Holds every header argument fixed so that only the bit count and the form vary between rows. The
// header these arguments produce is spelled out in Body, so the two must change together; the 4 is
// the length of kTaps.
std::string TapLines(int bits, int format) {
    return WindowReport("", "", "", 0, 0, 0, 4, 0, kTaps, bits, format);
}

// The tap part of a window report with empty strings and zero numbers.
std::string Body(std::initializer_list<const char*> lines) {
    // The second line is a lone space because the report joins two strings, both empty here, with
    // one. The empty filter keyword also keeps the cutoff2 line out.
    return Crlf({"", " ", "Sampling Frequency =       0.0", "cutoff1 =       0.00", "Tap Count =4",
                 "Kaiser Constant =  0.000000"}) +
           Crlf(lines);
}

} // namespace

// The rows sit on both sides of the bit counts that switch quantisation on: 3 and 33 leave it off,
// 4 and 32 turn it on. With it on, form 0 prints the rounded value as a fraction (5/8 = 0.625),
// form 1 binary, form 2 a decimal integer and form 3 hexadecimal. Negative values appear as 32-bit
// two's complement whatever the bit count, so -5 gives FFFFFFFB.
TEST(FirReport, TapLinesInEveryFormUnquantisedAndQuantised) {
    struct Row {
        int bits, format;
        std::string expect;
    } rows[] = {
        {0, 0,
         Body({"Quantize Off", "  0.70000000000", " -0.70000000000", "  0.50000000000",
               "  0.00000000000"})},
        // Quantisation off by the bit count, whatever the form.
        {3, 2,
         Body({"Quantize Off", "  0.70000000000", " -0.70000000000", "  0.50000000000",
               "  0.00000000000"})},
        {33, 3,
         Body({"Quantize Off", "  0.70000000000", " -0.70000000000", "  0.50000000000",
               "  0.00000000000"})},
        {4, 0,
         Body({"Quantized by 4 [bits]", "  0.62500000000", " -0.62500000000", "  0.50000000000",
               "  0.00000000000"})},
        {4, 1,
         Body({"Quantized by 4 [bits]", "00000000000000000000000000000101 ",
               "11111111111111111111111111111011 ", "00000000000000000000000000000100 ",
               "00000000000000000000000000000000 "})},
        {4, 2,
         Body({"Quantized by 4 [bits]", "           5", "          -5", "           4",
               "           0"})},
        {4, 3, Body({"Quantized by 4 [bits]", "00000005 ", "FFFFFFFB ", "00000004 ", "00000000 "})},
        // Another form with quantisation on prints the values unquantised.
        {4, 7,
         Body({"Quantized by 4 [bits]", "  0.70000000000", " -0.70000000000", "  0.50000000000",
               "  0.00000000000"})},
        // 0.7 * 2^31 truncates to 1503238553; 0.5 * 2^31 is 1073741824.
        {32, 2,
         Body({"Quantized by 32 [bits]", "  1503238553", " -1503238553", "  1073741824",
               "           0"})},
        // 0.7 * 2^15 = 22937.6 -> 22937 = 0x5999.
        {16, 3,
         Body({"Quantized by 16 [bits]", "00005999 ", "FFFFA667 ", "00004000 ", "00000000 "})},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TapLines(r.bits, r.format), r.expect) << r.bits << " bits, form " << r.format;
}

TEST(FirReport, HeadersOfTheFourVariants) {
    const double taps[2] = {0.5, -0.25};
    // Shared by all the variants below, which get the same two taps with quantisation off, so the
    // expected texts differ only in their headers.
    const std::string tail = Crlf({"Quantize Off", "  0.50000000000", " -0.25000000000"});

    // A second cut-off of 6000 is passed here as well, but a low-pass report leaves it out; the
    // band-pass call that follows prints it.
    EXPECT_EQ(WindowReport("WL1", "Window Function Algorithm", "LPF", 22050, 1000, 6000, 2, 7, taps,
                           0, 0),
              Crlf({"WL1", "Window Function Algorithm LPF", "Sampling Frequency =   22050.0",
                    "cutoff1 =    1000.00", "Tap Count =2", "Kaiser Constant =  7.000000"}) +
                  tail);
    EXPECT_EQ(WindowReport("WB1", "Window Function Algorithm", "BPF", 22050, 2000, 6000, 2, 7, taps,
                           0, 0),
              Crlf({"WB1", "Window Function Algorithm BPF", "Sampling Frequency =   22050.0",
                    "cutoff1 =    2000.00", "cutoff2 =    6000.00", "Tap Count =2",
                    "Kaiser Constant =  7.000000"}) +
                  tail);
    // The extra cut-off lines follow the exact keywords only.
    EXPECT_EQ(WindowReport("W", "D", "bpf", 8000, 1, 2, 2, 0.5, taps, 0, 0),
              Crlf({"W", "D bpf", "Sampling Frequency =    8000.0", "cutoff1 =       1.00",
                    "Tap Count =2", "Kaiser Constant =  0.500000"}) +
                  tail);

    // The Remez header has its own layout: the frequency fields are one column wider than in the
    // window report (11 against 10 for the sampling rate, 12 against 11 for the cut-offs) and a
    // space precedes the tap count. LPF prints two cut-offs and drops the last two arguments.
    EXPECT_EQ(RemezReport("R1", "Remez Algorithm", "LPF", 22050, 1000, 2000, 0, 0, 2, -100, 0.1,
                          taps, 0, 0),
              Crlf({"R1", "Remez Algorithm LPF", "Sampling Frequency =    22050.0",
                    "cutoff1 =     1000.00", "cutoff2 =     2000.00", "Tap Count = 2",
                    "attenuate =  -100.00", "ripple factor =    0.1000000"}) +
                  tail);
    // BRF prints all four cut-offs. The minus sign counts towards the field width, so -60.50 takes
    // three leading spaces where -100.00 above takes two.
    EXPECT_EQ(RemezReport("R2", "Remez Algorithm", "BRF", 44100, 1000, 2000, 4000, 5000, 2, -60.5,
                          0.25, taps, 0, 0),
              Crlf({"R2", "Remez Algorithm BRF", "Sampling Frequency =    44100.0",
                    "cutoff1 =     1000.00", "cutoff2 =     2000.00", "cutoff3 =     4000.00",
                    "cutoff4 =     5000.00", "Tap Count = 2", "attenuate =   -60.50",
                    "ripple factor =    0.2500000"}) +
                  tail);

    // The values vary in sign and digit count to exercise the padding of a ten-column field:
    // -80.000 needs three spaces, 0.000 five. The graphic report prints all ten, the parametric
    // one only the first five.
    const double gains[10] = {0, -3.5, 20, -80, 1.25, 0, 0, 0, 0, -0.001};
    EXPECT_EQ(
        GraphicEqReport("G1", 22050, gains, 2, taps, 0, 0),
        Crlf({"G1", "Graphic Equalizer", "Sampling Frequency =   22050.0", "gain0 =     0.000",
              "gain1 =    -3.500", "gain2 =    20.000", "gain3 =   -80.000", "gain4 =     1.250",
              "gain5 =     0.000", "gain6 =     0.000", "gain7 =     0.000", "gain8 =     0.000",
              "gain9 =    -0.001", "Tap Count =2"}) +
            tail);

    // The edges are fractions of the sampling rate and are printed in Hz, so 0.1 becomes 0.1 *
    // 22050 = 2205. Four edges give fc1 to fc4, and fc0 is the fixed lower end at 0.
    const double edges[4] = {0.1, 0.2, 0.3, 0.4};
    EXPECT_EQ(
        ParametricEqReport("P1", 22050, gains, edges, 2, taps, 0, 0),
        Crlf({"P1", "Parametric Equalizer", "Sampling Frequency =   22050.0",
              "fc0 =          0.000 [Hz]", "fc1 =       2205.000 [Hz]", "fc2 =       4410.000 [Hz]",
              "fc3 =       6615.000 [Hz]", "fc4 =       8820.000 [Hz]", "gain0 =     0.000",
              "gain1 =    -3.500", "gain2 =    20.000", "gain3 =   -80.000", "gain4 =     1.250",
              "Tap Count =2"}) +
            tail);
}

TEST(FirReport, TapLinesStayWithinTheArray) {
    // A stored count above 400 prints the 400 taps of the array, a negative
    // one none; the header keeps the count as given.
    double taps[400] = {};
    // The array holds exactly 400 values, so a loop that trusted the count of 1000 would read past
    // its end.
    const std::string many = WindowReport("", "", "", 0, 0, 0, 1000, 0, taps, 0, 0);
    EXPECT_NE(many.find("Tap Count =1000\r\n"), std::string::npos);
    const std::string none = WindowReport("", "", "", 0, 0, 0, -3, 0, taps, 0, 0);
    // The last 14 characters are the 12 of the quantisation line plus its line break; finding them
    // at the very end shows that no tap line follows.
    EXPECT_EQ(none.substr(none.size() - 14), "Quantize Off\r\n");
    // Eleven decimals and the line break keep this from matching the zero-valued header fields,
    // which have fewer decimals, so each match is one tap line.
    const std::string zero = "  0.00000000000\r\n";
    size_t lines = 0;
    for (size_t at = many.find(zero); at != std::string::npos; at = many.find(zero, at + 1))
        ++lines;
    EXPECT_EQ(lines, 400u);
}
