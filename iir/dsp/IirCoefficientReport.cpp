/*
 * Assembles the report of a filter cascade as one string: a heading that depends on family and
 * band, then one block of coefficients for each section in use. The band and order alone decide
 * how many sections are listed; the cascade's own contents are not examined.
 */
#include "iir/dsp/IirCoefficientReport.h"

#include <algorithm>

#include "iir/dsp/IirDesignChain.h"
#include "iir/dsp/TextFormat.h"

namespace iirdsp {

namespace {

const char* FamilyWord(IirFamily family) {
    switch (family) {
    case IirFamily::Chebyshev:
        return "Chebychev";
    case IirFamily::InverseChebyshev:
        return "Inverse Chebychev";
    case IirFamily::Butterworth:
        // Butterworth shares the return after the switch with any value outside the enumeration.
        break;
    }
    return "Butterworth";
}

const char* BandWord(FilterBand band) {
    static const char* const kWords[] = {"LPF", "HPF", "BPF", "BRF"};
    // The mask keeps the index inside the four-entry table whatever the enumeration holds.
    return kWords[static_cast<int>(band) & 3];
}

const char* const kOrdinals[kMaxOrder] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
const char* const kHeadingOrdinals[kSections] = {"1st", "2nd", "3rd", "4rd",
                                                 "5th", "6th", "7th", "8th"};

} // namespace

std::string IirCoefficientReport(const IirReportParams& p, const BiquadCascade& c) {
    std::string out = p.partNumber + "\r\n";
    out += std::string(FamilyWord(p.family)) + " " + BandWord(p.band) + "\r\n";
    out += "Sampling Frequency =" + FormatFixed(p.fs, 10, 1) + "\r\n";
    out += "cutoff1 =" + FormatFixed(p.fc1, 10, 2) + "\r\n";
    if (p.band == FilterBand::Bpf || p.band == FilterBand::Brf)
        out += "cutoff2 =" + FormatFixed(p.fc2, 10, 2) + "\r\n";
    if (p.family == IirFamily::Chebyshev)
        out += "Pass Band Ripple =" + FormatFixed(p.rippleDb, 0, 6) + "\r\n";
    else if (p.family == IirFamily::InverseChebyshev)
        out += "Stop Band Ripple =" + FormatFixed(p.rippleDb, 0, 6) + "\r\n";
    // The order is tested before it indexes kOrdinals; outside 1 to 8 the line is left out.
    if (p.order >= 1 && p.order <= kMaxOrder)
        out += std::string("Order = ") + kOrdinals[p.order - 1] + "\r\n";
    out += QuantizeLine(p.bits);
    // The clamp keeps the loop inside the cascade and heading arrays: a band-pass of order 20
    // would otherwise ask for 20 sections.
    const int sections = std::clamp(SectionCount(p.band, p.order), 0, kSections);
    for (int s = 0; s < sections; ++s) {
        out += std::string("**** ") + kHeadingOrdinals[s] + " biquad ****\r\n";
        out += SectionLines(c.a0[s], c.a1[s], c.a2[s], c.b1[s], c.b2[s], p.bits, p.format);
    }
    return out;
}

} // namespace iirdsp
