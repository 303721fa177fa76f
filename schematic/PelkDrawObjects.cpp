// CPelkObj::Draw of every object class.  Coordinates are sheet units turned
// into pixels by the zoom (num / den, truncated toward zero); texts and part
// symbols take sheet units and the zoom and scale themselves.
#include <cstring>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/gdi/GdiTypes.h"
#include "schematic/PelkDraw.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPartEntry.h"

namespace {
// The two coordinates are converted separately, so points that share a sheet coordinate also share
// a pixel coordinate: at zoom 1/2 an x of 7 gives 3 wherever it occurs, and -7 gives -3.
CPoint Zoomed(long x, long y, int num, int den) {
    return CPoint(PelkZoom(x, num, den), PelkZoom(y, num, den));
}

// Every drawing method checks this before anything else. Requiring both factors to be positive
// lets them divide by zoomDen directly and keeps scaled widths from going negative.
bool ZoomUsable(CDC* dc, int num, int den) {
    return dc && num > 0 && den > 0;
}

// Passes a text to the installed renderer in unscaled sheet units together with the zoom. With no
// renderer, a null text or no characters it returns without touching size, so a caller cannot tell
// from the call whether anything was drawn.
void Text(CDC* dc, int x, int y, const char* text, int length, COLORREF colour, int mode,
          bool vertical, bool anchored, int num, int den, CSize* size = nullptr) {
    const PelkDrawEnv& env = ThePelkDrawEnv();
    if (!env.drawText || !text || length <= 0) return;
    env.drawText(size, dc, x, y, text, length, colour, static_cast<UINT>(mode),
                 vertical ? TRUE : FALSE, anchored ? TRUE : FALSE, num, den);
}

// A straight line between two pixels with the current pen.
void Segment(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}
} // namespace

// The type picks colour, pen style and width first; PelkInkFor then lets the mode override the
// colour or suppress the line altogether.
void CPelkLine::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    COLORREF screen = kPelkWireColour;
    int style = PS_SOLID, width = 1;
    bool extend = true;
    if (GetType() == kPelkTypeBus) {
        screen = kPelkBusColour;
        // A bus is 3 pixels wide at 1:1, 1 at 1:2 and 0 at 1:4, where GDI still draws a pen of
        // width 0 one pixel wide. Pens of 2 pixels or more have round ends that cover the last
        // pixel, so only the thin ones need the extension.
        width = 3 * zoomNum / zoomDen;
        extend = width < 2;
    } else if (GetType() == kPelkTypeDash) {
        screen = kPelkSymbolColour;
        style = PS_DOT;
    }
    const PelkInk ink = PelkInkFor(mode, screen);
    if (!ink.draw) return;
    const CPoint a = Zoomed(m_x, m_y, zoomNum, zoomDen);
    CPoint b = Zoomed(m_x2, m_y2, zoomNum, zoomDen);
    // Lines leave out their last pixel; the second end is moved on by one
    // so that it is drawn.
    if (extend) {
        // The test uses sheet coordinates, since a slightly sloping line may become level after
        // truncation. A line of zero length counts as horizontal and comes out as one pixel; a
        // sloping line is not extended. The step goes right or down, which lengthens a line whose
        // second end lies on that side of the first.
        if (m_y == m_y2)
            ++b.x;
        else if (m_x == m_x2)
            ++b.y;
    }
    PelkPenScope pen(pDC, ink, style, width);
    // In opaque mode GDI would fill the gaps of the dotted pen with the background colour and
    // cover what lies beneath.
    const int oldBkMode = style == PS_DOT ? pDC->SetBkMode(TRANSPARENT) : 0;
    Segment(pDC, a, b);
    if (style == PS_DOT) pDC->SetBkMode(oldBkMode);
}

void CPelkJunc::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    const PelkInk ink = PelkInkFor(mode, kPelkWireColour);
    if (!ink.draw) return;
    // The dot is a square with an odd side, so that it has a centre pixel: h is 2 at 1:1, giving 5
    // x 5 pixels, and 0 at 1:4, giving a single pixel.
    const int h = 2 * zoomNum / zoomDen;
    const CPoint c = Zoomed(m_x, m_y, zoomNum, zoomDen);
    const int side = 2 * h + 1;
    // A solid fill ignores the raster operation, so the exclusive-or dot is made with a brush and
    // PATINVERT. Drawing it a second time at the same place restores the pixels.
    if (ink.xorMode) {
        CBrush brush(ink.colour);
        CBrush* old = pDC->SelectObject(&brush);
        pDC->PatBlt(c.x - h, c.y - h, side, side, PATINVERT);
        pDC->SelectObject(old);
    } else {
        // FillSolidRect works through the background colour of the device context, so the caller's
        // colour is saved and put back.
        const COLORREF oldBk = pDC->GetBkColor();
        pDC->FillSolidRect(c.x - h, c.y - h, side, side, ink.colour);
        pDC->SetBkColor(oldBk);
    }
}

// Draws from the upper end down to the position. LineTo leaves out its end point, so with a
// one-pixel pen the pixel at the position itself is not painted. Styles 0 and 1 take the bus
// colour and the scaled bus width, the others the wire colour and one pixel.
void CPelkEntry::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    const bool bus = m_nStyle == 0 || m_nStyle == 1;
    const PelkInk ink = PelkInkFor(mode, bus ? kPelkBusColour : kPelkWireColour);
    if (!ink.draw) return;
    const CPoint upper = GetUpperEnd();
    PelkPenScope pen(pDC, ink, PS_SOLID, bus ? 3 * zoomNum / zoomDen : 1);
    Segment(pDC, Zoomed(upper.x, upper.y, zoomNum, zoomDen), Zoomed(m_x, m_y, zoomNum, zoomDen));
}

// There is no PelkInkFor test here, as the renderer receives the mode bits itself. The gap of 2
// units, above a horizontal label and left of a vertical one, agrees with the rectangle of
// CPelkLabel::GetBoundRect.
void CPelkLabel::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen) || m_pszText.IsEmpty()) return;
    const COLORREF colour = PelkTextColourFor(mode, kPelkTextColour);
    if (m_nStyle == 0)
        Text(pDC, m_x, m_y - 2, m_pszText, m_pszText.GetLength(), colour, mode, false, true,
             zoomNum, zoomDen);
    else
        Text(pDC, m_x - 2, m_y, m_pszText, m_pszText.GetLength(), colour, mode, true, false,
             zoomNum, zoomDen);
}

// Drawing also changes the object: the size reported by the renderer is stored in it. Each early
// return leaves the earlier extent and its valid flag as they were.
void CPelkComment::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen) || m_pszText.IsEmpty()) return;
    const PelkDrawEnv& env = ThePelkDrawEnv();
    const COLORREF colour = PelkTextColourFor(mode, kPelkTextColour);
    CSize size(0, 0);
    if (m_nStyle == 1) {
        if (!env.drawCommentText) return;
        env.drawCommentText(&size, pDC, m_x, m_y - 2, m_pszText, m_pszText.GetLength(), colour,
                            static_cast<UINT>(mode), zoomNum, zoomDen);
    } else {
        // The renderer is called directly and not through Text, which would return silently
        // without a renderer and let an unmeasured size of zero be stored below.
        if (!env.drawText) return;
        env.drawText(&size, pDC, m_x, m_y - 2, m_pszText, m_pszText.GetLength(), colour,
                     static_cast<UINT>(mode), FALSE, TRUE, zoomNum, zoomDen);
    }
    // The measured extent replaces the estimate of the bounding rectangle.
    m_cxText = size.cx;
    m_cyText = size.cy;
    m_bExtentValid = 1;
}

// Collects the corners of the frame in sheet units, joins them into a closed outline and centres
// the text in it. The frame reaches 5 units above and below the position.
void CPelkTag::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect&) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    const int w = FrameWidth();
    const long x = m_x, y = m_y;
    CPoint pts[6];
    int n = 0;
    // Appends without a bounds check; the array holds 6 points, which is what the largest shape,
    // style 3, uses.
    auto add = [&](long px, long py) { pts[n++] = Zoomed(px, py, zoomNum, zoomDen); };
    // The pointed shapes only at 1:1; elsewhere every tag is a rectangle.
    const int shape = zoomNum == zoomDen ? m_nStyle : 0;
    // Style 1 has its point at the left, style 2 at the right and style 3 at both ends. With w =
    // 50, style 1 runs through (50,-5), (5,-5), (0,0), (5,5) and (50,5) relative to the position.
    switch (shape) {
    case 1:
        add(x + w, y - 5), add(x + 5, y - 5), add(x, y), add(x + 5, y + 5), add(x + w, y + 5);
        break;
    case 2:
        add(x, y - 5), add(x + w - 5, y - 5), add(x + w, y), add(x + w - 5, y + 5), add(x, y + 5);
        break;
    case 3:
        add(x + 5, y - 5), add(x, y), add(x + 5, y + 5), add(x + w - 5, y + 5), add(x + w, y);
        add(x + w - 5, y - 5);
        break;
    default:
        add(x, y - 5), add(x + w, y - 5), add(x + w, y + 5), add(x, y + 5);
        break;
    }
    const PelkInk ink = PelkInkFor(mode, kPelkSymbolColour);
    if (ink.draw) {
        PelkPenScope pen(pDC, ink, PS_SOLID, 1);
        pDC->MoveTo(pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i)
            pDC->LineTo(pts[i].x, pts[i].y);
        // Closing the outline needs no extra pixel: the one LineTo leaves out is the starting
        // corner, already painted by the first side. In exclusive-or mode a second painting would
        // erase it.
        pDC->LineTo(pts[0].x, pts[0].y);
    }
    if (mode & kPelkDrawNoTexts) return;
    const int len = m_pszText.GetLength();
    // Centring counts 8 units per character: 4 characters in a frame of 50 start (50 - 32) / 2 = 9
    // units in. A text wider than the frame gives a negative offset and sticks out on both sides.
    Text(pDC, m_x + (w - 8 * len) / 2, m_y + 3, m_pszText, len,
         PelkTextColourFor(mode, kPelkTextColour), mode, false, true, zoomNum, zoomDen);
}

// The pins belong to the body element, so a call for the name or number alone draws neither frame
// nor pins. The clip rectangle is applied to the pins only.
void CPelkPart::Draw(CDC* pDC, int mode, int zoomNum, int zoomDen, const CRect& clip) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    const DWORD elementBits = kPelkHitBody | kPelkHitName | kPelkHitNumber;
    DWORD elements = static_cast<DWORD>(mode) & elementBits;
    if (!elements) elements = elementBits;
    const bool texts = !(mode & kPelkDrawNoTexts);
    const PelkDrawEnv& env = ThePelkDrawEnv();
    if (elements & kPelkHitBody) {
        DrawBody(pDC, mode, zoomNum, zoomDen);
        // A part without a library entry has no pins to draw, but DrawBody still gives it a frame.
        const int pins = m_pLibEntry ? m_pLibEntry->GetPinCount() : 0;
        for (int i = 0; i < pins; ++i) {
            const char* name = nullptr;
            const char* number = nullptr;
            if (texts) {
                if (env.pinName) name = env.pinName(*m_pLibEntry, i);
                if (env.pinNumber) number = env.pinNumber(*m_pLibEntry, i, m_nBlock);
            }
            DrawPin(pDC, mode, m_pLibEntry->GetPinType(i), name, number, zoomNum, zoomDen, &clip);
        }
    }
    if (!texts) return;
    const COLORREF colour = PelkTextColourFor(mode, kPelkNumberColour);
    // The name and number offsets are relative to the part's position, so these texts move with
    // the part. Each needs both its element bit and its display switch.
    if ((elements & kPelkHitName) && env.m_bShowPartName)
        Text(pDC, m_x + m_nNameOffsetX, m_y + m_nNameOffsetY - 2, m_pszPartName,
             m_pszPartName.GetLength(), colour, mode, false, true, zoomNum, zoomDen);
    if ((elements & kPelkHitNumber) && env.m_bShowPartNumber)
        Text(pDC, m_x + m_nNumberOffsetX, m_y + m_nNumberOffsetY - 2, m_pszPartNumber,
             m_pszPartNumber.GetLength(), colour, mode, false, true, zoomNum, zoomDen);
}

void CPelkPart::DrawBody(CDC* pDC, int mode, int zoomNum, int zoomDen) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    const PelkDrawEnv& env = ThePelkDrawEnv();
    const bool symbol = m_pLibEntry && env.hasSymbol && env.hasSymbol(*m_pLibEntry);
    // The position is the bottom right corner and the size counts both edges: m_x = 100 with m_cx
    // = 40 gives left = 61, and 61 to 100 is 40 columns.
    const long left = m_x - m_cx + 1, top = m_y - m_cy + 1;
    // Without a symbol the frame is the only picture of the body, so the display switch is
    // ignored. With one, the frame is optional and drawn in the dim colour.
    if (!symbol || env.m_bDisplayPartFrame) {
        const PelkInk ink = PelkInkFor(mode, symbol ? kPelkDimColour : kPelkSymbolColour);
        if (ink.draw) {
            const CPoint lt = Zoomed(left, top, zoomNum, zoomDen);
            const CPoint rb = Zoomed(m_x, m_y, zoomNum, zoomDen);
            PelkPenScope pen(pDC, ink, PS_SOLID, 1);
            pDC->MoveTo(lt.x, lt.y);
            pDC->LineTo(rb.x, lt.y);
            pDC->LineTo(rb.x, rb.y);
            pDC->LineTo(lt.x, rb.y);
            pDC->LineTo(lt.x, lt.y);
        }
    }
    // The symbol follows the frame, so it lies on top where they meet. It takes the unscaled
    // corner because the routine zooms itself.
    if (symbol && env.drawSymbol)
        env.drawSymbol(pDC, *m_pLibEntry, left, top, PelkTextColourFor(mode, kPelkSymbolColour),
                       mode, m_nRotation, m_bMirror != 0, zoomNum, zoomDen);
}

// Draws the mark or stub of one pin, then its name and number. A null clip skips the visibility
// test. Unlike a tag, a pin without ink draws no texts either.
void CPelkPart::DrawPin(CDC* pDC, int mode, DWORD pinType, const char* name, const char* number,
                        int zoomNum, int zoomDen, const CRect* clip) {
    if (!ZoomUsable(pDC, zoomNum, zoomDen)) return;
    CPoint p;
    int s = 0;
    GetPinPoint(pinType, p, s);
    const bool texts = !(mode & kPelkDrawNoTexts) && zoomNum == zoomDen;
    const bool showName = texts && name;
    // Only a number string that begins with '+' is shown; the mark itself is skipped when the
    // digits are drawn.
    const bool showNumber = texts && number && number[0] == '+';
    if (clip) {
        // n is the reach from the pin end towards the body, m the reach away from it and a the
        // room on the number's side of the pin. The name "CLK" gives n = 39, and the number "+12"
        // gives m = 31 and a = 9. The switch turns these for the side.
        int n = 15, m = 0, a = 4;
        if (showName) n = 8 * static_cast<int>(std::strlen(name)) + 15;
        if (showNumber) m = 8 * static_cast<int>(std::strlen(number)) + 7, a = 9;
        CRect extent;
        switch (s) {
        case 0:
            extent = CRect(p.x - m, p.y - a, p.x + n, p.y + 4);
            break;
        case 1:
            extent = CRect(p.x - a, p.y - m, p.x + 4, p.y + n);
            break;
        case 2:
            extent = CRect(p.x - n, p.y - a, p.x + m, p.y + 4);
            break;
        default:
            extent = CRect(p.x - a, p.y - n, p.x + 4, p.y + m);
            break;
        }
        // Both rectangles are in sheet units, so the test comes before any zooming.
        if (!RectsTouch(extent, *clip)) return;
    }
    const PelkInk ink = PelkInkFor(mode, kPelkSymbolColour);
    if (!ink.draw) return;
    // The top two bits give the kind that PelkPinMark expects: 0x40000000 gives 1, 0x80000000
    // gives 2, both together 3, and 0 means a plain pin.
    const int kind = static_cast<int>(pinType >> 30);
    if (kind && zoomNum == zoomDen) {
        // These offsets put the pin end of the bitmap on p. On side 2 the end is at column 14, row
        // 3, hence (-14, -3). The bitmaps cannot be scaled, so other zooms fall through to the
        // plain line.
        static const CPoint kMarkOrigin[4] = {{0, -3}, {-3, 0}, {-14, -3}, {-3, -14}};
        PelkDrawMark(pDC, p.x + kMarkOrigin[s].x, p.y + kMarkOrigin[s].y, PelkPinMark(kind, s),
                     PelkTextColourFor(mode, kPelkSymbolColour), mode);
    } else {
        static const CPoint kInward[4] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
        PelkPenScope pen(pDC, ink, PS_SOLID, 1);
        Segment(pDC, Zoomed(p.x, p.y, zoomNum, zoomDen),
                Zoomed(p.x + kInward[s].x, p.y + kInward[s].y, zoomNum, zoomDen));
    }
    // The names begin 15 units inward, just past the 15 pixels that a mark covers along the pin.
    // The zoom is passed as 1, 1 because texts are only shown at 1:1.
    if (showName) {
        const int len = static_cast<int>(std::strlen(name));
        const COLORREF c = PelkTextColourFor(mode, kPelkTextColour);
        switch (s) {
        case 0:
            Text(pDC, p.x + 15, p.y + 4, name, len, c, mode, false, true, 1, 1);
            break;
        case 1:
            Text(pDC, p.x + 4, p.y + 15, name, len, c, mode, true, false, 1, 1);
            break;
        case 2:
            Text(pDC, p.x - 15, p.y + 4, name, len, c, mode, false, false, 1, 1);
            break;
        default:
            Text(pDC, p.x + 4, p.y - 15, name, len, c, mode, true, true, 1, 1);
            break;
        }
    }
    if (showNumber) {
        const char* digits = number + 1;
        const int len = static_cast<int>(std::strlen(digits));
        const COLORREF c = PelkTextColourFor(mode, kPelkNumberColour);
        // The distance d is measured from the pin end towards the body on all four sides.
        const int d = (pinType & 0x10000000u) ? 8 : 2;
        switch (s) {
        case 0:
            Text(pDC, p.x + d, p.y - 2, digits, len, c, mode, false, false, 1, 1);
            break;
        case 1:
            Text(pDC, p.x - 2, p.y + d, digits, len, c, mode, true, true, 1, 1);
            break;
        case 2:
            Text(pDC, p.x - d, p.y - 2, digits, len, c, mode, false, true, 1, 1);
            break;
        default:
            Text(pDC, p.x - 2, p.y - d, digits, len, c, mode, true, false, 1, 1);
            break;
        }
    }
}
