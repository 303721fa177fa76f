// A raster surface in memory: 32-bpp colour (0x00RRGGBB per pixel, top row
// first) or 1-bpp monochrome (one byte per pixel, 0 black and 1 white, so the
// raster code stays simple; packing to 16-bit aligned rows happens in the
// bitmap functions that need it).  The screen, memory bitmaps and printer
// pages are all surfaces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fw {

class Surface {
  public:
    enum class Format { Color32, Mono1 };

    Surface() = default;
    Surface(int width, int height, Format format = Format::Color32, std::uint32_t fill = 0)
        : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_format(format),
          m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    bool IsMono() const { return m_format == Format::Mono1; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Colour surfaces hold 0x00RRGGBB; monochrome ones hold 0 or 1.
    std::uint32_t Get(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, std::uint32_t v) { m_pixels[Index(x, y)] = v; }
    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width); }
    const std::uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width);
    }
    std::vector<std::uint32_t>& Pixels() { return m_pixels; }
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }

    void Fill(std::uint32_t v) { std::fill(m_pixels.begin(), m_pixels.end(), v); }
    void Resize(int width, int height, std::uint32_t fill = 0) { *this = Surface(width, height, m_format, fill); }

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    Format m_format = Format::Color32;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace fw
