// 24-bit Windows BMP files (BITMAPFILEHEADER + BITMAPINFOHEADER), read by
// BMPIN and written by BMPOUT.
//
// An image travels as three planes of doubles (red, green, blue), each of
// width x height values, row-major from the top row: index = row x width +
// column, row 0 at the top of the picture; values are byte values 0 .. 255.
//
// Reading never trusts the file: the signature must be "BM", the info header
// at least 40 bytes (larger V4/V5 headers are fine), one plane, 24 bits per
// pixel, no compression, a width from 1 and a height of either sign up to
// kBmpMaxSide (a negative height stores the rows top-down), at most
// kBmpMaxPixels pixels.  The row size is computed from the width and bits
// (3 bytes a pixel, padded to 4 bytes), the pixel data must start at or
// after the end of the headers and lie within the file (the padding of the
// last row may be missing); bfSize and biSizeImage are reported but not used.
// Other depths are refused.
//
// Writing makes a correct 24-bit header for what it writes: bfOffBits 54,
// biSize 40, the rows bottom-up with zero padding, the sizes computed; only
// the resolution is taken from a given header.  It writes a temporary file
// beside the target and renames it over the target.
//
// The functions show no message and keep no state.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "schematic/BmpImageHeader.h"

namespace sigformats {

constexpr int kBmpMaxSide = 32768;
constexpr int kBmpMaxPixels = 1 << 24;

enum class BmpStatus : int {
    Ok = 0,
    CannotOpen = 1,        // no file at the path, or it cannot be opened for reading
    NotBmp = 2,            // no "BM" signature, or shorter than the two headers
    UnsupportedFormat = 3, // not 24 bits per pixel, compressed, planes other than 1
    BadSize = 4,           // width or height 0, negative width, too large an image
    BadOffset = 5,         // bfOffBits inside the headers
    Truncated = 6,         // the file ends before the last pixel
    TooSmall = 7,          // the caller's planes hold fewer values than the image
    ReadError = 8,         // the medium failed while reading
    EmptyPath = 9,         // writer: no output file name
    CannotWrite = 10,      // writer: the file cannot be created or replaced
    BadParameters = 11,    // writer: width, height or planes out of range
};

// The reason of a status in a few words, without the file name; "" for Ok.
const char* BmpStatusText(BmpStatus status);

// Header of the file at path, checked as described above: Ok fills *header
// (the words as stored); any other status leaves it as it was.
BmpStatus ReadBmpHeader(const char* path, BmpImageHeader* header);
BmpStatus ReadBmpHeader(std::span<const std::uint8_t> bytes, BmpImageHeader* header);

// Reads the pixels into the three planes, each holding capacity values; an
// image of more pixels than capacity is refused with TooSmall and nothing is
// written.  *header (may be null) gets the header of this read.
BmpStatus ReadBmp(const char* path, double* red, double* green, double* blue, int capacity,
                  BmpImageHeader* header = nullptr);
BmpStatus ReadBmp(std::span<const std::uint8_t> bytes, double* red, double* green, double* blue,
                  int capacity, BmpImageHeader* header = nullptr);

// The header WriteBmp writes for a width x height image (bottom-up), with
// the resolution given.
BmpImageHeader MakeBmpHeader(int width, int height, std::int32_t xPelsPerMeter = 0,
                             std::int32_t yPelsPerMeter = 0);

// Writes width x height pixels from the planes (top row first) as a 24-bit
// bottom-up file.  Each value is truncated toward zero and its low 8 bits
// stored (255.9 gives 255, 256 gives 0; NaN gives 0).  resolution (may be
// null) lends its biXPelsPerMeter and biYPelsPerMeter; nothing else of it
// is used.  Results: Ok, EmptyPath (nothing written), BadParameters,
// CannotWrite (the old file, if any, is untouched).
BmpStatus WriteBmp(const char* path, const double* red, const double* green, const double* blue,
                   int width, int height, const BmpImageHeader* resolution = nullptr);
// The same file image appended to *out.
BmpStatus EncodeBmp(std::vector<std::uint8_t>* out, const double* red, const double* green,
                    const double* blue, int width, int height,
                    const BmpImageHeader* resolution = nullptr);

} // namespace sigformats
