#include <gtest/gtest.h>

#include "fw/dlg/ImageList.h"

namespace {

TEST(ImageList, StripAddsOneImagePerCellAndMaskColourStaysOut) {
    // Two 16 x 16 cells: red, then white with one blue pixel at (3, 4).
    fw::Surface strip(32, 16, fw::Surface::Format::Color32, 0xFFFFFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            strip.Set(x, y, 0xFF0000);
    strip.Set(16 + 3, 4, 0x0000FF);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0));
    EXPECT_EQ(list.Add(strip, RGB(255, 255, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.Add(fw::Surface(8, 8)), -1); // smaller than one image

    fw::Surface target(20, 20, fw::Surface::Format::Color32, 0x00FF00);
    list.Draw(target, 1, 2, 2);
    EXPECT_EQ(target.Get(2 + 3, 2 + 4), 0x0000FFu);
    EXPECT_EQ(target.Get(2, 2), 0x00FF00u); // white was the mask: the target shows through
    list.Draw(target, 0, 10, 10);           // clipped at the target's edge
    EXPECT_EQ(target.Get(19, 19), 0xFF0000u);
    list.Draw(target, 7, 0, 0); // no such image: nothing happens
    EXPECT_EQ(target.Get(0, 0), 0x00FF00u);
}

} // namespace
