// The header of a 24-bit BMP image as the image parts carry it: the twelve
// words of the file and info headers, by their published names.  The
// document keeps the one of the image its image chain loaded last; the BMP
// reader and writer (signals/formats) fill and write it.
#pragma once

#include <cstdint>

namespace sigformats {

// The header words of the file and info headers, by their published names.
struct BmpImageHeader {
    std::uint32_t bfSize = 0;
    std::uint32_t bfOffBits = 0;
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // negative: rows stored top-down
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    long long Width() const { return biWidth; }
    // Rows of the picture, whichever way they are stored.
    long long Height() const { return biHeight < 0 ? -static_cast<long long>(biHeight) : biHeight; }
    // Values per plane; at most kBmpMaxPixels for a header the reader accepted.
    long long PixelCount() const { return Width() * Height(); }
};

} // namespace sigformats
