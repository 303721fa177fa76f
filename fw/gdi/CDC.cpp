/*
 * Draws lines, shapes, fills, blits and text into a pixel surface in software, following the model
 * of a Windows device context. Public calls take logical coordinates; ToDevice turns them into
 * device coordinates counted from the top left of the attached area, and AreaOrigin is added last
 * to reach a surface row and column. Thin lines go through Mix, wide lines and shapes become spans
 * for MixSpans, and both combine pixels by the ROP2 mode; fills and blits use Rop3 instead.
 * Objects, colours, mapping and clip sit together in m_s, so SaveDC, RestoreDC and DrawText can
 * copy them as one value. The target is the surface given to Attach or, after CreateCompatibleDC,
 * the selected bitmap.
 */
#include "fw/gdi/CDC.h"

#include "fw/core/cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

using fw::GdiCall;

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
long long MulDivRound(long long a, long long b, long long c) {
    // A zero divisor gives 0 instead of a division fault.
    if (c == 0) return 0;
    const long long n = a * b;
    const bool negative = (n < 0) != (c < 0);
    // Signs are taken off first so that halves round the same way on both sides of zero: -5 * 1 /
    // 2 becomes (5 + 1) / 2 = 3 and then -3, just as 5 * 1 / 2 gives 3.
    const unsigned long long an = static_cast<unsigned long long>(n < 0 ? -n : n);
    const unsigned long long ac = static_cast<unsigned long long>(c < 0 ? -c : c);
    const auto q = static_cast<long long>((an + ac / 2) / ac);
    return negative ? -q : q;
}

// Limits a result to a little under half the int range, so the sum or difference of two such
// values (at most 0x7FFFFFFE) still fits in an int. Rectangle widths taken from mapped points rely
// on this.
int Clamp32(long long v) {
    return static_cast<int>(std::clamp<long long>(v, -0x3FFFFFFF, 0x3FFFFFFF));
}

// Binary mix: bit (2 * pen + destination) of (rop2 - 1) is the result.
std::uint32_t Rop2(int rop2, std::uint32_t p, std::uint32_t d, std::uint32_t mask) {
    // Modes outside 1 to 16 are pulled to the nearest end. R2_COPYPEN is 13, so t is 12, bits 2
    // and 3 are set, and (p & ~d) | (p & d) leaves just p. R2_XORPEN is 7, t is 6, and the two
    // middle terms make p ^ d.
    const int t = std::clamp(rop2, 1, 16) - 1;
    std::uint32_t r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    // The complements above also set the bits over the pixel format, so the mask has to cut them
    // off before the value is stored.
    return r & mask;
}

// Ternary raster operation: bit (4 * pattern + 2 * source + destination) of
// the code is the result.
std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d,
                   std::uint32_t mask) {
    // Shortcuts for common codes; they give the same result as the loop below, without eight
    // rounds per pixel.
    switch (code) {
    case 0xCC:
        return s & mask;
    case 0xEE:
        return (s | d) & mask;
    case 0x88:
        return s & d & mask;
    case 0x66:
        return (s ^ d) & mask;
    case 0xF0:
        return p & mask;
    case 0x5A:
        return (p ^ d) & mask;
    case 0x55:
        return ~d & mask;
    case 0x00:
        return 0;
    case 0xFF:
        return mask;
    default:
        break;
    }
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code >> i & 1)) continue;
        // Each set bit i adds the positions where pattern, source and destination spell i in
        // binary. Bit 6 (110), for example, adds p & s & ~d.
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & mask;
}

// The code depends on the source if some result differs between source bit 0 and source bit 1, so
// bits 0, 1, 4 and 5 are compared with the bits two places higher. SRCCOPY (0xCC) differs there;
// PATCOPY (0xF0) does not.
bool UsesSource(unsigned code) {
    return (((code >> 2) ^ code) & 0x33) != 0;
}
// The same test for the pattern: the low four bits are the results for pattern 0, the high four
// those for pattern 1. PATCOPY (0xF0) has different halves; SRCCOPY (0xCC) has equal ones and
// ignores the brush.
bool UsesPattern(unsigned code) {
    return (((code >> 4) ^ code) & 0x0F) != 0;
}

// Styled cosmetic pens: whether step n of the pattern is drawn.
bool StyleOn(int style, int n) {
    // The patterns repeat after 2 or 24 steps, so a caller may wrap its counter at 24 without a
    // visible seam. A new pattern must have a period that divides 24, or the wrap in
    // DrawLineDevice has to change with it. PS_DASH draws 18 steps and skips 6; PS_DASHDOT draws
    // 9, skips 6, draws 3, skips 6.
    switch (style) {
    case PS_DOT:
        return n % 2 == 0;
    case PS_DASH:
        return n % 24 < 18;
    case PS_DASHDOT: {
        const int s = n % 24;
        return s < 9 || (s >= 15 && s < 18);
    }
    case PS_DASHDOTDOT: {
        const int s = n % 24;
        return s < 9 || (s >= 12 && s < 15) || (s >= 18 && s < 21);
    }
    default:
        return true;
    }
}

// Relies on the dashed styles having consecutive values; PS_SOLID lies below them and PS_NULL
// above.
bool IsStyled(int style) {
    return style >= PS_DASH && style <= PS_DASHDOTDOT;
}

// Row span [x0, x1] (inclusive) of an ellipse inscribed in the half-open box,
// using pixel centres; false when the row misses it.
bool EllipseRow(const CRect& box, int y, int& x0, int& x1) {
    // For a 4 by 4 box at the origin, row 0 has its centre 1.5 above the middle, hx is about 1.32,
    // and the row covers x 1 to 2. Row 1 has hx about 1.94 and covers 0 to 3. An empty or inverted
    // box has no rows, which callers use for rings whose hole has closed.
    if (box.IsRectEmpty()) return false;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double a = box.Width() / 2.0, b = box.Height() / 2.0;
    const double fy = y + 0.5 - cy;
    if (std::fabs(fy) > b) return false;
    // The lower limit of 0 keeps rounding from handing sqrt a negative number.
    const double hx = a * std::sqrt(std::max(0.0, 1.0 - (fy / b) * (fy / b)));
    x0 = static_cast<int>(std::ceil(cx - hx - 0.5));
    x1 = static_cast<int>(std::floor(cx + hx - 0.5));
    return x0 <= x1;
}

// The y difference is negated because device y grows downwards; angles therefore grow
// counterclockwise as seen on the screen, with 0 to the right and a quarter turn at the top.
double Angle(double x, double y, double cx, double cy) {
    return std::atan2(-(y - cy), x - cx);
}

// Brings an angle into one turn counted from 0. fmod keeps the sign of its argument, hence the
// correction for negative values.
double Wrap(double a) {
    const double two = 2 * M_PI;
    a = std::fmod(a, two);
    return a < 0 ? a + two : a;
}

} // namespace

// One horizontal run in device coordinates, before AreaOrigin is added. It may reach outside the
// clip or be empty (x1 <= x0), since MixSpans trims it and draws nothing for an empty one.
struct CDC::Span {
    int y, x0, x1; // half-open in x
};

// Of the attributes that drawing reads, just the font is copied here; pen and brush style, width
// and colour keep the initial values of the state. The object pointers serve as the return values
// of the first SelectObject calls.
CDC::CDC() {
    m_s.penObj = fw::StockPen(BLACK_PEN);
    m_s.brushObj = fw::StockBrush(WHITE_BRUSH);
    m_s.fontObj = fw::StockFont(SYSTEM_FONT);
    m_s.font = m_s.fontObj->LogFont();
}

CDC::~CDC() = default;

// The surface is borrowed: it is kept as a plain pointer that this class does not free, so it has
// to outlive the attachment. The area may lie partly outside the surface; DeviceClip cuts it. The
// selected objects, the mapping and the system clip are left as they are.
void CDC::Attach(fw::Surface* surface, const CRect& deviceArea) {
    m_surface = surface;
    m_area = deviceArea;
    m_area.NormalizeRect();
    m_memory = false;
}

// Covers the whole surface; a null surface gives an empty area and a DC with no target.
void CDC::Attach(fw::Surface* surface) {
    Attach(surface, surface ? CRect(0, 0, surface->Width(), surface->Height()) : CRect());
}

// A limit set from outside the drawing code, in device coordinates relative to the area. It lives
// outside m_s, so RestoreDC and SelectClipRgn(nullptr) do not lift it.
void CDC::SetSystemClip(const CRect& deviceRect) {
    m_systemClip = deviceRect;
    m_systemClip.NormalizeRect();
    m_hasSystemClip = true;
}

// Drops the borrowed surface but keeps the state, so objects and mapping are still selected at the
// next Attach.
void CDC::Detach() {
    m_surface = nullptr;
    m_area = CRect();
}

// Turns this DC into a memory DC. With a null reference the present capabilities stay.
BOOL CDC::CreateCompatibleDC(CDC* reference) {
    if (reference) {
        m_caps = reference->m_caps;
        // The resolved values are stored, not just the raw ones copied above, because the
        // reference may be taking them from its surface. Without this the memory DC would fall
        // back on its own bitmap and report a one-pixel, monochrome device.
        m_caps.horzRes = reference->GetDeviceCaps(HORZRES);
        m_caps.vertRes = reference->GetDeviceCaps(VERTRES);
        m_caps.bitsPixel = reference->GetDeviceCaps(BITSPIXEL);
        m_printing = reference->m_printing;
    }
    m_memory = true;
    m_surface = nullptr;
    // A 1 by 1 monochrome bitmap stands in until a real one is selected, so the DC has a target
    // from the start and SelectObject has an old bitmap to return. Drawing at this stage reaches
    // that one pixel.
    if (!m_defaultBitmap.GetSafeHandle()) m_defaultBitmap.CreateBitmap(1, 1, 1, 1, nullptr);
    m_s.bitmapObj = &m_defaultBitmap;
    m_s.bitmap = m_defaultBitmap.GetSurface();
    return TRUE;
}

// Current and saved states can share ownership of a bitmap's surface, so both are cleared to
// release it. Afterwards Target is null and the drawing methods leave without touching pixels.
BOOL CDC::DeleteDC() {
    m_surface = nullptr;
    m_s.bitmap.reset();
    m_s.bitmapObj = nullptr;
    m_saved.clear();
    m_memory = false;
    return TRUE;
}

fw::Surface* CDC::GetSurface() const {
    return Target();
}

// May be null; methods that touch pixels check this or an empty DeviceClip first.
fw::Surface* CDC::Target() const {
    return m_memory ? m_s.bitmap.get() : m_surface;
}

// The offset from device to surface coordinates. A memory DC covers its whole bitmap, so its
// offset is zero.
CPoint CDC::AreaOrigin() const {
    return m_memory ? CPoint() : m_area.TopLeft();
}

// The part of the device that may be written: area, surface, system clip and the DC's own clip,
// all intersected in device coordinates. A point inside it is a valid surface position once
// AreaOrigin is added, and the pixel loops rely on that instead of checking again. With no target
// it is empty.
CRect CDC::DeviceClip() const {
    fw::Surface* t = Target();
    if (!t) return CRect();
    CRect r = m_memory ? CRect(0, 0, t->Width(), t->Height())
                       : CRect(0, 0, m_area.Width(), m_area.Height());
    // The part of the area that lies on the surface.
    const CPoint o = AreaOrigin();
    // Example: an area 100 by 50 placed at x = -10 on a surface 80 by 60. The surface is (10, 0,
    // 90, 60) in device coordinates, so the result is (10, 0, 90, 50).
    r = r & CRect(-o.x, -o.y, t->Width() - o.x, t->Height() - o.y);
    if (m_hasSystemClip) r = r & m_systemClip;
    if (m_s.hasClip) r = r & m_s.clip;
    return r;
}

int CDC::GetDeviceCaps(int index) const {
    fw::Surface* t = Target();
    // Values set in m_caps win; a zero there means the target's own size or format is used.
    const int w = m_caps.horzRes ? m_caps.horzRes : (t ? t->Width() : 0);
    const int h = m_caps.vertRes ? m_caps.vertRes : (t ? t->Height() : 0);
    const int bits = m_caps.bitsPixel ? m_caps.bitsPixel : (t && t->IsMono() ? 1 : 32);
    const bool mono = bits == 1;
    switch (index) {
    case TECHNOLOGY:
        return m_caps.technology;
    case HORZRES:
        return w;
    case VERTRES:
        return h;
    case HORZSIZE:
        // Pixels to millimetres: 25.4 mm per inch, written as 254 / 10 to stay in integers. 960
        // pixels at 96 per inch give 960 * 254 / 960 = 254 mm.
        return m_caps.horzSizeMm ? m_caps.horzSizeMm
                                 : Clamp32(MulDivRound(w, 254, 10LL * m_caps.logPixelsX));
    case VERTSIZE:
        return m_caps.vertSizeMm ? m_caps.vertSizeMm
                                 : Clamp32(MulDivRound(h, 254, 10LL * m_caps.logPixelsY));
    case BITSPIXEL:
        return mono ? 1 : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return mono ? 2 : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
        return m_caps.logPixelsX;
    case LOGPIXELSY:
        return m_caps.logPixelsY;
    case PHYSICALWIDTH:
        return m_caps.physicalWidth;
    case PHYSICALHEIGHT:
        return m_caps.physicalHeight;
    case PHYSICALOFFSETX:
        return m_caps.physicalOffsetX;
    case PHYSICALOFFSETY:
        return m_caps.physicalOffsetY;
    default:
        return 0;
    }
}

// ---- objects and attributes ----

CPen* CDC::SelectObject(CPen* pen) {
    // Null or a pen without a handle is refused, and the present pen stays. Style, width and
    // colour are copied into the state, and drawing reads those copies; the pointer is kept to be
    // returned as the old pen next time.
    if (!pen || !pen->GetSafeHandle()) return nullptr;
    CPen* old = m_s.penObj;
    m_s.penObj = pen;
    m_s.penStyle = pen->Style();
    m_s.penWidth = pen->Width();
    m_s.penColour = pen->Colour();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->GetSafeHandle()) return nullptr;
    CBrush* old = m_s.brushObj;
    m_s.brushObj = brush;
    m_s.brushStyle = brush->Style();
    m_s.brushColour = brush->Colour();
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->GetSafeHandle()) return nullptr;
    CFont* old = m_s.fontObj;
    m_s.fontObj = font;
    m_s.font = font->LogFont();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Bitmaps can be selected just into memory DCs. The state shares the bitmap's surface, which
    // changes the target, its size and whether pixels are monochrome, so values from PixelOf or
    // Mask must not be carried across this call.
    if (!m_memory || !bitmap || !bitmap->GetSurface()) return nullptr;
    CBitmap* old = m_s.bitmapObj;
    m_s.bitmapObj = bitmap;
    m_s.bitmap = bitmap->GetSurface();
    return old;
}

CGdiObject* CDC::SelectStockObject(int index) {
    // The object's type picks the overload. A null object fails all three casts and ends in the
    // null return, as does a stock object of another kind.
    CGdiObject* obj = fw::StockObject(index);
    if (auto* p = dynamic_cast<CPen*>(obj)) return SelectObject(p);
    if (auto* b = dynamic_cast<CBrush*>(obj)) return SelectObject(b);
    if (auto* f = dynamic_cast<CFont*>(obj)) return SelectObject(f);
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF c) {
    // The high byte is dropped, so stored colours are plain RGB values and compare cleanly.
    return std::exchange(m_s.textColour, c & 0xFFFFFF);
}
COLORREF CDC::SetBkColor(COLORREF c) {
    return std::exchange(m_s.bkColour, c & 0xFFFFFF);
}
int CDC::SetBkMode(int mode) {
    // An unknown mode returns 0 and changes nothing; the two setters below that check their range
    // do the same.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(m_s.bkMode, mode);
}
int CDC::SetROP2(int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return std::exchange(m_s.rop2, rop2);
}
UINT CDC::SetTextAlign(UINT align) {
    return std::exchange(m_s.textAlign, align);
}
int CDC::SetStretchBltMode(int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(m_s.stretchMode, mode);
}

// ---- mapping ----

int CDC::SetMapMode(int mode) {
    // Two modes are supported; others return 0 and change nothing. Going back to MM_TEXT resets
    // the extents to 1, so a later MM_ANISOTROPIC starts unscaled. The origins are kept and count
    // in both modes.
    if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
    const int old = m_s.mapMode;
    m_s.mapMode = mode;
    if (mode == MM_TEXT) m_s.winExt = m_s.vpExt = CSize(1, 1);
    return old;
}

// The window origin is the logical point that lands on the viewport origin, a device point. These
// four setters change the mapping for later calls; nothing already drawn or clipped moves.
CPoint CDC::SetWindowOrg(int x, int y) {
    return std::exchange(m_s.winOrg, CPoint(x, y));
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    return std::exchange(m_s.winOrg, CPoint(m_s.winOrg.x + dx, m_s.winOrg.y + dy));
}
CPoint CDC::SetViewportOrg(int x, int y) {
    return std::exchange(m_s.vpOrg, CPoint(x, y));
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return std::exchange(m_s.vpOrg, CPoint(m_s.vpOrg.x + dx, m_s.vpOrg.y + dy));
}

CSize CDC::SetWindowExt(int cx, int cy) {
    const CSize old = m_s.winExt;
    // Extents are accepted in MM_ANISOTROPIC alone, and zero is refused because ToDevice divides
    // by the window extent. The old value is returned whether or not the new one was taken.
    if (m_s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_s.winExt = CSize(cx, cy);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    const CSize old = m_s.vpExt;
    // Zero is refused here because DPtoLP divides by the viewport extent.
    if (m_s.mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_s.vpExt = CSize(cx, cy);
    return old;
}

CPoint CDC::ToDevice(int x, int y) const {
    // The subtraction is done in 64 bits so that far-off coordinates are clamped instead of
    // overflowing.
    if (m_s.mapMode == MM_TEXT)
        return CPoint(Clamp32(static_cast<long long>(x) - m_s.winOrg.x + m_s.vpOrg.x),
                      Clamp32(static_cast<long long>(y) - m_s.winOrg.y + m_s.vpOrg.y));
    // With window extent 1000, viewport extent 500, window origin 0 and viewport origin 10, x =
    // 301 gives 150.5, rounded to 151, plus 10 = 161. Extents of opposite sign flip the axis.
    return CPoint(
        Clamp32(MulDivRound(static_cast<long long>(x) - m_s.winOrg.x, m_s.vpExt.cx, m_s.winExt.cx) +
                m_s.vpOrg.x),
        Clamp32(MulDivRound(static_cast<long long>(y) - m_s.winOrg.y, m_s.vpExt.cy, m_s.winExt.cy) +
                m_s.vpOrg.y));
}

// Swapped corners or a flipped axis would leave right below left, so the result is put in order;
// the row and column loops of the callers depend on that.
CRect CDC::ToDeviceRect(int l, int t, int r, int b) const {
    CRect d(ToDevice(l, t), ToDevice(r, b));
    d.NormalizeRect();
    return d;
}

void CDC::LPtoDP(POINT* pts, int count) const {
    // A null array is simply skipped.
    for (int i = 0; pts && i < count; ++i)
        pts[i] = ToDevice(pts[i].x, pts[i].y);
}

void CDC::LPtoDP(RECT* r) const {
    if (!r) return;
    // The corners are mapped one by one and, unlike in ToDeviceRect, not sorted: a flipped axis
    // leaves the rectangle inverted.
    const CPoint a = ToDevice(r->left, r->top), b = ToDevice(r->right, r->bottom);
    *r = CRect(a, b);
}

void CDC::LPtoDP(SIZE* s) const {
    if (!s) return;
    // A size has no position, so the origins play no part and the result keeps the sign it had.
    s->cx = ScaleX(s->cx);
    s->cy = ScaleY(s->cy);
}

void CDC::DPtoLP(POINT* pts, int count) const {
    for (int i = 0; pts && i < count; ++i) {
        // The inverse of ToDevice, with the extents changing places. When the mapping shrinks,
        // several logical points share a device point, so a round trip can come back slightly off.
        if (m_s.mapMode == MM_TEXT) {
            pts[i].x = Clamp32(static_cast<long long>(pts[i].x) - m_s.vpOrg.x + m_s.winOrg.x);
            pts[i].y = Clamp32(static_cast<long long>(pts[i].y) - m_s.vpOrg.y + m_s.winOrg.y);
        } else {
            pts[i].x = Clamp32(MulDivRound(static_cast<long long>(pts[i].x) - m_s.vpOrg.x,
                                           m_s.winExt.cx, m_s.vpExt.cx) +
                               m_s.winOrg.x);
            pts[i].y = Clamp32(MulDivRound(static_cast<long long>(pts[i].y) - m_s.vpOrg.y,
                                           m_s.winExt.cy, m_s.vpExt.cy) +
                               m_s.winOrg.y);
        }
    }
}

void CDC::DPtoLP(RECT* r) const {
    if (!r) return;
    POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
    DPtoLP(p, 2);
    *r = CRect(p[0], p[1]);
}

void CDC::DPtoLP(SIZE* s) const {
    if (!s) return;
    s->cx = UnscaleX(s->cx);
    s->cy = UnscaleY(s->cy);
}

// Sizes (not positions) through the mapping, signs of the extents ignored.
int CDC::ScaleX(int v) const {
    // Absolute extents keep a length positive on a flipped axis: a width of 10 with extents 1 and
    // -2 becomes 20, not -20.
    return m_s.mapMode == MM_TEXT
               ? v
               : Clamp32(MulDivRound(v, std::abs(m_s.vpExt.cx), std::abs(m_s.winExt.cx)));
}
int CDC::ScaleY(int v) const {
    return m_s.mapMode == MM_TEXT
               ? v
               : Clamp32(MulDivRound(v, std::abs(m_s.vpExt.cy), std::abs(m_s.winExt.cy)));
}
int CDC::UnscaleX(int v) const {
    return m_s.mapMode == MM_TEXT
               ? v
               : Clamp32(MulDivRound(v, std::abs(m_s.winExt.cx), std::abs(m_s.vpExt.cx)));
}
int CDC::UnscaleY(int v) const {
    return m_s.mapMode == MM_TEXT
               ? v
               : Clamp32(MulDivRound(v, std::abs(m_s.winExt.cy), std::abs(m_s.vpExt.cy)));
}

// ---- clipping and saved states ----

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    // The clip is stored in device coordinates, so a later change of mapping does not move it.
    // Repeated calls can only narrow it; SelectClipRgn(nullptr) or RestoreDC widens it again.
    const CRect d = ToDeviceRect(l, t, r, b);
    m_s.clip = m_s.hasClip ? (m_s.clip & d) : d;
    m_s.hasClip = true;
    // The answer is about the whole visible region, so it is NULLREGION too when the new clip lies
    // outside the area or the system clip.
    return DeviceClip().IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::SelectClipRgn(std::nullptr_t) {
    // Removes the DC's own clip; the area, surface and system limits still apply.
    m_s.hasClip = false;
    m_s.clip = CRect();
    return SIMPLEREGION;
}

int CDC::GetClipBox(RECT* r) const {
    const CRect d = DeviceClip();
    if (!r) return ERROR;
    if (d.IsRectEmpty()) {
        *r = CRect();
        return NULLREGION;
    }
    // The box is returned in logical units, and a flipped axis can swap its sides, hence the
    // sorting.
    CRect l = d;
    DPtoLP(&l);
    l.NormalizeRect();
    *r = l;
    return SIMPLEREGION;
}

int CDC::SaveDC() {
    // The returned number is the depth of the stack after the push, counted from 1, and is what
    // RestoreDC takes back.
    m_saved.push_back(m_s);
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    // Positive numbers name a level, negative ones count back from the top. With three states
    // saved, -1 picks index 2 and 2 picks index 1. Zero and levels that do not exist fail without
    // changing anything.
    const long long index =
        saved < 0 ? static_cast<long long>(m_saved.size()) + saved : saved - 1LL;
    if (saved == 0 || index < 0 || index >= static_cast<long long>(m_saved.size())) return FALSE;
    m_s = m_saved[static_cast<size_t>(index)];
    // The restored state and the ones saved after it are dropped, so a level can be restored once.
    // The selected bitmap is part of the state, so a memory DC may change its target here.
    m_saved.resize(static_cast<size_t>(index));
    return TRUE;
}

// ---- pixels ----

std::uint32_t CDC::Mask() const {
    // The bits a stored pixel uses: one on a monochrome surface, 24 on a colour one.
    fw::Surface* t = Target();
    return t && t->IsMono() ? 1u : 0xFFFFFFu;
}

std::uint32_t CDC::PixelOf(COLORREF c) const {
    // Colours are converted to the format of the current target; the result is meaningful for that
    // surface alone.
    fw::Surface* t = Target();
    return t && t->IsMono() ? fw::ToMono(c) : fw::ToPixel(c);
}

void CDC::Mix(int x, int y, std::uint32_t colour) {
    // Also covers a missing target, since the clip is then empty and holds no point.
    if (!DeviceClip().PtInRect(CPoint(x, y))) return;
    fw::Surface* t = Target();
    const CPoint o = AreaOrigin();
    const int sx = x + o.x, sy = y + o.y;
    t->Set(sx, sy, Rop2(m_s.rop2, colour, t->Get(sx, sy), Mask()));
}

// Each span is mixed in turn, so spans passed together must not overlap: with an exclusive-or mode
// a pixel covered twice would return to its old value. The callers build disjoint runs for this
// reason.
void CDC::MixSpans(const std::vector<Span>& spans, std::uint32_t colour) {
    fw::Surface* t = Target();
    if (!t) return;
    const CRect clip = DeviceClip();
    const CPoint o = AreaOrigin();
    const std::uint32_t mask = Mask();
    for (const Span& s : spans) {
        if (s.y < clip.top || s.y >= clip.bottom) continue;
        // Trimming to the clip here lets callers pass spans of full width and keeps the row index
        // within the surface.
        const int x0 = std::max(s.x0, static_cast<int>(clip.left));
        const int x1 = std::min(s.x1, static_cast<int>(clip.right));
        std::uint32_t* row = t->Row(s.y + o.y);
        for (int x = x0; x < x1; ++x)
            row[x + o.x] = Rop2(m_s.rop2, colour, row[x + o.x], mask);
    }
}

// Fills a device rectangle by a ternary code with a solid pattern already in surface format. The
// source is passed as 0, so codes that read a source must be kept away from here, as PatBlt and
// Blit do with UsesSource.
void CDC::Rop3Rect(const CRect& device, DWORD rop, std::uint32_t pattern) {
    fw::Surface* t = Target();
    if (!t) return;
    const CRect r = device & DeviceClip();
    const CPoint o = AreaOrigin();
    // The truth table sits in bits 16 to 23 of the raster operation: PATCOPY, 0x00F00021, gives
    // 0xF0.
    const unsigned code = rop >> 16 & 0xFF;
    const std::uint32_t mask = Mask();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = t->Row(y + o.y);
        for (int x = r.left; x < r.right; ++x)
            row[x + o.x] = Rop3(code, pattern, 0, row[x + o.x], mask);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
    // Recorded before the clip test, so a pixel that falls outside is still in the record.
    Record(GdiCall::SetPixel, {CPoint(x, y)}, {}, 0, c);
    fw::Surface* t = Target();
    const CPoint d = ToDevice(x, y);
    if (!t || !DeviceClip().PtInRect(d)) return CLR_INVALID;
    const CPoint o = AreaOrigin();
    const std::uint32_t v = PixelOf(c);
    // Set directly: the ROP2 mode has no influence on this call. The returned colour is the one
    // stored, so a monochrome target answers black or white.
    t->Set(d.x + o.x, d.y + o.y, v);
    return t->IsMono() ? (v ? RGB(255, 255, 255) : RGB(0, 0, 0)) : fw::ToColorRef(v);
}

COLORREF CDC::GetPixel(int x, int y) const {
    fw::Surface* t = Target();
    const CPoint d = ToDevice(x, y);
    if (!t || !DeviceClip().PtInRect(d)) return CLR_INVALID;
    const CPoint o = AreaOrigin();
    const std::uint32_t v = t->Get(d.x + o.x, d.y + o.y);
    return t->IsMono() ? (v ? RGB(255, 255, 255) : RGB(0, 0, 0)) : fw::ToColorRef(v);
}

// ---- lines and shapes ----

int CDC::DevicePenWidth() const {
    // In MM_TEXT a width of 0 or 1 is one pixel. Elsewhere just 0 stays one pixel, while 1 is
    // scaled like other widths: with a viewport three times the window it becomes 3. The
    // horizontal scale is used for both directions, and the width does not drop below 1.
    if (m_s.penWidth <= 1 && m_s.mapMode == MM_TEXT) return 1;
    if (m_s.penWidth == 0) return 1;
    return std::max(1, ScaleX(m_s.penWidth));
}

// Draws one segment in device coordinates: very long lines are cut first, pens one pixel wide go
// through Bresenham with the dash pattern, and wider pens are collected into spans and drawn
// solid.
void CDC::DrawLineDevice(CPoint a, CPoint b) {
    if (m_s.penStyle == PS_NULL || !Target()) return;
    const int w = DevicePenWidth();
    const std::uint32_t pen = PixelOf(m_s.penColour);
    {
        // A line far longer than the visible area (a plot value far outside
        // its box) is first cut to the area with a margin, so drawing costs
        // what is visible, not what the coordinates say.  Shorter lines are
        // drawn whole, pixel for pixel.
        const CRect clip = DeviceClip();
        if (clip.IsRectEmpty()) return;
        // The larger distance is also the number of Bresenham steps. For a clip of 640 by 480 the
        // limit is 4 * 1120 + 1024 = 5504 steps.
        const long long len = std::max(std::llabs(static_cast<long long>(b.x) - a.x),
                                       std::llabs(static_cast<long long>(b.y) - a.y));
        if (len > 4LL * (clip.Width() + clip.Height()) + 1024) {
            // The margin exceeds the pen width, so a wide pen still covers the edge of the clip
            // and its round end at the cut stays out of sight.
            const double m = w + 2.0;
            const double x0 = a.x, y0 = a.y, ddx = static_cast<double>(b.x) - a.x,
                         ddy = static_cast<double>(b.y) - a.y;
            // The line is a + t * (b - a) with t from 0 to 1. Each side of the enlarged clip
            // limits t: for negative p the line is coming in and t0 rises, for positive p it is
            // going out and t1 falls.
            double t0 = 0, t1 = 1;
            const double p[4] = {-ddx, ddx, -ddy, ddy};
            const double q[4] = {x0 - (clip.left - m), (clip.right + m) - x0, y0 - (clip.top - m),
                                 (clip.bottom + m) - y0};
            for (int i = 0; i < 4; ++i) {
                // The line runs parallel to this side; it is either wholly outside, and nothing is
                // drawn, or this side sets no limit.
                if (p[i] == 0) {
                    if (q[i] < 0) return;
                    continue;
                }
                const double t = q[i] / p[i];
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
            // It leaves before it enters, so it passes the clip by.
            if (t0 > t1) return;
            const CPoint na(static_cast<int>(std::lround(x0 + t0 * ddx)),
                            static_cast<int>(std::lround(y0 + t0 * ddy)));
            // If the far end was not cut, b is kept exactly, so the next segment still joins at
            // the same pixel.
            const CPoint nb = t1 >= 1 ? b
                                      : CPoint(static_cast<int>(std::lround(x0 + t1 * ddx)),
                                               static_cast<int>(std::lround(y0 + t1 * ddy)));
            // The pattern moves on by the steps that were cut away, so dashes fall where the whole
            // line would have put them. With 10000 steps and t0 = 0.25, 2500 are skipped and the
            // counter moves by 2500 % 24 = 4.
            if (IsStyled(m_s.penStyle))
                m_s.styleStep = static_cast<int>(
                    (m_s.styleStep + std::llround(t0 * static_cast<double>(len))) % 24);
            a = na;
            b = nb;
        }
    }
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x),
              dy = std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    if (w <= 1) {
        // Bresenham; the end point itself is left out.
        const bool styled = IsStyled(m_s.penStyle);
        const std::uint32_t bk = PixelOf(m_s.bkColour);
        const CRect clip = DeviceClip();
        long long err = dx - dy;
        long long x = a.x, y = a.y;
        const long long steps = std::max(dx, dy);
        // From (0, 0) to (3, 1) this draws (0, 0), (1, 0) and (2, 1). Leaving out the end lets the
        // next segment of a polyline draw the shared pixel once, which matters with exclusive-or;
        // it also means that a line of zero length draws nothing.
        for (long long i = 0; i < steps; ++i) {
            const bool inside =
                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            // Gaps are painted in the background colour in OPAQUE mode and left alone in
            // TRANSPARENT mode.
            if (!styled || StyleOn(m_s.penStyle, m_s.styleStep)) {
                if (inside) Mix(static_cast<int>(x), static_cast<int>(y), pen);
            } else if (m_s.bkMode == OPAQUE && inside) {
                Mix(static_cast<int>(x), static_cast<int>(y), bk);
            }
            // The counter also advances over pixels outside the clip, so the dashes do not shift
            // when a window is repainted in part. It stays in the state and carries on into the
            // next LineTo.
            if (styled) m_s.styleStep = (m_s.styleStep + 1) % 24;
            // Both tests use the same saved value, since the first may change err; when both hold
            // the step is diagonal.
            const long long e2 = 2 * err;
            if (e2 > -dy) err -= dy, x += sx;
            if (e2 < dx) err += dx, y += sy;
        }
        return;
    }
    // Wide pens: a disc of the pen's width swept along the line, end points
    // included (round ends).  Each row of the swept shape is one run, so every
    // pixel is mixed once even with exclusive-or.
    const double rad = w / 2.0, c = (w - 1) / 2.0;
    const int base = (w - 1) / 2;
    // One entry per row of the disc, as inclusive columns; {1, 0} marks a row with no pixels. For
    // w = 5 the rows are 1 to 3, three times 0 to 4, and 1 to 3.
    std::vector<std::pair<int, int>> disc(static_cast<size_t>(w), {1, 0});
    for (int iy = 0; iy < w; ++iy) {
        const double fy = iy - c;
        if (fy * fy > rad * rad) continue;
        const double hx = std::sqrt(rad * rad - fy * fy);
        disc[static_cast<size_t>(iy)] = {static_cast<int>(std::ceil(c - hx)),
                                         static_cast<int>(std::floor(c + hx))};
    }
    // The disc reaches base pixels up and left of the line and w - 1 - base down and right, so an
    // even width has its extra pixel at the lower right.
    const int top = std::min(a.y, b.y) - base, bottom = std::max(a.y, b.y) - base + w;
    const CRect clip = DeviceClip();
    const int rowFrom = std::max(top, static_cast<int>(clip.top)),
              rowTo = std::min(bottom, static_cast<int>(clip.bottom));
    if (rowFrom >= rowTo) return;
    // The leftmost and rightmost column per row, starting inverted so that an untouched row is
    // recognised below. Just the rows inside the clip are kept, which limits the memory.
    std::vector<std::pair<int, int>> rows(static_cast<size_t>(rowTo - rowFrom),
                                          {INT32_MAX, INT32_MIN});
    long long err = dx - dy;
    long long x = a.x, y = a.y;
    const long long steps = std::max(dx, dy);
    // The end point is included here, so a wide line of zero length leaves a dot.
    for (long long i = 0; i <= steps; ++i) {
        for (int iy = 0; iy < w; ++iy) {
            const auto [d0, d1] = disc[static_cast<size_t>(iy)];
            if (d0 > d1) continue;
            const long long ry = y - base + iy;
            if (ry < rowFrom || ry >= rowTo) continue;
            auto& r = rows[static_cast<size_t>(ry - rowFrom)];
            r.first = std::min(r.first, static_cast<int>(x - base + d0));
            r.second = std::max(r.second, static_cast<int>(x - base + d1));
        }
        const long long e2 = 2 * err;
        if (e2 > -dy) err -= dy, x += sx;
        if (e2 < dx) err += dx, y += sy;
    }
    std::vector<Span> spans;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first <= rows[i].second)
            spans.push_back({rowFrom + static_cast<int>(i), rows[i].first, rows[i].second + 1});
    MixSpans(spans, pen);
}

CPoint CDC::MoveTo(int x, int y) {
    Record(GdiCall::MoveTo, {CPoint(x, y)});
    // A new start begins the dash pattern afresh, while a chain of LineTo calls continues it. The
    // position is kept in logical units.
    m_s.styleStep = 0;
    return std::exchange(m_s.pos, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    Record(GdiCall::LineTo, {m_s.pos, CPoint(x, y)});
    // Both ends are mapped now, so a mapping changed since MoveTo also applies to the start point.
    DrawLineDevice(ToDevice(m_s.pos.x, m_s.pos.y), ToDevice(x, y));
    m_s.pos = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    Record(GdiCall::Polyline, std::vector<CPoint>(pts, pts + count));
    // The pattern starts at 0 and runs on across the corners. The counter of a LineTo chain is put
    // back afterwards, and the current position is neither used nor moved.
    const int step = std::exchange(m_s.styleStep, 0);
    for (int i = 1; i < count; ++i)
        DrawLineDevice(ToDevice(pts[i - 1].x, pts[i - 1].y), ToDevice(pts[i].x, pts[i].y));
    m_s.styleStep = step;
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int count) {
    if (!pts || count < 2) return FALSE;
    Record(GdiCall::Polygon, std::vector<CPoint>(pts, pts + count));
    // Points are mapped once, so the fill and the outline work from identical corners.
    std::vector<CPoint> d(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        d[static_cast<size_t>(i)] = ToDevice(pts[i].x, pts[i].y);
    // Two points enclose no area; they get an outline only.
    if (m_s.brushStyle != BS_NULL && count >= 3) {
        // Even-odd scan conversion at pixel centres; right edges left out.
        int y0 = d[0].y, y1 = d[0].y;
        for (const CPoint& p : d)
            y0 = std::min(y0, static_cast<int>(p.y)), y1 = std::max(y1, static_cast<int>(p.y));
        const CRect clip = DeviceClip();
        y0 = std::max(y0, static_cast<int>(clip.top));
        y1 = std::min(y1, static_cast<int>(clip.bottom));
        std::vector<Span> spans;
        std::vector<double> xs;
        for (int y = y0; y < y1; ++y) {
            // Corners have whole coordinates, so a centre at .5 does not hit one. Each row then
            // crosses the closed outline an even number of times, and the crossings can be taken
            // in pairs.
            const double yc = y + 0.5;
            xs.clear();
            for (size_t i = 0; i < d.size(); ++i) {
                const CPoint& p = d[i];
                const CPoint& q = d[(i + 1) % d.size()];
                if (p.y == q.y) continue;
                const double ya = std::min(p.y, q.y), yb = std::max(p.y, q.y);
                if (yc < ya || yc >= yb) continue;
                xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
            }
            std::sort(xs.begin(), xs.end());
            // A pixel belongs to the run if its centre is at or right of the left crossing and
            // left of the right one. Crossings at 2.5 and 5.5 give pixels 2, 3 and 4, so polygons
            // sharing an edge do not overlap.
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                spans.push_back({y, static_cast<int>(std::ceil(xs[i] - 0.5)),
                                 static_cast<int>(std::ceil(xs[i + 1] - 0.5))});
        }
        MixSpans(spans, PixelOf(m_s.brushColour));
    }
    // The outline goes on top of the fill. The last segment returns to the first point, and as
    // thin segments leave out their end, each corner is drawn by the segment that starts there.
    const int step = std::exchange(m_s.styleStep, 0);
    for (size_t i = 0; i < d.size(); ++i)
        DrawLineDevice(d[i], d[(i + 1) % d.size()]);
    m_s.styleStep = step;
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    Record(GdiCall::Rectangle, {CPoint(l, t), CPoint(r, b)});
    // The call has been recorded by now, so a DC without a target still yields its record.
    if (!Target()) return FALSE;
    const CRect d = ToDeviceRect(l, t, r, b);
    std::vector<Span> frame, fill;
    if (m_s.penStyle == PS_NULL) {
        // Without a pen the filled area is one pixel smaller at right and bottom.
        const CRect clip = DeviceClip();
        for (int y = std::max(d.top, clip.top); y < std::min(d.bottom - 1, clip.bottom); ++y)
            fill.push_back({y, static_cast<int>(d.left), static_cast<int>(d.right) - 1});
    } else {
        const int w = DevicePenWidth();
        // The pen is centred on the edge pixel. For an edge from 10 to 20 and w = 3, outer runs
        // from 9 to 21 and inner from 12 to 18, leaving three pixels each side. With w = 4 the
        // extra pixel goes right: 9 to 22 around 13 to 18.
        const int h1 = (w - 1) / 2, h2 = w / 2;
        const CRect outer(d.left - h1, d.top - h1, d.right + h2, d.bottom + h2);
        const CRect inner(d.left + h2 + 1, d.top + h2 + 1, d.right - 1 - h1, d.bottom - 1 - h1);
        const CRect clip = DeviceClip();
        for (int y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
            // Rows of the top and bottom bars, or a pen so wide that no inside is left: the whole
            // row is frame.
            if (inner.IsRectEmpty() || y < inner.top || y >= inner.bottom) {
                frame.push_back({y, static_cast<int>(outer.left), static_cast<int>(outer.right)});
            } else {
                frame.push_back({y, static_cast<int>(outer.left), static_cast<int>(inner.left)});
                frame.push_back({y, static_cast<int>(inner.right), static_cast<int>(outer.right)});
                fill.push_back({y, static_cast<int>(inner.left), static_cast<int>(inner.right)});
            }
        }
    }
    // Frame and fill share no pixel, so each is mixed once whatever the ROP2 mode.
    if (m_s.brushStyle != BS_NULL) MixSpans(fill, PixelOf(m_s.brushColour));
    MixSpans(frame, PixelOf(m_s.penColour));
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    Record(GdiCall::Ellipse, {CPoint(l, t), CPoint(r, b)});
    if (!Target()) return FALSE;
    const CRect d = ToDeviceRect(l, t, r, b);
    const bool pen = m_s.penStyle != PS_NULL;
    const int w = pen ? DevicePenWidth() : 0;
    CRect outer = d;
    // The box grows by half the pen and the hole is the grown box less the full width: an edge
    // from 10 to 20 with w = 3 gives 9 to 21 and 12 to 18.
    if (w > 1) outer.InflateRect((w - 1) / 2, (w - 1) / 2);
    CRect inner = outer;
    inner.DeflateRect(w, w);
    std::vector<Span> frame, fill;
    const CRect clip = DeviceClip();
    for (int y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
        int o0, o1, i0, i1;
        if (!EllipseRow(outer, y, o0, o1)) continue;
        // Without a pen the fill takes the whole ellipse; there is no one-pixel reduction as in
        // Rectangle.
        if (!pen) {
            fill.push_back({y, o0, o1 + 1});
        } else if (!EllipseRow(inner, y, i0, i1)) {
            frame.push_back({y, o0, o1 + 1});
        } else {
            frame.push_back({y, o0, i0});
            frame.push_back({y, i1 + 1, o1 + 1});
            fill.push_back({y, i0, i1 + 1});
        }
    }
    if (m_s.brushStyle != BS_NULL) MixSpans(fill, PixelOf(m_s.brushColour));
    if (pen) MixSpans(frame, PixelOf(m_s.penColour));
    return TRUE;
}

BOOL CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Record(GdiCall::Arc, {CPoint(l, t), CPoint(r, b), CPoint(x1, y1), CPoint(x2, y2)});
    // An arc has no fill, so without a pen there is nothing to draw.
    if (!Target() || m_s.penStyle == PS_NULL) return FALSE;
    const CRect d = ToDeviceRect(l, t, r, b);
    // The two points need not lie on the ellipse; they give just the directions from the centre at
    // which the arc starts and ends.
    const CPoint ps = ToDevice(x1, y1), pe = ToDevice(x2, y2);
    const int w = DevicePenWidth();
    CRect outer = d;
    if (w > 1) outer.InflateRect((w - 1) / 2, (w - 1) / 2);
    CRect inner = outer;
    inner.DeflateRect(w, w);
    const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
    const double as = Angle(ps.x, ps.y, cx, cy);
    // The arc runs counterclockwise. From a start at the right (0) to an end at the top (a quarter
    // turn) the sweep is a quarter turn, and the upper right part is drawn.
    double sweep = Wrap(Angle(pe.x, pe.y, cx, cy) - as);
    if (sweep == 0) sweep = 2 * M_PI; // the same radial: the whole ellipse
    std::vector<Span> spans;
    const CRect clip = DeviceClip();
    // Takes a run of ring pixels and keeps those whose centre lies within the sweep, joining
    // neighbours into one span. The columns are cut to the clip first because each pixel costs an
    // arc tangent.
    auto add = [&](int y, int x0, int x1) {
        for (int x = std::max(x0, static_cast<int>(clip.left));
             x < std::min(x1, static_cast<int>(clip.right)); ++x) {
            if (Wrap(Angle(x + 0.5, y + 0.5, cx, cy) - as) <= sweep) {
                if (!spans.empty() && spans.back().y == y && spans.back().x1 == x)
                    ++spans.back().x1;
                else
                    spans.push_back({y, x, x + 1});
            }
        }
    };
    for (int y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
        int o0, o1, i0, i1;
        if (!EllipseRow(outer, y, o0, o1)) continue;
        if (!EllipseRow(inner, y, i0, i1)) {
            add(y, o0, o1 + 1);
        } else {
            add(y, o0, i0);
            add(y, i1 + 1, o1 + 1);
        }
    }
    MixSpans(spans, PixelOf(m_s.penColour));
    return TRUE;
}

// ---- fills and blits ----

void CDC::FillRect(const RECT& r, CBrush* brush) {
    Record(GdiCall::FillRect, {CPoint(r.left, r.top), CPoint(r.right, r.bottom)});
    // The brush passed in is used, not the selected one, and the ROP2 mode does not apply. A null
    // brush fills nothing.
    if (!brush || !brush->GetSafeHandle() || brush->Style() == BS_NULL) return;
    Rop3Rect(ToDeviceRect(r.left, r.top, r.right, r.bottom), PATCOPY, PixelOf(brush->Colour()));
}

void CDC::FillSolidRect(const RECT& r, COLORREF c) {
    Record(GdiCall::FillSolidRect, {CPoint(r.left, r.top), CPoint(r.right, r.bottom)}, {}, 0, c);
    // The background colour stays changed after the call. The record above was made first, so it
    // shows the previous one.
    SetBkColor(c);
    Rop3Rect(ToDeviceRect(r.left, r.top, r.right, r.bottom), PATCOPY, PixelOf(c));
}

void CDC::FrameRect(const RECT& r, CBrush* brush) {
    Record(GdiCall::FrameRect, {CPoint(r.left, r.top), CPoint(r.right, r.bottom)});
    if (!brush || !brush->GetSafeHandle() || brush->Style() == BS_NULL) return;
    const CRect d = ToDeviceRect(r.left, r.top, r.right, r.bottom);
    if (d.IsRectEmpty()) return;
    const std::uint32_t p = PixelOf(brush->Colour());
    // The frame is one device pixel thick whatever the mapping. The side strips leave out the
    // corners already covered by the top and bottom rows.
    Rop3Rect(CRect(d.left, d.top, d.right, d.top + 1), PATCOPY, p);
    Rop3Rect(CRect(d.left, d.bottom - 1, d.right, d.bottom), PATCOPY, p);
    Rop3Rect(CRect(d.left, d.top + 1, d.left + 1, d.bottom - 1), PATCOPY, p);
    Rop3Rect(CRect(d.right - 1, d.top + 1, d.right, d.bottom - 1), PATCOPY, p);
}

void CDC::InvertRect(const RECT& r) {
    Record(GdiCall::InvertRect, {CPoint(r.left, r.top), CPoint(r.right, r.bottom)});
    // Inverting the same rectangle twice restores it. The pattern is not read by this code, so 0
    // will do.
    Rop3Rect(ToDeviceRect(r.left, r.top, r.right, r.bottom), DSTINVERT, 0);
}

void CDC::DrawFocusRect(const RECT& r) {
    Record(GdiCall::DrawFocusRect, {CPoint(r.left, r.top), CPoint(r.right, r.bottom)});
    fw::Surface* t = Target();
    if (!t) return;
    const CRect d = ToDeviceRect(r.left, r.top, r.right, r.bottom);
    if (d.IsRectEmpty()) return;
    const CRect clip = DeviceClip();
    const CPoint o = AreaOrigin();
    const std::uint32_t mask = Mask();
    // Flips the pixels whose x + y is even, giving a dotted frame that a second call with the same
    // rectangle removes. The dots follow device coordinates, not the corner of the rectangle.
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) == 0 && clip.PtInRect(CPoint(x, y)))
            t->Set(x + o.x, y + o.y, t->Get(x + o.x, y + o.y) ^ mask);
    };
    // Each frame pixel once: the top and bottom rows whole, the sides between.
    const int x0 = std::max(d.left, clip.left - 1), x1 = std::min(d.right, clip.right + 1);
    for (int x = x0; x < x1; ++x) {
        invert(x, d.top);
        // In a rectangle one pixel high the bottom row is the top row; flipping it again would
        // erase it. The test on the sides below guards a width of one in the same way.
        if (d.bottom - 1 > d.top) invert(x, d.bottom - 1);
    }
    const int y0 = std::max(d.top + 1, clip.top - 1), y1 = std::min(d.bottom - 1, clip.bottom + 1);
    for (int y = y0; y < y1; ++y) {
        invert(d.left, y);
        if (d.right - 1 > d.left) invert(d.right - 1, y);
    }
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
    Record(GdiCall::PatBlt, {CPoint(x, y), CPoint(x + w, y + h)}, {}, rop);
    if (!Target()) return FALSE;
    const unsigned code = rop >> 16 & 0xFF;
    // There is no source here, so a code that needs one is refused.
    if (UsesSource(code)) return FALSE;
    // A null brush with a code that reads the pattern succeeds without drawing, while codes such
    // as DSTINVERT still work.
    if (UsesPattern(code) && m_s.brushStyle == BS_NULL) return TRUE;
    Rop3Rect(ToDeviceRect(x, y, x + w, y + h), rop, PixelOf(m_s.brushColour));
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    Record(GdiCall::BitBlt, {CPoint(x, y), CPoint(x + w, y + h), CPoint(xs, ys)}, {}, rop);
    // Source and destination get the same logical size, but each DC maps it by its own extents, so
    // a BitBlt between differently scaled DCs stretches too.
    return Blit(x, y, w, h, src, xs, ys, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs,
                     DWORD rop) {
    Record(GdiCall::StretchBlt,
           {CPoint(x, y), CPoint(x + w, y + h), CPoint(xs, ys), CPoint(xs + ws, ys + hs)}, {}, rop);
    return Blit(x, y, w, h, src, xs, ys, ws, hs, rop);
}

// Shared by BitBlt and StretchBlt. For each visible destination pixel it finds the source pixels
// behind it, merges them by the stretch mode, converts between colour and monochrome, and applies
// the ternary code.
BOOL CDC::Blit(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    fw::Surface* t = Target();
    if (!t) return FALSE;
    const unsigned code = rop >> 16 & 0xFF;
    if (UsesPattern(code) && m_s.brushStyle == BS_NULL) return TRUE;
    const std::uint32_t pattern = PixelOf(m_s.brushColour);
    const CPoint d0 = ToDevice(x, y), d1 = ToDevice(x + w, y + h);
    // Codes without a source go the way of PatBlt, and src may then be null.
    if (!UsesSource(code)) {
        Rop3Rect(ToDeviceRect(x, y, x + w, y + h), rop, pattern);
        return TRUE;
    }
    fw::Surface* s = src ? src->Target() : nullptr;
    if (!s) return FALSE;
    const CPoint s0 = src->ToDevice(xs, ys), s1 = src->ToDevice(xs + ws, ys + hs);
    // The picture is mirrored when one of the two runs backwards, through a negative size or a
    // flipped axis; two reversals cancel out.
    const bool mirrorX = (d1.x < d0.x) != (s1.x < s0.x);
    const bool mirrorY = (d1.y < d0.y) != (s1.y < s0.y);
    // From here on both rectangles are a top left corner and a positive size, in 64 bits so the
    // products below have room.
    const long long DX = std::min(d0.x, d1.x), DY = std::min(d0.y, d1.y);
    const long long DW = std::llabs(static_cast<long long>(d1.x) - d0.x),
                    DH = std::llabs(static_cast<long long>(d1.y) - d0.y);
    const long long SX = std::min(s0.x, s1.x), SY = std::min(s0.y, s1.y);
    const long long SW = std::llabs(static_cast<long long>(s1.x) - s0.x),
                    SH = std::llabs(static_cast<long long>(s1.y) - s0.y);
    if (DW == 0 || DH == 0 || SW == 0 || SH == 0) return TRUE;

    // The source is read only inside its own area and surface.
    const CRect srcArea = src->m_memory ? CRect(0, 0, s->Width(), s->Height())
                                        : CRect(0, 0, src->m_area.Width(), src->m_area.Height());
    const CPoint so = src->AreaOrigin();
    // In device coordinates of the source DC. Its clip rectangles are not applied; they limit
    // drawing on it, not reading from it.
    const CRect srcValid = srcArea & CRect(-so.x, -so.y, s->Width() - so.x, s->Height() - so.y);
    // Reading and writing the same surface (a page enlarged in place, a
    // scroll): work from a copy of the part of the source that is read.
    fw::Surface copy;
    const fw::Surface* from = s;
    CPoint fromOrigin = so;
    if (s == t) {
        // Without the copy, rows written early would be read again as source when the two
        // rectangles overlap.
        const long long l = std::max<long long>(SX, srcValid.left),
                        r = std::min<long long>(SX + SW, srcValid.right);
        const long long tp = std::max<long long>(SY, srcValid.top),
                        b = std::min<long long>(SY + SH, srcValid.bottom);
        if (l >= r || tp >= b) return TRUE;
        copy = fw::Surface(static_cast<int>(r - l), static_cast<int>(b - tp), s->GetFormat());
        for (long long y = tp; y < b; ++y)
            std::copy_n(s->Row(static_cast<int>(y + so.y)) + (l + so.x), r - l,
                        copy.Row(static_cast<int>(y - tp)));
        from = &copy;
        // The copy starts at (l, tp), so the negated corner turns the same source coordinates into
        // indexes of the copy, and the loop below needs no second case.
        fromOrigin = CPoint(static_cast<int>(-l), static_cast<int>(-tp));
    }
    const bool srcMono = s->IsMono(), dstMono = t->IsMono();
    // Colours for a monochrome source come from the destination DC, in its format, whereas the
    // colour that counts as white in a colour source comes from the source DC.
    const std::uint32_t fg = PixelOf(m_s.textColour), bg = PixelOf(m_s.bkColour);
    const std::uint32_t srcBk = fw::ToPixel(src->m_s.bkColour);
    const std::uint32_t mask = Mask();
    const int mode = m_s.stretchMode;
    const CRect clip = DeviceClip();
    const CPoint o = AreaOrigin();

    // The loops visit just the visible part, but i and j still count from the corner of the full
    // rectangle, so clipping does not alter the scaling.
    const long long jy0 = std::max<long long>(0, clip.top - DY),
                    jy1 = std::min<long long>(DH, clip.bottom - DY);
    const long long ix0 = std::max<long long>(0, clip.left - DX),
                    ix1 = std::min<long long>(DW, clip.right - DX);
    for (long long j = jy0; j < jy1; ++j) {
        const long long jj = mirrorY ? DH - 1 - j : j;
        // The source rows behind one destination row. Shrinking 10 rows to 4, row 1 takes rows 2
        // to 4. Enlarging 2 rows to 5, row 1 gets the empty range 0 to 0, which is widened to row
        // 0. COLORONCOLOR and HALFTONE use just the first row, and the columns follow the same
        // rule.
        long long sy0 = SY + jj * SH / DH, sy1 = SY + (jj + 1) * SH / DH;
        if (sy1 <= sy0) sy1 = sy0 + 1;
        if (mode >= COLORONCOLOR) sy1 = sy0 + 1;
        std::uint32_t* row = t->Row(static_cast<int>(DY + j + o.y));
        for (long long i = ix0; i < ix1; ++i) {
            const long long ii = mirrorX ? DW - 1 - i : i;
            long long sx0 = SX + ii * SW / DW, sx1 = SX + (ii + 1) * SW / DW;
            if (sx1 <= sx0) sx1 = sx0 + 1;
            if (mode >= COLORONCOLOR) sx1 = sx0 + 1;
            bool have = false;
            std::uint32_t v = 0;
            for (long long sy = std::max<long long>(sy0, srcValid.top);
                 sy < std::min<long long>(sy1, srcValid.bottom); ++sy) {
                const std::uint32_t* srow = from->Row(static_cast<int>(sy + fromOrigin.y));
                for (long long sx = std::max<long long>(sx0, srcValid.left);
                     sx < std::min<long long>(sx1, srcValid.right); ++sx) {
                    const std::uint32_t p = srow[sx + fromOrigin.x];
                    // Merging by AND lets black win in BLACKONWHITE, merging by OR lets white win
                    // in WHITEONBLACK. The other modes have a single pixel here.
                    if (!have)
                        v = p, have = true;
                    else if (mode == BLACKONWHITE)
                        v &= p;
                    else if (mode == WHITEONBLACK)
                        v |= p;
                }
            }
            // No readable source pixel lies behind this one, so the destination keeps its value.
            if (!have) continue;
            // Monochrome to colour by text (0) and background (1) colour;
            // colour to monochrome: the source background colour is white.
            if (srcMono && !dstMono)
                v = v ? bg : fg;
            else if (!srcMono && dstMono)
                v = (v & 0xFFFFFF) == srcBk ? 1u : 0u;
            std::uint32_t& dp = row[DX + i + o.x];
            dp = Rop3(code, pattern, v, dp, mask);
        }
    }
    return TRUE;
}

// ---- text ----

std::shared_ptr<fw::FontFace> CDC::Face() const {
    // Sizes are scaled to device pixels before the lookup, so the same font gives another face
    // under another mapping. The sign of lfHeight is carried around the scaling because it tells
    // character height (negative) from cell height (positive).
    LOGFONT lf = m_s.font;
    lf.lfHeight = lf.lfHeight < 0 ? -ScaleY(-lf.lfHeight) : ScaleY(lf.lfHeight);
    lf.lfWidth = ScaleX(std::abs(lf.lfWidth));
    // The last face is kept until the scaled font changes. The bytes are compared whole, so a
    // difference in unused bytes costs one more lookup but does not pick a wrong face.
    if (!m_faceValid || std::memcmp(&lf, &m_faceFor, sizeof lf) != 0) {
        m_face = fw::GetFontEngine().Resolve(lf);
        // If the current engine finds nothing, the built-in one is asked; callers use the result
        // without a check.
        if (!m_face) m_face = fw::MakeBuiltinFontEngine()->Resolve(lf);
        m_faceFor = lf;
        m_faceValid = true;
    }
    return m_face;
}

std::u32string CDC::Decode(LPCTSTR text, int len) const {
    if (!text) return {};
    // A negative length means up to the terminating zero. The result counts characters, not bytes,
    // so the two lengths must not be mixed.
    const size_t n = len < 0 ? std::strlen(text) : static_cast<size_t>(len);
    return fw::GetFontEngine().Decode(std::string_view(text, n));
}

int CDC::AdvanceOf(const std::u32string& s, const fw::FontFace& face) const {
    // The width in device pixels is the sum of the glyph advances; GetTextExtent converts it to
    // logical units.
    long long a = 0;
    for (char32_t c : s)
        a += face.GetGlyph(c)->advance;
    return Clamp32(a);
}

// Draws one line of text at a device position, with no line breaks or prefixes. underlineIndex is
// a position in the decoded characters, or -1 for none.
void CDC::TextOutDevice(CPoint origin, const std::u32string& s, const fw::FontFace& face,
                        int underlineIndex) {
    fw::Surface* t = Target();
    if (!t) return;
    const fw::FontMetrics& m = face.Metrics();
    const int advance = AdvanceOf(s, face);
    int x = origin.x;
    // Each alignment is a field of two bits, and TA_CENTER contains the bit of TA_RIGHT (as
    // TA_BASELINE does that of TA_BOTTOM), so the masked field is compared as a whole.
    const UINT h = m_s.textAlign & 6, v = m_s.textAlign & 24;
    if (h == TA_CENTER)
        x -= advance / 2;
    else if (h == TA_RIGHT)
        x -= advance;
    // With ascent 12, descent 4 and origin y 100 the baseline is at 112 for TA_TOP, 100 for
    // TA_BASELINE and 96 for TA_BOTTOM.
    int baseline = origin.y + m.ascent;
    if (v == TA_BASELINE)
        baseline = origin.y;
    else if (v == TA_BOTTOM)
        baseline = origin.y - m.descent;
    const CRect clip = DeviceClip();
    const CPoint o = AreaOrigin();
    // The background box must be filled before the glyphs, or it would cover them.
    if (m_s.bkMode == OPAQUE)
        Rop3Rect(CRect(x, baseline - m.ascent, x + advance, baseline + m.descent), PATCOPY,
                 PixelOf(m_s.bkColour));
    const std::uint32_t ink = PixelOf(m_s.textColour);
    // Ink is set directly, so the ROP2 mode does not affect text.
    auto put = [&](int px, int py) {
        if (clip.PtInRect(CPoint(px, py))) t->Set(px + o.x, py + o.y, ink);
    };
    // Line thickness grows with the font: height 16 gives 1 pixel, height 28 gives 2.
    const int thick = std::max(1, m.height / 14);
    int pen = x;
    for (size_t k = 0; k < s.size(); ++k) {
        // The glyph's left and top are offsets from the pen position and the baseline, and its ink
        // is stored row by row, one entry per pixel. Glyphs may reach outside their advance, and
        // put still clips them.
        const auto g = face.GetGlyph(s[k]);
        const int gx = pen + g->left, gy = baseline - g->top;
        for (int r = 0; r < g->height; ++r)
            for (int c = 0; c < g->width; ++c)
                if (g->ink[static_cast<size_t>(r) * static_cast<size_t>(g->width) +
                           static_cast<size_t>(c)])
                    put(gx + c, gy + r);
        if (static_cast<int>(k) == underlineIndex)
            for (int r = 0; r < thick; ++r)
                for (int c = 0; c < g->advance; ++c)
                    put(pen + c, baseline + 1 + r);
        pen += g->advance;
    }
    if (m_s.font.lfUnderline)
        for (int r = 0; r < thick; ++r)
            for (int c = x; c < x + advance; ++c)
                put(c, baseline + 1 + r);
    if (m_s.font.lfStrikeOut)
        for (int r = 0; r < thick; ++r)
            for (int c = x; c < x + advance; ++c)
                put(c, baseline - m.ascent / 3 + r);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int len) {
    if (!text) return FALSE;
    const size_t n = len < 0 ? std::strlen(text) : static_cast<size_t>(len);
    const bool updateCp = (m_s.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored in favour of the current position. This
    // is done before Record so that the record shows where the text really went.
    if (updateCp) x = m_s.pos.x, y = m_s.pos.y;
    Record(GdiCall::TextOut, {CPoint(x, y)}, std::string(text, n));
    const auto face = Face();
    const std::u32string s = Decode(text, static_cast<int>(n));
    TextOutDevice(ToDevice(x, y), s, *face, -1);
    // The position moves on by the text width in logical units, so successive calls line up; y
    // stays.
    if (updateCp) m_s.pos.x += UnscaleX(AdvanceOf(s, *face));
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.c_str(), text.GetLength());
}

CSize CDC::GetTextExtent(LPCTSTR text, int len) const {
    // Measured with the scaled face and converted back, so the logical size includes the rounding
    // of the device font. The height is that of one line; a newline is not treated as a break.
    const auto face = Face();
    const std::u32string s = Decode(text, len);
    return CSize(UnscaleX(AdvanceOf(s, *face)), UnscaleY(face->Metrics().height));
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.c_str(), text.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    const auto face = Face();
    const fw::FontMetrics& m = face->Metrics();
    *tm = TEXTMETRIC();
    tm->tmHeight = UnscaleY(m.height);
    tm->tmAscent = UnscaleY(m.ascent);
    tm->tmDescent = UnscaleY(m.descent);
    tm->tmInternalLeading = UnscaleY(m.internalLeading);
    tm->tmExternalLeading = UnscaleY(m.externalLeading);
    tm->tmAveCharWidth = UnscaleX(m.aveCharWidth);
    tm->tmMaxCharWidth = UnscaleX(m.maxCharWidth);
    // Weight, italic, underline and character set repeat what the selected LOGFONT asked for, not
    // what the face turned out to be; a weight of 0 is reported as FW_NORMAL.
    tm->tmWeight = m_s.font.lfWeight ? m_s.font.lfWeight : FW_NORMAL;
    tm->tmItalic = m_s.font.lfItalic;
    tm->tmUnderlined = m_s.font.lfUnderline;
    tm->tmCharSet = m_s.font.lfCharSet;
    tm->tmPitchAndFamily = m_s.font.lfPitchAndFamily;
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int len, RECT* r, UINT format) {
    // Works in three steps: remove the prefixes, divide the text into lines, then either measure
    // or draw them. The return value is the height of all lines in logical units.
    if (!text || !r) return 0;
    const size_t n = len < 0 ? std::strlen(text) : static_cast<size_t>(len);
    const std::string raw(text, n);
    Record(GdiCall::DrawText, {CPoint(r->left, r->top), CPoint(r->right, r->bottom)}, raw);

    // Mnemonic prefixes: "&x" underlines x, "&&" is one "&".
    std::string shown;
    size_t underline = std::string::npos;
    for (size_t i = 0; i < raw.size(); ++i) {
        auto lead = [&](size_t k) {
            return IsCp932LeadByte(static_cast<unsigned char>(raw[k])) && k + 1 < raw.size();
        };
        // "&File" becomes "File" with offset 0 underlined, and "A&&B" becomes "A&B". A "&" at the
        // very end has nothing to mark and is shown. The first mnemonic found wins.
        if (raw[i] == '&' && !(format & DT_NOPREFIX) && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&' && underline == std::string::npos) underline = shown.size();
        }
        // A double-byte character is copied as a pair, so its second byte is not examined as a
        // character of its own.
        if (lead(i)) {
            shown.push_back(raw[i++]);
        }
        shown.push_back(raw[i]);
    }

    // Lines: [begin, end) byte ranges of shown.
    std::vector<std::pair<size_t, size_t>> lines;
    const int width = r->right - r->left;
    auto extent = [&](size_t b, size_t e) {
        return GetTextExtent(shown.data() + b, static_cast<int>(e - b)).cx;
    };
    auto addWrapped = [&](size_t b, size_t e) {
        // Without DT_WORDBREAK, or with DT_SINGLELINE, the range stays one line however wide it
        // is.
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.emplace_back(b, e);
            return;
        }
        while (true) {
            if (b >= e || extent(b, e) <= width) {
                lines.emplace_back(b, e);
                return;
            }
            // The longest run of whole words that fits; a word wider than the
            // rectangle is broken between characters.
            size_t fit = b, lastSpace = std::string::npos;
            for (size_t i = b; i < e;) {
                const size_t next =
                    i +
                    (IsCp932LeadByte(static_cast<unsigned char>(shown[i])) && i + 1 < e ? 2 : 1);
                // Measuring from the start of the line each time keeps the test in line with the
                // widths used for drawing.
                if (extent(b, next) > width) break;
                if (shown[i] == ' ') lastSpace = i;
                fit = next;
                i = next;
            }
            // If "ab c" fits out of "ab cd", the scan stops at "d" inside a word, so the cut goes
            // back to the space at 2 and the lines are "ab" and "cd". If it stops right at a
            // space, the cut stays there.
            size_t cut = fit;
            if (fit < e && shown[fit] != ' ' && lastSpace != std::string::npos && lastSpace > b)
                cut = lastSpace;
            // Not even one character fits. Taking one anyway, both bytes of a double-byte
            // character, keeps the loop moving; otherwise b would stand still.
            if (cut == b)
                cut = b +
                      (IsCp932LeadByte(static_cast<unsigned char>(shown[b])) && b + 1 < e ? 2 : 1);
            lines.emplace_back(b, cut);
            b = cut;
            // The spaces at the break belong to neither line.
            while (b < e && shown[b] == ' ')
                ++b;
        }
    };
    if (format & DT_SINGLELINE) {
        addWrapped(0, shown.size());
    } else {
        size_t b = 0;
        // Runs one past the end so that the last line, which has no newline, is added as well. An
        // empty text therefore counts as one empty line, and a carriage return before the newline
        // is dropped.
        for (size_t i = 0; i <= shown.size(); ++i) {
            if (i == shown.size() || shown[i] == '\n') {
                size_t e = i;
                if (e > b && shown[e - 1] == '\r') --e;
                addWrapped(b, e);
                b = i + 1;
            }
        }
    }

    const auto face = Face();
    const int lineHeight = UnscaleY(face->Metrics().height);
    const int total = lineHeight * static_cast<int>(lines.size());
    // Changes just right and bottom of the caller's rectangle and draws nothing. In word-break
    // mode the old width has already set the breaks.
    if (format & DT_CALCRECT) {
        int maxw = 0;
        for (const auto& [b, e] : lines)
            maxw = std::max(maxw, extent(b, e));
        r->right = r->left + maxw;
        r->bottom = r->top + total;
        return total;
    }
    int y = r->top;
    // Vertical alignment applies to single lines; text of several lines starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = (r->top + r->bottom - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = r->bottom - lineHeight;
    }
    // The clip and the alignment change below, so the whole state is put aside and restored at the
    // end; the caller's settings survive.
    const State saved = m_s;
    if (!(format & DT_NOCLIP)) IntersectClipRect(*r);
    // x and y are worked out here for the top left corner, so the caller's alignment must not
    // shift them again.
    m_s.textAlign = TA_LEFT | TA_TOP;
    for (const auto& [b, e] : lines) {
        const int w = extent(b, e);
        int x = r->left;
        if (format & DT_CENTER)
            x = r->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = r->right - w;
        const std::u32string s = Decode(shown.data() + b, static_cast<int>(e - b));
        int ul = -1;
        // The underline is a byte offset in the shown text, while TextOutDevice counts characters;
        // decoding the part of the line before it gives the index.
        if (underline != std::string::npos && underline >= b && underline < e)
            ul = static_cast<int>(Decode(shown.data() + b, static_cast<int>(underline - b)).size());
        TextOutDevice(ToDevice(x, y), s, *face, ul);
        y += lineHeight;
    }
    m_s = saved;
    return total;
}

int CDC::DrawText(const CString& text, RECT* r, UINT format) {
    return DrawText(text.c_str(), text.GetLength(), r, format);
}

// ---- recording ----

void CDC::Record(GdiCall call, std::vector<CPoint> pts, std::string text, DWORD rop,
                 COLORREF colour) {
    // Takes the state as it is at the call, which is why the drawing methods call it before they
    // change anything.
    if (!m_recording) return;
    fw::GdiRecord rec;
    rec.call = call;
    // The points are copied and mapped before the originals are moved into the logical list.
    rec.device = pts;
    for (CPoint& p : rec.device)
        p = ToDevice(p.x, p.y);
    rec.logical = std::move(pts);
    rec.text = std::move(text);
    rec.rop = rop;
    rec.colour = colour;
    rec.penStyle = m_s.penStyle;
    rec.penWidth = m_s.penWidth;
    rec.penColour = m_s.penColour;
    rec.brushStyle = m_s.brushStyle;
    rec.brushColour = m_s.brushColour;
    rec.textColour = m_s.textColour;
    rec.bkColour = m_s.bkColour;
    rec.bkMode = m_s.bkMode;
    rec.rop2 = m_s.rop2;
    OnRecord(rec);
}

// ---- device-independent bitmaps ----

int GetDIBits(CDC* dc, CBitmap* bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
    (void)dc;
    // biBitCount and the sign of biHeight are inputs and must be set by the caller; the rest of
    // the header is written here.
    if (!bitmap || !info || usage != DIB_RGB_COLORS) return 0;
    const std::shared_ptr<fw::Surface>& sp = bitmap->GetSurface();
    if (!sp) return 0;
    const fw::Surface& s = *sp;
    BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 24 && bpp != 32) return 0;
    // Must be read before biHeight is overwritten below. A negative height asks for rows from the
    // top down.
    const bool topDown = h.biHeight < 0;
    const int w = s.Width(), height = s.Height();
    const int stride = DibRowBytes(w, bpp);
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = w;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(height);
    // Two colour entries are written for 1 bit per pixel, so the caller's BITMAPINFO needs room
    // for both.
    if (bpp == 1) {
        info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    }
    // Without a buffer just the header is filled in, so a caller can learn the size needed from
    // biSizeImage first.
    if (!bits) return height;
    auto* out = static_cast<BYTE*>(bits);
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        // Added in 64 bits so that a large start cannot wrap around; rows past the end stop the
        // loop and are not counted.
        const unsigned long long dibRow = static_cast<unsigned long long>(start) + i;
        if (dibRow >= static_cast<unsigned long long>(height)) break;
        // Bottom-up rows count from the last surface row: with height 10, row 0 is y = 9.
        const int y = topDown ? static_cast<int>(dibRow) : height - 1 - static_cast<int>(dibRow);
        const std::uint32_t* row = s.Row(y);
        // Output is placed by i, so the first requested row lands at the start of the buffer
        // whatever start is.
        BYTE* o = out + static_cast<size_t>(i) * static_cast<size_t>(stride);
        // Clears the padding and the unused byte of 32-bit pixels, and the 1-bit case below relies
        // on it because it only sets bits.
        std::memset(o, 0, static_cast<size_t>(stride));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            if (bpp == 1) {
                const bool white = s.IsMono() ? p != 0 : fw::ToMono(fw::ToColorRef(p)) != 0;
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                if (white) o[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            } else {
                const std::uint32_t c = s.IsMono() ? (p ? 0xFFFFFFu : 0u) : p;
                BYTE* q = o + static_cast<size_t>(x) * static_cast<size_t>(bpp / 8);
                // A DIB stores blue, green, red, so the low byte of the pixel goes first.
                q[0] = static_cast<BYTE>(c), q[1] = static_cast<BYTE>(c >> 8),
                q[2] = static_cast<BYTE>(c >> 16);
            }
        }
        ++copied;
    }
    return copied;
}
