/*
 * Turns a part's stored strings into taps, and the outcome into words. A design hands its numbers
 * to the firdsp numerics, which judge them and fill the taps, and then picks the count from the
 * status: the one the design used, or the stored one held to 0 to 400. The equalisers take two
 * stages, a target response and then FromTarget, and a refused target skips the second.
 * DescribeFirStatus words the same status for the monitors and the evaluators.
 */
#include "fir/FirDesigns.h"

#include <algorithm>

#include "fw/core/crt.h"

using namespace firdsp;

namespace {

// The taps keep the zeros that FirDesign starts with, so a refused design can still be drawn as an
// empty filter.
FirDesign Refused(FirStatus status, const CString& n) {
    FirDesign d;
    d.status = status;
    d.count = StoredTapCount(n);
    return d;
}

} // namespace

FirDesign DesignWindowPart(FilterBand band, const FirDesignParams& rec, double fs) {
    FirDesign d;
    const int n = VAtoi(rec.str[7]);
    d.status = DesignWindowFir(band, fs, VAtof(rec.str[3]), VAtof(rec.str[4]), n, VAtof(rec.str[8]),
                               d.taps);
    // The raw number is used for the count after a good status, when the numerics have accepted
    // it; otherwise the clamped one stands in.
    d.count = d.status.ok() ? OddTapCount(n) : StoredTapCount(rec.str[7]);
    return d;
}

FirDesign DesignRemezPart(FilterBand band, const FirDesignParams& rec, double fs) {
    FirDesign d;
    const double fc[4] = {VAtof(rec.str[3]), VAtof(rec.str[4]), VAtof(rec.str[5]),
                          VAtof(rec.str[6])};
    const int n = VAtoi(rec.str[7]);
    const RemezResult r =
        DesignRemezFilter(band, fs, fc, n, VAtof(rec.str[9]), VAtof(rec.str[10]), d.taps);
    d.status = r.status;
    // Asks HasTaps and not the status alone: a design that did not converge has written taps too,
    // and its plot needs the count they were made with.
    d.count = d.HasTaps() ? RemezDesignTaps(band, n) : StoredTapCount(rec.str[7]);
    return d;
}

namespace {

// The equalisers' design from the target they laid out (or refused).
FirDesign FromTarget(FirStatus target, const double* re, const double* im, const CString& n) {
    // The target arrays are not read after a refusal, so they need not hold anything then.
    if (!target.ok()) return Refused(target, n);
    FirDesign d;
    const int taps = VAtoi(n);
    d.status = DesignFromTarget(re, im, taps, d.taps);
    d.count = d.status.ok() ? OddTapCount(taps) : StoredTapCount(n);
    return d;
}

} // namespace

FirDesign DesignGraphicEqPart(const FirEqParams& rec) {
    double gains[kGraphicBands];
    for (int k = 0; k < kGraphicBands; ++k)
        gains[k] = VAtof(rec.str[8 + k]);
    double re[kGridSize], im[kGridSize];
    // The arrays go in as pointers, so the order in which the arguments are evaluated does not
    // matter: the target is complete before FromTarget's body reads it.
    return FromTarget(GraphicEqTarget(gains, re, im), re, im, rec.str[3]);
}

// Needs no sampling rate, since the edges in strings 4 to 7 are already fractions of it.
FirDesign DesignParametricEqPart(const FirEqParams& rec) {
    double gains[kParametricBands], edges[4];
    for (int k = 0; k < kParametricBands; ++k)
        gains[k] = VAtof(rec.str[8 + k]);
    for (int i = 0; i < 4; ++i)
        edges[i] = VAtof(rec.str[4 + i]);
    double re[kGridSize], im[kGridSize];
    return FromTarget(ParametricEqTarget(gains, edges, re, im), re, im, rec.str[3]);
}

// For example 500 gives 400 and -5 gives 0, with no message about the change.
int StoredTapCount(const CString& n) {
    return std::clamp(VAtoi(n), 0, ::kMaxTaps);
}

// A value outside the range counts as off, not as an error: 3 and 33 both give 0, while 4 and 32
// are kept.
int QuantizeBitsOf(const CString& bits) {
    const int n = VAtoi(bits);
    return n >= 4 && n <= 32 ? n : 0;
}

// With 16 stored the text ends in "16[bits]"; with 40 stored it reads "Off", in step with what the
// filtering does.
CString QuantizeLineText(const CString& bits) {
    return ", Quantize:" + (QuantizeBitsOf(bits) ? bits + "[bits]" : CString("Off"));
}

// An error without a case of its own reaches the end and gives empty texts. The evaluators would
// then fail without a message, so a new FirError needs a case here.
FirStatusText DescribeFirStatus(const FirStatus& status, FirFamily family, const CString& partsNo) {
    const CString change = "  \r\nChange parameters of " + partsNo;
    auto checked = [&](const CString& line) { return FirStatusText{line, line + change}; };
    const CString retry = "  \r\nDo 'Tap Count Estimation' or change parameters.  ";
    switch (status.error) {
    case FirError::None:
        return {};
    case FirError::BandTooNarrow:
        return {"", "Pass(stop) band is too narrow!!  \r\nPlease change Cutoff frequency.  "};
    case FirError::EdgeOrder: {
        CString line;
        // The index names the later of the two cut-offs: 2 gives "Fc2 needs to be bigger than
        // Fc1!!".
        line.Format("Fc%d needs to be bigger than Fc%d!!", status.index, status.index - 1);
        return checked(line);
    }
    // Does not use the checked helper because the box breaks the sentence over two lines and the
    // monitor's line does not.
    case FirError::AboveNyquist:
        return {"Cutoff frequency needs to be smaller than Nyquist frequency!!",
                "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + change};
    case FirError::SampleRate:
        return checked("Sampling Frequency needs to be a positive number!!");
    case FirError::TapCount:
        return checked("Tap Count needs to be 1 to 400!!");
    case FirError::KaiserAlpha:
        return checked("Kaiser Constant needs to be 0 to 700!!");
    case FirError::BandEdge:
        return checked(family == FirFamily::Equalizer
                           ? "Band edges need to be 0 to 0.5!!"
                           : "Cutoff frequency needs to be 0 or above!!");
    case FirError::BandValue:
        return checked("Gains need to be finite numbers!!");
    case FirError::BandWeight:
    case FirError::BandCount:
        return checked("Attenuation or Ripple Factor is out of range!!");
    case FirError::EmptyBand:
        return checked("A band is too narrow for the Tap Count!!");
    case FirError::NotConverged:
        return {"Failed to generate coefficients!!",
                "Reached maximum iteration count in the design of " + partsNo + "." + retry};
    case FirError::TapsUnusable:
        return {"Failed to generate coefficients!!",
                "Failed to generate coefficients of " + partsNo + "!!" + retry};
    }
    return {};
}
