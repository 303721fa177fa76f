// Drawing objects: pens, brushes, fonts and bitmaps.  Each is a value the
// device context copies when it is selected, except the bitmap, whose pixels
// the memory device context shares, so deleting a selected bitmap object never
// leaves the context drawing into freed memory.
#pragma once

#include "fw/gdi/GdiTypes.h"
#include "fw/gdi/Surface.h"

#include <cstddef>
#include <memory>

class CDC;

using HGDIOBJ = const void*;

class CGdiObject {
  public:
    virtual ~CGdiObject() = default;
    // Non-null once the object was created (and until it is deleted).
    HGDIOBJ GetSafeHandle() const { return m_created ? this : nullptr; }
    virtual BOOL DeleteObject();
    // Turns this object into a copy of a stock object of its own kind.
    BOOL CreateStockObject(int index);

  protected:
    bool m_created = false;
};

class CPen : public CGdiObject {
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL DeleteObject() override;

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

  private:
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_colour = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateNullBrush();
    BOOL DeleteObject() override;

    int Style() const { return m_style; }
    COLORREF Colour() const { return m_colour; }

  private:
    int m_style = BS_SOLID;
    COLORREF m_colour = RGB(255, 255, 255);
};

class CFont : public CGdiObject {
  public:
    BOOL CreateFontIndirect(const LOGFONT* lf);
    // The point size is in tenths of a point at 96 pixels per inch unless a
    // DC is given; the face may be CP932 bytes.
    BOOL CreatePointFont(int pointSizeTenths, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* lf) const;
    BOOL DeleteObject() override;
    const LOGFONT& LogFont() const { return m_lf; }

  private:
    LOGFONT m_lf;
};

class CBitmap : public CGdiObject {
  public:
    // Monochrome (1 plane, 1 bit) from rows padded to 16 bits, most
    // significant bit leftmost, 1 white; or 32 bits per pixel (BGRX bytes).
    // bits may be null (all black).  Fails on other formats and sizes that
    // are not positive or too large.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A bitmap in the format of the DC's current surface (a fresh memory DC's
    // surface is monochrome).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A colour bitmap from an uncompressed device-independent bitmap of 1, 4,
    // 8, 24 or 32 bits per pixel (rows bottom-up for a positive height, padded
    // to 4 bytes; colours the palette entries for up to 8 bits).  The sizes of
    // the header, palette and pixel data are checked against each other: data
    // that does not fit is refused, and a palette index beyond the palette
    // draws black.
    BOOL CreateDIBitmap(const BITMAPINFOHEADER& header, const RGBQUAD* colours, int colourCount,
                        const void* bits, size_t bitsSize);
    BOOL DeleteObject() override;

    int GetBitmap(BITMAP* info) const;
    CSize GetBitmapDimension() const;
    // Copies up to count bytes of the packed rows (mono: 16-bit aligned rows;
    // colour: 4 bytes per pixel); returns the bytes copied.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);

    // The pixels, shared with any memory DC that has the bitmap selected.
    const std::shared_ptr<fw::Surface>& GetSurface() const { return m_surface; }
    // Wraps an existing surface (for pictures drawn by code).
    BOOL Attach(std::shared_ptr<fw::Surface> surface);

    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

  private:
    BOOL Create(int width, int height, fw::Surface::Format format);
    std::shared_ptr<fw::Surface> m_surface;
};

// Row sizes of the packed formats.
constexpr int MonoRowBytes16(int width) {
    return (width + 15) / 16 * 2;
}
constexpr int DibRowBytes(int width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

namespace fw {
// The shared stock objects (WHITE_BRUSH, BLACK_PEN, SYSTEM_FONT...); null for
// an unknown index.
CGdiObject* StockObject(int index);
CPen* StockPen(int index);
CBrush* StockBrush(int index);
CFont* StockFont(int index);

// Colour conversions between COLORREF (0x00BBGGRR) and surface pixels.
constexpr std::uint32_t ToPixel(COLORREF c) {
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
constexpr COLORREF ToColorRef(std::uint32_t p) {
    return (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
}
// A colour drawn on a monochrome surface becomes the nearer of black (0) and
// white (1).
constexpr std::uint32_t ToMono(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) > 382 ? 1u : 0u;
}
} // namespace fw
