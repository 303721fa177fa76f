/*
 * Evaluates the part's input, brings its stored design up to date for the input's rate, and
 * filters the output arrays in place. The order matters: the rate is known only after the input
 * has been evaluated, and both refusals return before the filter state is touched.
 */
#include "iir/designed/DesignedFilterEvaluator.h"

#include "iir/FilterTexts.h"
#include "iir/designed/DesignedFilter.h"
#include "iir/dsp/IirKernels.h"
#include "schematic/PartTypes.h"

SignalDescriptor EvaluateDesignedIir(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const DesignedFilterType* type = FindDesignedFilterType(part.type->keyword);
    if (!type) return {};
    IirDesignParams& rec = RecordOf<IirDesignParams>(part);
    SignalDescriptor d = EvaluatePart(ctx, rec.str[1], a);
    if (!d.IsValid()) return d;

    const DesignInput in = ReadDesignInput(rec);
    const double fs = d.nSampleRate;
    // The exact comparison works because designedRate was stored from this same value. A design
    // made at 44100 is redone when the input comes at 48000.
    if (!rec.bCoeffsValid || rec.designedRate != fs) {
        const iirdsp::CascadeDesign design = DesignFilter(*type, in, fs);
        if (!design.check.ok()) {
            // No stale or default coefficients run as if they were designed.
            rec.cascade.SetPassThrough();
            rec.bCoeffsValid = 0;
            rec.designedRate = 0.0;
            ctx.Report(DescribeRefusal(*type, design.check, part.partsNo).box);
            return {};
        }
        FromDsp(design.cascade, rec.cascade);
        rec.bCoeffsValid = 1;
        rec.designedRate = fs;
    }
    // Quantised afresh on each call from the unquantised cascade, so rounding never builds up and
    // a new bit count needs no new design.
    const iirdsp::QuantizedCascade q =
        QuantizeUsedSections(ToDsp(rec.cascade), UsedSections(*type, in), in.bits);
    if (q.overflow) {
        ctx.Report(QuantizationErrorText(part.partsNo));
        return {};
    }
    const iirdsp::Carry carry =
        ctx.CarryState() ? iirdsp::Carry::Continue : iirdsp::Carry::FromRest;
    if (d.nChannels == 2)
        iirdsp::FilterBiquadCascadeStereo(rec.stateL, rec.stateR, q.cascade, a.outL, a.outR, a.outL,
                                          a.outR, d.nSamples, carry);
    else
        iirdsp::FilterBiquadCascade(rec.stateL, q.cascade, a.outL, a.outL, d.nSamples, carry);
    return d;
}

void RegisterDesignedIirEvaluators() {
    for (const DesignedFilterType& t : kDesignedFilterTypes)
        RegisterEvaluator(t.keyword, &EvaluateDesignedIir);
}
