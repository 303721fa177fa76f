/*
 * Creates, copies, reads and deletes the pens, brushes, fonts and bitmaps that a device context
 * selects. Pens, brushes and fonts are plain values guarded by the created flag in the base class,
 * while a bitmap holds its pixels in a shared surface. New bitmap surfaces are allocated in one
 * private routine that enforces the size limits, and the public creators then fill them from
 * packed rows or a device-independent bitmap. The end of the file keeps one shared table of stock
 * objects, which CreateStockObject copies from by way of the ordinary create methods.
 */
#include "fw/gdi/GdiObjects.h"

#include "fw/gdi/CDC.h"

#include <cstdint>
#include <cstring>
#include <new>

// TRUE only for the call that ends the created state, so deleting twice returns FALSE. The
// attributes keep their values; only the handle becomes null.
BOOL CGdiObject::DeleteObject() {
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

// The dynamic type of this object decides which kind of stock object is acceptable. An unknown
// index or a stock object of another kind returns FALSE and leaves this object as it was.
BOOL CGdiObject::CreateStockObject(int index) {
    CGdiObject* stock = fw::StockObject(index);
    if (!stock) return FALSE;
    if (auto* pen = dynamic_cast<CPen*>(this)) {
        auto* s = dynamic_cast<CPen*>(stock);
        if (!s) return FALSE;
        return pen->CreatePen(s->Style(), s->Width(), s->Colour());
    }
    if (auto* brush = dynamic_cast<CBrush*>(this)) {
        auto* s = dynamic_cast<CBrush*>(stock);
        if (!s) return FALSE;
        // The null style needs its own branch because CreateSolidBrush would turn the copy into a
        // solid brush.
        return s->Style() == BS_NULL ? brush->CreateNullBrush()
                                     : brush->CreateSolidBrush(s->Colour());
    }
    if (auto* font = dynamic_cast<CFont*>(this)) {
        auto* s = dynamic_cast<CFont*>(stock);
        if (!s) return FALSE;
        return font->CreateFontIndirect(&s->LogFont());
    }
    return FALSE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    // A style outside the range is refused before anything is written, so an existing pen survives
    // a failed call.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return FALSE;
    m_style = style;
    m_width = width < 0 ? 0 : width; // 0: one device pixel at any mapping
    // Only the three colour bytes are kept; the top byte of a COLORREF is dropped.
    m_colour = colour & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CPen::DeleteObject() {
    return CGdiObject::DeleteObject();
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    m_style = BS_SOLID;
    m_colour = colour & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateNullBrush() {
    m_style = BS_NULL;
    m_created = true;
    return TRUE;
}

BOOL CBrush::DeleteObject() {
    return CGdiObject::DeleteObject();
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return FALSE;
    m_lf = *lf;
    // Ends the name even when the caller filled the whole array, so later readers can treat it as
    // a C string.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName, CDC* dc) {
    LOGFONT lf;
    // The divisor 720 is 72 points per inch times ten for the tenths, and adding 360 rounds to
    // nearest. For 90 tenths at 96 dpi: (8640 + 360) / 720 = 12, stored as -12.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Character height in pixels, rounded, as a negative (em) height.
    lf.lfHeight = -((pointSizeTenths * dpi + 360) / 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* lf) const {
    if (!lf || !m_created) return 0;
    *lf = m_lf;
    return static_cast<int>(sizeof(LOGFONT));
}

BOOL CFont::DeleteObject() {
    return CGdiObject::DeleteObject();
}

BOOL CBitmap::Create(int width, int height, fw::Surface::Format format) {
    // Both limits apply: 32767 x 2048 is 67,106,816 pixels and passes, while 32767 x 2049 exceeds
    // kMaxPixels and fails. A refused size leaves the current surface in place.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return FALSE;
    // Success replaces only this object's reference, so a memory DC that still shares the former
    // surface goes on drawing into that one.
    try {
        m_surface = std::make_shared<fw::Surface>(width, height, format, 0);
    } catch (const std::bad_alloc&) {
        m_surface.reset();
        return FALSE;
    }
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return FALSE;
    if (!Create(width, height,
                bitsPerPixel == 1 ? fw::Surface::Format::Mono1 : fw::Surface::Format::Color32))
        return FALSE;
    if (bits) {
        // The caller's buffer must hold this many bytes, since nothing here can check it. A
        // monochrome row 17 pixels wide takes (17 + 15) / 16 * 2 = 4 bytes.
        const DWORD size = static_cast<DWORD>(bitsPerPixel == 1 ? MonoRowBytes16(width) * height
                                                                : 4LL * width * height);
        SetBitmapBits(size, bits);
    }
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // Without a DC, or with one that has no surface, the bitmap is a colour one.
    const bool mono = dc && dc->GetSurface() && dc->GetSurface()->IsMono();
    return Create(width, height, mono ? fw::Surface::Format::Mono1 : fw::Surface::Format::Color32);
}

BOOL CBitmap::CreateDIBitmap(const BITMAPINFOHEADER& h, const RGBQUAD* colours, int colourCount,
                             const void* bits, size_t bitsSize) {
    const int bpp = h.biBitCount;
    if (h.biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return FALSE;
    // INT32_MIN is refused because negating it below would overflow.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || !bits) return FALSE;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (width > kMaxSide || height > kMaxSide) return FALSE;
    // Computed after the side limit, which keeps width times bit count well inside an int.
    const size_t stride = static_cast<size_t>(DibRowBytes(width, bpp));
    // Dividing avoids a product that could overflow. Three 24-bit pixels give a stride of 12, so
    // 30 bytes hold two full rows and a height of 3 is refused.
    if (bitsSize / stride < static_cast<size_t>(height)) return FALSE;
    if (colourCount < 0 || (colourCount > 0 && !colours)) return FALSE;
    // Comes after the checks on the input, so malformed data never costs the object its present
    // pixels.
    if (!Create(width, height, fw::Surface::Format::Color32)) return FALSE;
    const auto* in = static_cast<const BYTE*>(bits);
    fw::Surface& s = *m_surface;
    auto paletteColour = [&](unsigned index) -> std::uint32_t {
        if (static_cast<int>(index) >= colourCount) return 0;
        const RGBQUAD& q = colours[index];
        return static_cast<std::uint32_t>(q.rgbRed) << 16 |
               static_cast<std::uint32_t>(q.rgbGreen) << 8 | q.rgbBlue;
    };
    for (int r = 0; r < height; ++r) {
        const BYTE* row = in + stride * static_cast<size_t>(r);
        // With a positive height of 3, the first stored row goes to surface row 2 and the last to
        // row 0.
        std::uint32_t* out = s.Row(h.biHeight < 0 ? r : height - 1 - r);
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                out[x] = paletteColour(row[x / 8] >> (7 - x % 8) & 1);
                break;
            case 4:
                // Even x takes the high four bits of the byte, odd x the low four.
                out[x] = paletteColour(row[x / 2] >> (x % 2 ? 0 : 4) & 0xF);
                break;
            case 8:
                out[x] = paletteColour(row[x]);
                break;
            default: {
                // Serves 24 and 32 bits alike: the bytes run blue, green, red, and a fourth byte
                // is ignored.
                const BYTE* p = row + static_cast<size_t>(x) * static_cast<size_t>(bpp / 8);
                out[x] = static_cast<std::uint32_t>(p[2]) << 16 |
                         static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            }
            }
        }
    }
    return TRUE;
}

// The surface is shared, not copied, so drawing through another holder shows in this bitmap. An
// empty surface is refused and the current one kept.
BOOL CBitmap::Attach(std::shared_ptr<fw::Surface> surface) {
    if (!surface || surface->Width() <= 0 || surface->Height() <= 0) return FALSE;
    m_surface = std::move(surface);
    m_created = true;
    return TRUE;
}

// Drops this object's share of the pixels; they live on while a memory DC still holds them.
BOOL CBitmap::DeleteObject() {
    m_surface.reset();
    return CGdiObject::DeleteObject();
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!info || !m_surface) return 0;
    const bool mono = m_surface->IsMono();
    info->bmType = 0;
    info->bmWidth = m_surface->Width();
    info->bmHeight = m_surface->Height();
    // The same row sizes that GetBitmapBits and SetBitmapBits use, so bmWidthBytes times bmHeight
    // is the buffer size for a full copy.
    info->bmWidthBytes = mono ? MonoRowBytes16(m_surface->Width()) : 4 * m_surface->Width();
    info->bmPlanes = 1;
    info->bmBitsPixel = mono ? 1 : 32;
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const {
    return m_surface ? CSize(m_surface->Width(), m_surface->Height()) : CSize();
}

// The limit is tested before each byte, so a short buffer receives a partial row or even a partial
// pixel.
DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
    if (!m_surface || !bits) return 0;
    auto* out = static_cast<BYTE*>(bits);
    const fw::Surface& s = *m_surface;
    const int w = s.Width();
    DWORD n = 0;
    if (s.IsMono()) {
        const int stride = MonoRowBytes16(w);
        for (int y = 0; y < s.Height(); ++y) {
            const std::uint32_t* row = s.Row(y);
            for (int b = 0; b < stride; ++b) {
                if (n >= count) return n;
                BYTE v = 0;
                for (int k = 0; k < 8; ++k) {
                    const int x = b * 8 + k;
                    // Padding bits beyond the width stay 0, and any nonzero pixel counts as 1.
                    if (x < w && row[x]) v |= static_cast<BYTE>(0x80 >> k);
                }
                out[n++] = v;
            }
        }
    } else {
        for (int y = 0; y < s.Height(); ++y) {
            const std::uint32_t* row = s.Row(y);
            for (int x = 0; x < w; ++x) {
                for (int k = 0; k < 4; ++k) {
                    if (n >= count) return n;
                    out[n++] = static_cast<BYTE>(k == 3 ? 0 : row[x] >> (8 * k));
                }
            }
        }
    }
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    if (!m_surface || !bits) return 0;
    const auto* in = static_cast<const BYTE*>(bits);
    fw::Surface& s = *m_surface;
    const int w = s.Width();
    DWORD n = 0;
    if (s.IsMono()) {
        const int stride = MonoRowBytes16(w);
        for (int y = 0; y < s.Height(); ++y) {
            std::uint32_t* row = s.Row(y);
            for (int b = 0; b < stride; ++b) {
                if (n >= count) return n;
                const BYTE v = in[n++];
                for (int k = 0; k < 8; ++k) {
                    const int x = b * 8 + k;
                    // Padding bits are consumed from the input but never stored, as the row ends
                    // at w.
                    if (x < w) row[x] = v >> (7 - k) & 1;
                }
            }
        }
    } else {
        for (int y = 0; y < s.Height(); ++y) {
            std::uint32_t* row = s.Row(y);
            for (int x = 0; x < w; ++x) {
                // Colour input is taken in whole pixels: a count of 10 sets two pixels and returns
                // 8.
                if (n + 4 > count) return n;
                row[x] = static_cast<std::uint32_t>(in[n]) |
                         static_cast<std::uint32_t>(in[n + 1]) << 8 |
                         static_cast<std::uint32_t>(in[n + 2]) << 16;
                n += 4;
            }
        }
    }
    return n;
}

namespace fw {

namespace {

struct StockTable {
    CBrush white, ltgray, gray, dkgray, black, null;
    CPen whitePen, blackPen, nullPen;
    CFont system, gui;
    StockTable() {
        white.CreateSolidBrush(RGB(255, 255, 255));
        ltgray.CreateSolidBrush(RGB(192, 192, 192));
        gray.CreateSolidBrush(RGB(128, 128, 128));
        dkgray.CreateSolidBrush(RGB(64, 64, 64));
        black.CreateSolidBrush(RGB(0, 0, 0));
        null.CreateNullBrush();
        whitePen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        nullPen.CreatePen(PS_NULL, 1, RGB(0, 0, 0));
        LOGFONT lf;
        // By the LOGFONT convention a positive height asks for a cell height, while the negative
        // one below asks for a character height.
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(lf.lfFaceName, "System");
        system.CreateFontIndirect(&lf);
        LOGFONT gl;
        gl.lfHeight = -12;
        gl.lfWeight = FW_NORMAL;
        gl.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(gl.lfFaceName, "MS UI Gothic");
        gui.CreateFontIndirect(&gl);
    }
};

// Built on first use, which makes the stock objects available even to initialisers of other static
// objects.
StockTable& Stock() {
    static StockTable table;
    return table;
}

} // namespace

// Returns a pointer into the shared table, which keeps ownership. Callers must not delete or
// change the object, since other users of that index would see it.
CGdiObject* StockObject(int index) {
    StockTable& t = Stock();
    switch (index) {
    case WHITE_BRUSH:
        return &t.white;
    case LTGRAY_BRUSH:
        return &t.ltgray;
    case GRAY_BRUSH:
        return &t.gray;
    case DKGRAY_BRUSH:
        return &t.dkgray;
    case BLACK_BRUSH:
        return &t.black;
    case NULL_BRUSH:
        return &t.null;
    case WHITE_PEN:
        return &t.whitePen;
    case BLACK_PEN:
        return &t.blackPen;
    case NULL_PEN:
        return &t.nullPen;
    case SYSTEM_FONT:
        return &t.system;
    case DEFAULT_GUI_FONT:
        return &t.gui;
    default:
        return nullptr;
    }
}

CPen* StockPen(int index) {
    // An unknown index and an object of another kind both come back as null, here and in the two
    // lookups below.
    return dynamic_cast<CPen*>(StockObject(index));
}
CBrush* StockBrush(int index) {
    return dynamic_cast<CBrush*>(StockObject(index));
}
CFont* StockFont(int index) {
    return dynamic_cast<CFont*>(StockObject(index));
}

} // namespace fw
