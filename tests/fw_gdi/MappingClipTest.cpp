#include "GdiTestUtil.h"

#include <gtest/gtest.h>

using gditest::Changed;
using gditest::Pixels;

namespace {

// The printed monitor's mapping: window extent 100 x 50 on a viewport of
// 500 x 300, so one logical unit is 5 device units across and 6 down.
TEST(Mapping, AnisotropicScalesAndRounds) {
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(100, 50);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(500, 300);
    POINT p[] = {{10, 10}, {-3, 7}};
    dc.LPtoDP(p, 2);
    EXPECT_EQ(p[0].x, 50);
    EXPECT_EQ(p[0].y, 60);
    EXPECT_EQ(p[1].x, -15);
    EXPECT_EQ(p[1].y, 42);

    // Rounding to the nearest device unit, halves away from zero:
    // 1/3 -> 0, 2/3 -> 1, -2/3 -> -1, 1/2 -> 1, -1/2 -> -1.
    dc.SetWindowExt(6, 6);
    dc.SetViewportExt(2, 3);
    struct Case {
        int lx, ly, dx, dy;
    };
    for (const Case c :
         {Case{1, 1, 0, 1}, Case{2, 2, 1, 1}, Case{-2, -1, -1, -1}, Case{5, 3, 2, 2}}) {
        POINT q{c.lx, c.ly};
        dc.LPtoDP(&q);
        EXPECT_EQ(q.x, c.dx) << c.lx;
        EXPECT_EQ(q.y, c.dy) << c.ly;
    }

    // Origins: device = (logical - window origin) * scale + viewport origin.
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.SetWindowOrg(10, 20);
    dc.SetViewportOrg(3, 4);
    POINT o{15, 20};
    dc.LPtoDP(&o);
    EXPECT_EQ(o.x, 13);
    EXPECT_EQ(o.y, 4);
    dc.DPtoLP(&o);
    EXPECT_EQ(o.x, 15);
    EXPECT_EQ(o.y, 20);
}

TEST(Mapping, TextModeIgnoresExtentsAndFollowsOrigins) {
    CDC dc;
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    dc.SetWindowExt(100, 50);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    dc.SetViewportOrg(-100, -50); // a scrolled view
    dc.OffsetViewportOrg(10, 0);
    POINT p{100, 50};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 0);
    // Going back to MM_TEXT resets the extents.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(3, 3);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST(Mapping, DrawingGoesThroughTheMapping) {
    fw::Surface s(40, 40, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(5, 6);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.FillRect(CRect(1, 1, 3, 2), fw::StockBrush(WHITE_BRUSH));
    Pixels expected;
    for (int y = 6; y < 12; ++y)
        for (int x = 5; x < 15; ++x)
            expected.insert({x, y});
    EXPECT_EQ(Changed(s, 0), expected);
}

TEST(Clip, IntersectClipRectAndClipBoxInLogicalUnits) {
    fw::Surface s(20, 20, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 20, 20));

    dc.SetViewportOrg(-5, -5); // scrolled by (5, 5)
    dc.IntersectClipRect(0, 0, 12, 10);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 12, 10));
    dc.FillSolidRect(CRect(0, 0, 100, 100), RGB(255, 255, 255));
    Pixels expected;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            expected.insert({x, y});
    EXPECT_EQ(Changed(s, 0), expected);

    // A second rectangle narrows the clip further; an empty one clips all.
    EXPECT_EQ(dc.IntersectClipRect(30, 30, 40, 40), NULLREGION);
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
    dc.SelectClipRgn(nullptr);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 25, 25));
}

// A window's DC covers part of the screen and never draws outside it, even
// with negative coordinates (a logo larger than its window).
TEST(Clip, AttachedAreaBoundsEveryPrimitive) {
    fw::Surface screen(30, 30, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&screen, CRect(10, 10, 20, 20));
    dc.SelectStockObject(WHITE_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(-5, -5, 50, 50);
    dc.MoveTo(-10, 3);
    dc.LineTo(40, 3);
    EXPECT_EQ(dc.GetPixel(0, 3), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(10, 3), CLR_INVALID);
    dc.Ellipse(-20, -20, 40, 40);
    dc.TextOut(-3, -3, "Hello", 5);
    dc.DrawFocusRect(CRect(-1, -1, 11, 11));
    for (const auto& [x, y] : Changed(screen, 0)) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 20);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 20);
    }
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 30); // the screen's width

    // The part a paint message repaints stays the limit after the program
    // resets its own clip.
    fw::Surface p(10, 10, fw::Surface::Format::Color32, 0);
    CDC paint;
    paint.Attach(&p, CRect(2, 2, 10, 10));
    paint.SetSystemClip(CRect(0, 0, 3, 2));
    paint.IntersectClipRect(1, 0, 8, 8);
    paint.SelectClipRgn(nullptr);
    paint.FillSolidRect(CRect(0, 0, 8, 8), RGB(255, 255, 255));
    EXPECT_EQ(Changed(p, 0), (Pixels{{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}));

    // A window partly off the screen: only the part on it is drawn.
    fw::Surface small(10, 10, fw::Surface::Format::Color32, 0);
    CDC off;
    off.Attach(&small, CRect(-5, -5, 5, 5));
    off.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 255, 255));
    Pixels corner;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            corner.insert({x, y});
    EXPECT_EQ(Changed(small, 0), corner);
    CRect box;
    off.GetClipBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
}

TEST(SaveDC, RestoresObjectsColoursMappingAndClip) {
    fw::Surface s(10, 10);
    CDC dc;
    dc.Attach(&s);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    dc.SelectObject(&red);
    const int first = dc.SaveDC();
    dc.SelectObject(&blue);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetROP2(R2_XORPEN);
    dc.SetViewportOrg(4, 4);
    dc.IntersectClipRect(0, 0, 2, 2);
    const int second = dc.SaveDC();
    EXPECT_EQ(second, first + 1);
    dc.SetBkMode(TRANSPARENT);

    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPen(), &blue);

    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    // The states saved after the one restored are gone.
    EXPECT_FALSE(dc.RestoreDC(second));
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(DeviceCaps, ScreenAndPrinter) {
    fw::Surface screen(800, 600);
    CDC dc;
    dc.Attach(&screen);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 800);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_TRUE(dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT);
    EXPECT_FALSE(dc.IsPrinting());

    fw::Surface page(4800, 6600, fw::Surface::Format::Mono1, 1);
    CDC prn;
    prn.Attach(&page);
    fw::DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.logPixelsX = caps.logPixelsY = 600;
    caps.physicalWidth = 5100;
    caps.physicalHeight = 6900;
    caps.physicalOffsetX = 150;
    caps.physicalOffsetY = 150;
    prn.SetDeviceCaps(caps);
    prn.SetPrinting(true);
    EXPECT_TRUE(prn.IsPrinting());
    EXPECT_EQ(prn.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(prn.GetDeviceCaps(HORZRES), 4800);
    EXPECT_EQ(prn.GetDeviceCaps(PHYSICALWIDTH), 5100);
    EXPECT_EQ(prn.GetDeviceCaps(PHYSICALOFFSETY), 150);
    EXPECT_EQ(prn.GetDeviceCaps(BITSPIXEL), 1);
    EXPECT_EQ(prn.GetDeviceCaps(HORZSIZE), 203); // 4800 / 600 inch = 203.2 mm
    // A memory DC made for the printer reports the printer.
    CDC mem;
    mem.CreateCompatibleDC(&prn);
    EXPECT_TRUE(mem.IsPrinting());
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSX), 600);
}

} // namespace
