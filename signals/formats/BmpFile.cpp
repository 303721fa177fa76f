/*
 * Reads and writes uncompressed 24-bit bitmaps, with the picture held as three separate arrays of
 * doubles for red, green and blue. The file and memory variants share one path: reading goes
 * through ParseHeader and then ReadPixels, writing through CheckWriteParameters and then Encode,
 * which takes its header from MakeBmpHeader. In the arrays row 0 is the top of the picture,
 * whatever the row order in the file. Sizes and pointers are checked before the first pixel is
 * stored, but a read error part of the way leaves the rows already read in the caller's arrays.
 */
#include "signals/formats/BmpFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fw/core/crt.h"
#include "signals/formats/ByteIo.h"

namespace sigformats {

using detail::ByteSink;
using detail::ByteSource;
using detail::LoadU16LE;
using detail::LoadU32LE;
using detail::StoreU16LE;
using detail::StoreU32LE;

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;

// Bytes of a stored row of 24-bit pixels, padded to a multiple of 4.
std::uint64_t RowBytes(long long width) {
    // Adding 3 and clearing the low two bits rounds up: 5 pixels take 15 bytes and are stored in
    // 16, while 4 pixels take 12 and need no padding.
    return (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
}

// Works on a local header and copies it to *out only when every check has passed, so a refused
// file leaves *out unchanged.
BmpStatus ParseHeader(ByteSource& src, BmpImageHeader* out) {
    std::uint8_t h[kHeadersBytes];
    long long got = src.ReadAt(0, h, sizeof h);
    // A negative count is a failed read; a short one only means that the input is too small to
    // hold the headers.
    if (got < 0) return BmpStatus::ReadError;
    if (got < static_cast<long long>(sizeof h) || h[0] != 'B' || h[1] != 'M')
        return BmpStatus::NotBmp;
    BmpImageHeader b;
    b.bfSize = LoadU32LE(h + 2);
    b.bfOffBits = LoadU32LE(h + 10);
    b.biSize = LoadU32LE(h + 14);
    // Width and height are signed in the file; a negative height marks rows stored from the top
    // down.
    b.biWidth = static_cast<std::int32_t>(LoadU32LE(h + 18));
    b.biHeight = static_cast<std::int32_t>(LoadU32LE(h + 22));
    b.biPlanes = LoadU16LE(h + 26);
    b.biBitCount = LoadU16LE(h + 28);
    b.biCompression = LoadU32LE(h + 30);
    b.biSizeImage = LoadU32LE(h + 34);
    b.biXPelsPerMeter = static_cast<std::int32_t>(LoadU32LE(h + 38));
    b.biYPelsPerMeter = static_cast<std::int32_t>(LoadU32LE(h + 42));
    b.biClrUsed = LoadU32LE(h + 46);
    b.biClrImportant = LoadU32LE(h + 50);

    // The 12-byte OS/2 core header and anything shorter is not this format.
    if (b.biSize < kInfoHeaderBytes) return BmpStatus::UnsupportedFormat;
    if (b.biPlanes != 1 || b.biBitCount != 24 || b.biCompression != 0)
        return BmpStatus::UnsupportedFormat;
    const long long width = b.Width(), height = b.Height();
    // These limits have to hold before the end of the data is worked out below: with both sides at
    // least 1, height - 1 cannot go negative.
    if (width < 1 || height < 1 || width > kBmpMaxSide || height > kBmpMaxSide ||
        width * height > kBmpMaxPixels)
        return BmpStatus::BadSize;
    // Pixel data may not begin inside the headers, but a gap after them is accepted. The sum is
    // done in 64 bits, so a huge biSize cannot wrap round to a small one.
    if (b.bfOffBits < kFileHeaderBytes + static_cast<std::uint64_t>(b.biSize))
        return BmpStatus::BadOffset;
    // The last row counts without its padding, so a file that ends right after its last pixel is
    // accepted: 5 by 2 pixels at offset 54 need 54 + 16 + 15 = 85 bytes, not 86.
    std::uint64_t end = b.bfOffBits + RowBytes(width) * (height - 1) + width * 3;
    if (end > src.Size()) return BmpStatus::Truncated;
    *out = b;
    return BmpStatus::Ok;
}

BmpStatus ReadPixels(ByteSource& src, double* red, double* green, double* blue, int capacity,
                     BmpImageHeader* headerOut) {
    BmpImageHeader b;
    BmpStatus s = ParseHeader(src, &b);
    if (s != BmpStatus::Ok) return s;
    // Handed over before the capacity check, so a caller that gets TooSmall can see the size it
    // has to provide.
    if (headerOut) *headerOut = b;
    // The capacity counts elements in each array, not bytes. A null array is reported as TooSmall
    // too.
    if (b.PixelCount() > capacity || !red || !green || !blue) return BmpStatus::TooSmall;
    const int width = static_cast<int>(b.Width()), height = static_cast<int>(b.Height());
    const std::uint64_t stride = RowBytes(width);
    const bool topDown = b.biHeight < 0;
    // Holds the pixels without the padding, to match the end computed in ParseHeader: reading a
    // full stride could fail on the last row.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int k = 0; k < height; ++k) {
        // File row k holds picture row height-1-k, or row k when stored top-down.
        if (!src.ReadExact(b.bfOffBits + stride * k, row.data(), row.size()))
            return BmpStatus::ReadError;
        // In a bottom-up picture of 4 rows, file row 0 fills picture row 3.
        const std::size_t base = static_cast<std::size_t>(topDown ? k : height - 1 - k) * width;
        const std::uint8_t* p = row.data();
        for (int x = 0; x < width; ++x, p += 3) {
            // The file stores each pixel as blue, green, red.
            blue[base + x] = p[0];
            green[base + x] = p[1];
            red[base + x] = p[2];
        }
    }
    return BmpStatus::Ok;
}

std::uint8_t PixelByte(double v) {
    // Keeps the low eight bits and does not clamp: a converted value of 256 becomes 0, and -1
    // becomes 255.
    return static_cast<std::uint8_t>(DoubleToInt32(v) & 0xFF);
}

// Run by both writers before Encode, which indexes the arrays without checks of its own. The
// product is taken in long long, so it cannot overflow an int.
BmpStatus CheckWriteParameters(const double* red, const double* green, const double* blue,
                               int width, int height) {
    if (width < 1 || height < 1 || width > kBmpMaxSide || height > kBmpMaxSide ||
        static_cast<long long>(width) * height > kBmpMaxPixels || !red || !green || !blue)
        return BmpStatus::BadParameters;
    return BmpStatus::Ok;
}

void Encode(ByteSink& sink, const double* red, const double* green, const double* blue, int width,
            int height, const BmpImageHeader* resolution) {
    // Only the two resolution fields are taken from the caller's header; its size and format are
    // ignored.
    BmpImageHeader b = resolution ? MakeBmpHeader(width, height, resolution->biXPelsPerMeter,
                                                  resolution->biYPelsPerMeter)
                                  : MakeBmpHeader(width, height);
    // The initialiser sets the remaining bytes to 0, which is where the reserved words get their
    // value.
    std::uint8_t h[kHeadersBytes] = {'B', 'M'};
    StoreU32LE(h + 2, b.bfSize);
    // Bytes 6 to 9: the two reserved words, 0.
    StoreU32LE(h + 10, b.bfOffBits);
    StoreU32LE(h + 14, b.biSize);
    StoreU32LE(h + 18, static_cast<std::uint32_t>(b.biWidth));
    StoreU32LE(h + 22, static_cast<std::uint32_t>(b.biHeight));
    StoreU16LE(h + 26, b.biPlanes);
    StoreU16LE(h + 28, b.biBitCount);
    StoreU32LE(h + 30, b.biCompression);
    StoreU32LE(h + 34, b.biSizeImage);
    StoreU32LE(h + 38, static_cast<std::uint32_t>(b.biXPelsPerMeter));
    StoreU32LE(h + 42, static_cast<std::uint32_t>(b.biYPelsPerMeter));
    StoreU32LE(h + 46, b.biClrUsed);
    StoreU32LE(h + 50, b.biClrImportant);
    sink.Write(h, sizeof h);

    // One buffer serves all rows. Each pass rewrites only the first width * 3 bytes, so the
    // padding keeps the zeros set here.
    std::vector<std::uint8_t> row(RowBytes(width), 0);
    for (int k = 0; k < height; ++k) {
        // Rows go out from the bottom up, in keeping with the positive biHeight in the header: the
        // first row written is picture row height - 1.
        const std::size_t base = static_cast<std::size_t>(height - 1 - k) * width;
        std::uint8_t* p = row.data();
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = PixelByte(blue[base + x]);
            p[1] = PixelByte(green[base + x]);
            p[2] = PixelByte(red[base + x]);
        }
        sink.Write(row.data(), row.size());
    }
}

} // namespace

const char* BmpStatusText(BmpStatus status) {
    static const char* const kTexts[] = {
        "",                                       // Ok
        "cannot be opened",                       // CannotOpen
        "is not a BMP file",                      // NotBmp
        "is not an uncompressed 24-bit BMP file", // UnsupportedFormat
        "has an invalid or too large image size", // BadSize
        "has an invalid pixel data offset",       // BadOffset
        "is shorter than its pixel data",         // Truncated
        "is larger than the image buffer",        // TooSmall
        "could not be read",                      // ReadError
        "has no file name",                       // EmptyPath
        "cannot be written",                      // CannotWrite
        "cannot be written with this image size", // BadParameters
    };
    // The table is indexed by status, so a new status needs its text at the same position. This
    // checks the number of texts, not their order.
    static_assert(std::size(kTexts) == static_cast<std::size_t>(BmpStatus::BadParameters) + 1);
    return detail::StatusText(kTexts, status);
}

// The header is required here, as ParseHeader writes through it untested; in ReadBmp it may be
// null.
BmpStatus ReadBmpHeader(const char* path, BmpImageHeader* header) {
    return detail::ReadFileWith(path, BmpStatus::CannotOpen,
                                [&](ByteSource& src) { return ParseHeader(src, header); });
}

BmpStatus ReadBmpHeader(std::span<const std::uint8_t> bytes, BmpImageHeader* header) {
    return detail::ReadBytesWith(bytes, [&](ByteSource& src) { return ParseHeader(src, header); });
}

BmpStatus ReadBmp(const char* path, double* red, double* green, double* blue, int capacity,
                  BmpImageHeader* header) {
    return detail::ReadFileWith(path, BmpStatus::CannotOpen, [&](ByteSource& src) {
        return ReadPixels(src, red, green, blue, capacity, header);
    });
}

BmpStatus ReadBmp(std::span<const std::uint8_t> bytes, double* red, double* green, double* blue,
                  int capacity, BmpImageHeader* header) {
    return detail::ReadBytesWith(bytes, [&](ByteSource& src) {
        return ReadPixels(src, red, green, blue, capacity, header);
    });
}

BmpImageHeader MakeBmpHeader(int width, int height, std::int32_t xPelsPerMeter,
                             std::int32_t yPelsPerMeter) {
    BmpImageHeader b;
    // A negative side counts as 0, which leaves a file size of just the 54 header bytes. For 5 by
    // 2 pixels the image is 2 * 16 = 32 bytes and the file 86.
    const std::uint64_t image = RowBytes(std::max(width, 0)) * std::max(height, 0);
    b.bfSize = static_cast<std::uint32_t>(kHeadersBytes + image);
    b.bfOffBits = kHeadersBytes;
    b.biSize = kInfoHeaderBytes;
    b.biWidth = width;
    b.biHeight = height;
    b.biPlanes = 1;
    b.biBitCount = 24;
    b.biCompression = 0;
    b.biSizeImage = static_cast<std::uint32_t>(image);
    b.biXPelsPerMeter = xPelsPerMeter;
    b.biYPelsPerMeter = yPelsPerMeter;
    return b;
}

BmpStatus WriteBmp(const char* path, const double* red, const double* green, const double* blue,
                   int width, int height, const BmpImageHeader* resolution) {
    if (!path || !*path) return BmpStatus::EmptyPath;
    // Checked before the file is touched, so bad arguments cannot damage a file already at that
    // path.
    BmpStatus s = CheckWriteParameters(red, green, blue, width, height);
    if (s != BmpStatus::Ok) return s;
    bool written = detail::WriteFileWith(
        path, [&](ByteSink& sink) { Encode(sink, red, green, blue, width, height, resolution); });
    return written ? BmpStatus::Ok : BmpStatus::CannotWrite;
}

BmpStatus EncodeBmp(std::vector<std::uint8_t>* out, const double* red, const double* green,
                    const double* blue, int width, int height, const BmpImageHeader* resolution) {
    // As with the file variant, refused arguments return before anything is put into *out.
    if (!out) return BmpStatus::BadParameters;
    BmpStatus s = CheckWriteParameters(red, green, blue, width, height);
    if (s != BmpStatus::Ok) return s;
    detail::VectorSink sink(*out);
    Encode(sink, red, green, blue, width, height, resolution);
    return BmpStatus::Ok;
}

} // namespace sigformats
