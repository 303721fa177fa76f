// The program's pictures, drawn by code: toolbar glyphs, icons, the splash
// bitmap and the MDI client logo.
#include <cmath>
#include <numbers>
#include <vector>

#include "res/Resources.h"

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"

namespace {

// Draws the program's pictures with GDI calls into memory surfaces, so that no image files are
// needed. Small helpers such as Line, Box and Sine select their own pens and brushes and put the
// old ones back; the glyph, logo, splash and icon functions are built on them. Each drawing
// function attaches a device context to a surface, draws and detaches it again before the surface
// is handed on. The public functions at the end draw a picture on its first request, keep it in a
// static variable and return that same object from then on.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kDark = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(192, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 160, 160);

// Both end points are painted, unlike with a plain LineTo: from x 3 to 8, LineTo covers 3 to 7 and
// SetPixel adds 8.
void Line(CDC& dc, int x0, int y0, int x1, int y1, COLORREF c, int width = 1) {
    CPen pen(PS_SOLID, width, c);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
    dc.SetPixel(x1, y1, c); // lines leave out their last pixel
    // The pen is a local object, so it has to leave the device context before it is destroyed at
    // the end of the function. The other helpers restore the old pen and brush for the same
    // reason.
    dc.SelectObject(old);
}

// The right and bottom edges are exclusive, as Rectangle takes them: l = 1 and r = 15 paint
// columns 1 to 14. Keep this in mind when a Box meets a Line, whose end point is painted.
void Box(CDC& dc, int l, int t, int r, int b, COLORREF edge, COLORREF fill) {
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(l, t, r, b);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// A sine period from x0 to x1 around the centre line cy with amplitude a.
void Sine(CDC& dc, int x0, int x1, int cy, int a, COLORREF c, int width = 1) {
    CPen pen(PS_SOLID, width, c);
    CPen* old = dc.SelectObject(&pen);
    for (int x = x0; x <= x1; ++x) {
        // x1 must be greater than x0, since their distance is the divisor. The product starts with
        // a double, so the division is not cut to whole numbers.
        double phase = 2 * std::numbers::pi * (x - x0) / (x1 - x0);
        // Subtracted because y grows downwards, so the first half of the period rises. With x0 =
        // 40, x1 = 100, cy = 80 and a = 18 the curve is at y 62 for x = 55, at 80 for x = 70 and
        // at 98 for x = 85.
        int y = cy - static_cast<int>(std::lround(a * std::sin(phase)));
        if (x == x0)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
    }
    dc.SelectObject(old);
}

// ---------------------------------------------------------------------------
// Toolbar glyphs, 16 x 15 each, drawn at their cell's left edge x.

void GlyphNew(CDC& dc, int x) {
    // The outline leaves out the top right corner, from x + 9 to x + 12; the two lines at the end
    // draw the folded corner into that gap. As in the other glyphs, only x is shifted, because the
    // strip has a single row.
    POINT page[] = {{x + 3, 1}, {x + 9, 1}, {x + 12, 4}, {x + 12, 13}, {x + 3, 13}};
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kWhite);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.Polygon(page, 5);
    dc.SelectObject(op);
    dc.SelectObject(ob);
    Line(dc, x + 9, 1, x + 9, 4, kBlack);
    Line(dc, x + 9, 4, x + 12, 4, kBlack);
}

void GlyphOpen(CDC& dc, int x) {
    // Painted from back to front: the folder's body, its tab and then the slanted front flap,
    // which covers part of the body.
    Box(dc, x + 1, 4, x + 14, 13, kBlack, RGB(255, 255, 128));
    Box(dc, x + 1, 2, x + 7, 5, kBlack, RGB(255, 255, 128));
    POINT flap[] = {{x + 4, 7}, {x + 15, 7}, {x + 13, 12}, {x + 2, 12}};
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(RGB(192, 160, 0));
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.Polygon(flap, 4);
    dc.SelectObject(op);
    dc.SelectObject(ob);
}

void GlyphSave(CDC& dc, int x) {
    Box(dc, x + 1, 1, x + 15, 14, kBlack, kNavy);
    Box(dc, x + 4, 1, x + 12, 6, kBlack, kWhite);
    Box(dc, x + 4, 9, x + 12, 14, kBlack, kFace);
    // Edge and fill have the same colour, which gives a solid block of 2 x 3 pixels.
    Box(dc, x + 9, 10, x + 11, 13, kNavy, kNavy);
}

// The tip of the pointer is at (x, y) and the shape reaches 8 pixels to the right and 11 down from
// there.
void Arrow(CDC& dc, int x, int y, COLORREF c) {
    POINT arrow[] = {{x, y},          {x, y + 10},    {x + 3, y + 7}, {x + 5, y + 11},
                     {x + 7, y + 10}, {x + 5, y + 6}, {x + 8, y + 6}};
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(c);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.Polygon(arrow, 7);
    dc.SelectObject(op);
    dc.SelectObject(ob);
}

void GlyphSelector(CDC& dc, int x) {
    Arrow(dc, x + 5, 2, kWhite);
}

void GlyphDrag(CDC& dc, int x) {
    CPen pen(PS_DOT, 1, kBlack);
    CPen* op = dc.SelectObject(&pen);
    // An empty brush lets the grey of the strip show inside the dotted frame. It is not put back
    // here; the RestoreDC in DrawToolBar does that after the glyph.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(x + 1, 1, x + 11, 9);
    dc.SelectObject(op);
    Arrow(dc, x + 7, 4, kYellow);
}

void GlyphParts(CDC& dc, int x) {
    // Runs for y = 4, 7 and 10, giving three pins on each side. The body covers columns x + 4 to x
    // + 11, so the pins end and begin right beside it.
    for (int y = 4; y <= 10; y += 3) {
        Line(dc, x + 1, y, x + 3, y, kBlack);
        Line(dc, x + 12, y, x + 14, y, kBlack);
    }
    Box(dc, x + 4, 2, x + 12, 13, kBlack, kCyan);
}

void GlyphWire(CDC& dc, int x) {
    Line(dc, x + 2, 3, x + 9, 3, kGreen, 2);
    Line(dc, x + 9, 3, x + 9, 12, kGreen, 2);
    Line(dc, x + 9, 12, x + 14, 12, kGreen, 2);
}

void GlyphJunction(CDC& dc, int x) {
    Line(dc, x + 1, 7, x + 14, 7, kGreen);
    Line(dc, x + 7, 7, x + 7, 14, kGreen);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kRed);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    // The bounding box covers x + 5 to x + 9 and rows 5 to 9, so the dot is centred on (x + 7, 7),
    // where the wires meet. It comes last to lie on top of them.
    dc.Ellipse(x + 5, 5, x + 10, 10);
    dc.SelectObject(op);
    dc.SelectObject(ob);
}

void GlyphComment(CDC& dc, int x) {
    // A capital A and two text lines.
    Line(dc, x + 2, 9, x + 5, 1, kNavy);
    Line(dc, x + 5, 1, x + 8, 9, kNavy);
    Line(dc, x + 3, 6, x + 7, 6, kNavy);
    Line(dc, x + 2, 11, x + 13, 11, kBlack);
    Line(dc, x + 2, 13, x + 10, 13, kBlack);
}

void GlyphRefresh(CDC& dc, int x) {
    CPen pen(PS_SOLID, 2, kGreen);
    CPen* op = dc.SelectObject(&pen);
    // The arc runs counterclockwise, the GDI default, from the direction of (x + 14, 4) over the
    // top and the left side to the bottom. The lower right part stays open, and the arrow head
    // sits at the start of the arc.
    dc.Arc(x + 2, 1, x + 14, 13, x + 14, 4, x + 8, 13);
    dc.SelectObject(op);
    POINT head[] = {{x + 10, 1}, {x + 15, 1}, {x + 15, 6}};
    CPen hp(PS_SOLID, 1, kGreen);
    CBrush hb(kGreen);
    // The variable is used a second time, which is fine only because the arc's pen has already
    // been taken out of the device context.
    op = dc.SelectObject(&hp);
    CBrush* ob = dc.SelectObject(&hb);
    dc.Polygon(head, 3);
    dc.SelectObject(op);
    dc.SelectObject(ob);
}

void GlyphMonitor(CDC& dc, int x) {
    Box(dc, x + 1, 1, x + 15, 11, kBlack, kBlack);
    // With an amplitude of 3 around row 6 the curve stays in rows 3 to 9, inside the black screen.
    Sine(dc, x + 3, x + 12, 6, 3, kYellow);
    Box(dc, x + 5, 11, x + 11, 14, kBlack, kDark);
}

using GlyphFn = void (*)(CDC&, int);
// In the order of the buttons of the toolbar.
constexpr GlyphFn kGlyphs[] = {GlyphNew,     GlyphOpen,    GlyphSave,   GlyphSelector,
                               GlyphDrag,    GlyphParts,   GlyphWire,   GlyphJunction,
                               GlyphComment, GlyphRefresh, GlyphMonitor};

// Separators have no picture, so a button's picture number is the count of real buttons before it:
// ID_TOOL_SELECTOR is entry 4 here but picture 3 in the strip. A button added or moved here needs
// the same change in kGlyphs.
constexpr UINT kToolBarButtons[] = {
    ID_FILE_NEW_SCHEMATIC, ID_FILE_OPEN_SCHEMATIC, ID_FILE_SAVE_SCHEMATIC, ID_SEPARATOR,
    ID_TOOL_SELECTOR,      ID_TOOL_DRAG,           ID_SEPARATOR,           ID_TOOL_PARTS,
    ID_TOOL_WIRE,          ID_TOOL_JUNCTION,       ID_SEPARATOR,           ID_TOOL_COMMENT,
    ID_SEPARATOR,          ID_VIEW_REFRESH,        ID_WINDOW_OPEN_MONITOR};

// Evaluated by the compiler for the check below; separators are left out because they have no
// glyph.
constexpr size_t ButtonCount() {
    size_t n = 0;
    for (UINT id : kToolBarButtons)
        if (id != ID_SEPARATOR) ++n;
    return n;
}
// This compares only the number of entries. Two glyphs in the wrong order would still compile and
// show up under each other's button.
static_assert(ButtonCount() == std::size(kGlyphs), "one glyph per toolbar button");

// Message pane, caps, num, x, y and the sheet zone; the last three are sized
// and filled by the main frame.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_SEPARATOR, ID_SEPARATOR,      ID_SEPARATOR};

std::shared_ptr<fw::Surface> DrawToolBar() {
    // One cell per glyph side by side, filled beforehand with the same grey as kFace, since most
    // glyphs leave parts of their cell unpainted.
    auto strip =
        std::make_shared<fw::Surface>(kToolBarImageWidth * static_cast<int>(std::size(kGlyphs)),
                                      kToolBarImageHeight, fw::Surface::Format::Color32, 0xC0C0C0);
    CDC dc;
    dc.Attach(strip.get());
    for (size_t i = 0; i < std::size(kGlyphs); ++i) {
        int x = static_cast<int>(i) * kToolBarImageWidth;
        // IntersectClipRect can only make the clip region smaller. Without the saved state the
        // second cell would be cut with the first one's region and nothing more would be drawn.
        // The restore also undoes what a glyph leaves selected.
        dc.SaveDC();
        dc.IntersectClipRect(x, 0, x + kToolBarImageWidth, kToolBarImageHeight);
        kGlyphs[i](dc, x);
        dc.RestoreDC(-1);
    }
    // The device context works on the surface through a plain pointer, so it lets go of it before
    // the strip is returned.
    dc.Detach();
    return strip;
}

// ---------------------------------------------------------------------------
// The MDI client logo: the name in strokes of a 4 x 6 grid, black on white.

struct Stroke {
    // Number of points in use, at most 5, the size of the array. A value below 2 marks an unused
    // stroke, which DrawLogo skips.
    int n;
    POINT p[5];
};
// Two strokes are enough for the letters below; those drawn in one go fill the second with {0,
// {}}. Coordinates run from 0 to 4 across and from 0 to 6 down.
struct Letter {
    Stroke s[2];
};

constexpr Letter kV{{{3, {{0, 0}, {2, 6}, {4, 0}}}, {0, {}}}};
constexpr Letter kE{{{4, {{4, 0}, {0, 0}, {0, 6}, {4, 6}}}, {2, {{0, 3}, {3, 3}}}}};
constexpr Letter kL{{{3, {{0, 0}, {0, 6}, {4, 6}}}, {0, {}}}};
constexpr Letter kM{{{5, {{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}, {0, {}}}};
// A closed shape repeats its first point at the end, because Polyline does not close it.
constexpr Letter kO{{{5, {{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}, {0, {}}}};
constexpr Letter kR{{{5, {{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}}}, {2, {{2, 3}, {4, 6}}}}};
constexpr Letter kA{{{3, {{0, 6}, {2, 0}, {4, 6}}}, {2, {{1, 4}, {3, 4}}}}};
// The order of the letters is their order in the logo. DrawLogo's centring counts on 7 entries, so
// a change in length needs a change there too.
constexpr const Letter* kName[] = {&kV, &kE, &kL, &kM, &kO, &kR, &kA};

std::shared_ptr<fw::Surface> DrawLogo() {
    // A letter is 4 * 5 = 20 pixels wide and is followed by a gap of 8, so letters start 28 pixels
    // apart.
    constexpr int kW = 209, kH = 51, kScale = 5, kGap = 8, kPitch = 4 * kScale + kGap;
    auto logo = std::make_shared<fw::Surface>(kW, kH, fw::Surface::Format::Mono1, 1);
    CDC dc;
    dc.Attach(logo.get());
    CPen pen(PS_SOLID, 5, kBlack);
    CPen* old = dc.SelectObject(&pen);
    // The last letter has no gap after it, hence the - kGap: 7 * 28 - 8 = 188 pixels, which gives
    // left = (209 - 188) / 2 = 10. The height of 30 gives top = (51 - 30) / 2 = 10.
    const int left = (kW - (7 * kPitch - kGap)) / 2, top = (kH - 6 * kScale) / 2;
    for (size_t i = 0; i < std::size(kName); ++i) {
        int ox = left + static_cast<int>(i) * kPitch;
        for (const Stroke& s : kName[i]->s) {
            if (s.n < 2) continue;
            POINT pts[5];
            for (int k = 0; k < s.n; ++k)
                pts[k] = {ox + s.p[k].x * kScale, top + s.p[k].y * kScale};
            // Grid points become pixels through the scale and the letter's offset: the lower point
            // (2, 6) of the first letter lands at (10 + 10, 10 + 30) = (20, 40).
            dc.Polyline(pts, s.n);
        }
    }
    dc.SelectObject(old);
    dc.Detach();
    return logo;
}

// ---------------------------------------------------------------------------
// The splash: a small block diagram (a generator, a filter and its response,
// a monitor) over the product name.

constexpr int kSplashW = 400, kSplashH = 250;

// Text centred across the splash at the point size asked for, or smaller
// where the face at hand is too wide for it.
void CenteredText(CDC& dc, CFont& font, int pointTenths, const char* text, int y, COLORREF c) {
    // The font belongs to the caller because it is still selected in the device context on return;
    // it must live until the caller restores that context.
    const CString s = text;
    CSize ext;
    // Sizes are in tenths of a point and fall by one point per round, down to 6 points. The start
    // value must be at least 60, or no font is made and no width is measured.
    for (int size = pointTenths; size >= 60; size -= 10) {
        font.DeleteObject();
        font.CreatePointFont(size, "Arial");
        dc.SelectObject(&font);
        ext = dc.GetTextExtent(s);
        // Leaves 10 pixels free on each side. If even the smallest size is too wide, the loop ends
        // by itself and the text is drawn at that size.
        if (ext.cx <= kSplashW - 20) break;
    }
    dc.SetTextColor(c);
    dc.TextOut((kSplashW - ext.cx) / 2, y, s);
}

std::shared_ptr<fw::Surface> DrawSplash() {
    auto splash = std::make_shared<fw::Surface>(kSplashW, kSplashH);
    CDC dc;
    dc.Attach(splash.get());
    for (int y = 0; y < kSplashH; ++y) {
        // Whole-number arithmetic from dark to lighter blue: 40 in the top row, 80 at y = 125 and
        // 119 in the last row, y = 249.
        int shade = 40 + 80 * y / kSplashH;
        dc.FillSolidRect(0, y, kSplashW, 1, RGB(0, 0, shade));
    }
    Box(dc, 0, 0, kSplashW, kSplashH, kCyan, RGB(0, 0, 40));
    // Box has filled its inside with a single colour, so the gradient is painted again one pixel
    // in from each side. That leaves only the cyan edge of the box visible.
    for (int y = 1; y < kSplashH - 1; ++y) {
        int shade = 40 + 80 * y / kSplashH;
        dc.FillSolidRect(1, y, kSplashW - 2, 1, RGB(0, 0, shade));
    }

    // Generator, filter, monitor, joined by wires with arrow heads.
    const int cy = 80;
    // The three blocks are 80 wide and 60 high with gaps of 50 between them, from 110 to 160 and
    // from 240 to 290. The wires below rely on these numbers.
    Box(dc, 30, cy - 30, 110, cy + 30, kWhite, RGB(0, 64, 96));
    Sine(dc, 40, 100, cy, 18, kYellow, 2);
    Box(dc, 160, cy - 30, 240, cy + 30, kWhite, RGB(0, 64, 96));
    {
        // A low-pass magnitude: flat, then falling.
        CPen pen(PS_SOLID, 2, kYellow);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(170, cy - 12);
        dc.LineTo(200, cy - 12);
        dc.LineTo(215, cy - 5);
        dc.LineTo(230, cy + 20);
        dc.SelectObject(old);
    }
    Box(dc, 290, cy - 30, 370, cy + 30, kWhite, kBlack);
    Sine(dc, 300, 360, cy, 10, RGB(0, 255, 0), 1);
    // The start values are the right edges of the first two blocks. For 110 the wire runs to 160
    // and the arrow's tip is at 159, just before the filter block. Moving a block means changing
    // these values too.
    for (int x0 : {110, 240}) {
        Line(dc, x0, cy, x0 + 50, cy, kWhite, 2);
        POINT head[] = {{x0 + 49, cy}, {x0 + 41, cy - 5}, {x0 + 41, cy + 5}};
        CPen pen(PS_SOLID, 1, kWhite);
        CBrush brush(kWhite);
        CPen* op = dc.SelectObject(&pen);
        CBrush* ob = dc.SelectObject(&brush);
        dc.Polygon(head, 3);
        dc.SelectObject(op);
        dc.SelectObject(ob);
    }

    // Declared before SaveDC so that both fonts outlive their selection: RestoreDC puts the former
    // font back before they are destroyed.
    CFont name, line;
    dc.SaveDC();
    // Keeps the gradient visible behind the letters instead of a filled text background.
    dc.SetBkMode(TRANSPARENT);
    CenteredText(dc, name, 200, "Velmora Ulvet Edition v1.66", 160, kWhite);
    CenteredText(dc, line, 100, "Block diagrams of signal processing, designed and simulated", 205,
                 RGB(160, 200, 255));
    dc.RestoreDC(-1);
    dc.Detach();
    return splash;
}

// ---------------------------------------------------------------------------
// Icons, 32 x 32, opaque inside a one-pixel transparent margin.

ProgramIconImage DrawIcon(UINT id) {
    // The mask starts at 0, which is transparent, and the loops set it to 1 for rows and columns 1
    // to 30. That is the same area that Box(1, 1, 31, 31) paints, so the margin of one pixel stays
    // clear.
    ProgramIconImage icon{fw::Surface(32, 32), fw::Surface(32, 32, fw::Surface::Format::Mono1, 0)};
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x)
            icon.mask.Set(x, y, 1);
    CDC dc;
    dc.Attach(&icon.colour);
    // The monitor has a drawing of its own; the other ids share one design, and IDR_PELKTYPE
    // changes only its colours.
    if (id == IDR_MONITOR) {
        Box(dc, 1, 1, 31, 25, kBlack, kDark);
        Box(dc, 4, 4, 28, 22, kBlack, kBlack);
        Sine(dc, 6, 26, 13, 6, RGB(0, 255, 0));
        Box(dc, 10, 25, 22, 31, kBlack, kFace);
    } else {
        // A block with a sine wave, a wire in and a wire out; the schematic
        // icon on white paper, the program's on the screen's black.
        Box(dc, 1, 1, 31, 31, kBlack, id == IDR_PELKTYPE ? kWhite : RGB(0, 0, 96));
        Box(dc, 9, 7, 23, 25, id == IDR_PELKTYPE ? kBlack : kWhite, RGB(0, 96, 128));
        Sine(dc, 11, 21, 16, 5, kYellow);
        Line(dc, 3, 16, 8, 16, id == IDR_PELKTYPE ? kGreen : kYellow, 2);
        Line(dc, 24, 16, 29, 16, id == IDR_PELKTYPE ? kGreen : kYellow, 2);
    }
    dc.Detach();
    return icon;
}

// ---------------------------------------------------------------------------
// Tag frame shapes (139..142), drawn like a tag: a frame 10 high whose ends
// are square or pointed, here scaled to fill a 32 x 32 icon.

// The outline of a tag frame of the shape from x to x + w around the centre
// line y, half as high as half, with points half deep.
std::vector<POINT> TagOutline(int shape, int x, int y, int w, int half) {
    // Shape 0 has two square ends, 1 is pointed on the left, 2 on the right and 3 on both sides.
    const bool left = shape == 1 || shape == 3, right = shape == 2 || shape == 3;
    std::vector<POINT> pts;
    if (left)
        pts.insert(pts.end(), {{x + half, y - half}, {x, y}, {x + half, y + half}});
    else
        pts.insert(pts.end(), {{x, y - half}, {x, y + half}});
    if (right)
        pts.insert(pts.end(), {{x + w - half, y + half}, {x + w, y}, {x + w - half, y - half}});
    else
        pts.insert(pts.end(), {{x + w, y + half}, {x + w, y - half}});
    // The points run from the top left down the left end, along the bottom and up to the top
    // right, and the outline is not closed. For shape 3 with x = 1, y = 8, w = 14 and half = 4
    // they are (5, 4), (1, 8), (5, 12), (11, 12), (15, 8) and (11, 4). The width should be at
    // least twice half, or the points of the two ends would overlap.
    return pts;
}

ProgramIconImage DrawTagIcon(int shape) {
    // The white ground matters for the mask, which is made from the finished drawing: pixels of
    // colour 0, the black of the pen, become opaque and the rest transparent.
    ProgramIconImage icon{fw::Surface(32, 32, fw::Surface::Format::Color32, 0xFFFFFF),
                          fw::Surface(32, 32, fw::Surface::Format::Mono1, 0)};
    CDC dc;
    dc.Attach(&icon.colour);
    CPen pen(PS_SOLID, 1, kBlack);
    CPen* old = dc.SelectObject(&pen);
    std::vector<POINT> pts = TagOutline(shape, 2, 16, 27, 7);
    // Starting at the last point makes the first LineTo draw the top edge, which closes the
    // outline. It also covers the end pixel that the final LineTo leaves out.
    dc.MoveTo(pts.back().x, pts.back().y);
    for (const POINT& p : pts)
        dc.LineTo(p.x, p.y);
    dc.SelectObject(old);
    dc.Detach();
    // Only the outline is drawn; the dialog's face shows through.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.mask.Set(x, y, icon.colour.Get(x, y) == 0 ? 1 : 0);
    return icon;
}

// ---------------------------------------------------------------------------
// The find list's icons (165..168), 16 x 16 on white.

ProgramIconImage DrawFindIcon(UINT id) {
    // The mask is 1 everywhere, so these icons are opaque and their white ground is shown too,
    // unlike the tag icons.
    ProgramIconImage icon{fw::Surface(16, 16, fw::Surface::Format::Color32, 0xFFFFFF),
                          fw::Surface(16, 16, fw::Surface::Format::Mono1, 1)};
    CDC dc;
    dc.Attach(&icon.colour);
    switch (id) {
    case IDI_FIND_PART: // a block with a pin on each side
        // The block covers columns 4 to 11, so the pins at 1 to 3 and 12 to 14 touch it on both
        // sides.
        Box(dc, 4, 3, 12, 13, kBlack, RGB(255, 255, 160));
        Line(dc, 1, 8, 3, 8, kRed);
        Line(dc, 12, 8, 14, 8, kRed);
        break;
    // The braces give the pen and the point list their own scope; without them the later case
    // labels would jump past their initialisation, which C++ does not allow.
    case IDI_FIND_TAG: { // a tag pointed at both ends
        CPen pen(PS_SOLID, 1, kNavy);
        CPen* old = dc.SelectObject(&pen);
        std::vector<POINT> pts = TagOutline(3, 1, 8, 14, 4);
        dc.MoveTo(pts.back().x, pts.back().y);
        for (const POINT& p : pts)
            dc.LineTo(p.x, p.y);
        dc.SelectObject(old);
        break;
    }
    case IDI_FIND_LABEL: // a net label: a short text on a wire
        Line(dc, 4, 3, 4, 9, kGreen);
        Line(dc, 4, 3, 8, 3, kGreen);
        Line(dc, 4, 6, 7, 6, kGreen);
        Line(dc, 10, 3, 10, 9, kGreen);
        Line(dc, 0, 12, 15, 12, kNavy, 2);
        break;
    // Also takes any id that has no case above. The last of the three lines is shorter, ending at
    // 9 instead of 13, like the end of a paragraph.
    default: // a comment: lines of text
        for (int y : {3, 7, 11})
            Line(dc, 2, y, y == 11 ? 9 : 13, y, kCyan);
        break;
    }
    dc.Detach();
    return icon;
}

} // namespace

// Includes the separators, so positions in this list are not picture numbers in the toolbar
// bitmap.
std::span<const UINT> ProgramToolBarButtons() {
    return kToolBarButtons;
}

std::span<const UINT> ProgramStatusIndicators() {
    return kIndicators;
}

// Drawn on the first call; later calls return the same surface, so drawing into it would change
// the toolbar picture for every holder.
std::shared_ptr<fw::Surface> ProgramToolBarBitmap() {
    static const std::shared_ptr<fw::Surface> strip = DrawToolBar();
    return strip;
}

// Each picture is drawn only when it is first asked for. The surface is shared between callers;
// LoadProgramBitmap gives out a copy instead. Unknown ids give null.
std::shared_ptr<fw::Surface> ProgramBitmap(UINT id) {
    if (id == IDB_SPLASH) {
        static const std::shared_ptr<fw::Surface> splash = DrawSplash();
        return splash;
    }
    if (id == IDB_MDI_LOGO) {
        static const std::shared_ptr<fw::Surface> logo = DrawLogo();
        return logo;
    }
    return nullptr;
}

BOOL LoadProgramBitmap(CBitmap& bitmap, UINT id) {
    auto surface = ProgramBitmap(id);
    // For an unknown id the caller's bitmap is left untouched.
    if (!surface) return FALSE;
    // A copy, so drawing into the bitmap leaves the resource as it is.
    return bitmap.Attach(std::make_shared<fw::Surface>(*surface));
}

// The pointer refers to a static object that stays valid for the rest of the run and must not be
// deleted. Ids without an icon give null, so the result needs a test.
const ProgramIconImage* ProgramIcon(UINT id) {
    switch (id) {
    case IDR_MAINFRAME: {
        static const ProgramIconImage icon = DrawIcon(IDR_MAINFRAME);
        return &icon;
    }
    case IDR_PELKTYPE: {
        static const ProgramIconImage icon = DrawIcon(IDR_PELKTYPE);
        return &icon;
    }
    case IDR_MONITOR: {
        static const ProgramIconImage icon = DrawIcon(IDR_MONITOR);
        return &icon;
    }
    case IDI_TAG_RECT:
    case IDI_TAG_LEFT:
    case IDI_TAG_BOTH:
    case IDI_TAG_RIGHT: {
        // Frame types 0..3 in the order of their icons' ids.
        static const ProgramIconImage icons[4] = {DrawTagIcon(0), DrawTagIcon(1), DrawTagIcon(3),
                                                  DrawTagIcon(2)};
        // The id's distance from IDI_TAG_RECT is the index, so the four ids must stay consecutive
        // and in the order square, left, both, right. That is why shape 3 comes before shape 2 in
        // the array: IDI_TAG_BOTH gives index 2 and so shape 3.
        return &icons[id - IDI_TAG_RECT];
    }
    case IDI_FIND_PART:
    case IDI_FIND_TAG:
    case IDI_FIND_LABEL:
    case IDI_FIND_COMMENT: {
        // The first request for one of these ids draws all four. The entries must follow the order
        // of the ids, because the index is the distance from IDI_FIND_PART.
        static const ProgramIconImage icons[4] = {
            DrawFindIcon(IDI_FIND_PART), DrawFindIcon(IDI_FIND_TAG), DrawFindIcon(IDI_FIND_LABEL),
            DrawFindIcon(IDI_FIND_COMMENT)};
        return &icons[id - IDI_FIND_PART];
    }
    default:
        return nullptr;
    }
}
