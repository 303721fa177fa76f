/*
 * Runs the coefficient filters and equalisers for the engine: each evaluator brings its input into
 * its own output arrays, gets coefficients, quantises a copy of them and filters the arrays in
 * place. An invalid descriptor from the input is handed on as it is, while a failure of the part
 * itself is told through the run context and answered with an empty descriptor. The record keeps
 * what must outlive a call: the filter state and, except for BIQUAD, the unquantised coefficients
 * with the flag that says they are loaded. BIQUAD builds its section from the record's strings
 * each time.
 */
#include "iir/coeff/CoeffEvaluators.h"

#include "fw/core/crt.h"
#include "iir/FilterTexts.h"
#include "iir/coeff/CoeffFilters.h"
#include "iir/coeff/CoefficientFiles.h"
#include "iir/coeff/Equalisers.h"
#include "iir/dsp/IirKernels.h"
#include "schematic/PartTypes.h"

using namespace coeffparts;

namespace {

iirdsp::Carry CarryOf(const RunContext& ctx) {
    return ctx.CarryState() ? iirdsp::Carry::Continue : iirdsp::Carry::FromRest;
}

// The input filtered in place in the output arrays.
void FilterCascade(const RunContext& ctx, const SignalDescriptor& d, double* stateL, double* stateR,
                   const iirdsp::BiquadCascade& c, const SignalArrays& a) {
    // Input and output are the same arrays, so the part's input must already have been evaluated
    // into them. With one channel stateR and a.outR stay untouched.
    if (d.nChannels == 2)
        iirdsp::FilterBiquadCascadeStereo(stateL, stateR, c, a.outL, a.outR, a.outL, a.outR,
                                          d.nSamples, CarryOf(ctx));
    else
        iirdsp::FilterBiquadCascade(stateL, c, a.outL, a.outL, d.nSamples, CarryOf(ctx));
}

// The quantised copy, or (with the overflow told) false.
bool Quantized(RunContext& ctx, const PartRef& part, const iirdsp::BiquadCascade& c, int bits,
               iirdsp::BiquadCascade& out) {
    const iirdsp::QuantizedCascade q = QuantizeFilterSections(c, bits);
    if (q.overflow) {
        ctx.Report(QuantizationErrorText(part.partsNo));
        return false;
    }
    // Written only on success: after false the caller's cascade is still as it was constructed and
    // must not be used to filter.
    out = q.cascade;
    return true;
}

// The input of a one-input part, with its rate stored in the record string.
SignalDescriptor Input(RunContext& ctx, const CString& input, CString& rate,
                       const SignalArrays& a) {
    // The rate string changes only for a valid input, so after a failed one the monitor still
    // draws with the last rate stored.
    const SignalDescriptor d = EvaluatePart(ctx, input, a);
    if (d.IsValid()) rate = VFormatInt(d.nSampleRate);
    return d;
}

// Whether a coefficient file outcome lets the part filter; otherwise the
// user is told (or asked for the file) once in this run.
template <class Read> bool Usable(RunContext& ctx, const PartRef& part, const Read& r) {
    switch (r.outcome) {
    case FileOutcome::Read:
        return true;
    case FileOutcome::NotDefined:
        ctx.Report(NotDefinedBox(part.partsNo));
        break;
    case FileOutcome::NotFound:
        // A missing file becomes a request rather than a report, because the user can answer it by
        // pointing to the file.
        ctx.RequestFile(MissingCoefficientFile(part.type->keyword, part.partsNo, r.file));
        break;
    case FileOutcome::CannotOpen:
        ctx.Report(CannotOpenBox(part.partsNo, r.file));
        break;
    case FileOutcome::Illegal:
        ctx.Report(IllegalBox(part.partsNo, r.file, r.parsed.verdict));
        break;
    }
    return false;
}

// The coefficients of the record's file, read when they are not loaded
// (keep stores them); false, with the user told, when the file cannot be.
template <class Read, class Keep>
bool Loaded(RunContext& ctx, const PartRef& part, CoeffFileParams& rec, Read read, Keep keep) {
    // An empty file name (string 2) forces a read even with the flag set, so coefficients from an
    // earlier file do not run for a part that names none.
    if (rec.bCoeffsValid && !rec.str[2].IsEmpty()) return true;
    const auto r = read(&ctx.Doc(), rec);
    if (!Usable(ctx, part, r)) return false;
    // Stored before the flag is set, so a set flag means that the record holds the values of a
    // good read.
    keep(r.parsed);
    rec.bCoeffsValid = 1;
    return true;
}

} // namespace

SignalDescriptor EvaluateBiquad(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    BiquadParams& rec = RecordOf<BiquadParams>(part);
    // String 2 is the rate here. In the CoeffFileParams records below string 2 names the file and
    // the rate goes to string 4.
    const SignalDescriptor d = Input(ctx, rec.str[1], rec.str[2], a);
    if (!d.IsValid()) return d;
    iirdsp::BiquadCascade c;
    if (!Quantized(ctx, part, BiquadCascadeOf(rec), VAtoi(rec.str[13]), c)) return {};
    FilterCascade(ctx, d, rec.stateL, rec.stateR, c, a);
    return d;
}

SignalDescriptor EvaluateBiquad8(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    CoeffFileParams& rec = RecordOf<CoeffFileParams>(part);
    const SignalDescriptor d = Input(ctx, rec.str[1], rec.str[4], a);
    if (!d.IsValid()) return d;
    if (!Loaded(ctx, part, rec, ReadBiquad8File,
                [&rec](const iirdsp::Biquad8File& f) { StoreCascade(f.cascade, rec.cascade); }))
        return {};
    iirdsp::BiquadCascade c;
    if (!Quantized(ctx, part, CascadeOf(rec.cascade), VAtoi(rec.str[10]), c)) return {};
    FilterCascade(ctx, d, rec.stateL, rec.stateR, c, a);
    return d;
}

SignalDescriptor EvaluateIirFil(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    CoeffFileParams& rec = RecordOf<CoeffFileParams>(part);
    const SignalDescriptor d = Input(ctx, rec.str[1], rec.str[4], a);
    if (!d.IsValid()) return d;
    if (!Loaded(ctx, part, rec, ReadDirectFormFile, [&rec](const iirdsp::DirectFormFile& f) {
            std::copy(std::begin(f.coefficients.a), std::end(f.coefficients.a), rec.coeffA);
            std::copy(std::begin(f.coefficients.b), std::end(f.coefficients.b), rec.coeffB);
        }))
        return {};
    // Both coefficient arrays are quantised into a copy and share one overflow flag, so a single
    // value that does not fit stops the part.
    const iirdsp::QuantizedDirectForm q =
        iirdsp::QuantizeDirectForm(rec.coeffA, rec.coeffB, VAtoi(rec.str[10]));
    if (q.overflow) {
        ctx.Report(QuantizationErrorText(part.partsNo));
        return {};
    }
    // Taken once, so both channels either continue or start from rest. Each has its own state
    // because the recursion depends on that channel's past samples.
    const iirdsp::Carry carry = CarryOf(ctx);
    iirdsp::FilterDirectForm(rec.stateL, q.coefficients.a, q.coefficients.b, a.outL, a.outL,
                             d.nSamples, carry);
    if (d.nChannels == 2)
        iirdsp::FilterDirectForm(rec.stateR, q.coefficients.a, q.coefficients.b, a.outR, a.outR,
                                 d.nSamples, carry);
    return d;
}

SignalDescriptor EvaluateEqualiser(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    // The type is looked up before the input is evaluated, so an unknown keyword returns without
    // running the input and without a message.
    const EqualiserPart* type = FindEqualiserPart(part.type->keyword);
    if (!type) return {};
    IirEqParams& rec = RecordOf<IirEqParams>(part);
    const SignalDescriptor d = Input(ctx, rec.str[1], rec.str[2], a);
    if (!d.IsValid()) return d;
    const EqualiserInput in = ReadEqualiserInput(rec);
    const double fs = d.nSampleRate;
    // A rate change alone forces a new design: a section designed for 44100 Hz is designed again
    // when the input arrives at 48000 Hz, even with the flag set. The exact comparison works
    // because designedRate is a stored copy of an earlier fs.
    if (!rec.bCoeffsValid || rec.designedRate != fs) {
        const iirdsp::SectionDesign design = DesignEqualiser(*type, in, fs);
        // No stale section runs as if it had been designed for this signal.
        rec.cascade.SetPassThrough();
        // Cleared before the design is checked, so after a refusal the next evaluation tries the
        // design again.
        rec.bCoeffsValid = 0;
        rec.designedRate = 0.0;
        if (!design.check.ok()) {
            ctx.Report(DescribeEqualiserRefusal(*type, design.check, part.partsNo).box);
            return {};
        }
        iirdsp::BiquadCascade c;
        c.SetSection(0, design.section);
        StoreCascade(c, rec.cascade);
        rec.bCoeffsValid = 1;
        rec.designedRate = fs;
    }
    iirdsp::BiquadCascade c;
    if (!Quantized(ctx, part, CascadeOf(rec.cascade), in.bits, c)) return {};
    FilterCascade(ctx, d, rec.stateL, rec.stateR, c, a);
    return d;
}

void RegisterCoefficientIirEvaluators() {
    RegisterEvaluator("BIQUAD", &EvaluateBiquad);
    RegisterEvaluator("BIQUAD8", &EvaluateBiquad8);
    RegisterEvaluator("IIRFIL", &EvaluateIirFil);
    // The four keywords share one evaluator, which finds its type again from the part's keyword. A
    // keyword added here must also be known to FindEqualiserPart, or the part gives no signal.
    for (const char* keyword : {"LOWSH", "HIGHSH", "PEAKING", "NOTCH"})
        RegisterEvaluator(keyword, &EvaluateEqualiser);
}
