// Small 24-bit BMP files for the image tests, laid out by hand from the
// published BITMAPFILEHEADER + BITMAPINFOHEADER format (not with the
// program's own writer): "BM", file size, two zero words, offset 54, a
// 40-byte info header, then the rows bottom-up, blue, green, red, each row
// padded with zeros to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testkit {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// pixels: height rows of width pixels, the top row first.  bitCount other
// than 24 only changes the header word (for refusals).
inline std::vector<std::uint8_t> Bmp24(int width, int height, const std::vector<Rgb>& pixels,
                                       std::uint16_t bitCount = 24, int xPels = 2835,
                                       int yPels = 2835) {
    const std::uint32_t row = (3u * width + 3u) & ~3u;
    const std::uint32_t image = row * height;
    std::vector<std::uint8_t> out = {'B', 'M'};
    PutLE(out, 54 + image, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, width, 4);
    PutLE(out, height, 4);
    PutLE(out, 1, 2);
    PutLE(out, bitCount, 2);
    PutLE(out, 0, 4);
    PutLE(out, image, 4);
    PutLE(out, xPels, 4);
    PutLE(out, yPels, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int k = 0; k < height; ++k) {
        const int y = height - 1 - k;
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<size_t>(y) * width + x];
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        for (std::uint32_t pad = 3u * width; pad < row; ++pad)
            out.push_back(0);
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace testkit
