// The FIRFIL tap file: one coefficient per line, h[0] on the first line,
// at most 400 lines.  The parser reads the file's bytes and trusts none of
// them; opening the file, and finding it again when it is missing, is the
// caller's.
//
// Lines end with LF or CR LF (a CR before LF belongs to the line end, any
// other CR is a character of the line).  A line is read in pieces of at
// most 99 characters, each piece a tap: a longer line gives several taps,
// and a line of exactly 99 characters is followed by an empty tap.  A tap
// is the decimal value of its piece (leading blanks skipped, reading stops
// at the first character that cannot continue the number; none reads as 0;
// an empty line is 0).  A piece may hold only the digits, ".", "-", "e",
// "E", blank and tab; any other byte (a plus sign, a comma, a NUL) makes
// the file illegal, but the piece still counts with its value.  A value
// too large for a double is stored as 0 and makes the file illegal.
#pragma once

#include <cstddef>

#include "fir/dsp/FirStatus.h"

namespace firdsp {

// What the program's monitor and evaluator tell apart.
enum class TapFileResult {
    Read = 0,             // every tap read
    TooManyTaps = 2,      // a 401st line: reading stopped with 400 taps
    IllegalCharacter = 3, // a character outside the allowed set, or a value out of range
};

struct TapFile {
    TapFileResult result = TapFileResult::Read;
    int count = 0;        // taps read, 0 to 400
    int firstBadLine = 0; // 1-based piece number of the first illegal one (0: none)
};

// Parses size bytes at data (data may be null when size is 0).
//   taps: 400 values; all cleared, then taps[0..count-1] written.
TapFile ParseTapFile(const unsigned char* data, std::size_t size, double* taps);

} // namespace firdsp
