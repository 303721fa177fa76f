/*
 * Saves small surfaces with platform::WritePng and decodes the files again with libpng. Read fills
 * a Decoded with the header values and the rows, and the tests compare these with the pixels they
 * set. Writes that can't succeed must return false and leave no file at the target.
 */
#include "platform/gfx/gfx.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// What libpng reads back from a file: header and rows expanded to 8 bits.
struct Decoded {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<std::vector<png_byte>> rows;
};

// Returns false if the file can't be opened, lacks the PNG signature or makes libpng fail; out may
// then be partly filled.
bool Read(const std::string& path, Decoded& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_byte sig[8];
    if (std::fread(sig, 1, 8, f) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        std::fclose(f);
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back to this point, where setjmp then returns
    // non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // The check above has already consumed the signature. Without this call libpng would look for
    // it in the bytes that follow.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    // Depth and colour type are taken before png_read_update_info, which changes the info to
    // describe the expanded rows; a 1-bit image would then show depth 8.
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    png_set_expand_gray_1_2_4_to_8(png);
    png_read_update_info(png, info);
    // Asked after the update: ten 1-bit pixels take 2 bytes in the file but 10 once expanded.
    const size_t rowBytes = png_get_rowbytes(png, info);
    out.rows.assign(out.height, std::vector<png_byte>(rowBytes));
    std::vector<png_bytep> ptrs;
    for (auto& r : out.rows)
        ptrs.push_back(r.data());
    png_read_image(png, ptrs.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("velmora_png_") + name)).string();
}

TEST(WritePng, ColourPixelsReadBackExactly) {
    fw::Surface s(3, 2);
    const std::uint32_t px[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 6; ++i)
        s.Set(i % 3, i / 3, px[i]);
    const std::string path = TempPath("colour.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(s, path, &error)) << error;
    Decoded d;
    ASSERT_TRUE(Read(path, d));
    EXPECT_EQ(d.width, 3u);
    EXPECT_EQ(d.height, 2u);
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);
    for (int i = 0; i < 6; ++i) {
        const auto& row = d.rows[static_cast<size_t>(i / 3)];
        const size_t x = static_cast<size_t>(i % 3) * 3;
        // Rebuilds 0xRRGGBB from three bytes: pixel 3 is row 1, x 0, where 12 34 56 gives
        // 0x123456.
        EXPECT_EQ((static_cast<std::uint32_t>(row[x]) << 16) | (row[x + 1] << 8) | row[x + 2],
                  px[i])
            << i;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove(path);
}

TEST(WritePng, MonochromeIsOneBitGrey) {
    // Ten pixels don't fill whole bytes, so the one at (9, 2) checks the second byte of a row.
    fw::Surface s(10, 3, fw::Surface::Format::Mono1, 1);
    s.Set(0, 0, 0);
    s.Set(9, 2, 0);
    s.Set(4, 1, 0);
    const std::string path = TempPath("mono.png");
    ASSERT_TRUE(platform::WritePng(s, path));
    Decoded d;
    ASSERT_TRUE(Read(path, d));
    EXPECT_EQ(d.bitDepth, 1);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_GRAY);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(d.rows[static_cast<size_t>(y)][static_cast<size_t>(x)], s.Get(x, y) ? 255 : 0)
                << x << "," << y;
    std::filesystem::remove(path);
}

TEST(WritePng, FailuresAreReportedAndLeaveNoFile) {
    std::string error;
    EXPECT_FALSE(platform::WritePng(fw::Surface(4, 4), "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    // A default-constructed surface is refused before any target appears.
    EXPECT_FALSE(platform::WritePng(fw::Surface(), TempPath("empty.png"), &error));
    EXPECT_FALSE(std::filesystem::exists(TempPath("empty.png")));
}

} // namespace
