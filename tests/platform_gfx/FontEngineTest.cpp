// The FreeType engine with the fonts the build installs (fonts-liberation2,
// fonts-ipafont-gothic).
#include "platform/gfx/gfx.h"

#include "fw/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

class FreeTypeFonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_engine = platform::MakeFreeTypeFontEngine();
        ASSERT_NE(s_engine, nullptr);
        fw::SetFontEngine(s_engine);
    }
    static void TearDownTestSuite() {
        fw::SetFontEngine(nullptr);
        s_engine.reset();
    }
    static LOGFONT Font(const char* face, int height, BYTE charSet = ANSI_CHARSET) {
        LOGFONT lf;
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = charSet;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return lf;
    }
    static inline std::shared_ptr<fw::FontEngine> s_engine;
};

// CP932 bytes of the Japanese face names.
const char kMsGothic[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ ゴシック
const char kMsPGothic[] =
    "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ Ｐゴシック
const char kKanji[] = "\x8a\xbf\x8e\x9a";                           // 漢字

TEST(FontSubstitution, FaceNamesAndCharacterSets) {
    struct Case {
        const char* face;
        int charSet, pitch;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", ANSI_CHARSET, 0, "Liberation Sans"},
        {"arial", ANSI_CHARSET, 0, "Liberation Sans"},
        {"MS Sans Serif", ANSI_CHARSET, 0, "Liberation Sans"},
        {"System", ANSI_CHARSET, 0, "Liberation Sans"},
        {"Courier New", ANSI_CHARSET, 0, "Liberation Mono"},
        {"Times New Roman", ANSI_CHARSET, 0, "Liberation Serif"},
        {kMsGothic, SHIFTJIS_CHARSET, 0, "IPAGothic"},
        {"MS Gothic", ANSI_CHARSET, 0, "IPAGothic"},
        {kMsPGothic, SHIFTJIS_CHARSET, 0, "IPAPGothic"},
        {"System", SHIFTJIS_CHARSET, 0, "IPAGothic"}, // the default comment font
        {"Arial", SHIFTJIS_CHARSET, 0, "IPAGothic"},
        {"", ANSI_CHARSET, FF_ROMAN, "Liberation Serif"},
        {"", ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Liberation Mono"},
        {"", ANSI_CHARSET, 0, "Liberation Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SubstituteFamily(c.face, c.charSet, c.pitch), c.family)
            << c.face << " " << c.charSet;
}

TEST_F(FreeTypeFonts, FacesResolveToInstalledFamilies) {
    EXPECT_EQ(s_engine->Resolve(Font("Arial", -12))->FamilyName(), "Liberation Sans");
    EXPECT_EQ(s_engine->Resolve(Font(kMsGothic, -12, SHIFTJIS_CHARSET))->FamilyName(), "IPAGothic");
    EXPECT_EQ(s_engine->Resolve(Font("System", 16, SHIFTJIS_CHARSET))->FamilyName(), "IPAGothic");
    EXPECT_EQ(s_engine->Resolve(Font("Courier New", -12))->FamilyName(), "Liberation Mono");
    // A face nobody has still gives a usable font.
    auto unknown = s_engine->Resolve(Font("No Such Face 123", -12));
    ASSERT_NE(unknown, nullptr);
    EXPECT_GT(unknown->Metrics().height, 0);
}

// A negative height is the character (em) height; a positive one the cell.
TEST_F(FreeTypeFonts, HeightSignSelectsCharacterOrCellHeight) {
    CDC dc;
    CFont em, cell;
    LOGFONT a = Font("Arial", -20), b = Font("Arial", 20);
    em.CreateFontIndirect(&a);
    cell.CreateFontIndirect(&b);
    TEXTMETRIC tm;
    dc.SelectObject(&em);
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    EXPECT_GT(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    dc.SelectObject(&cell);
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    // Liberation Sans is metric-compatible with Arial: at 20 pixels its
    // average character width is about 0.44 em.
    EXPECT_NEAR(tm.tmAveCharWidth, 8, 1);

    // A width asks for that average width: the glyphs are stretched.
    CFont wide;
    LOGFONT w = Font("Arial", -20);
    w.lfWidth = 16;
    wide.CreateFontIndirect(&w);
    dc.SelectObject(&wide);
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmAveCharWidth, 16, 1);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    const int stretched = dc.GetTextExtent("abcdefgh", 8).cx;
    dc.SelectObject(&em);
    dc.GetTextMetrics(&tm);
    const double ratio = static_cast<double>(stretched) / dc.GetTextExtent("abcdefgh", 8).cx;
    EXPECT_NEAR(ratio, 16.0 / tm.tmAveCharWidth, 0.15);
}

TEST_F(FreeTypeFonts, ExtentsGrowWithTextAndSize) {
    CDC dc;
    CFont small, large;
    LOGFONT a = Font("Arial", -12), b = Font("Arial", -24);
    small.CreateFontIndirect(&a);
    large.CreateFontIndirect(&b);
    dc.SelectObject(&small);
    const int w1 = dc.GetTextExtent("W", 1).cx, w2 = dc.GetTextExtent("WW", 2).cx,
              w3 = dc.GetTextExtent("WWi", 3).cx;
    EXPECT_GT(w1, 0);
    EXPECT_EQ(w2, 2 * w1);
    EXPECT_GT(w3, w2);
    dc.SelectObject(&large);
    EXPECT_GT(dc.GetTextExtent("WW", 2).cx, w2 + w1);
}

TEST_F(FreeTypeFonts, Cp932DecodingMarksBadBytes) {
    EXPECT_EQ(s_engine->Decode(kKanji), (std::u32string{0x6F22, 0x5B57}));
    EXPECT_EQ(s_engine->Decode("a\xb1\\~"), (std::u32string{'a', 0xFF71, '\\', '~'}));
    // An unassigned pair gives U+FFFD for its lead byte and goes on; a lead
    // byte at the end is one bad byte.
    EXPECT_EQ(s_engine->Decode("\x85\x40"
                               "b\x88"),
              (std::u32string{0xFFFD, '@', 'b', 0xFFFD}));
}

// Kanji draw with real glyphs, in IPA Gothic and through Arial (the Latin
// face lacks them, so they come from the Japanese face), and text is never
// blended: every pixel is the text colour or untouched.
TEST_F(FreeTypeFonts, KanjiDrawMonochromeGlyphs) {
    for (const char* face : {kMsGothic, "Arial"}) {
        SCOPED_TRACE(face);
        fw::Surface s(80, 40, fw::Surface::Format::Color32, 0xFFFFFF);
        CDC dc;
        dc.Attach(&s);
        CFont f;
        LOGFONT lf = Font(face, -24, face == kMsGothic ? SHIFTJIS_CHARSET : ANSI_CHARSET);
        f.CreateFontIndirect(&lf);
        dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.TextOut(2, 2, kKanji, 4);
        int ink = 0, left = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) {
                const std::uint32_t p = s.Get(x, y);
                ASSERT_TRUE(p == 0xFFFFFF || p == 0xFF0000) << std::hex << p;
                if (p == 0xFF0000) ++ink, left += x < 26;
            }
        EXPECT_GT(ink, 60);
        EXPECT_GT(left, 20);       // the first character has ink of its own
        EXPECT_GT(ink - left, 20); // and so has the second
        EXPECT_NEAR(dc.GetTextExtent(kKanji, 4).cx, 48, 2); // full-width: one em each
    }
}

} // namespace

namespace {

// The line monitors plot from worker threads while the UI thread draws:
// text drawn at the same time on separate DCs comes out as when drawn alone.
TEST_F(FreeTypeFonts, ThreadsDrawTheSameText) {
    auto draw = [](int size) {
        fw::Surface s(200, 40, fw::Surface::Format::Color32, 0xFFFFFF);
        CDC dc;
        dc.Attach(&s);
        CFont f;
        LOGFONT lf = Font("Arial", -size);
        f.CreateFontIndirect(&lf);
        dc.SelectObject(&f);
        dc.TextOut(0, 0, "Level 0.125 \x8a\xbf\x8e\x9a", -1);
        return s.Pixels();
    };
    std::vector<std::vector<std::uint32_t>> alone;
    for (int k = 0; k < 4; ++k)
        alone.push_back(draw(12 + k % 2));
    s_engine = platform::MakeFreeTypeFontEngine(); // empty caches again
    fw::SetFontEngine(s_engine);
    std::vector<std::vector<std::uint32_t>> together(4);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] { together[static_cast<size_t>(k)] = draw(12 + k % 2); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(together, alone);
}

} // namespace
