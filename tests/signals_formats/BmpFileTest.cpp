// The BMP reader and writer, byte for byte, against files assembled here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "signals/formats/BmpFile.h"
#include "tests/signals_formats/FormatTestSupport.h"

using namespace sigformats;
using namespace formattest;

namespace {

// Fill value for the colour planes. Pixels read from a file are 0 to 255, so a NaN left in a plane
// proves that nothing was stored there.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Header fields of a fixture; the defaults describe a 24-bit bottom-up file
// whose pixels follow the 54 header bytes.
struct Fields {
    // bfSize and sizeImage stay 0 unless a test sets them, and the reader is expected to accept
    // that.
    std::uint32_t bfSize = 0, bfOffBits = 54, biSize = 40;
    std::int32_t width = 1, height = 1;
    std::uint16_t planes = 1, bits = 24;
    std::uint32_t compression = 0, sizeImage = 0;
    std::int32_t xppm = 2835, yppm = 2835;
};

// Writes the 14-byte file header and the 40-byte info header, 54 bytes in all, then afterHeader
// unchanged. Nothing is derived from the data: a larger biSize or bfOffBits needs its extra bytes
// at the front of afterHeader.
Bytes Build(const Fields& f, const Bytes& afterHeader) {
    // The reserved words are deliberately not 0, so that the files the reader accepts also show
    // that it ignores them.
    Bytes b = Str("BM") + Le32(f.bfSize) + Le32(0x12345678) + Le32(f.bfOffBits) + Le32(f.biSize) +
              Le32(f.width) + Le32(f.height) + Le16(f.planes) + Le16(f.bits) + Le32(f.compression) +
              Le32(f.sizeImage) + Le32(f.xppm) + Le32(f.yppm) + Le32(0) + Le32(0);
    return b + afterHeader;
}

// A padded row of BGR triples.
Bytes Row(std::initializer_list<int> bgr) {
    Bytes r;
    for (int v : bgr)
        r.push_back(static_cast<std::uint8_t>(v));
    // BMP rows take a multiple of 4 bytes: one pixel of 3 bytes gets one zero, two pixels of 6
    // bytes get two.
    while (r.size() % 4)
        r.push_back(0);
    return r;
}

// One double per pixel in each colour, top row first, so pixel (x, y) is at y x width + x.
// Elements start as NaN to make stores visible.
struct Planes {
    std::vector<double> r, g, b;
    explicit Planes(std::size_t n) : r(n, kNaN), g(n, kNaN), b(n, kNaN) {}
};

// Selects the in-memory overloads of ReadBmp and ReadBmpHeader, which also exist for a path. The
// span only points into b, so b has to outlive its use.
std::span<const std::uint8_t> Span(const Bytes& b) {
    return std::span<const std::uint8_t>(b);
}

// The 3 x 2 picture of the writer test: pixel (x, y) has red 9y + 3x + 1,
// green one more, blue two more.
Planes ThreeByTwo() {
    // The index is i = 3y + x, so 3i + 1 is the 9y + 3x + 1 above. The 18 values are all
    // different, and any swap of colour, column or row changes the bytes.
    Planes p(6);
    for (int i = 0; i < 6; ++i) {
        p.r[i] = 3 * i + 1;
        p.g[i] = 3 * i + 2;
        p.b[i] = 3 * i + 3;
    }
    return p;
}

} // namespace

TEST(BmpWriter, WritesBottomUpRowsWithPadding) {
    Planes p = ThreeByTwo();
    BmpImageHeader resolution;
    resolution.biXPelsPerMeter = 2835;
    resolution.biYPelsPerMeter = 3780;
    resolution.biBitCount = 8; // nothing but the resolution is taken
    resolution.bfOffBits = 1078;
    Bytes got;
    ASSERT_EQ(EncodeBmp(&got, p.r.data(), p.g.data(), p.b.data(), 3, 2, &resolution),
              BmpStatus::Ok);
    // Each row is 9 bytes plus 3 of padding, so the image size is 24 (0x18) and the file size 54 +
    // 24 = 78 (0x4e). The bottom row comes first: its first pixel has i = 3, red 10, green 11,
    // blue 12, stored as 0c 0b 0a. The resolutions 2835 and 3780 are 0x0b13 and 0x0ec4.
    EXPECT_EQ(got, Hex("424d 4e000000 0000 0000 36000000 28000000 03000000 02000000 0100 1800 "
                       "00000000 18000000 130b0000 c40e0000 00000000 00000000 "
                       "0c0b0a 0f0e0d 121110 000000 "
                       "030201 060504 090807 000000"));

    TempFolder dir;
    const std::string path = dir.Path("out.bmp");
    ASSERT_EQ(WriteBmp(path.c_str(), p.r.data(), p.g.data(), p.b.data(), 3, 2, &resolution),
              BmpStatus::Ok);
    EXPECT_EQ(ReadFile(path), got);
    // The folder must hold the finished file and no other, so a temporary name may not be left
    // behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.bmp"});
}

TEST(BmpWriter, PixelValuesKeepTheirLowEightBits) {
    const double values[] = {255.9, 256, 0.99, -1, kNaN, 511};
    // The fraction is dropped first, then the low byte kept: 255.9 gives 255, 256 gives 0, -1
    // gives 0xff and 511 = 0x1ff gives 0xff. NaN is stored as 0.
    const Bytes expect = Hex("ff 00 00 ff 00 ff");
    for (int i = 0; i < 6; ++i) {
        double r = values[i], g = 0, b = 0;
        Bytes got;
        ASSERT_EQ(EncodeBmp(&got, &r, &g, &b, 1, 1), BmpStatus::Ok);
        // 54 header bytes, 3 for the pixel and 1 of padding. Red is the third byte of a pixel,
        // hence the index 54 + 2 below.
        ASSERT_EQ(got.size(), 58u);
        EXPECT_EQ(got[54 + 2], expect[i]) << values[i];
    }
}

TEST(BmpWriter, RefusalsWriteNothing) {
    TempFolder dir;
    double v[4] = {0, 0, 0, 0};
    EXPECT_EQ(WriteBmp("", v, v, v, 1, 1), BmpStatus::EmptyPath);
    const std::string old = dir.Path("old.bmp");
    ASSERT_TRUE(WriteFile(old, Str("old")));
    // v holds four values only, so the large sizes have to be refused before any pixel is looked
    // at. 8192 x 8192 is refused for its 67,108,864 pixels, 40000 x 1 for its width.
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{
             {0, 1}, {1, 0}, {-1, 1}, {40000, 1}, {8192, 8192}})
        EXPECT_EQ(WriteBmp(old.c_str(), v, v, v, w, h), BmpStatus::BadParameters) << w << "x" << h;
    EXPECT_EQ(WriteBmp(old.c_str(), v, nullptr, v, 1, 1), BmpStatus::BadParameters);
    EXPECT_EQ(WriteBmp(dir.Path("no/folder.bmp").c_str(), v, v, v, 1, 1), BmpStatus::CannotWrite);
    const std::string folder = dir.Path("taken.bmp");
    // A folder already has this name, so no file can be put in its place. The 2 x 2 picture uses
    // exactly the four values of v, which leaves the path as the only reason to fail.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(WriteBmp(folder.c_str(), v, v, v, 2, 2), BmpStatus::CannotWrite);
    // The earlier refusals were aimed at this file, so its old content shows that none of them
    // emptied or replaced it.
    EXPECT_EQ(ReadFile(old), Str("old"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"old.bmp", "taken.bmp"}));
}

TEST(BmpReader, ReadsBottomUpAndTopDownRowsOfOddWidths) {
    // Pixel (x, y) of a w x h picture: blue 10x + y, green 100 + y, red 200 + x.
    for (int width : {1, 3, 5, 4}) {
        for (int height : {2, -2, 3}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const int rows = std::abs(height);
            Bytes pixels;
            for (int k = 0; k < rows; ++k) {
                // k counts rows in file order and y from the top of the picture. A negative height
                // means top-down, so they agree; otherwise the file starts at the bottom, and for
                // height 3 row k = 0 is y = 2.
                int y = height < 0 ? k : rows - 1 - k;
                Bytes row;
                for (int x = 0; x < width; ++x)
                    row = row + Bytes{static_cast<std::uint8_t>(10 * x + y),
                                      static_cast<std::uint8_t>(100 + y),
                                      static_cast<std::uint8_t>(200 + x)};
                while (row.size() % 4)
                    row.push_back(0xEE); // padding is never read as a pixel
                pixels = pixels + row;
            }
            Fields f;
            f.width = width;
            f.height = height;
            Bytes file = Build(f, pixels);

            // One element more than the picture needs; its NaN is checked at the end to show that
            // the reader stops at the last pixel.
            Planes p(width * rows + 1);
            BmpImageHeader h;
            ASSERT_EQ(ReadBmp(Span(file), p.r.data(), p.g.data(), p.b.data(), width * rows, &h),
                      BmpStatus::Ok);
            EXPECT_EQ(h.biWidth, width);
            // The header keeps the sign of the height, while PixelCount uses its size alone: 3 x
            // -2 is 6 pixels.
            EXPECT_EQ(h.biHeight, height);
            EXPECT_EQ(h.PixelCount(), width * rows);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < width; ++x) {
                    // The planes are top row first for both signs of height, so this index needs
                    // no case for the direction.
                    int i = y * width + x;
                    ASSERT_EQ(p.b[i], 10 * x + y) << x << "," << y;
                    ASSERT_EQ(p.g[i], 100 + y) << x << "," << y;
                    ASSERT_EQ(p.r[i], 200 + x) << x << "," << y;
                }
            EXPECT_TRUE(std::isnan(p.r[width * rows]));
        }
    }
}

TEST(BmpReader, HeaderLayoutsItAccepts) {
    const Bytes pixel = Row({1, 2, 3});
    struct Case {
        const char* name;
        Fields f;
        Bytes after;
    };
    // The pixels of a file with a 124-byte info header start at 14 + 124 = 138, which is 84 bytes
    // past the 54 that Build writes.
    Fields v5;
    v5.biSize = 124;
    v5.bfOffBits = 138;
    Fields gap;
    // 64 - 54 = 10 filler bytes. They are 0xAA, so a reader that ignored bfOffBits would return
    // 170 instead of 1, 2, 3.
    gap.bfOffBits = 64;
    Fields lies;
    lies.bfSize = 99999999;
    lies.sizeImage = 12345;
    const Case cases[] = {
        {"V5 info header", v5, Repeat(0, 84) + pixel},
        {"gap before the pixels", gap, Repeat(0xAA, 10) + pixel},
        {"bfSize and biSizeImage are not believed", lies, pixel},
        {"padding of the last row missing", Fields{}, Hex("010203")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case the file ends after 57 bytes, one short of a padded row, and must still
        // be read because the pixel itself is complete.
        std::vector<std::uint8_t> file = Build(c.f, c.after);
        double r = kNaN, g = kNaN, b = kNaN;
        ASSERT_EQ(ReadBmp(Span(file), &r, &g, &b, 1), BmpStatus::Ok);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(g, 2);
        EXPECT_EQ(r, 3);
    }
}

TEST(BmpReader, RefusesCorruptHeaders) {
    struct Case {
        const char* name;
        Fields f;
        BmpStatus expect;
    };
    // Starts from a valid 2 x 2 picture and applies one change, so the expected status can come
    // from that change alone.
    auto with = [](auto change) {
        Fields f;
        f.width = 2;
        f.height = 2;
        change(f);
        return f;
    };
    // Several rows guard the arithmetic. INT32_MIN has no positive counterpart in 32 bits; 14 +
    // 0xFFFFFFFF would wrap to 13, and 0xFFFFFFF0 plus 16 bytes of pixels to 0, both of which
    // would pass a 32-bit range check. The 5000 x 5000 row has only 16 bytes of data yet expects
    // BadSize, so the size is judged before the length.
    const Case cases[] = {
        {"OS/2 core header", with([](Fields& f) { f.biSize = 12; }), BmpStatus::UnsupportedFormat},
        {"info header of 39 bytes", with([](Fields& f) { f.biSize = 39; }),
         BmpStatus::UnsupportedFormat},
        {"two planes", with([](Fields& f) { f.planes = 2; }), BmpStatus::UnsupportedFormat},
        {"8 bits", with([](Fields& f) { f.bits = 8; }), BmpStatus::UnsupportedFormat},
        {"32 bits", with([](Fields& f) { f.bits = 32; }), BmpStatus::UnsupportedFormat},
        {"1 bit", with([](Fields& f) { f.bits = 1; }), BmpStatus::UnsupportedFormat},
        {"0 bits", with([](Fields& f) { f.bits = 0; }), BmpStatus::UnsupportedFormat},
        {"RLE8", with([](Fields& f) { f.compression = 1; }), BmpStatus::UnsupportedFormat},
        {"bit fields", with([](Fields& f) { f.compression = 3; }), BmpStatus::UnsupportedFormat},
        {"width 0", with([](Fields& f) { f.width = 0; }), BmpStatus::BadSize},
        {"negative width", with([](Fields& f) { f.width = -2; }), BmpStatus::BadSize},
        {"height 0", with([](Fields& f) { f.height = 0; }), BmpStatus::BadSize},
        {"lowest height", with([](Fields& f) { f.height = INT32_MIN; }), BmpStatus::BadSize},
        {"too wide", with([](Fields& f) { f.width = 40000; }), BmpStatus::BadSize},
        {"too many pixels", with([](Fields& f) { f.width = f.height = 5000; }), BmpStatus::BadSize},
        {"widest row overflows 32 bits", with([](Fields& f) { f.width = INT32_MAX; }),
         BmpStatus::BadSize},
        {"pixels inside the header", with([](Fields& f) { f.bfOffBits = 53; }),
         BmpStatus::BadOffset},
        {"offset 0", with([](Fields& f) { f.bfOffBits = 0; }), BmpStatus::BadOffset},
        {"info header larger than the file", with([](Fields& f) { f.biSize = 0xFFFFFFFF; }),
         BmpStatus::BadOffset},
        {"offset past the end", with([](Fields& f) { f.bfOffBits = 0xFFFFFFF0; }),
         BmpStatus::Truncated},
        {"one row more than the data", with([](Fields& f) { f.height = 3; }), BmpStatus::Truncated},
        {"top-down, one row more", with([](Fields& f) { f.height = -3; }), BmpStatus::Truncated},
    };
    // Two padded rows of two pixels: 16 bytes.
    const Bytes pixels = Row({1, 2, 3, 4, 5, 6}) + Row({7, 8, 9, 10, 11, 12});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file = Build(c.f, pixels); // exact size: over-reads show in ASan
        BmpImageHeader h;
        // A value no row uses, to show whether the header was touched.
        h.biWidth = -99;
        EXPECT_EQ(ReadBmpHeader(Span(file), &h), c.expect);
        EXPECT_EQ(h.biWidth, -99) << "a refused header writes nothing";
        // Room for the 2 x 2 picture. The cases with three rows need 6 pixels and still expect
        // Truncated, so the file is checked before the room in the planes.
        Planes p(4);
        EXPECT_EQ(ReadBmp(Span(file), p.r.data(), p.g.data(), p.b.data(), 4), c.expect);
        EXPECT_TRUE(std::isnan(p.r[0]));
        EXPECT_STRNE(BmpStatusText(c.expect), "");
    }

    // Files too short for their headers, and the wrong signature.
    Bytes good = Build(with([](Fields&) {}), pixels);
    // The cuts are an empty file, half a signature, the signature alone, the file header without
    // an info header, and one byte less than the 54 needed.
    for (std::size_t n : {0, 1, 2, 14, 53}) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + n);
        BmpImageHeader h;
        EXPECT_EQ(ReadBmpHeader(Span(cut), &h), BmpStatus::NotBmp) << n << " bytes";
    }
    Bytes ba = good;
    ba[1] = 'A';
    BmpImageHeader h;
    EXPECT_EQ(ReadBmpHeader(Span(ba), &h), BmpStatus::NotBmp);
    // Planes smaller than the picture are refused before anything is stored.
    Planes p(4);
    // The picture has 4 pixels and the planes are declared to hold 3.
    EXPECT_EQ(ReadBmp(Span(good), p.r.data(), p.g.data(), p.b.data(), 3), BmpStatus::TooSmall);
    EXPECT_TRUE(std::isnan(p.r[0]));
}

TEST(BmpReader, MissingFile) {
    TempFolder dir;
    BmpImageHeader h;
    EXPECT_EQ(ReadBmpHeader(dir.Path("none.bmp").c_str(), &h), BmpStatus::CannotOpen);
    // One variable can stand for all three planes because a file that cannot be opened stores
    // nothing.
    double v = kNaN;
    EXPECT_EQ(ReadBmp(dir.Path("none.bmp").c_str(), &v, &v, &v, 1), BmpStatus::CannotOpen);
    EXPECT_TRUE(std::isnan(v));
}

TEST(BmpFile, RoundTrips) {
    TempFolder dir;
    // Planes -> file -> planes, 7 x 5 (rows of 21 bytes padded to 24).
    Planes p(35);
    // Three different patterns, so planes that were swapped would not compare equal. All values
    // are whole and within 0 to 255, the range a byte returns unchanged.
    for (int i = 0; i < 35; ++i) {
        p.r[i] = (i * 37) % 256;
        p.g[i] = (i * 91) % 256;
        p.b[i] = 255 - i;
    }
    const std::string a = dir.Path("a.bmp");
    ASSERT_EQ(WriteBmp(a.c_str(), p.r.data(), p.g.data(), p.b.data(), 7, 5), BmpStatus::Ok);
    BmpImageHeader h;
    ASSERT_EQ(ReadBmpHeader(a.c_str(), &h), BmpStatus::Ok);
    EXPECT_EQ(h.bfSize, 54u + 24 * 5);
    // Starts as NaN, which is not equal to anything, so a pixel the reader skipped would fail the
    // comparison of the planes.
    Planes q(35);
    ASSERT_EQ(ReadBmp(a.c_str(), q.r.data(), q.g.data(), q.b.data(), 35), BmpStatus::Ok);
    EXPECT_EQ(q.r, p.r);
    EXPECT_EQ(q.g, p.g);
    EXPECT_EQ(q.b, p.b);

    // A canonical file -> planes -> file gives the same bytes, resolution included.
    Fields f;
    f.width = 3;
    f.height = 2;
    // The reader ignores these two sizes but the writer fills them in, so they must be right for
    // the bytes to match: 2 rows of 12 are 24, plus 54 is 78. The two resolutions differ so that
    // an exchange of them would show.
    f.bfSize = 78;
    f.sizeImage = 24;
    f.xppm = 3780;
    f.yppm = 2835;
    Bytes canonical = Build(f, Row({1, 2, 3, 4, 5, 6, 7, 8, 9}) + Row({9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Bytes 6 to 9 hold the reserved words that Build sets to a non-zero value; the writer puts 0
    // there.
    for (int i = 6; i < 10; ++i)
        canonical[i] = 0; // the writer's reserved words
    const std::string in = dir.Path("in.bmp"), out = dir.Path("out.bmp");
    ASSERT_TRUE(WriteFile(in, canonical));
    Planes c(6);
    // h is filled here and handed to WriteBmp next, which is how the resolution reaches the new
    // file; the planes carry colours only.
    ASSERT_EQ(ReadBmp(in.c_str(), c.r.data(), c.g.data(), c.b.data(), 6, &h), BmpStatus::Ok);
    ASSERT_EQ(WriteBmp(out.c_str(), c.r.data(), c.g.data(), c.b.data(), 3, 2, &h), BmpStatus::Ok);
    EXPECT_EQ(ReadFile(out), canonical);
}
