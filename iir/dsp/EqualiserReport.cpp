/*
 * Builds the text of an equaliser report in memory, one line after another, choosing the gain,
 * slope and Q lines by filter type and leaving the coefficient lines to the shared text helpers.
 */
#include "iir/dsp/EqualiserReport.h"

#include "iir/dsp/TextFormat.h"

namespace iirdsp {

std::string EqualiserCoefficientReport(const EqualiserReportParams& p, const Biquad& s) {
    // Indexed by the value of EqualiserType, so the names must stay in the order of its
    // enumerators.
    static const char* const kNames[] = {"Low Shelving Filter", "High Shelving Filter",
                                         "Peaking Filter", "Notch Filter"};
    const bool shelf = p.type == EqualiserType::LowShelf || p.type == EqualiserType::HighShelf;
    std::string out = std::string("Parts Name: ") + kNames[static_cast<int>(p.type)] + "\r\n";
    out += "Parts Number: " + p.partNumber + "\r\n";
    out += "Sampling Frequency = " + FormatFixed(p.fs, 10, 1) + "\r\n";
    out += "Cutoff = " + FormatFixed(p.fc, 10, 2) + "\r\n";
    if (p.type != EqualiserType::Notch) out += "Gain = " + FormatFixed(p.gainDb, 10, 1) + "\r\n";
    if (shelf) out += "Slope = " + FormatFixed(p.slope, 8, 4) + "\r\n";
    if (!shelf) out += "Q = " + FormatFixed(p.q, 8, 4) + "\r\n";
    out += QuantizeLine(p.bits);
    out += SectionLines(s.a0, s.a1, s.a2, s.b1, s.b2, p.bits, p.format);
    return out;
}

} // namespace iirdsp
