/*
 * Checks page arithmetic first, then writes real PDF files through PdfWriter and reads them back.
 * The helpers from PdfTestSupport.h give page sizes and rendered pixels, so results are judged
 * from the finished file and not from the writer's own state. The order of a job is Open, AddPage
 * once per page, then Close. The last test leaves out Close, or makes it fail, and expects the
 * target file to keep its old content.
 */
#include "platform/print/Printing.h"

#include "PdfTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using platform::PageFormat;
using platform::PdfWriter;

PageFormat Format(int paper, int orientation, int dpi) {
    PageFormat f;
    f.paperSize = paper;
    f.orientation = orientation;
    f.dpiX = f.dpiY = dpi;
    return f;
}

TEST(PageFormat, PixelAndPointSizesFollowThePaper) {
    // Millimetres / 25.4 * dpi, rounded; points are 1/72 inch.
    struct Case {
        int paper, orientation, dpi, widthPx, heightPx;
        double widthPt, heightPt;
    } cases[] = {
        {9, platform::kPortrait, 300, 2480, 3508, 595.276, 841.890}, // A4
        {9, platform::kLandscape, 300, 3508, 2480, 841.890, 595.276},
        {1, platform::kPortrait, 600, 5100, 6600, 612.0, 792.0},       // Letter, 8.5 x 11 in
        {12, platform::kPortrait, 200, 2024, 2866, 728.504, 1031.811}, // B4 (JIS) 257 x 364 mm
    };
    for (const Case& c : cases) {
        PageFormat f = Format(c.paper, c.orientation, c.dpi);
        EXPECT_TRUE(f.IsValid());
        EXPECT_EQ(f.WidthPixels(), c.widthPx) << c.paper;
        EXPECT_EQ(f.HeightPixels(), c.heightPx) << c.paper;
        EXPECT_NEAR(f.WidthPoints(), c.widthPt, 0.001) << c.paper;
        EXPECT_NEAR(f.HeightPoints(), c.heightPt, 0.001) << c.paper;
    }
    // Each entry spoils one field of a valid format: the paper number, the orientation, a zero
    // resolution, and one above the accepted range.
    for (PageFormat bad :
         {Format(999, 1, 300), Format(9, 0, 300), Format(9, 1, 0), Format(9, 1, 2401)})
        EXPECT_FALSE(bad.IsValid());
}

// Page 1: A4 portrait at 300 dpi, monochrome, white with a black square.
// Page 2: Letter landscape at 150 dpi, colour, white with a red square.
class TwoPagePdf : public ::testing::Test {
  protected:
    void WritePdf() {
        // In a Mono1 surface 1 is paper and 0 is ink. The surface is far smaller than the 2480 x
        // 3508 page, so the rest of the sheet has to stay blank.
        fw::Surface mono(400, 500, fw::Surface::Format::Mono1, 1);
        for (int y = 200; y < 300; ++y)
            for (int x = 100; x < 200; ++x)
                mono.Set(x, y, 0);
        fw::Surface colour(120, 100, fw::Surface::Format::Color32, 0xFFFFFF);
        for (int y = 20; y < 80; ++y)
            for (int x = 10; x < 60; ++x)
                colour.Set(x, y, 0xFF0000);

        PdfWriter writer;
        ASSERT_TRUE(writer.Open(m_pdf)) << writer.Error();
        ASSERT_TRUE(writer.AddPage(mono, Format(platform::kPaperA4, platform::kPortrait, 300)))
            << writer.Error();
        ASSERT_TRUE(
            writer.AddPage(colour, Format(platform::kPaperLetter, platform::kLandscape, 150)))
            << writer.Error();
        EXPECT_EQ(writer.PageCount(), 2);
        ASSERT_TRUE(writer.Close()) << writer.Error();
    }

    TempDir m_dir;
    // Initialised from m_dir, so it must stay declared after it.
    std::string m_pdf = m_dir / "out.pdf";
};

TEST_F(TwoPagePdf, HasTwoPagesOfTheirPhysicalSizes) {
    WritePdf();
    EXPECT_EQ(ReadFile(m_pdf).substr(0, 5), "%PDF-");
    auto sizes = PdfPageSizes(m_pdf);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0].width, 595.276, 0.01);
    EXPECT_NEAR(sizes[0].height, 841.89, 0.01);
    EXPECT_NEAR(sizes[1].width, 792.0, 0.01);
    EXPECT_NEAR(sizes[1].height, 612.0, 0.01);
    // Only the finished file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), {}), 1);
}

TEST_F(TwoPagePdf, PixelsLandWhereTheyWereDrawnInTheirColours) {
    WritePdf();
    // Rendering at the page's own 300 dpi maps one drawn pixel to one rendered pixel, so the
    // samples below use the coordinates from WritePdf.
    auto grey = RenderPage(m_pdf, 1, 300, false, m_dir);
    if (!grey) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_NEAR(grey->width, 2480, 1); // 8.27 in at 300 dpi
    // The ink covers x 100 to 199 and y 200 to 299. Samples near the edges keep a pixel or two
    // away, which tolerates smoothing by the renderer.
    EXPECT_LT(grey->At(150, 250), 64); // inside the square: ink
    EXPECT_LT(grey->At(101, 201), 64);
    EXPECT_GT(grey->At(98, 250), 192); // just outside it: paper
    EXPECT_GT(grey->At(150, 302), 192);
    EXPECT_GT(grey->At(1000, 1000), 192);

    auto rgb = RenderPage(m_pdf, 2, 150, true, m_dir);
    ASSERT_TRUE(rgb);
    // Letter landscape is 11 inches wide, and 11 * 150 is 1650.
    EXPECT_EQ(rgb->width, 1650);
    EXPECT_GT(rgb->At(30, 50, 0), 192); // red
    EXPECT_LT(rgb->At(30, 50, 1), 64);
    EXPECT_LT(rgb->At(30, 50, 2), 64);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(rgb->At(90, 50, c), 192); // white
}

TEST(PdfWriter, AFailedOrAbandonedJobLeavesTheExistingFileAlone) {
    TempDir dir;
    std::string target = dir / "keep.pdf";
    WriteFile(target, "the user's file");
    fw::Surface page(10, 10, fw::Surface::Format::Mono1, 1);
    {
        PdfWriter writer;
        ASSERT_TRUE(writer.Open(target));
        ASSERT_TRUE(writer.AddPage(page, PageFormat()));
        writer.Abort();
    }
    {
        PdfWriter writer; // destroyed while open
        ASSERT_TRUE(writer.Open(target));
        ASSERT_TRUE(writer.AddPage(page, PageFormat()));
    }
    {
        PdfWriter writer;
        ASSERT_TRUE(writer.Open(target));
        // Neither a zero resolution nor an empty surface counts as a page, so the Close that
        // follows has nothing to finish.
        EXPECT_FALSE(writer.AddPage(page, Format(9, 1, 0)));
        EXPECT_FALSE(writer.AddPage(fw::Surface(), PageFormat()));
        EXPECT_FALSE(writer.Close()); // no page
        EXPECT_NE(writer.Error().find("no page"), std::string::npos) << writer.Error();
    }
    EXPECT_EQ(ReadFile(target), "the user's file");
    // A leftover temporary file from one of the three jobs above would raise this count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);

    PdfWriter writer;
    EXPECT_FALSE(writer.Open(dir / "no such folder/out.pdf"));
    EXPECT_FALSE(writer.AddPage(page, PageFormat()));
}

} // namespace
