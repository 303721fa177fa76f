#include "schematic/PelkDraw.h"

#include <array>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiTypes.h"

PelkDrawEnv& ThePelkDrawEnv() {
    static PelkDrawEnv env;
    return env;
}

PelkInk PelkInkFor(int mode, COLORREF screenColour) {
    PelkInk ink;
    ink.draw = true;
    if (mode & kPelkDrawDimmed)
        ink.colour = kPelkDimColour;
    else if (mode & kPelkDrawScreen)
        ink.colour = screenColour;
    else if (mode & kPelkDrawBlack)
        ink.colour = RGB(0, 0, 0);
    else if (mode & kPelkDrawXor)
        ink.colour = kPelkXorColour, ink.xorMode = true;
    else
        ink.draw = false;
    return ink;
}

COLORREF PelkTextColourFor(int mode, COLORREF screenColour) {
    if (mode & kPelkDrawDimmed) return kPelkDimColour;
    if (mode & kPelkDrawXor) return kPelkXorColour;
    return screenColour;
}

PelkPenScope::PelkPenScope(CDC* dc, const PelkInk& ink, int style, int width) : m_dc(dc) {
    m_pen.CreatePen(style, width, ink.colour);
    m_oldPen = m_dc->SelectObject(&m_pen);
    m_oldRop = m_dc->SetROP2(ink.xorMode ? R2_XORPEN : R2_COPYPEN);
}

PelkPenScope::~PelkPenScope() {
    m_dc->SetROP2(m_oldRop);
    m_dc->SelectObject(m_oldPen);
}

namespace {
// The marks as seen on a left pin: column 0 at the pin end, row 3 on the
// pin's row, the body to the right.
struct Pixel {
    int c, r;
};
constexpr Pixel kClock[] = {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}, {10, 6},
                            {11, 0}, {12, 1}, {13, 2}, {14, 3}, {13, 4}, {12, 5}, {11, 6}};
constexpr Pixel kCircle[] = {{6, 0},  {7, 0}, {8, 0},  {5, 1}, {9, 1}, {4, 2}, {10, 2}, {4, 3},
                             {10, 3}, {4, 4}, {10, 4}, {5, 5}, {9, 5}, {6, 6}, {7, 6},  {8, 6}};

// Places a left-pin pixel on the given side: side 2 mirrored (column 14 at
// the pin end), sides 1 and 3 turned so the pin runs down or up column 3.
void Put(PelkMarkBitmap& m, int side, Pixel p) {
    int c = p.c, r = p.r;
    switch (side) {
    case 1:
        c = p.r, r = p.c;
        break;
    case 2:
        c = 14 - p.c;
        break;
    case 3:
        c = p.r, r = 14 - p.c;
        break;
    }
    m.bits[r * 2 + c / 8] |= static_cast<BYTE>(0x80 >> (c % 8));
}

std::array<PelkMarkBitmap, 12> BuildMarks() {
    std::array<PelkMarkBitmap, 12> marks{};
    for (int kind = 1; kind <= 3; ++kind) {
        for (int side = 0; side < 4; ++side) {
            PelkMarkBitmap& m = marks[static_cast<size_t>((kind - 1) * 4 + side)];
            m.height = (side == 0 || side == 2) ? 7 : 15;
            // The pin line runs up to the circle, or to the wedge alone.
            const int lineEnd = (kind & 2) ? 4 : 10;
            for (int c = 0; c <= lineEnd; ++c)
                Put(m, side, {c, 3});
            if (kind & 1)
                for (Pixel p : kClock)
                    Put(m, side, p);
            if (kind & 2)
                for (Pixel p : kCircle)
                    Put(m, side, p);
        }
    }
    return marks;
}
} // namespace

const PelkMarkBitmap& PelkPinMark(int kind, int side) {
    static const std::array<PelkMarkBitmap, 12> marks = BuildMarks();
    if (kind < 1 || kind > 3) kind = 1;
    return marks[static_cast<size_t>((kind - 1) * 4 + (side & 3))];
}

void PelkDrawMark(CDC* dc, int x, int y, const PelkMarkBitmap& mark, COLORREF colour, int mode) {
    // Destination AND NOT source: ink cleared.
    constexpr DWORD kRopEraseInk = 0x00220326;
    COLORREF bk = colour;
    DWORD rop;
    if (mode & kPelkDrawScreen) {
        rop = SRCPAINT;
    } else if (mode & kPelkDrawBlack) {
        bk = RGB(255, 255, 255);
        rop = kRopEraseInk;
    } else if (mode & kPelkDrawXor) {
        rop = SRCINVERT;
    } else {
        return;
    }
    // In a monochrome bitmap 1 is white: the ink comes out in the
    // background colour, the rest in the text colour (black).
    CBitmap mono;
    if (!mono.CreateBitmap(mark.width, mark.height, 1, 1, mark.bits)) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap* old = mem.SelectObject(&mono);
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBk = dc->SetBkColor(bk);
    dc->BitBlt(x, y, mark.width, mark.height, &mem, 0, 0, rop);
    dc->SetBkColor(oldBk);
    dc->SetTextColor(oldText);
    mem.SelectObject(old);
}
