// The IIR coefficient report of the Butterworth, Chebyshev and inverse
// Chebyshev filters: the bytes of the text file Save Coefficients writes,
// every line ended by CR LF.  Asking for the file and writing it is the
// caller's.
//
//   <parts number>
//   <family> <band>                 Butterworth, Chebychev or Inverse Chebychev; LPF ... BRF
//   Sampling Frequency =<%10.1f fs>
//   cutoff1 =<%10.2f fc1>
//   cutoff2 =<%10.2f fc2>           BPF and BRF only
//   Pass Band Ripple =<%f>          Chebychev;  Stop Band Ripple =<%f>  Inverse Chebychev
//   Order = 1st ... 8th             orders 1 to 8 only
//   Quantized by <n> [bits]  or  Quantize Off
//   then per used section a heading ("**** 1st biquad ****" ... the fourth
//   reads "4rd") and its a0, a1, a2, b1 and b2 lines (TextFormat.h).
#pragma once

#include <string>

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

struct IirReportParams {
    std::string partNumber; // the record's bytes, written as they are
    IirFamily family = IirFamily::Butterworth;
    FilterBand band = FilterBand::Lpf;
    double fs = 0.0;       // Hz
    double fc1 = 0.0;      // Hz
    double fc2 = 0.0;      // Hz, written for BPF and BRF
    int order = 1;         // sections listed: SectionCount(band, order), at most 8
    double rippleDb = 0.0; // pass-band ripple or stop-band attenuation; not written for Butterworth
    int bits = 0;          // quantisation bit count (4 to 32 on)
    int format = 0;        // 0 Real, 1 Bin, 2 Dec, 3 Hex
};

// The report of the cascade's used sections.  The coefficients are
// quantised for printing only.
std::string IirCoefficientReport(const IirReportParams& params, const BiquadCascade& cascade);

} // namespace iirdsp
