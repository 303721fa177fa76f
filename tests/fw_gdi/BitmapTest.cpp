#include "GdiTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 21 x 3 monochrome bitmap: rows of 16-bit words, 4 bytes each.
const BYTE kRows[12] = {
    0x80, 0x00, 0x08, 0x00, // pixel 0 and pixel 20 white
    0xFF, 0xFF, 0xF8, 0x00, // all 21 white
    0x00, 0x00, 0x00, 0x00, // all black
};

TEST(Bitmap, MonochromeRowsAreSixteenBitAligned) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(21, 3, 1, 1, kRows));
    BITMAP info;
    ASSERT_NE(bmp.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 21);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmWidthBytes, 4);
    EXPECT_EQ(info.bmBitsPixel, 1);
    const fw::Surface& s = *bmp.GetSurface();
    EXPECT_EQ(s.Get(0, 0), 1u);
    EXPECT_EQ(s.Get(1, 0), 0u);
    EXPECT_EQ(s.Get(20, 0), 1u);
    EXPECT_EQ(s.Get(20, 1), 1u);

    BYTE back[12];
    std::memset(back, 0xEE, sizeof back);
    EXPECT_EQ(bmp.GetBitmapBits(sizeof back, back), 12u);
    // Bits past the last pixel read back as zero.
    const BYTE expected[12] = {0x80, 0x00, 0x08, 0x00, 0xFF, 0xFF, 0xF8, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(back, expected, 12), 0);
    // A short buffer gets only what fits.
    BYTE part[5] = {};
    EXPECT_EQ(bmp.GetBitmapBits(5, part), 5u);
    EXPECT_EQ(part[4], 0xFF);
}

TEST(Bitmap, RefusesImpossibleSizesAndFormats) {
    CBitmap b;
    EXPECT_FALSE(b.CreateBitmap(0, 5, 1, 1, nullptr));
    EXPECT_FALSE(b.CreateBitmap(5, -1, 1, 1, nullptr));
    EXPECT_FALSE(b.CreateBitmap(40000, 10, 1, 1, nullptr));
    EXPECT_FALSE(b.CreateBitmap(20000, 20000, 1, 1, nullptr));
    EXPECT_FALSE(b.CreateBitmap(4, 4, 1, 8, nullptr));
    EXPECT_FALSE(b.CreateBitmap(4, 4, 2, 1, nullptr));
    EXPECT_EQ(b.GetSafeHandle(), nullptr);
    BYTE buf[4];
    EXPECT_EQ(b.GetBitmapBits(4, buf), 0u);
}

// GetDIBits: bottom-up rows padded to 4 bytes, 40-byte header, the palette
// black then white; a mono bitmap's 1 bits are white (index 1).
TEST(Dib, OneBitBottomUpIsByteExact) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(21, 3, 1, 1, kRows));
    BITMAPINFO bi;
    bi.bmiHeader.biWidth = 21;
    bi.bmiHeader.biHeight = 3;
    bi.bmiHeader.biBitCount = 1;
    std::vector<BYTE> bits(12, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, &bmp, 0, 3, bits.data(), &bi, DIB_RGB_COLORS), 3);
    const std::vector<BYTE> rows = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                    0xF8, 0x00, 0x80, 0x00, 0x08, 0x00};
    EXPECT_EQ(bits, rows);

    std::vector<BYTE> header(40 + 8);
    std::memcpy(header.data(), &bi.bmiHeader, 40);
    std::memcpy(header.data() + 40, bi.bmiColors, 8);
    const std::vector<BYTE> expected = {40, 0, 0, 0, 21, 0, 0, 0, 3, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0,
                                        0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, // resolution and colours
                                           // left as given
                                        0, 0, 0, 0, 255, 255, 255, 0};
    EXPECT_EQ(header, expected);
}

TEST(Dib, BandsCountRowsFromTheBottomAndStopAtTheEnd) {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(21, 3, 1, 1, kRows));
    BITMAPINFO bi;
    bi.bmiHeader.biBitCount = 1;
    bi.bmiHeader.biHeight = 3;
    std::vector<BYTE> bits(8, 0xEE);
    // DIB rows 2 and 3 asked for; only row 2 (the top row) exists.
    EXPECT_EQ(GetDIBits(nullptr, &bmp, 2, 2, bits.data(), &bi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(std::vector<BYTE>(bits.begin(), bits.begin() + 4),
              (std::vector<BYTE>{0x80, 0x00, 0x08, 0x00}));
    EXPECT_EQ(bits[4], 0xEE); // nothing written past the rows copied

    // Null bits: the header only.
    BITMAPINFO q;
    q.bmiHeader.biBitCount = 1;
    EXPECT_EQ(GetDIBits(nullptr, &bmp, 0, 3, nullptr, &q, DIB_RGB_COLORS), 3);
    EXPECT_EQ(q.bmiHeader.biSizeImage, 12u);
    EXPECT_EQ(q.bmiHeader.biWidth, 21);
    // An unsupported bit count is refused.
    q.bmiHeader.biBitCount = 4;
    EXPECT_EQ(GetDIBits(nullptr, &bmp, 0, 3, bits.data(), &q, DIB_RGB_COLORS), 0);
}

TEST(Dib, ColourBitmapAsTwentyFourBits) {
    const BYTE bgrx[8] = {0x01, 0x02, 0x03, 0, 0xFF, 0xFF, 0x80, 0};
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(2, 1, 1, 32, bgrx));
    BITMAPINFO bi;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biHeight = 1;
    std::vector<BYTE> bits(8, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, &bmp, 0, 1, bits.data(), &bi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(bits, (std::vector<BYTE>{0x01, 0x02, 0x03, 0xFF, 0xFF, 0x80, 0, 0}));
    // And to one bit: the nearer of black and white.
    bi.bmiHeader.biBitCount = 1;
    std::vector<BYTE> mono(4, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, &bmp, 0, 1, mono.data(), &bi, DIB_RGB_COLORS), 1);
    EXPECT_EQ(mono, (std::vector<BYTE>{0x40, 0, 0, 0})); // dark grey black, light blue white
}

} // namespace

namespace {

// A BMP viewer builds bitmaps from file data: palette and 24-bit images,
// bottom-up rows; sizes that do not fit the data are refused.
TEST(Dib, CreateDIBitmapFromFileData) {
    BITMAPINFOHEADER h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biBitCount = 4;
    const RGBQUAD palette[2] = {{0x10, 0x20, 0x30, 0}, {0xFF, 0x00, 0x00, 0}};
    // Rows of 4 bytes: bottom row indices 0 1 0, top row 1 1 9 (9 is past the palette).
    const BYTE pixels[8] = {0x01, 0x00, 0, 0, 0x11, 0x90, 0, 0};
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateDIBitmap(h, palette, 2, pixels, sizeof pixels));
    const fw::Surface& s = *bmp.GetSurface();
    EXPECT_EQ(s.Pixels(),
              (std::vector<std::uint32_t>{0x0000FF, 0x0000FF, 0, 0x302010, 0x0000FF, 0x302010}));

    BITMAPINFOHEADER t;
    t.biWidth = 2;
    t.biHeight = -1; // top-down
    t.biBitCount = 24;
    const BYTE bgr[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    CBitmap c;
    ASSERT_TRUE(c.CreateDIBitmap(t, nullptr, 0, bgr, sizeof bgr));
    EXPECT_EQ(c.GetSurface()->Get(1, 0), 0x060504u);

    CBitmap bad;
    EXPECT_FALSE(bad.CreateDIBitmap(t, nullptr, 0, bgr, 7)); // one byte short
    t.biHeight = 1000000;
    EXPECT_FALSE(bad.CreateDIBitmap(t, nullptr, 0, bgr, sizeof bgr));
    t.biHeight = 1;
    t.biCompression = 1; // RLE is not read
    EXPECT_FALSE(bad.CreateDIBitmap(t, nullptr, 0, bgr, sizeof bgr));
}

} // namespace
