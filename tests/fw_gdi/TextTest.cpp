// Text with the built-in font: a 5 x 7 glyph in a 6 x 8 cell (ascent 7),
// scaled by whole steps.
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

using gditest::Changed;
using gditest::Pixels;

namespace {

CFont MakeFont(int height) {
    LOGFONT lf;
    lf.lfHeight = height;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont f;
    f.CreateFontIndirect(&lf);
    return f;
}

Pixels Bounds(const Pixels& p, int& l, int& t, int& r, int& b) {
    l = t = 1 << 30, r = b = -(1 << 30);
    for (const auto& [x, y] : p)
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), b = std::max(b, y + 1);
    return p;
}

TEST(Text, ExtentsAndMetrics) {
    CDC dc;
    CFont small = MakeFont(8);
    dc.SelectObject(&small);
    EXPECT_EQ(dc.GetTextExtent("ABC", 3), CSize(18, 8));
    EXPECT_EQ(dc.GetTextExtent("ABC", -1), CSize(18, 8));
    EXPECT_EQ(dc.GetTextExtent("", 0), CSize(0, 8));
    EXPECT_EQ(dc.GetTextExtent("\x88\x9f", 2), CSize(12, 8)); // one kanji: two cells
    EXPECT_EQ(dc.GetTextExtent("\xb1", 1), CSize(6, 8));      // half-width katakana

    // A character height of 14 is a cell of 16: scale 2.
    CFont big = MakeFont(-14);
    dc.SelectObject(&big);
    EXPECT_EQ(dc.GetTextExtent(CString("AB")), CSize(24, 16));
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 14);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 12);
}

// In MM_ANISOTROPIC the font's height is in logical units and extents come
// back in logical units: height 12 on a 6x vertical scale is 72 pixels.
TEST(Text, FontSizeFollowsTheMapping) {
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 50);
    dc.SetViewportExt(500, 300);
    CFont f = MakeFont(12);
    dc.SelectObject(&f);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 12);
    // 72 pixels: scale 9, cells 54 pixels wide = 10.8 logical units.
    EXPECT_EQ(dc.GetTextExtent("AB", 2), CSize(22, 12));
}

TEST(Text, GlyphOrientationAndTransparentBackground) {
    fw::Surface s(10, 10, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CFont f = MakeFont(8);
    dc.SelectObject(&f);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 255, 255));
    dc.TextOut(1, 1, "I", 1);
    // "I": a full middle column and serifs at top and bottom.
    Pixels expected = {{2, 1}, {4, 1}, {2, 7}, {4, 7}};
    for (int y = 1; y <= 7; ++y)
        expected.insert({3, y});
    EXPECT_EQ(Changed(s, 0), expected);
    EXPECT_EQ(s.Get(3, 4), 0x00FFFFu);
}

TEST(Text, OpaqueBackgroundFillsTheCellsAndAlignmentMovesTheBox) {
    fw::Surface s(40, 30, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&s);
    CFont f = MakeFont(8);
    dc.SelectObject(&f);
    dc.SetBkColor(RGB(0, 0, 255));
    dc.TextOut(5, 4, "AB", 2);
    int l, t, r, b;
    Bounds(Changed(s, 0), l, t, r, b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(5, 4, 17, 12));
    EXPECT_EQ(s.Get(16, 11), 0x0000FFu);

    fw::Surface a(40, 30, fw::Surface::Format::Color32, 0);
    CDC adc;
    adc.Attach(&a);
    adc.SelectObject(&f);
    adc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    adc.TextOut(30, 20, "AB", 2);
    Bounds(Changed(a, 0), l, t, r, b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(18, 12, 30, 20));
}

// Exclusive-or text: the text is written into a monochrome bitmap and
// blitted with SRCINVERT, so drawing it twice restores the screen.
TEST(Text, ExclusiveOrTextThroughAMonochromeBitmapIsReversible) {
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(24, 8, 1, 1, nullptr));
    mem.SelectObject(&bmp);
    mem.PatBlt(0, 0, 24, 8, BLACKNESS);
    CFont f = MakeFont(8);
    mem.SelectObject(&f);
    mem.SetTextColor(RGB(255, 255, 255));
    mem.SetBkMode(TRANSPARENT);
    mem.TextOut(0, 0, "Hi", 2);
    ASSERT_FALSE(Changed(*bmp.GetSurface(), 0).empty());

    const fw::Surface before = gditest::Noise(30, 20);
    fw::Surface screen = before;
    CDC dc;
    dc.Attach(&screen);
    dc.SetBkColor(RGB(255, 0, 0));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.BitBlt(2, 3, 24, 8, &mem, 0, 0, SRCINVERT);
    EXPECT_NE(screen.Pixels(), before.Pixels());
    dc.BitBlt(2, 3, 24, 8, &mem, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.Pixels(), before.Pixels());
}

TEST(DrawText, CalcRectAlignmentWordBreakAndClip) {
    CDC dc;
    CFont f = MakeFont(8);
    dc.SelectObject(&f);
    CRect r(10, 10, 10, 10);
    EXPECT_EQ(dc.DrawText("AB\r\nCDE", -1, &r, DT_CALCRECT), 16);
    EXPECT_EQ(r, CRect(10, 10, 28, 26));

    CRect wrap(0, 0, 30, 0);
    EXPECT_EQ(dc.DrawText("aa bb cc", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 16);
    EXPECT_EQ(wrap.Width(), 30);
    CRect longWord(0, 0, 20, 0);
    EXPECT_EQ(dc.DrawText("abcdefgh", -1, &longWord, DT_CALCRECT | DT_WORDBREAK),
              24); // 3 + 3 + 2 characters

    fw::Surface s(40, 30, fw::Surface::Format::Color32, 0);
    CDC sdc;
    sdc.Attach(&s);
    sdc.SelectObject(&f);
    CRect box(0, 0, 30, 20);
    sdc.DrawText("AB", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int l, t, rr, b;
    Bounds(Changed(s, 0), l, t, rr, b);
    EXPECT_EQ(CRect(l, t, rr, b), CRect(9, 6, 21, 14)); // the opaque cells of "AB"

    fw::Surface c(40, 30, fw::Surface::Format::Color32, 0);
    CDC cdc;
    cdc.Attach(&c);
    cdc.SelectObject(&f);
    CRect narrow(0, 0, 7, 8);
    cdc.DrawText("ABCD", -1, &narrow, DT_LEFT);
    Bounds(Changed(c, 0), l, t, rr, b);
    EXPECT_EQ(rr, 7);
    CRect noclip(0, 10, 7, 18);
    cdc.DrawText("ABCD", -1, &noclip, DT_LEFT | DT_NOCLIP);
    EXPECT_NE(c.Get(20, 12), 0u);
    // The clip of the DC is as it was.
    CRect clip;
    cdc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, 40, 30));
}

TEST(DrawText, PrefixUnderlinesTheMnemonic) {
    CDC dc;
    CFont f = MakeFont(8);
    dc.SelectObject(&f);
    CRect r(0, 0, 0, 0);
    dc.DrawText("&Open", -1, &r, DT_CALCRECT);
    EXPECT_EQ(r.Width(), 24);
    CRect amp(0, 0, 0, 0);
    dc.DrawText("a&&b", -1, &amp, DT_CALCRECT);
    EXPECT_EQ(amp.Width(), 18);
    CRect raw(0, 0, 0, 0);
    dc.DrawText("&Open", -1, &raw, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(raw.Width(), 30);

    fw::Surface s(30, 12, fw::Surface::Format::Color32, 0xFFFFFF);
    CDC sdc;
    sdc.Attach(&s);
    sdc.SelectObject(&f);
    sdc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 30, 12);
    sdc.DrawText("&Open", -1, &box, DT_LEFT | DT_SINGLELINE);
    // Baseline at row 7; the underline one row below, under "O" only.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(s.Get(x, 8), 0u) << x;
    for (int x = 6; x < 30; ++x)
        EXPECT_EQ(s.Get(x, 8), 0xFFFFFFu) << x;
}

} // namespace
