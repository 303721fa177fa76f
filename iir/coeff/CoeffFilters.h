// What the BIQUAD, BIQUAD8 and IIRFIL parts and the equalisers share between
// their monitors and evaluators: the section a BIQUAD record types in, the
// quantised copies they filter and plot with.
//
// Coefficients are kept unquantised (in the record, or as the design or the
// file gave them); a part quantises a copy with the bit count that holds at
// the time, so a changed bit count takes effect at once and never compounds.
#pragma once

#include "iir/dsp/CascadeQuantization.h"
#include "schematic/ParamRecords.h"

namespace coeffparts {

// The cascade of a BIQUAD record: section 0 a0, a1, a2, b1, b2 from strings
// 3 to 7 (decimal texts; anything else reads as 0), sections 1 to 7
// pass-through.
iirdsp::BiquadCascade BiquadCascadeOf(const BiquadParams& rec);

// The copy a part filters and plots with.  With quantisation on (bits 4 to
// 32) every section that is not a pass-through one (a0 = 1, the rest 0) is
// quantised, and overflow is set when one of its coefficients did not fit
// 32 bits (it saturates).  The pass-through sections are no coefficients of
// the filter and pass the signal as they are.
iirdsp::QuantizedCascade QuantizeFilterSections(const iirdsp::BiquadCascade& cascade, int bits);

// The record's cascade as the numerics take it, and back.
iirdsp::BiquadCascade CascadeOf(const ::BiquadCascade& c);
void StoreCascade(const iirdsp::BiquadCascade& from, ::BiquadCascade& to);

} // namespace coeffparts
