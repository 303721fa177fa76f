/*
 * Computes the output signals of the arithmetic and rate blocks by pulling from the end of the
 * chain: an evaluator asks EvaluatePart for the part named in its record's input string, which
 * fills the shared output arrays, and then works on those arrays in place. The samples travel in
 * SignalArrays, while the returned descriptor carries length, rate, channels and byte counts, so a
 * block that changes the length must update both. An invalid descriptor stops the one-input blocks
 * at once. RegisterBlockEvaluators connects the functions to their keywords.
 */
#include "sim/blocks/BlockEvaluators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "fw/core/crt.h"
#include "schematic/ParamStore.h"
#include "sim/blocks/BlockRoutines.h"
#include "sim/engine/OfflineRun.h"

namespace {

// Returns a reference to the part's own record, not a copy, which is what lets EvaluateDelay keep
// its lines there.
BlockParams& RecordOf(RunContext&, const PartRef& part) {
    return ::RecordOf<BlockParams>(part);
}

// Takes the product in 64 bits and limits it to the 32-bit range: 1,500,000,000 times 2 gives
// 2,147,483,647 instead of wrapping to a negative number.
std::int32_t Saturate(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// A refused parameter: one message naming the part, and no signal.
SignalDescriptor Refuse(RunContext& ctx, const PartRef& part, const char* what) {
    CString text;
    text.Format("%s of %s (%s) is out of range.  \r\nChange parameters of %s  ", what,
                part.type->keyword, static_cast<const char*>(part.partsNo),
                static_cast<const char*>(part.partsNo));
    ctx.Report(text);
    return {};
}

// The one-input pattern: the input evaluated into the part's own output
// arrays, then processed in place by `process` over the input's samples.
SignalDescriptor
OneInput(RunContext& ctx, const PartRef& part, const SignalArrays& a,
         const std::function<bool(SignalDescriptor&, const BlockParams&)>& process) {
    // String 1 names the part that drives I1; the netlist reader empties it when the net has no
    // driver.
    const CString input = RecordOf(ctx, part).str[1];
    SignalDescriptor d = EvaluatePart(ctx, input, a);
    if (!d.IsValid()) return d;
    // A false result drops the signal even though the arrays already hold the input's samples; the
    // empty descriptor is what tells the caller so.
    if (!process(d, RecordOf(ctx, part))) return {};
    return d;
}

enum class Combine { Add, Multiply };

// ADDER, SUBTR (Add) and MULTI2 (Multiply): g1 I1 + g2 I2 or (g1 I1)(g2 I2).
// An open or invalid I1 counts as silence (Add) or the constant 1
// (Multiply); an invalid I2 makes the result invalid.  The sum runs over the
// longer input, the shorter one padded with zeros; the product is zero
// beyond the shorter input.  The output carries the larger channel count.
SignalDescriptor TwoInputs(RunContext& ctx, const PartRef& part, const SignalArrays& a,
                           Combine combine, const char* verb) {
    const BlockParams& rec = RecordOf(ctx, part);
    const CString in1 = rec.str[1], in2 = rec.str[2];
    const double g1 = VAtof(rec.str[9]);
    const double g2 = VAtof(rec.str[8]);
    // I1 and I2 are both evaluated into a.outL and a.outR, so I1's scaled samples must be moved
    // here before I2 overwrites them. Add relies on these buffers arriving zeroed, because it
    // accumulates into them and only Multiply fills them first.
    RunContext::Work accL = ctx.TakeWork(), accR = ctx.TakeWork();
    const int cap = ctx.Capacity();
    if (combine == Combine::Multiply) {
        // The ones are the neutral factor: if I1 is not valid they stay in place and the result is
        // g2 times I2, without g1.
        std::fill(accL.data(), accL.data() + cap, 1.0);
        std::fill(accR.data(), accR.data() + cap, 1.0);
    }
    const SignalDescriptor d1 = EvaluatePart(ctx, in1, a);
    const int n1 = d1.IsValid() ? d1.nSamples : 0;
    if (d1.IsValid()) {
        if (combine == Combine::Add) {
            ScaleAdd(g1, a.outL, accL.data(), accL.data(), n1);
            ScaleAdd(g1, a.outR, accR.data(), accR.data(), n1);
        } else {
            MultiplySignals(g1, a.outL, accL.data(), accL.data(), n1);
            MultiplySignals(g1, a.outR, accR.data(), accR.data(), n1);
            // Beyond the shorter input the product is zero.
            std::fill(accL.data() + n1, accL.data() + cap, 0.0);
            std::fill(accR.data() + n1, accR.data() + cap, 0.0);
        }
    }
    // From here on the arrays hold I2, and d is I2's descriptor, which becomes the result after
    // adjustment.
    SignalDescriptor d = EvaluatePart(ctx, in2, a);
    if (!d.IsValid()) return d;
    // Differing rates are reported but do not stop the block: samples are still paired by index
    // and the result keeps I2's rate.
    if (d1.IsValid() && d.nSampleRate != d1.nSampleRate) {
        CString text;
        text.Format(
            "You are %s signals with  \r\ntwo different Sampling Frequencies!!  \r\n%s (%s) "
            "accepts just one FS.  ",
            verb, part.type->keyword, static_cast<const char*>(part.partsNo));
        ctx.Report(text);
    }
    const int n2 = d.nSamples;
    if (combine == Combine::Add) {
        // Only the n2 samples of I2 are valid in the arrays, so the sum stops there; the
        // accumulators already contain g1 times I1.
        ScaleAdd(g2, a.outL, a.outL, accL.data(), n2);
        ScaleAdd(g2, a.outR, a.outR, accR.data(), n2);
        // Past the end of I2 the sum is what I1 gave.
        if (n1 > n2) {
            // With n1 = 150 and n2 = 100, samples 100 to 149 come from the accumulators. Without
            // the copy they would be whatever the evaluations left in the arrays.
            std::copy(accL.data() + n2, accL.data() + n1, a.outL + n2);
            std::copy(accR.data() + n2, accR.data() + n1, a.outR + n2);
        }
        if (d1.IsValid()) {
            // The byte counts grow with the sample count, so that the descriptor still describes
            // the longer signal.
            d.nSamples = std::max(d.nSamples, d1.nSamples);
            d.nTotalBytes = std::max(d.nTotalBytes, d1.nTotalBytes);
            d.nDataBytes = std::max(d.nDataBytes, d1.nDataBytes);
        }
    } else {
        // The product keeps I2's length. With n1 = 100 and n2 = 150, samples 100 to 149 are
        // multiplied by the zeros filled in above; with n1 = 150 and n2 = 100 the signal ends at
        // sample 100.
        MultiplySignals(g2, a.outL, a.outL, accL.data(), n2);
        MultiplySignals(g2, a.outR, a.outR, accR.data(), n2);
    }
    // A mono input combined with a stereo one gives a stereo result.
    if (d1.IsValid()) d.nChannels = std::max(d.nChannels, d1.nChannels);
    return d;
}

} // namespace

SignalDescriptor EvaluateAdder(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return TwoInputs(ctx, part, a, Combine::Add, "adding");
}

SignalDescriptor EvaluateSubtr(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    // Nothing is negated here: the subtraction comes from the sign of g2 in string 8, so a record
    // with g2 = 1 would add.
    return TwoInputs(ctx, part, a, Combine::Add, "subtracting");
}

SignalDescriptor EvaluateMulti2(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return TwoInputs(ctx, part, a, Combine::Multiply, "multiplying");
}

SignalDescriptor EvaluateMultip(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams& rec) {
        const double k = VAtof(rec.str[9]);
        // No channel check is needed, since a mono signal's zero right channel stays zero under
        // any finite factor.
        Scale(k, a.outL, a.outL, d.nSamples);
        Scale(k, a.outR, a.outR, d.nSamples);
        return true;
    });
}

// The function blocks map 0 to something else, so the right channel of a
// mono signal is left as the silence it holds: a mono signal's right channel
// stays zero down the chain, whatever adds it to a stereo one.
SignalDescriptor EvaluateFuncAbs(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams& rec) {
        const double c = VAtof(rec.str[9]);
        ApplyAbs(c, a.outL, a.outL, d.nSamples);
        if (d.nChannels == 2) ApplyAbs(c, a.outR, a.outR, d.nSamples);
        return true;
    });
}

SignalDescriptor EvaluateFuncPoly(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams& rec) {
        double c[6];
        // Strings 4 to 9 supply c[0] to c[5] in that order.
        for (int i = 0; i < 6; ++i)
            c[i] = VAtof(rec.str[4 + i]);
        ApplyPolynomial(c[0], c[1], c[2], c[3], c[4], c[5], a.outL, a.outL, d.nSamples);
        if (d.nChannels == 2)
            ApplyPolynomial(c[0], c[1], c[2], c[3], c[4], c[5], a.outR, a.outR, d.nSamples);
        return true;
    });
}

SignalDescriptor EvaluateDecim(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const BlockParams& rec = RecordOf(ctx, part);
    const int M = VAtoi(rec.str[9]);
    const int C = VAtoi(rec.str[8]);
    // Checked before the input is evaluated, so a refused part does no work upstream, and the
    // divisions by M below cannot meet zero.
    if (M < 1) return Refuse(ctx, part, "The decimation factor M");
    if (C < 0) return Refuse(ctx, part, "The offset C");
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams&) {
        // Integer division drops an incomplete last group: 1001 samples with M = 4 give 250.
        const int n = d.nSamples / M;
        const std::int32_t data = d.nDataBytes / M;
        d.nSampleRate /= M;
        // Must precede the update of nDataBytes, whose old value it subtracts. Bytes outside the
        // data are kept: total 1036 and data 1000 with M = 4 become 286 and 250, still 36 apart.
        d.nTotalBytes = Saturate(static_cast<long long>(d.nTotalBytes) + data - d.nDataBytes);
        d.nDataBytes = data;
        d.nSamples = n;
        Decimate(M, C, a.outL, a.outL, n);
        Decimate(M, C, a.outR, a.outR, n);
        return true;
    });
}

SignalDescriptor EvaluateIntpl(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const int M = VAtoi(RecordOf(ctx, part).str[9]);
    if (M < 1 || M > kMaxInterpolationFactor)
        return Refuse(ctx, part, "The interpolation factor M");
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams&) {
        // Multiplied in 64 bits so that the capacity test sees the true length; the cast back to
        // int comes only after Fits has accepted it.
        const long long n = static_cast<long long>(d.nSamples) * M;
        if (!ctx.Fits(n, part.partsNo)) return false;
        d.nSampleRate = Saturate(static_cast<long long>(d.nSampleRate) * M);
        // Adds M - 1 further copies of the data size, again from the old nDataBytes: total 1036
        // and data 1000 with M = 3 give 3036, and the 36 other bytes are not multiplied.
        d.nTotalBytes = Saturate(d.nTotalBytes + static_cast<long long>(M - 1) * d.nDataBytes);
        d.nDataBytes = Saturate(static_cast<long long>(d.nDataBytes) * M);
        d.nSamples = static_cast<int>(n);
        // The count passed is the new, longer output length, already stored in d.
        Interpolate(M, a.outL, a.outL, d.nSamples);
        Interpolate(M, a.outR, a.outR, d.nSamples);
        return true;
    });
}

SignalDescriptor EvaluateDelay(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const int m = VAtoi(RecordOf(ctx, part).str[9]);
    // A delay of 0 is accepted; the largest is kDelayLineSize - 1.
    if (m < 0 || m >= kDelayLineSize) return Refuse(ctx, part, "The delay m");
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams&) {
        // The lines are the part's own state: read and written in the record.
        BlockParams& rec = RecordOf(ctx, part);
        // Unless state is carried over, the lines start as silence, so the first m outputs contain
        // nothing from an earlier evaluation. With carried state the stored samples continue into
        // this one.
        if (!ctx.CarryState()) {
            std::fill(std::begin(rec.lineL), std::end(rec.lineL), 0.0);
            if (d.nChannels == 2) std::fill(std::begin(rec.lineR), std::end(rec.lineR), 0.0);
        }
        ApplyDelay(rec.lineL, m, a.outL, a.outL, d.nSamples);
        if (d.nChannels == 2) ApplyDelay(rec.lineR, m, a.outR, a.outR, d.nSamples);
        return true;
    });
}

SignalDescriptor EvaluateQtz(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    const BlockParams& rec = RecordOf(ctx, part);
    const double drng = VAtof(rec.str[9]);
    const int N = VAtoi(rec.str[8]);
    const CString mode = rec.str[7];
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // along with zero and negatives; isfinite then excludes infinity.
    if (!(drng > 0.0) || !std::isfinite(drng)) return Refuse(ctx, part, "The dynamic range drng");
    if (N < 1 || N > 32) return Refuse(ctx, part, "The bit length N");
    return OneInput(ctx, part, a, [&](SignalDescriptor& d, const BlockParams&) {
        // Both results are stored before they are combined; calling Quantize inside the || would
        // skip the right channel whenever the left one overflowed. This way one message also
        // covers both channels, and the signal is still passed on.
        const bool left = Quantize(drng, N, mode, a.outL, a.outL, d.nSamples);
        const bool right = Quantize(drng, N, mode, a.outR, a.outR, d.nSamples);
        if (left || right)
            ctx.Report("Input exceeds dinamic range of quantization. \r\nChange the drng of QTZ. ");
        return true;
    });
}

void RegisterBlockEvaluators() {
    RegisterEvaluator("ADDER", &EvaluateAdder);
    RegisterEvaluator("SUBTR", &EvaluateSubtr);
    RegisterEvaluator("MULTI2", &EvaluateMulti2);
    RegisterEvaluator("MULTIP", &EvaluateMultip);
    RegisterEvaluator("FUNCABS", &EvaluateFuncAbs);
    RegisterEvaluator("FUNCPOLY", &EvaluateFuncPoly);
    RegisterEvaluator("DECIM", &EvaluateDecim);
    RegisterEvaluator("INTPL", &EvaluateIntpl);
    RegisterEvaluator("DELAY", &EvaluateDelay);
    RegisterEvaluator("QTZ", &EvaluateQtz);
}
