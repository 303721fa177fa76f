// The coefficient report of the LOWSH, HIGHSH, PEAKING and NOTCH sections:
// the bytes of the text file Save Coefficients writes, every line ended by
// CR LF.  Asking for the file and writing it is the caller's.
//
//   Parts Name: <Low Shelving Filter | High Shelving Filter | Peaking Filter | Notch Filter>
//   Parts Number: <parts number>
//   Sampling Frequency = <%10.1f fs>
//   Cutoff = <%10.2f fc>
//   Gain = <%10.1f gain>            shelves and peaking
//   Slope = <%8.4f S>               shelves
//   Q = <%8.4f Q>                   peaking and notch
//   Quantized by <n> [bits]  or  Quantize Off
//   the a0, a1, a2, b1 and b2 lines of the section (TextFormat.h).
#pragma once

#include <string>

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

enum class EqualiserType { LowShelf, HighShelf, Peaking, Notch };

struct EqualiserReportParams {
    std::string partNumber; // the record's bytes, written as they are
    EqualiserType type = EqualiserType::LowShelf;
    double fs = 0.0;     // Hz
    double fc = 0.0;     // Hz
    double gainDb = 0.0; // written for the shelves and peaking
    double slope = 0.0;  // written for the shelves
    double q = 0.0;      // written for peaking and notch
    int bits = 0;        // quantisation bit count (4 to 32 on)
    int format = 0;      // 0 Real, 1 Bin, 2 Dec, 3 Hex
};

// The report of one section, quantised for printing only.
std::string EqualiserCoefficientReport(const EqualiserReportParams& params, const Biquad& section);

} // namespace iirdsp
