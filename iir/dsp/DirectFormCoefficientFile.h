// The IIRFIL coefficient file: ten numerator lines and nine denominator
// lines of at most 99 characters, such as "a0 = 0.1234" ... "b9 = 0".
//
// Until ten numerator coefficients are taken every line must hold a
// lower-case "a" and an "=" after it; the coefficient is the decimal number
// after that "=" (blanks before it skipped; a blank, ";" or another
// character that cannot continue a number or a word may follow it, as in
// "a0 = 0.5 ; comment"), and the coefficients go to a0, a1, ... in line
// order (the digits after the "a" are not read).  Then nine lines with "b"
// and "=" give b1 to b9.  After the nineteenth coefficient, a line with an
// "a" or a "b" in it is one coefficient too many; other lines are ignored.
// The file may end early: coefficients no line gives stay 0.
//
// The reader takes the file's bytes; finding the file, the prompts and the
// file dialogs are the caller's.
#pragma once

#include <string_view>

#include "iir/dsp/CascadeQuantization.h"
#include "iir/dsp/CoefficientFileText.h"

namespace iirdsp {

constexpr std::size_t kMaxDirectFormLineLength = 99;

struct DirectFormFile {
    CoefficientFileVerdict verdict; // Read, Illegal (with the problem), or TooManyNumbers
    int count = 0;                  // coefficients taken before the verdict
    // The coefficients when read (b[0] = 0); when refused, a filter that
    // passes the signal unchanged (a[0] = 1, the rest 0).
    DirectFormCoefficients coefficients;
};

DirectFormFile ReadDirectFormCoefficientFile(std::string_view bytes);

} // namespace iirdsp
