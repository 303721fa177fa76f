/*
 * Checks how dialog units turn into pixels and how dialog templates are looked up by id. Base
 * units come from a font's measured width and height, and they then scale rectangles, across in
 * quarters and down in eighths. The font measurer and the template registry outlive a single test,
 * so a test that fills one also empties it again.
 */
#include <gtest/gtest.h>

#include "fw/dlg/DlgTemplate.h"

namespace {

TEST(DialogUnits, AverageWidthIsHalfTheTwentySixthRoundedUp) {
    // (extent / 26 + 1) / 2 with integer division at each step.
    struct Case {
        int extent52, height, cx, cy;
    } cases[] = {
        {312, 13, 6, 13}, // 12 per pair -> 6
        {337, 13, 6, 13}, // 337/26 = 12 -> 6
        {338, 12, 7, 12}, // 338/26 = 13 -> 7
        {364, 16, 7, 16}, // 14 -> 7
    };
    for (const Case& c : cases) {
        fw::DialogBaseUnits bu = fw::BaseUnitsFromMetrics(c.extent52, c.height);
        EXPECT_EQ(bu.cx, c.cx) << c.extent52;
        EXPECT_EQ(bu.cy, c.cy) << c.extent52;
    }
}

TEST(DialogUnits, MapDialogRectRoundsToNearest) {
    // DialogItemRect takes a position and a size, so the far edges to convert are the sums 7+50 =
    // 57 and 7+14 = 21.
    fw::DialogBaseUnits bu{6, 13};
    // x: 7*6/4 = 10.5 -> 11, 57*6/4 = 85.5 -> 86; y: 7*13/8 = 11.375 -> 11, 21*13/8 = 34.125 -> 34.
    EXPECT_EQ(fw::DialogItemRect(7, 7, 50, 14, bu), CRect(11, 11, 86, 34));
    // 9-point double-byte face measured at 6 x 12: 100 x 60 units -> 150 x 90 pixels.
    EXPECT_EQ(fw::MapDialogRect(CRect(0, 0, 100, 60), {6, 12}), CRect(0, 0, 150, 90));
    EXPECT_EQ(fw::DluToPixelY(-7, bu), -11); // halves and more round away from zero
}

TEST(DialogUnits, MulDivMatchesPlatformRounding) {
    EXPECT_EQ(fw::MulDiv(5, 3, 2), 8);   // 7.5 -> 8
    EXPECT_EQ(fw::MulDiv(-5, 3, 2), -8); // -7.5 -> -8
    EXPECT_EQ(fw::MulDiv(7, 1, 3), 2);   // 2.33 -> 2
    EXPECT_EQ(fw::MulDiv(1, 1, 0), -1);
    // 2^30 * 4 is 2^32, too big for a 32-bit int, so the product needs a wider type before the
    // division by 8 gives 2^29.
    EXPECT_EQ(fw::MulDiv(1 << 30, 4, 8), 1 << 29); // no overflow in the product
}

TEST(DialogUnits, MeasuredFontGivesBaseUnitsAndFallbackWithout) {
    DialogFont asked;
    fw::SetDialogFontMeasurer([&](const DialogFont& f, int& extent, int& height) {
        asked = f;
        if (f.face == "broken") return false;
        // 364/26 = 14 and (14+1)/2 = 7 for cx, while the height passes through unchanged as cy.
        extent = 364;
        height = 15;
        return true;
    });
    DialogFont f{9, "ＭＳ Ｐゴシック"};
    fw::DialogBaseUnits bu = fw::GetDialogBaseUnits(f);
    EXPECT_EQ(asked.face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(asked.pointSize, 9);
    EXPECT_EQ(bu.cx, 7);
    EXPECT_EQ(bu.cy, 15);
    // A font that cannot be measured falls back to the fixed units.
    bu = fw::GetDialogBaseUnits(DialogFont{8, "broken"});
    EXPECT_EQ(bu.cx, 6);
    EXPECT_EQ(bu.cy, 13);
    // The measurer holds a reference to the local asked, so it must be removed before this test
    // returns.
    fw::SetDialogFontMeasurer(nullptr);
}

TEST(DialogTemplates, RegistryFindsReplacesAndForgets) {
    DlgTemplate t;
    t.id = 4711;
    t.caption = "first";
    t.items.push_back({DlgCtl::Edit, 1034, "", 10, 10, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP, ""});
    fw::RegisterDialogTemplate(t);
    ASSERT_NE(fw::FindDialogTemplate(4711), nullptr);
    EXPECT_EQ(fw::FindDialogTemplate(4711)->Find(1034)->cx, 40);
    EXPECT_EQ(fw::FindDialogTemplate(4711)->Find(9999), nullptr);
    t.caption = "second";
    fw::RegisterDialogTemplate(t);
    EXPECT_EQ(fw::FindDialogTemplate(4711)->caption, "second");
    fw::UnregisterDialogTemplate(4711);
    EXPECT_EQ(fw::FindDialogTemplate(4711), nullptr);
}

} // namespace
