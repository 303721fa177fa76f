/*
 * Compares shapes, fills and single pixels drawn through a CDC with results worked out by hand.
 * Expected areas are built from Box and Minus, which leave out the right and bottom edges as the
 * rectangle calls do; a frame is a box minus a smaller one. Pen and brush are selected separately,
 * so a stock null one switches off the outline or the fill and lets the other be tested alone.
 */
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

using gditest::Changed;
using gditest::Pixels;

namespace {

// A box with r <= l or b <= t gives an empty set.
Pixels Box(int l, int t, int r, int b) {
    Pixels p;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            p.insert({x, y});
    return p;
}

// Takes a by value, so the caller's set stays as it is; points of b missing from a are ignored.
Pixels Minus(Pixels a, const Pixels& b) {
    for (const auto& p : b)
        a.erase(p);
    return a;
}

TEST(Shapes, RectangleFramesWithThePenAndFillsWithTheBrush) {
    fw::Surface s(10, 10, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&red);
    dc.SelectObject(&blue);
    dc.Rectangle(2, 2, 7, 6); // right and bottom edges excluded
    EXPECT_EQ(Changed(s, 0), Box(2, 2, 7, 6));
    EXPECT_EQ(s.Get(2, 2), 0xFF0000u);
    EXPECT_EQ(s.Get(6, 5), 0xFF0000u);
    EXPECT_EQ(s.Get(3, 3), 0x0000FFu);
    EXPECT_EQ(s.Get(5, 4), 0x0000FFu);

    // Without a pen the fill is one pixel smaller at right and bottom.
    fw::Surface n(10, 10, fw::Surface::Format::Color32, 0);
    CDC ndc;
    ndc.Attach(&n);
    ndc.SelectStockObject(NULL_PEN);
    ndc.SelectObject(&blue);
    ndc.Rectangle(2, 2, 7, 6);
    EXPECT_EQ(Changed(n, 0), Box(2, 2, 6, 5));
}

TEST(Shapes, SmallCircleIsRoundAndSymmetric) {
    fw::Surface s(7, 7, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    dc.SelectStockObject(WHITE_PEN);
    // A brush that paints would add the nine pixels inside the ring to the set.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(1, 1, 6, 6);
    // Outline of a circle of diameter 5 in the box (1,1)-(6,6).
    const Pixels expected = {{2, 1}, {3, 1}, {4, 1}, {1, 2}, {5, 2}, {1, 3},
                             {5, 3}, {1, 4}, {5, 4}, {2, 5}, {3, 5}, {4, 5}};
    EXPECT_EQ(Changed(s, 0), expected);
}

// The radial points only give directions from the centre and need not lie on the ellipse. As y
// grows downwards, the way from right to top against the clock passes through the upper right.
TEST(Shapes, ArcRunsCounterClockwiseBetweenTheRadials) {
    fw::Surface full(21, 21, fw::Surface::Format::Color32, 0),
        arc(21, 21, fw::Surface::Format::Color32, 0);
    CDC f, a;
    f.Attach(&full);
    a.Attach(&arc);
    f.SelectStockObject(WHITE_PEN);
    a.SelectStockObject(WHITE_PEN);
    f.SelectStockObject(NULL_BRUSH);
    f.Ellipse(0, 0, 21, 21);
    // From the radial to the right to the radial upwards: the upper right
    // quarter only.
    a.Arc(0, 0, 21, 21, 30, 10, 10, -5);
    const Pixels all = Changed(full, 0), part = Changed(arc, 0);
    ASSERT_FALSE(part.empty());
    for (const auto& [x, y] : part) {
        EXPECT_TRUE(all.count({x, y}));
        EXPECT_GE(x, 10);
        // The middle row is 10, so one extra row is allowed at the right-hand end.
        EXPECT_LE(y, 11);
    }
    EXPECT_TRUE(part.count({20, 10}) || part.count({20, 9}));
    EXPECT_TRUE(part.count({10, 0}));
    // Swapping the radials draws the other three quarters.
    fw::Surface rest(21, 21, fw::Surface::Format::Color32, 0);
    CDC r;
    r.Attach(&rest);
    r.SelectStockObject(WHITE_PEN);
    r.Arc(0, 0, 21, 21, 10, -5, 30, 10);
    EXPECT_TRUE(Changed(rest, 0).count({0, 10}));
    EXPECT_TRUE(Changed(rest, 0).count({10, 20}));
    // (17, 3) lies in the upper right quarter, the part the swapped call leaves out.
    EXPECT_FALSE(Changed(rest, 0).count({17, 3}));
}

TEST(Shapes, PolygonFillsInsideAndOutlinesWithThePen) {
    fw::Surface s(12, 12, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CBrush green(RGB(0, 255, 0));
    dc.SelectObject(&green);
    dc.SelectStockObject(NULL_PEN);
    const POINT square[] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    dc.Polygon(square, 4);
    // Unlike Rectangle without a pen, the fill is not shrunk: x runs to 7 and y to 5.
    EXPECT_EQ(Changed(s, 0), Box(2, 2, 8, 6));

    fw::Surface t(12, 12, fw::Surface::Format::Color32, 0);
    CDC tdc;
    tdc.Attach(&t);
    tdc.SelectStockObject(WHITE_PEN);
    tdc.SelectObject(&green);
    const POINT tag[] = {{1, 5}, {4, 2}, {10, 2}, {10, 8}, {4, 8}};
    tdc.Polygon(tag, 5);
    EXPECT_EQ(t.Get(1, 5), 0xFFFFFFu); // outline vertex
    EXPECT_EQ(t.Get(7, 5), 0x00FF00u); // inside
    EXPECT_EQ(t.Get(11, 5), 0u);
}

TEST(Fills, FillSolidRectFrameRectInvertRect) {
    fw::Surface s(10, 10, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    // The last two numbers are width and height, so the box ends at 1 + 3 = 4 and 1 + 2 = 3.
    dc.FillSolidRect(1, 1, 3, 2, RGB(0, 0, 255));
    EXPECT_EQ(Changed(s, 0), Box(1, 1, 4, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 255)); // left set, as callers rely on

    fw::Surface f(10, 10, fw::Surface::Format::Color32, 0);
    CDC fdc;
    fdc.Attach(&f);
    fdc.FrameRect(CRect(2, 2, 6, 5), fw::StockBrush(WHITE_BRUSH));
    // 12 pixels less the 2 inside leave a frame one pixel thick.
    EXPECT_EQ(Changed(f, 0), Minus(Box(2, 2, 6, 5), Box(3, 3, 5, 4)));
    fdc.InvertRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(f.Get(0, 0), 0xFFFFFFu);
    EXPECT_EQ(f.Get(2, 2), 0u);
}

TEST(Fills, FocusRectIsDottedAndRemovesItself) {
    const fw::Surface before = gditest::Noise(16, 16);
    fw::Surface s = before;
    CDC dc;
    dc.Attach(&s);
    dc.DrawFocusRect(CRect(2, 3, 12, 9));
    // Alternate pixels of the frame are inverted, nothing else.
    Pixels inverted;
    // Noise pixels are at most 0xFFFFFF, so none equals 0xFFFFFFFF and the loop visits the whole
    // surface.
    for (const auto& [x, y] : Changed(s, 0xFFFFFFFF)) {
        if (s.Get(x, y) != before.Get(x, y)) {
            EXPECT_EQ(s.Get(x, y), before.Get(x, y) ^ 0xFFFFFF);
            inverted.insert({x, y});
        }
    }
    Pixels expected;
    // Frame pixels with an even x + y are inverted: the corner (2, 3) sums to 5 and stays, while
    // (3, 3) changes.
    for (const auto& [x, y] : Minus(Box(2, 3, 12, 9), Box(3, 4, 11, 8)))
        if ((x + y) % 2 == 0) expected.insert({x, y});
    EXPECT_EQ(inverted, expected);
    dc.DrawFocusRect(CRect(2, 3, 12, 9));
    EXPECT_EQ(s.Pixels(), before.Pixels());
}

TEST(Pixels, SetPixelIgnoresTheMixModeAndReportsTheColourSet) {
    fw::Surface s(4, 4, fw::Surface::Format::Color32, 0x111111);
    CDC dc;
    dc.Attach(&s);
    dc.SetROP2(R2_XORPEN);
    EXPECT_EQ(dc.SetPixel(1, 2, RGB(255, 0, 0)), RGB(255, 0, 0));
    // Under exclusive-or the result would be 0x111111 ^ 0xFF0000 = 0xEE1111.
    EXPECT_EQ(s.Get(1, 2), 0xFF0000u);
    EXPECT_EQ(dc.GetPixel(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.SetPixel(9, 9, RGB(255, 0, 0)), CLR_INVALID);

    fw::Surface m(2, 1, fw::Surface::Format::Mono1, 0);
    CDC mdc;
    mdc.Attach(&m);
    // The return value is the colour stored, white, not the grey asked for.
    EXPECT_EQ(mdc.SetPixel(0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
    EXPECT_EQ(m.Get(0, 0), 1u);
}

} // namespace
