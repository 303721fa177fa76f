// The BIQUAD8 coefficient file: up to 40 decimal numbers separated by any
// blanks and line ends, five per section in the order a0, a1, a2, b1, b2,
// section 0 first (number k is coefficient k mod 5 of section k / 5).  The
// sections a file leaves out pass the signal through.
//
// The reader takes the file's bytes; finding the file, the prompts and the
// file dialogs are the caller's.
#pragma once

#include <string_view>

#include "iir/dsp/CoefficientFileText.h"
#include "iir/dsp/IirTypes.h"

namespace iirdsp {

struct Biquad8File {
    CoefficientFileVerdict verdict; // Read, Illegal (with the problem), or TooManyNumbers
    int count = 0;                  // numbers taken before the verdict
    BiquadCascade cascade;          // the coefficients when read; pass-through otherwise
};

// Reads the numbers of bytes.  Every token must be a whole decimal number
// (no hexadecimal, "inf" or "nan", nothing after the digits); a 41st number
// gives TooManyNumbers.  An empty file is read: eight pass-through sections.
Biquad8File ReadBiquad8CoefficientFile(std::string_view bytes);

} // namespace iirdsp
