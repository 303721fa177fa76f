// The image chain outside any window: a BMPIN file through CNTRST parts,
// with the entries set as the analysis leaves them, and what the chain
// tells when it cannot deliver an image.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "schematic/PelkDoc.h"
#include "signals/image/ImageChain.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/HostSupport.h"

namespace {

namespace fs = std::filesystem;
using testkit::Rgb;

// The curve written out from its definition: 2 v^2 / 255 up to 127.5,
// 127.5 (1 + sqrt((2 v - 255) / 255)) above, at most 255.
double Curve(double v) {
    const double r =
        v <= 127.5 ? 2.0 * v * v / 255.0 : 127.5 * (1.0 + std::sqrt((2.0 * v - 255.0) / 255.0));
    return std::min(r, 255.0);
}

// A 3 x 2 picture (rows padded from 9 to 12 bytes).
const std::vector<Rgb> kPixels = {{0, 64, 128}, {255, 127, 1},   {200, 100, 50},
                                  {10, 20, 30}, {128, 128, 128}, {250, 5, 190}};

class ImageChain : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testkit::FreshTestDir("image_chain");
        testkit::WriteBytes(dir / "in.bmp", testkit::Bmp24(3, 2, kPixels, 24, 3780, 2835));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Entry r of the type: parts number and array 1.
    void Put(const char* keyword, int r, const char* number, const std::string& one) {
        ParamStore& store = doc.m_params;
        *store.String(keyword, r, 0) = number;
        *store.String(keyword, r, 1) = one.c_str();
        store.SetCount(keyword, std::max(store.GetCount(keyword), r + 1));
    }

    fs::path dir;
    CPelkDoc doc;
};

TEST_F(ImageChain, EachContrastPartOnTheWayAppliesTheCurveOnce) {
    Put("BMPIN", 0, "BI1", (dir / "in.bmp").string());
    Put("CNTRST", 0, "C1", "BI1");
    Put("CNTRST", 1, "C2", "C1");
    struct Row {
        const char* link;
        int passes;
    };
    for (const Row row : {Row{"BI1", 0}, Row{"C1", 1}, Row{"C2", 2}}) {
        SCOPED_TRACE(row.link);
        ImagePlanes planes;
        const ImageChainRun run = EvaluateImageInput(doc, row.link, planes);
        ASSERT_TRUE(run.valid);
        EXPECT_TRUE(run.messages.empty());
        ASSERT_EQ(run.PixelCount(), 6);
        ASSERT_EQ(run.inputFiles.size(), 1u);
        EXPECT_TRUE(fs::equivalent(run.inputFiles[0].str(), dir / "in.bmp"));
        for (int k = 0; k < 6; ++k) {
            double r = kPixels[k].r, g = kPixels[k].g, b = kPixels[k].b;
            for (int p = 0; p < row.passes; ++p)
                r = Curve(r), g = Curve(g), b = Curve(b);
            EXPECT_NEAR(planes.Red()[k], r, 1e-9) << k;
            EXPECT_NEAR(planes.Green()[k], g, 1e-9) << k;
            EXPECT_NEAR(planes.Blue()[k], b, 1e-9) << k;
        }
    }
    // The header of the image read last stays with the document.
    EXPECT_EQ(doc.m_bmpHeader.biWidth, 3);
    EXPECT_EQ(doc.m_bmpHeader.biHeight, 2);
    EXPECT_EQ(doc.m_bmpHeader.biXPelsPerMeter, 3780);
}

TEST_F(ImageChain, SaysWhyNoImageComesOutOfIt) {
    std::vector<Rgb> grey(4, Rgb{9, 9, 9});
    testkit::WriteBytes(dir / "pal.bmp", testkit::Bmp24(2, 2, grey, 8));
    std::vector<std::uint8_t> cut = testkit::Bmp24(2, 2, grey);
    cut.resize(cut.size() - 10);
    testkit::WriteBytes(dir / "short.bmp", cut);
    struct Row {
        const char* what;
        std::string path; // of BMPIN BI1, which C1 reads
        const char* link;
        std::string message; // empty: none
    };
    const Row rows[] = {
        {"no file chosen", "", "C1", "Input file name of BI1 is not defined!!  "},
        {"palette image", (dir / "pal.bmp").string(), "C1",
         "pal.bmp is not an uncompressed 24-bit BMP file.  "},
        {"cut short", (dir / "short.bmp").string(), "BI1",
         "short.bmp is shorter than its pixel data.  "},
        {"a loop", (dir / "in.bmp").string(), "C2",
         "The image parts from C2 form a loop!!  \r\nPlease edit the schematic and SAVE it "
         "again.  "},
        {"open input", (dir / "in.bmp").string(), "", ""},
        {"not an image part", (dir / "in.bmp").string(), "S1", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Put("BMPIN", 0, "BI1", row.path);
        Put("CNTRST", 0, "C1", "BI1");
        // C2 and C3 feed each other.
        Put("CNTRST", 1, "C2", "C3");
        Put("CNTRST", 2, "C3", "C2");
        ImagePlanes planes;
        const ImageChainRun run = EvaluateImageInput(doc, row.link, planes);
        EXPECT_FALSE(run.valid);
        EXPECT_TRUE(run.fileRequests.empty());
        if (row.message.empty()) {
            EXPECT_TRUE(run.messages.empty());
        } else {
            ASSERT_EQ(run.messages.size(), 1u);
            EXPECT_EQ(run.messages[0].text.str(), row.message);
            EXPECT_EQ(run.messages[0].type, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// The sizes a header claims for the file and the image are not what the
// planes are made from: they hold the pixels the width and height give.
TEST_F(ImageChain, PlanesHoldWhatThePixelsNeedWhateverTheHeaderClaims) {
    std::vector<std::uint8_t> bytes = testkit::Bmp24(3, 2, kPixels);
    for (int at : {2, 34}) // bfSize and biSizeImage
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = 0xFF;
    testkit::WriteBytes(dir / "lies.bmp", bytes);
    ImagePlanes planes;
    ImageChainRun run;
    ASSERT_TRUE(ReadImageFile(doc, (dir / "lies.bmp").string().c_str(), CString(), planes, run));
    EXPECT_EQ(planes.Length(), 6);
    EXPECT_EQ(planes.Red()[1], 255.0);
    EXPECT_EQ(planes.Blue()[5], 190.0);
}

// A file that is not there is asked for; the user's choice goes into the
// entry's path (array 1) and the entry keeps no file name of its own.
TEST_F(ImageChain, AMissingInputFileIsAskedFor) {
    Put("BMPIN", 0, "BI1", (dir / "sub" / "gone.bmp").string());
    ImagePlanes planes;
    const ImageChainRun run = EvaluateImageInput(doc, "BI1", planes);
    EXPECT_FALSE(run.valid);
    EXPECT_TRUE(run.messages.empty());
    ASSERT_EQ(run.fileRequests.size(), 1u);
    const FileRequest& r = run.fileRequests[0];
    EXPECT_STREQ(r.keyword, "BMPIN");
    EXPECT_EQ(r.partsNo.str(), "BI1");
    EXPECT_EQ(r.pathString, 1);
    EXPECT_EQ(doc.m_params.String("BMPIN", 0, r.nameString), nullptr);
    EXPECT_EQ(r.name.str(), "gone.bmp");
}

// A path stored by the Windows program: backslashes, a drive letter and
// other letter case, taken from the schematic's folder when relative.
TEST_F(ImageChain, WindowsPathsFindTheFile) {
    doc.m_strFilePath = (dir / "chain.VL2").string().c_str();
    for (const std::string& stored : {std::string("IN.BMP"), "C:" + dir.string() + "\\In.Bmp"}) {
        SCOPED_TRACE(stored);
        std::string windows = stored;
        for (char& c : windows)
            if (c == '/') c = '\\';
        Put("BMPIN", 0, "BI1", windows);
        ImagePlanes planes;
        EXPECT_TRUE(EvaluateImageInput(doc, "BI1", planes).valid);
    }
}

} // namespace
