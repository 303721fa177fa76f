/*
 * Produces the output signal of a FIR part during a run. An evaluator first has its input
 * evaluated into its own output arrays, then makes sure that the record holds usable taps, and
 * last lets Filter overwrite the arrays. Taps, valid flag and delay lines stay in the record, so
 * later runs skip the design or file read until the flag is cleared or, for the window and Remez
 * parts, the rate changes. Failure is passed on as an empty SignalDescriptor.
 * RegisterFirEvaluators has to run before the engine can find these functions by keyword.
 */
#include "fir/FirEvaluators.h"

#include <algorithm>

#include "fir/FirDesigns.h"
#include "fir/FirFilView.h"
#include "fw/core/crt.h"
#include "iir/FilterTexts.h"
#include "sim/engine/Engine.h"

using firdsp::FilterBand;

namespace {

// Filters the first n samples of both output channels in place (the right
// one only for a stereo signal: a mono signal keeps silence there) with a
// copy of the taps, quantised when bits asks for it.  False after a
// quantisation overflow, which is reported.
bool Filter(RunContext& ctx, const PartRef& part, const SignalDescriptor& d, const double* taps,
            int ntaps, const CString& bits, double* lineL, double* lineR, const SignalArrays& a) {
    // The taps are copied because quantising works in place; the record keeps the unrounded ones,
    // so another bit count needs no new design.
    double q[kMaxTaps] = {};
    // Has to come before the copy: q holds kMaxTaps values, and a larger count would write past
    // its end.
    ntaps = std::clamp(ntaps, 0, kMaxTaps);
    std::copy(taps, taps + ntaps, q);
    // A bit count of 0 ends the test before QuantizeArray is called, so the taps are used as they
    // are. A true result from it means overflow.
    if (const int b = QuantizeBitsOf(bits); b && CFirFilView::QuantizeArray(q, ntaps, b)) {
        ctx.Report(QuantizationErrorText(part.partsNo));
        return false;
    }
    // The output array is both source and target, so the input is saved here first. It has to hold
    // nSamples values. One buffer is enough, as the channels run one after the other.
    RunContext::Work in = ctx.TakeWork();
    auto run = [&](double* line, double* out) {
        std::copy(out, out + d.nSamples, in.data());
        CFirFilView::FilterBlock(line, q, ntaps, in.data(), out, d.nSamples, ctx.CarryState());
    };
    // The channels have separate delay lines; sharing one would mix the left channel's past
    // samples into the right.
    run(lineL, a.outL);
    if (d.nChannels == 2) run(lineR, a.outR);
    return true;
}

// The designed parts: design when the stored taps do not fit the input,
// then filter.  design(rec, fs) gives the taps for the input's rate.
template <class R, class Design>
SignalDescriptor EvaluateDesigned(RunContext& ctx, const PartRef& part, const SignalArrays& a,
                                  FirFamily family, int bitsString, bool rateDependent,
                                  Design&& design) {
    R& rec = RecordOf<R>(part);
    // The input has to come first, because its rate decides whether the stored taps still fit. An
    // invalid input is returned before the record is touched.
    const SignalDescriptor d = EvaluatePart(ctx, rec.str[1], a);
    if (!d.IsValid()) return d;
    // The monitors design from string 2, so this makes them show the filter at the rate it ran
    // with.
    rec.str[2] = VFormatInt(d.nSampleRate);
    const double fs = d.nSampleRate;
    bool stale = !rec.bCoeffsValid;
    // A record type without a designedRate field compiles as well; the valid flag alone decides
    // for it.
    if constexpr (requires { rec.designedRate; })
        stale = stale || (rateDependent && rec.designedRate != fs);
    if (stale) {
        const FirDesign fresh = design(rec, fs);
        const FirStatusText text = DescribeFirStatus(fresh.status, family, part.partsNo);
        // Reported before the check below because a design can succeed and still carry a warning:
        // BandTooNarrow gives a message and the run goes on.
        if (!text.box.IsEmpty()) ctx.Report(text.box);
        // The stored taps, flag and rate are left alone here. If a new rate caused the design,
        // designedRate still differs on the next run and the design is tried again.
        if (!fresh.Designed()) return {};
        std::copy(std::begin(fresh.taps), std::end(fresh.taps), rec.taps);
        rec.bCoeffsValid = 1;
        if constexpr (requires { rec.designedRate; }) rec.designedRate = fs;
    }
    // Worked out from the stored string on each run and not kept with the taps, so whoever changes
    // the tap count has to clear the valid flag too, or the count would no longer match them.
    const int ntaps = design.count(rec);
    if (!Filter(ctx, part, d, rec.taps, ntaps, rec.str[bitsString], rec.firStateL, rec.firStateR,
                a))
        return {};
    return d;
}

// What each designed part designs with, and how many of the stored taps
// it filters with.
template <FilterBand band> struct WindowPart {
    FirDesign operator()(const FirDesignParams& rec, double fs) const {
        return DesignWindowPart(band, rec, fs);
    }
    // Has to follow the same rule as the count in DesignWindowPart, or the filter would run with a
    // different number of taps than were designed.
    int count(const FirDesignParams& rec) const {
        return firdsp::OddTapCount(StoredTapCount(rec.str[7]));
    }
};

template <FilterBand band> struct RemezPart {
    FirDesign operator()(const FirDesignParams& rec, double fs) const {
        return DesignRemezPart(band, rec, fs);
    }
    // The Remez count depends on the band as well, so it goes through the function that
    // DesignRemezPart uses.
    int count(const FirDesignParams& rec) const {
        return firdsp::RemezDesignTaps(band, StoredTapCount(rec.str[7]));
    }
};

template <FirDesign (*design)(const FirEqParams&)> struct EqualizerPart {
    FirDesign operator()(const FirEqParams& rec, double) const { return design(rec); }
    int count(const FirEqParams& rec) const {
        return firdsp::OddTapCount(StoredTapCount(rec.str[3]));
    }
};

// The cut-offs are in Hz, so the taps depend on the rate: 1000 Hz is 0.125 of 8000 but 0.0625 of
// 16000. That is why the rate flag is true; 16 is the string with the bit count.
template <FilterBand band>
SignalDescriptor EvaluateWindow(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return EvaluateDesigned<FirDesignParams>(ctx, part, a, FirFamily::Window, 16, true,
                                             WindowPart<band>{});
}

template <FilterBand band>
SignalDescriptor EvaluateRemez(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return EvaluateDesigned<FirDesignParams>(ctx, part, a, FirFamily::Remez, 16, true,
                                             RemezPart<band>{});
}

template <FirDesign (*design)(const FirEqParams&)>
SignalDescriptor EvaluateEqualizer(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    // The equalisers' bands are fractions of the rate: their taps hold at
    // any rate.
    return EvaluateDesigned<FirEqParams>(ctx, part, a, FirFamily::Equalizer, 23, false,
                                         EqualizerPart<design>{});
}

// Taps from a file are used at whatever rate the input has, so a new rate does not make them
// stale.
SignalDescriptor EvaluateFirFil(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    CoeffFileParams& rec = RecordOf<CoeffFileParams>(part);
    const SignalDescriptor d = EvaluatePart(ctx, rec.str[1], a);
    if (!d.IsValid()) return d;
    rec.str[4] = VFormatInt(d.nSampleRate);
    const CString& p = part.partsNo;
    if (rec.str[2].IsEmpty()) {
        ctx.Report("Coefficients file of " + p + " is not defined!!  ");
        return {};
    }
    if (!rec.bCoeffsValid) {
        // Read into a local array first, so a missing or rejected file leaves the record's taps as
        // they were.
        double taps[kMaxTaps];
        const TapFileRead read = CFirFilView::ReadCoefficientFile(rec.str[2], taps);
        if (!read.found) {
            // Asks for the file instead of reporting an error. The 2 and 3 are the strings that
            // hold its path and its name.
            ctx.RequestFile(FileRequest{CFirFilView::kKeyword, p, 2, 3, rec.str[2],
                                        CFirFilView::TapFileName(rec),
                                        CFirFilView::kTapFileFilter});
            return {};
        }
        const CString change = "  \r\nDouble-click on it and Change Paramters.  ";
        switch (read.file.result) {
        case firdsp::TapFileResult::TooManyTaps:
            ctx.Report("Tap count of " + p + " exceeds 400!!" + change);
            return {};
        case firdsp::TapFileResult::IllegalCharacter:
            ctx.Report("Coefficients file of " + p + " is illegal format!!" + change);
            return {};
        case firdsp::TapFileResult::Read:
            break;
        }
        std::copy(taps, taps + kMaxTaps, rec.taps);
        // Later runs skip the read and take the count from this string.
        rec.str[12] = VFormatInt(read.file.count);
        rec.bCoeffsValid = 1;
    }
    if (!Filter(ctx, part, d, rec.taps, StoredTapCount(rec.str[12]), rec.str[10], rec.firStateL,
                rec.firStateR, a))
        return {};
    return d;
}

} // namespace

// The keywords have to be spelled as in the views and dialogs, which look up their records by
// them.
void RegisterFirEvaluators() {
    RegisterEvaluator("FIRFIL", &EvaluateFirFil);
    RegisterEvaluator("WINLPF", &EvaluateWindow<FilterBand::Lpf>);
    RegisterEvaluator("WINHPF", &EvaluateWindow<FilterBand::Hpf>);
    RegisterEvaluator("WINBPF", &EvaluateWindow<FilterBand::Bpf>);
    RegisterEvaluator("WINBRF", &EvaluateWindow<FilterBand::Brf>);
    RegisterEvaluator("RMZLPF", &EvaluateRemez<FilterBand::Lpf>);
    RegisterEvaluator("RMZHPF", &EvaluateRemez<FilterBand::Hpf>);
    RegisterEvaluator("RMZBPF", &EvaluateRemez<FilterBand::Bpf>);
    RegisterEvaluator("RMZBRF", &EvaluateRemez<FilterBand::Brf>);
    RegisterEvaluator("GRAEQ", &EvaluateEqualizer<&DesignGraphicEqPart>);
    RegisterEvaluator("PARAEQ", &EvaluateEqualizer<&DesignParametricEqPart>);
}
