#include "GdiTestUtil.h"

#include <gtest/gtest.h>

using gditest::Changed;
using gditest::Pixels;

namespace {

// A monochrome memory bitmap with one black pixel per row at the given column.
struct MonoImage {
    CDC dc;
    CBitmap bmp;
    MonoImage(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(w, h, 1, 1, nullptr);
        dc.SelectObject(&bmp);
        dc.PatBlt(0, 0, w, h, WHITENESS);
    }
    fw::Surface& S() { return *bmp.GetSurface(); }
};

TEST(Blit, MonochromeToColourUsesTextAndBackgroundColours) {
    MonoImage img(2, 1);
    img.S().Set(0, 0, 0);
    fw::Surface screen(2, 1, fw::Surface::Format::Color32, 0x123456);
    CDC dc;
    dc.Attach(&screen);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkColor(RGB(0, 0, 255));
    dc.BitBlt(0, 0, 2, 1, &img.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.Get(0, 0), 0xFF0000u); // 0 bit: text colour
    EXPECT_EQ(screen.Get(1, 0), 0x0000FFu); // 1 bit: background colour
}

// The drag image: background black, text red, exclusive-or; twice restores.
TEST(Blit, ExclusiveOrImageTwiceRestoresTheScreen) {
    MonoImage img(8, 8);
    for (int i = 0; i < 8; ++i)
        img.S().Set(i, i, 0);
    const fw::Surface before = gditest::Noise(20, 20);
    fw::Surface screen = before;
    CDC dc;
    dc.Attach(&screen);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 0, 0));
    dc.BitBlt(3, 4, 8, 8, &img.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.Get(5, 6), before.Get(5, 6) ^ 0xFF0000u);
    EXPECT_EQ(screen.Get(6, 6), before.Get(6, 6)); // white bit XOR black
    dc.BitBlt(3, 4, 8, 8, &img.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.Pixels(), before.Pixels());
}

TEST(Blit, ColourToMonochromeByTheSourceBackground) {
    fw::Surface colour(3, 1, fw::Surface::Format::Color32);
    colour.Set(0, 0, 0x00FF00);
    colour.Set(1, 0, 0x000000);
    colour.Set(2, 0, 0xFFFFFF);
    CDC src;
    src.Attach(&colour);
    src.SetBkColor(RGB(0, 255, 0));
    MonoImage img(3, 1);
    img.dc.BitBlt(0, 0, 3, 1, &src, 0, 0, SRCCOPY);
    EXPECT_EQ(img.S().Pixels(), (std::vector<std::uint32_t>{1, 0, 0}));
}

// The MDI client logo: where the bitmap is black the brush is painted,
// where it is white the background stays.
TEST(Blit, LogoOperationPaintsTheBrushThroughBlackBits) {
    MonoImage img(2, 1);
    img.S().Set(0, 0, 0);
    fw::Surface screen(2, 1, fw::Surface::Format::Color32, 0x336699);
    CDC dc;
    dc.Attach(&screen);
    dc.SelectStockObject(LTGRAY_BRUSH);
    dc.BitBlt(0, 0, 2, 1, &img.dc, 0, 0, 0xB8074A);
    EXPECT_EQ(screen.Get(0, 0), 0xC0C0C0u);
    EXPECT_EQ(screen.Get(1, 0), 0x336699u);
}

// Shrinking by two: the default stretch mode keeps a one-pixel black line on
// any column; deleting lines may lose it.
TEST(StretchBlt, BlackOnWhiteShrinkKeepsInk) {
    MonoImage img(8, 8);
    for (int y = 0; y < 8; ++y)
        img.S().Set(5, y, 0);
    for (int x = 0; x < 8; ++x)
        img.S().Set(x, 3, 0);
    MonoImage out(4, 4);
    EXPECT_EQ(out.dc.GetStretchBltMode(), BLACKONWHITE);
    out.dc.StretchBlt(0, 0, 4, 4, &img.dc, 0, 0, 8, 8, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.S().Get(x, y), (x == 2 || y == 1) ? 0u : 1u) << x << "," << y;

    MonoImage cut(4, 4);
    cut.dc.SetStretchBltMode(COLORONCOLOR);
    cut.dc.StretchBlt(0, 0, 4, 4, &img.dc, 0, 0, 8, 8, SRCCOPY);
    EXPECT_EQ(cut.S().Get(2, 0), 1u); // column 5 and row 3 are both dropped
    EXPECT_EQ(cut.S().Get(0, 1), 1u);
}

TEST(StretchBlt, EnlargingRepeatsPixelsAndWhiteOnBlackKeepsWhite) {
    MonoImage img(2, 1);
    img.S().Set(1, 0, 0);
    fw::Surface big(6, 2, fw::Surface::Format::Color32, 0x777777);
    CDC dc;
    dc.Attach(&big);
    dc.StretchBlt(0, 0, 6, 2, &img.dc, 0, 0, 2, 1, SRCCOPY);
    const std::uint32_t W = 0xFFFFFF, B = 0;
    EXPECT_EQ(big.Pixels(), (std::vector<std::uint32_t>{W, W, W, B, B, B, W, W, W, B, B, B}));

    MonoImage out(1, 1);
    out.dc.SetStretchBltMode(WHITEONBLACK);
    out.dc.StretchBlt(0, 0, 1, 1, &img.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(out.S().Get(0, 0), 1u);
}

TEST(Blit, OverlappingCopyOnOneSurfaceUsesTheOriginalPixels) {
    fw::Surface s(6, 1);
    for (int x = 0; x < 6; ++x)
        s.Set(x, 0, static_cast<std::uint32_t>(x + 1));
    CDC dc;
    dc.Attach(&s);
    dc.BitBlt(1, 0, 5, 1, &dc, 0, 0, SRCCOPY);
    EXPECT_EQ(s.Pixels(), (std::vector<std::uint32_t>{1, 1, 2, 3, 4, 5}));
}

TEST(Blit, SourceOutsideItsBitmapIsNotReadAndTargetStaysInItsArea) {
    MonoImage img(2, 2);
    img.S().Fill(0);
    fw::Surface screen(10, 10, fw::Surface::Format::Color32, 0x555555);
    CDC dc;
    dc.Attach(&screen, CRect(2, 2, 6, 6)); // a window covering part of the screen
    dc.SetTextColor(RGB(255, 255, 255));
    dc.BitBlt(-3, -3, 20, 20, &img.dc, -3, -3, SRCCOPY);
    // Only the 2 x 2 source pixels exist; they land at device (0, 0)..(1, 1)
    // of the window, which is screen (2, 2)..(3, 3).
    EXPECT_EQ(Changed(screen, 0x555555), (Pixels{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
}

TEST(MemoryDC, CompatibleBitmapsAndSelection) {
    fw::Surface screen(4, 4);
    CDC scr;
    scr.Attach(&screen);
    CDC mem;
    mem.CreateCompatibleDC(&scr);
    // A fresh memory DC holds a 1 x 1 monochrome bitmap, so a bitmap
    // compatible with it is monochrome; one compatible with the screen is not.
    ASSERT_NE(mem.GetSurface(), nullptr);
    EXPECT_TRUE(mem.GetSurface()->IsMono());
    CBitmap mono, colour;
    ASSERT_TRUE(mono.CreateCompatibleBitmap(&mem, 5, 3));
    ASSERT_TRUE(colour.CreateCompatibleBitmap(&scr, 5, 3));
    EXPECT_TRUE(mono.GetSurface()->IsMono());
    EXPECT_FALSE(colour.GetSurface()->IsMono());

    CBitmap* old = mem.SelectObject(&colour);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(mem.GetSurface(), colour.GetSurface().get());
    EXPECT_EQ(mem.SelectObject(old), &colour);
    EXPECT_EQ(mem.GetSurface()->Width(), 1);
    // Its device caps are the screen's, whatever bitmap it holds.
    EXPECT_EQ(mem.GetDeviceCaps(HORZRES), 4);
    EXPECT_EQ(mem.GetDeviceCaps(BITSPIXEL), 32);

    // The bitmap object may go away while selected: the DC keeps its pixels.
    {
        CBitmap temp;
        temp.CreateBitmap(3, 3, 1, 1, nullptr);
        mem.SelectObject(&temp);
    }
    mem.PatBlt(0, 0, 3, 3, WHITENESS);
    EXPECT_EQ(mem.GetPixel(2, 2), RGB(255, 255, 255));
}

} // namespace

namespace {

// Printing enlarges the drawn page inside its own bitmap: the stretch reads
// the original pixels, not the ones it has just written.
TEST(StretchBlt, EnlargingWithinOneBitmap) {
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap page;
    ASSERT_TRUE(page.CreateBitmap(6, 4, 1, 1, nullptr));
    mem.SelectObject(&page);
    mem.PatBlt(0, 0, 6, 4, WHITENESS);
    mem.SetPixel(1, 0, RGB(0, 0, 0)); // the 3 x 2 image: one black pixel at (1, 0)
    mem.StretchBlt(0, 0, 6, 4, &mem, 0, 0, 3, 2, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(page.GetSurface()->Get(x, y), (x >= 2 && x < 4 && y < 2) ? 0u : 1u)
                << x << "," << y;
}

} // namespace
