/*
 * Checks which pixels a pen lights when a CDC draws lines on a small surface. The tests attach a
 * CDC to a surface, set pen and mix mode, call MoveTo and LineTo, then compare the changed pixels,
 * or the whole buffer, with an answer worked out by hand. LineTo leaves the current position at
 * its end point, so calls chain. Surface pixels are written as 0xRRGGBB, while pens take a
 * COLORREF.
 */
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

using gditest::Changed;
using gditest::Pixels;

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. As expected is a set, the order in which its points are listed does not matter.
struct LineCase {
    const char* name;
    CPoint from, to;
    Pixels expected;
};

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, EndPixelIsLeftOut) {
    const LineCase& c = GetParam();
    fw::Surface s(12, 12, fw::Surface::Format::Color32, 0xFFFFFF);
    CDC dc;
    dc.Attach(&s);
    dc.MoveTo(c.from);
    dc.LineTo(c.to);
    // No pen is selected, so the DC's initial one draws; it shows here only because it is not
    // white.
    EXPECT_EQ(Changed(s, 0xFFFFFF), c.expected);
    EXPECT_EQ(dc.GetCurrentPosition(), c.to);
}

// Which pixel is left out depends on direction: x 2 to 7 lights 2..6, but 7 to 2 lights 7..3. With
// zero length the start is also the end, so nothing is lit.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineEnds,
    ::testing::Values(
        LineCase{"Horizontal", {2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        LineCase{"HorizontalBackwards", {7, 5}, {2, 5}, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        LineCase{"Vertical", {3, 1}, {3, 5}, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        LineCase{"Diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"AntiDiagonal", {6, 1}, {2, 5}, {{6, 1}, {5, 2}, {4, 3}, {3, 4}}},
        LineCase{"ZeroLength", {4, 4}, {4, 4}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A wire whose second end is moved one pixel further lights both ends.
TEST(Lines, ExtendedWireLightsBothEnds) {
    fw::Surface s(60, 30, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CPen green(PS_SOLID, 1, RGB(0, 255, 0));
    dc.SelectObject(&green);
    dc.MoveTo(10, 20);
    dc.LineTo(51, 20);
    const Pixels lit = Changed(s, 0);
    EXPECT_EQ(lit.size(), 41u);
    EXPECT_TRUE(lit.count({10, 20}) && lit.count({50, 20}));
    EXPECT_EQ(s.Get(30, 20), 0x00FF00u);
}

// A pen 3 pixels wide is a 3 x 3 disc swept along the line, both ends
// included; with exclusive-or each pixel is inverted exactly once.
TEST(Lines, WidePenCoversBothEndsOnce) {
    fw::Surface s(30, 20, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CPen bus(PS_SOLID, 3, RGB(0, 255, 255));
    dc.SelectObject(&bus);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    Pixels expected;
    for (int y = 9; y <= 11; ++y)
        for (int x = 9; x <= 21; ++x)
            expected.insert({x, y});
    EXPECT_EQ(Changed(s, 0), expected);
    // On black, one exclusive-or leaves the pen colour itself, while a second would bring back 0
    // and drop the pixel from the set.
    for (const auto& [x, y] : expected)
        EXPECT_EQ(s.Get(x, y), 0x00FFFFu);
}

// A dotted pen lights every other pixel, continuing its pattern from one
// LineTo to the next; opaque mode fills the gaps with the background colour.
TEST(Lines, DottedPenAlternatesAndContinues) {
    fw::Surface s(12, 3, fw::Surface::Format::Color32, 0x808080);
    CDC dc;
    dc.Attach(&s);
    CPen dot(PS_DOT, 1, RGB(255, 0, 0));
    dc.SelectObject(&dot);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 1);
    dc.LineTo(3, 1);
    // The first line lights x 0 and 2 and uses up three steps of the pattern, so x 3 is a gap. A
    // pattern restarted here would light 3, 5 and 7 instead of 4, 6 and 8.
    dc.LineTo(9, 1);
    EXPECT_EQ(Changed(s, 0x808080), (Pixels{{0, 1}, {2, 1}, {4, 1}, {6, 1}, {8, 1}}));

    fw::Surface o(6, 1, fw::Surface::Format::Color32, 0x808080);
    CDC odc;
    odc.Attach(&o);
    odc.SelectObject(&dot);
    odc.SetBkColor(RGB(0, 0, 255));
    odc.MoveTo(0, 0);
    odc.LineTo(5, 0);
    const std::uint32_t red = 0xFF0000, blue = 0x0000FF;
    EXPECT_EQ(o.Pixels(), (std::vector<std::uint32_t>{red, blue, red, blue, red, 0x808080}));
}

TEST(Lines, MixModesDrawnTwiceRestoreTheSurface) {
    // Each of these modes undoes itself, for example P ^ (P ^ D) = D and ~~D = D, provided both
    // passes cover the same pixels.
    for (int rop2 : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        SCOPED_TRACE(rop2);
        const fw::Surface before = gditest::Noise(40, 40);
        fw::Surface s = before;
        CDC dc;
        dc.Attach(&s);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0)), wide(PS_SOLID, 3, RGB(0, 255, 0));
        dc.SetROP2(rop2);
        dc.SelectStockObject(NULL_BRUSH);
        auto draw = [&] {
            // The previous pass ends with the wide pen selected; without this line the second pass
            // would draw thicker outlines and not cancel the first.
            dc.SelectObject(&pen);
            dc.MoveTo(2, 3);
            dc.LineTo(30, 17);
            dc.LineTo(5, 35);
            dc.Rectangle(4, 4, 20, 12);
            dc.Ellipse(10, 10, 35, 30);
            dc.SelectObject(&wide);
            dc.MoveTo(3, 30);
            dc.LineTo(36, 8);
        };
        draw();
        EXPECT_NE(s.Pixels(), before.Pixels());
        draw();
        EXPECT_EQ(s.Pixels(), before.Pixels());
    }
}

// On a monochrome surface a colour becomes the nearer of black and white.
TEST(Lines, ColoursOnMonochromeSurfaces) {
    fw::Surface s(8, 3, fw::Surface::Format::Mono1, 1);
    CDC dc;
    dc.Attach(&s);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), yellow(PS_SOLID, 1, RGB(255, 255, 0));
    dc.SelectObject(&red);
    dc.MoveTo(0, 0);
    dc.LineTo(8, 0);
    dc.SelectObject(&yellow);
    dc.MoveTo(0, 1);
    dc.LineTo(8, 1);
    // Red has 255 of 765 in its channels and becomes black; yellow has 510 and becomes white.
    EXPECT_EQ(s.Get(3, 0), 0u);
    EXPECT_EQ(s.Get(3, 1), 1u);
    dc.SetROP2(R2_XORPEN);
    dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(0, 2);
    dc.LineTo(4, 2);
    EXPECT_EQ(s.Get(2, 2), 0u);
    EXPECT_EQ(s.Get(5, 2), 1u);
}

TEST(Lines, NullPenAndPolylineLeaveOutOnlyTheLastPoint) {
    fw::Surface s(10, 10, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    dc.SelectStockObject(NULL_PEN);
    dc.MoveTo(0, 0);
    dc.LineTo(9, 9);
    EXPECT_TRUE(Changed(s, 0).empty());

    dc.SelectStockObject(WHITE_PEN);
    dc.SetROP2(R2_XORPEN);
    const POINT pts[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}, {1, 1}};
    // Four sides of 3 pixels make 12. Each side leaves its end to the next one, and the last point
    // was already lit as the first.
    dc.Polyline(pts, 5);
    // A closed square outline: every corner once (XOR would clear a double).
    Pixels expected;
    for (int i = 1; i <= 4; ++i)
        expected.insert({i, 1}), expected.insert({i, 4}), expected.insert({1, i}),
            expected.insert({4, i});
    EXPECT_EQ(Changed(s, 0), expected);
}

} // namespace

namespace {

// A plot value far outside its box gives a line with enormous coordinates:
// it is drawn where visible, quickly, and exclusive-or still undoes itself.
TEST(Lines, HugeCoordinatesDrawTheVisiblePart) {
    fw::Surface s(20, 20, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(5, 5);
    dc.LineTo(5, 1000000000);
    // This line spans 2000000000 units, which fits a 32-bit int, but twice that does not.
    dc.MoveTo(-1000000000, 7);
    dc.LineTo(1000000000, 7);
    Pixels expected;
    for (int y = 5; y < 20; ++y)
        expected.insert({5, y});
    for (int x = 0; x < 20; ++x)
        expected.insert({x, 7});
    EXPECT_EQ(Changed(s, 0), expected);

    const fw::Surface before = gditest::Noise(20, 20);
    fw::Surface n = before;
    CDC x;
    x.Attach(&n);
    CPen wide(PS_SOLID, 3, RGB(255, 0, 0));
    x.SelectObject(&wide);
    x.SetROP2(R2_XORPEN);
    auto draw = [&] {
        x.MoveTo(-300000000, -299999990); // the diagonal y = x + 10
        x.LineTo(300000000, 300000010);
    };
    draw();
    EXPECT_NE(n.Get(4, 14), before.Get(4, 14));
    draw();
    EXPECT_EQ(n.Pixels(), before.Pixels());
}

} // namespace
