/*
 * Turns and mirrors one-bit symbol bitmaps and draws them in a colour at a zoom. DrawPartBitmap
 * picks a raster operation from the mode, has TransformPartBitmap fill a shared work bitmap, and
 * stretches that onto the target through a memory context. The work bitmap is overwritten by each
 * drawing call, so calls must not overlap.
 */
#include "library/PartSymbol.h"

#include <algorithm>
#include <cstring>

// The rotation counts clockwise quarter turns. src and out must be different objects, because out
// is resized and cleared before src is read.
void TransformPartBitmap(const PartBitmap& src, int rotation, bool mirrored, PartBitmap& out) {
    rotation &= 3;
    // Mirrored: half a turn less, then the rows swapped top for bottom.
    if (mirrored) rotation = (rotation + 2) & 3;
    const int w = src.width, h = src.height;
    const bool quarter = rotation == 1 || rotation == 3;
    out.width = quarter ? h : w;
    out.height = quarter ? w : h;
    // The loop below only sets ink bits, so bits left from an earlier symbol must be cleared here.
    out.bits.assign(static_cast<size_t>(out.RowBytes()) * static_cast<size_t>(out.height), 0);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (!src.Pixel(c, r)) continue;
            int x = c, y = r;
            switch (rotation) {
            case 1:
                // In a source 3 wide and 2 high, the top left pixel (0, 0) moves to (1, 0), the
                // top right of the 2 by 3 result.
                x = h - 1 - r;
                y = c;
                break;
            case 2:
                x = w - 1 - c;
                y = h - 1 - r;
                break;
            case 3:
                x = r;
                y = w - 1 - c;
                break;
            }
            out.Row(y)[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    // A half turn followed by this swap is a left-right mirror: (c, r) goes to (w - 1 - c, h - 1 -
    // r), then to (w - 1 - c, r).
    if (mirrored) {
        const size_t rb = static_cast<size_t>(out.RowBytes());
        for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(out.Row(top), out.Row(top) + rb, out.Row(bottom));
    }
}

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/gdi/GdiTypes.h"

namespace {
// Destination AND NOT source.
constexpr DWORD kRopEraseInk = 0x00220326;
} // namespace

void DrawPartBitmap(CDC* dc, int x, int y, const PartBitmap* bitmap, COLORREF colour, int mode,
                    int rotation, bool mirrored, int zoomNum, int zoomDen) {
    if (!dc || !bitmap || bitmap->width <= 0 || bitmap->height <= 0 || zoomDen <= 0) return;
    COLORREF bk = colour;
    DWORD rop;
    if (mode & kSymbolPaint) {
        rop = SRCPAINT;
    } else if (mode & kSymbolErase) {
        // White ink under this operation clears the target to black, and the black rest leaves it
        // unchanged.
        bk = RGB(255, 255, 255);
        rop = kRopEraseInk;
    } else if (mode & kSymbolXor) {
        rop = SRCINVERT;
    } else {
        return;
    }
    // The one work bitmap of the program, grown as symbols need.
    static PartBitmap work;
    TransformPartBitmap(*bitmap, rotation, mirrored, work);

    // In a monochrome bitmap 1 is white: ink comes out in the background
    // colour, the rest in the text colour (black).
    CBitmap mono;
    // CreateBitmap expects rows padded to 16 bits, which is how PartBitmap stores them.
    if (!mono.CreateBitmap(work.width, work.height, 1, 1, work.bits.data())) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap* old = mem.SelectObject(&mono);

    // The products are formed in 64 bits so that large coordinates do not overflow before the
    // division.
    const long long num = zoomNum, den = zoomDen;
    int dx = static_cast<int>(x * num / den), dy = static_cast<int>(y * num / den);
    int dw = static_cast<int>(work.width * num / den),
        dh = static_cast<int>(work.height * num / den);
    // Division truncates, so a thin symbol could shrink to nothing: width 3 at 1/4 gives 0, raised
    // here to 1.
    if (zoomNum < zoomDen) ++dw, ++dh;

    COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    COLORREF oldBk = dc->SetBkColor(bk);
    int oldStretch = dc->SetStretchBltMode(WHITEONBLACK); // ink survives shrinking
    dc->StretchBlt(dx, dy, dw, dh, &mem, 0, 0, work.width, work.height, rop);
    dc->SetStretchBltMode(oldStretch);
    dc->SetBkColor(oldBk);
    dc->SetTextColor(oldText);
    // A bitmap cannot be deleted while selected into a context, so the old one goes back first.
    mem.SelectObject(old);
}
