// Basic value types the program is written against: the integer types of the
// stored formats (LONG and DWORD are 32 bits wide, as in the files), points,
// sizes, rectangles and colours.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using COLORREF = std::uint32_t;
using LPCTSTR = const char*;
using LPTSTR = char*;
using LPCSTR = const char*;
using LPSTR = char*;
using TCHAR = char;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Red is in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each part is cut to 8 bits, so 256
// becomes 0 instead of spilling into the next colour.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// The result is unsigned. A signed coordinate packed into a message parameter must be cast to
// SHORT: 0xFFFF reads as 65535 here and as -1 after the cast.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31, also when v is 64 bits wide; it is not the upper half of such a value.
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// hi is widened before the shift, since a WORD would be promoted to signed int and its top bit
// shifted into the sign. MAKELONG(2, 1) is 0x00010002.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// Adds no data to SIZE, so converting between the two loses nothing. The same holds for CPoint
// with POINT and CRect with RECT.
class CSize : public SIZE {
  public:
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};

// The result type tells positions from distances: a point plus or minus a size is a point, while
// the difference of two points is a size.
class CPoint : public POINT {
  public:
    constexpr CPoint() = default;
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // Explicit, so a size becomes a position only where the code asks for it.
    constexpr explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
    constexpr void Offset(int dx, int dy) { x += dx, y += dy; }
    constexpr void Offset(SIZE s) { Offset(s.cx, s.cy); }
    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr CPoint& operator+=(SIZE s) { Offset(s); return *this; }
    constexpr CPoint& operator-=(SIZE s) { Offset(-s.cx, -s.cy); return *this; }
    constexpr CPoint& operator+=(POINT p) { Offset(p.x, p.y); return *this; }
    constexpr CPoint& operator-=(POINT p) { Offset(-p.x, -p.y); return *this; }
    constexpr CPoint operator+(SIZE s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(SIZE s) const { return {x - s.cx, y - s.cy}; }
    constexpr CPoint operator+(POINT p) const { return {x + p.x, y + p.y}; }
    // (10, 7) - (4, 5) gives the size (6, 2).
    constexpr CSize operator-(POINT p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
};

// Rectangles are left, top, right, bottom.  The containment tests follow the
// platform convention (right and bottom edges excluded); code that treats
// edges as included says so.
class CRect : public RECT {
  public:
    constexpr CRect() = default;
    // The edges are stored as given, even when crossed; NormalizeRect puts them in order.
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(RECT r) : RECT(r) {}
    constexpr CRect(POINT tl, POINT br) : RECT{tl.x, tl.y, br.x, br.y} {}
    // A corner (10, 20) with size (30, 40) gives right 40 and bottom 60.
    constexpr CRect(POINT tl, SIZE s) : RECT{tl.x, tl.y, tl.x + s.cx, tl.y + s.cy} {}

    // No + 1, because right is excluded: left 10 and right 40 cover the columns 10 to 39, which is
    // 30. Crossed edges give a negative width.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Crossed edges count as empty too. This is wider than IsRectNull: (5, 5, 5, 9) is empty but
    // not null.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // (0, 0, 10, 10) contains (9, 9) but not (10, 10). A rectangle with crossed edges contains no
    // point, so normalize it first.
    constexpr bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void NormalizeRect() {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    constexpr void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    constexpr void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Moves each edge, so the width grows by twice dx: (10, 10, 20, 20) inflated by 2 and 3 is (8,
    // 7, 22, 23).
    constexpr void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    // Deflating by more than half the size crosses the edges: (0, 0, 10, 10) by 6 becomes (6, 6,
    // 4, 4), which IsRectEmpty reports as empty.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Intersection of two rectangles; an empty result is set to all zeros.
    constexpr bool IntersectRect(const RECT& a, const RECT& b) {
        // Takes the inner edge on each side: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10,
        // 10). Rectangles that only touch give an empty result. Building it in r first lets a or b
        // be this same object.
        CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
        *this = r;
        return true;
    }
    // Union of two rectangles; empty inputs are ignored.
    constexpr bool UnionRect(const RECT& a, const RECT& b) {
        CRect ra(a), rb(b);
        // With a empty the result is b, or all zeros and false when both are empty. Without these
        // tests an empty rectangle at the origin would stretch the union to (0, 0).
        if (ra.IsRectEmpty()) { *this = rb.IsRectEmpty() ? CRect() : rb; return !IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return true; }
        // The result is the bounding box, which may cover area in neither input: (0, 0, 2, 2) and
        // (5, 5, 6, 6) give (0, 0, 6, 6).
        SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
        return true;
    }
    // Compares edges, not area, so two empty rectangles at different places are unequal.
    constexpr bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    constexpr CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    constexpr CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    constexpr CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    // The bool result is dropped here; use IsRectEmpty on the returned rectangle to learn whether
    // the two overlap.
    constexpr CRect operator&(const CRect& o) const { CRect r; r.IntersectRect(*this, o); return r; }
    constexpr CRect operator|(const CRect& o) const { CRect r; r.UnionRect(*this, o); return r; }
};

// 64-bit file offsets and sizes.
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
