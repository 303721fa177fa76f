// Text sample files: a one-channel signal as plain decimal numbers, read by
// TXTIN and the engine, written by TXTOUT.  The file has no header, rate or
// count.
//
// Reading: numbers separated by white space (blank, tab, CR, LF, VT, FF) in
// any mix, any number a line, lines of any length, CR LF or LF.  A number is
// an optional sign, digits with an optional decimal point (at least one
// digit) and an optional exponent ('e' or 'E', optional sign, digits), read
// with the program's own locale-independent conversion (VAtof): no
// hexadecimal, "inf" or "nan".  A number ends at the first character that
// cannot continue it, so "1.5abc" is 1.5 followed by the illegal token
// "abc".  A Ctrl-Z ends the text, as text mode read it.  Anything that does
// not start a number is illegal text and the file is refused.
//
// Writing: one value a line formatted as "%f" (VFormatFixed: a point, six
// decimals) and ended with CR LF; nothing else.  The file is written as a
// temporary file beside the target and renamed over it.
//
// The functions show no message and keep no state.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sigformats {

enum class TextStatus : int {
    Ok = 0,
    CannotOpen = 2,  // no file at the path, or it cannot be opened for reading
    Illegal = 3,     // a token that is not a number; the caller refuses the file
    TooMany = 4,     // more than 2147483647 numbers
    ReadError = 5,   // the medium failed while reading
    EmptyPath = 6,   // writer: no output file name
    CannotWrite = 7, // writer: the file cannot be created or replaced
};

// Counts the numbers of the file at path into *count.
//   Ok: every token is a number; *count is their number (0 for an empty or
//       blank file).
//   Illegal: *count is the number of values before the bad token plus one
//       (as the counter always reported it).
//   CannotOpen, ReadError, TooMany: *count is 0.
TextStatus CountTextSamples(const char* path, int* count);
TextStatus CountTextSamples(std::span<const std::uint8_t> bytes, int* count);

// Reads the numbers of the file at path into out[0 .. capacity-1]: first
// sets those capacity values to 0.0, then stores the numbers in file order,
// at most capacity of them; *stored (may be null) gets how many.  Reading
// stops at an illegal token (Illegal; the values read so far stay, the rest
// stay 0.0).  CannotOpen leaves out untouched.
TextStatus ReadTextSamples(const char* path, double* out, int capacity, int* stored = nullptr);
TextStatus ReadTextSamples(std::span<const std::uint8_t> bytes, double* out, int capacity,
                           int* stored = nullptr);

// Writes values[0 .. count-1], one "%f" line each with CR LF; a count of 0
// or less writes an empty file.  Results: Ok, EmptyPath (nothing written),
// CannotWrite (the old file, if any, is untouched).
TextStatus WriteTextSamples(const char* path, const double* values, int count);
// The same text appended to *out.
void EncodeTextSamples(std::vector<std::uint8_t>* out, const double* values, int count);

} // namespace sigformats
