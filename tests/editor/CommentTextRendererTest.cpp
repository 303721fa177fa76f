// The comment text renderer: built-in font drawing checked pixel for pixel
// against the glyph rows and the layout rules, the zoomed blocks, the
// comment font's drawing and its INI settings.
#include "editor/CommentTextFont.h"
#include "editor/CommentTextRenderer.h"

#include "fw/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// A folder of its own for each test's INI files, removed afterwards.
class ScratchDir {
  public:
    // mkdtemp replaces the six X's in place, so the pattern is a writable string. If no folder can
    // be made, m_path stays empty and the destructor has no folder to remove.
    ScratchDir() {
        std::string pattern = ::testing::TempDir() + "ctr-XXXXXX";
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    // The files go first because rmdir removes only an empty folder. Removing a file that a test
    // never wrote just fails, and that result is ignored.
    ~ScratchDir() {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        if (!m_path.empty()) ::rmdir(m_path.c_str());
    }
    // Only records the path for removal and creates nothing, so a test can hand out the name of an
    // INI file that does not exist yet. A file put in the folder without going through here would
    // keep rmdir from working.
    std::string File(const std::string& name) {
        m_files.push_back(m_path + "/" + name);
        return m_files.back();
    }

  private:
    std::string m_path;
    std::vector<std::string> m_files;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a renderer opens the file. Binary mode keeps the \r\n pairs as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A screen whose every pixel differs from its neighbours, with green and blue
// below 0x80 so that OR and exclusive-or with cyan change every pixel.
fw::Surface Background(int w, int h) {
    // Red sits in bits 16 to 23 and may take all 8 bits, since cyan leaves it alone. Pixel (1, 0)
    // is 0x09030D: OR with cyan gives 0x09FFFF, exclusive-or gives 0x09FCF2.
    fw::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.Set(x, y,
                  static_cast<std::uint32_t>((x * 9 + y * 5) & 0xFF) << 16 |
                      static_cast<std::uint32_t>((x * 3 + y * 11) & 0x7F) << 8 |
                      static_cast<std::uint32_t>((x * 13 + y * 7) & 0x7F));
    return s;
}

void ExpectSurface(const fw::Surface& got, const fw::Surface& want) {
    // A failed ASSERT leaves only this function; the calling test goes on with its next check.
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    // Counts every differing pixel but describes just the first five, so a misplaced text does not
    // flood the log. The total is reported at the end.
    int wrong = 0;
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            if (got.Get(x, y) != want.Get(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got.Get(x, y)
                              << ", expected " << want.Get(x, y);
    EXPECT_EQ(wrong, 0) << "pixels wrong";
}

using PixelSet = std::set<std::pair<int, int>>;

// Where a built-in text puts ink, worked out from the glyph rows: an upright
// glyph pixel at (column c, row r) of a horizontal cell lands at
// (cell left + c, y - 7 + r); turned counter-clockwise it lands at
// (x - 7 + r, cell top + 7 - c).  Bars: row y - 8 across the cell, or column
// x - 8 down the cell.
PixelSet InkOf(const std::string& s, bool vertical, bool anchored, int x, int y) {
    const int n = static_cast<int>(s.size());
    PixelSet ink;
    for (int i = 0; i < n; ++i) {
        const auto ch = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
        // Bit 7 of a character asks for the bar and the low seven bits choose the glyph. Codes
        // without a glyph give null, which the loops below treat as a blank cell that may still
        // have its bar.
        const BYTE* g = CommentFontGlyph(ch & 0x7F);
        if (!vertical) {
            // When not anchored, x is the last column of the text, inclusive. Four characters
            // ending at x = 43 start at 43 + 1 - 32 = 12, and their last cell covers columns 36 to
            // 43.
            const int left = (anchored ? x : x + 1 - 8 * n) + 8 * i;
            if (ch & 0x80)
                for (int c = 0; c < 8; ++c)
                    ink.insert({left + c, y - 8});
            for (int r = 0; g && r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (g[r] & (0x80 >> c)) ink.insert({left + c, y - 7 + r});
        } else {
            // Vertical text reads upwards, so the first character gets the lowest cell. Four
            // characters anchored at y = 38 span rows 7 to 38, with character 0 in rows 31 to 38.
            // Unanchored, y is the top row of the last character instead.
            const int top = (anchored ? y + 1 - 8 * n : y) + 8 * (n - 1 - i);
            if (ch & 0x80)
                for (int r = 0; r < 8; ++r)
                    ink.insert({x - 8, top + r});
            for (int r = 0; g && r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (g[r] & (0x80 >> c)) ink.insert({x - 7 + r, top + 7 - c});
        }
    }
    return ink;
}

// The text's box: its 8 n columns and 9 rows (bar row included), or its 9
// columns (bar column included) and 8 n rows.
CRect BoxOf(int n, bool vertical, bool anchored, int x, int y) {
    // CRect leaves out its right and bottom edges, hence the + 1 that takes in row y or column x.
    // Four characters anchored at (4, 12) give (4, 4, 36, 13), which is rows 4 to 12.
    if (!vertical) {
        const int left = anchored ? x : x + 1 - 8 * n;
        return CRect(left, y - 8, left + 8 * n, y + 1);
    }
    const int top = anchored ? y + 1 - 8 * n : y;
    return CRect(x - 8, top, x + 1, top + 8 * n);
}

// Applies f to every pixel of want that the predicate picks.
void Apply(fw::Surface& want, const std::function<bool(int, int)>& pick,
           const std::function<std::uint32_t(std::uint32_t)>& f) {
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            if (pick(x, y)) want.Set(x, y, f(want.Get(x, y)));
}

constexpr COLORREF kCyan = RGB(0, 255, 255);
// The same cyan in the surface's own layout. A COLORREF keeps red in the lowest byte, so RGB(0,
// 255, 255) is 0xFFFF00, while a surface pixel keeps blue there.
constexpr std::uint32_t kCyanPixel = 0x00FFFF;

class CommentTextTest : public ::testing::Test {
  protected:
    // The members are built in the order they are declared, so dir must stay ahead of renderer:
    // its File call supplies the path. The INI file itself is not created, which leaves the
    // renderer on its defaults.
    CommentTextTest() : renderer(dir.File("VELMORA.INI").c_str()) {}
    ScratchDir dir;
    CommentTextRenderer renderer;
};

// For horizontal text, anchored makes x the first column, otherwise the last. For vertical text,
// anchored makes y the bottom row, otherwise the top one.
struct Layout {
    const char* name;
    bool vertical;
    bool anchored;
    int x, y;
};

// A descender, the bar of code 193 ('A' | 0x80) that reaches the cell's
// last column, a control character drawn as a blank cell; and an odd length,
// so that the horizontal bitmap has a padding byte.
const std::string kSample = "g\xC1\x01|";
const std::string kOdd = "g\xC1\x01";

TEST_F(CommentTextTest, BuiltinFontDrawsEveryModeAndLayoutPixelExact) {
    // These positions keep the whole box of four characters, bar included, inside the 48 x 42
    // surface, so no expected ink is clipped away.
    const Layout layouts[] = {
        {"horizontal anchored", false, true, 4, 12},
        {"horizontal ending at x", false, false, 43, 30},
        {"vertical anchored", true, true, 20, 38},
        {"vertical from y down", true, false, 34, 3},
    };
    struct Mode {
        const char* name;
        UINT bits;
    };
    // The combined entries fix the precedence of the bits: erase beats exclusive-or, and draw
    // beats both exclusive-or and the inverted box.
    const Mode modes[] = {{"draw", kTextDraw},
                          {"erase", kTextErase | kTextXor},
                          {"xor", kTextXor},
                          {"invert box", kTextXor | kTextInvertBox},
                          {"draw wins over xor", kTextDraw | kTextXor | kTextInvertBox}};
    for (const std::string& text : {kSample, kOdd}) {
        const int n = static_cast<int>(text.size());
        for (const Layout& l : layouts) {
            for (const Mode& m : modes) {
                SCOPED_TRACE(std::string(l.name) + ", " + m.name + ", " + std::to_string(n) +
                             " characters");
                const fw::Surface before = Background(48, 42);
                fw::Surface screen = before;
                CDC dc;
                dc.Attach(&screen);
                // Unusual colours, so that the checks after the call notice if the renderer leaves
                // its own colours in the device context.
                dc.SetTextColor(RGB(1, 2, 3));
                dc.SetBkColor(RGB(4, 5, 6));
                // Starts at a value no text can have, so a size that was not written fails the
                // comparison.
                CSize size(-1, -1);
                renderer.DrawText(&size, &dc, l.x, l.y, text.c_str(), n, kCyan, m.bits, l.vertical,
                                  l.anchored, 1, 1);
                // The reported size is 8 deep although the text touches 9 rows or columns: the bar
                // is not counted.
                EXPECT_EQ(size, l.vertical ? CSize(8, 8 * n) : CSize(8 * n, 8));
                EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
                EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));

                const PixelSet ink = InkOf(text, l.vertical, l.anchored, l.x, l.y);
                const CRect box = BoxOf(n, l.vertical, l.anchored, l.x, l.y);
                auto onInk = [&](int x, int y) { return ink.count({x, y}) != 0; };
                fw::Surface want = before;
                switch (m.bits & 0x17) {
                case kTextErase | kTextXor:
                    Apply(want, onInk, [](std::uint32_t) { return 0u; });
                    break;
                case kTextXor:
                    Apply(want, onInk, [](std::uint32_t p) { return p ^ kCyanPixel; });
                    break;
                // The ink keeps the background and everything around it in the box flips,
                // including the parts of the bar row or column that no bar covers.
                case kTextXor | kTextInvertBox:
                    Apply(
                        want,
                        [&](int x, int y) { return box.PtInRect(CPoint(x, y)) && !onInk(x, y); },
                        [](std::uint32_t p) { return p ^ kCyanPixel; });
                    break;
                default: // drawing
                    // OR keeps the background's red. Both modes that contain kTextDraw are
                    // expected to end here.
                    Apply(want, onInk, [](std::uint32_t p) { return p | kCyanPixel; });
                }
                ExpectSurface(screen, want);

                // Exclusive-or undoes itself, so a second identical call must restore the screen.
                // Drawing and erasing lose the old pixels and have no such check.
                if (m.bits == kTextXor || m.bits == (kTextXor | kTextInvertBox)) {
                    renderer.DrawText(&size, &dc, l.x, l.y, text.c_str(), n, kCyan, m.bits,
                                      l.vertical, l.anchored, 1, 1);
                    ExpectSurface(screen, before);
                }
            }
        }
    }
}

TEST_F(CommentTextTest, LengthIsTheStringsOwnWhenNegativeAndAtMost255) {
    // 255 cells take 2040 columns, which leaves 60 to show any drawing past the limit. The full
    // 300 characters would need 2400 and run off the right edge.
    fw::Surface screen = Background(2100, 10);
    const fw::Surface before = screen;
    CDC dc;
    dc.Attach(&screen);
    CSize size(-1, -1);

    // A length of zero and a null text both give an empty size and leave the screen alone, even
    // with a drawing mode set.
    renderer.DrawText(&size, &dc, 5, 9, "ABC", 0, kCyan, kTextDraw, FALSE, TRUE, 1, 1);
    EXPECT_EQ(size, CSize(0, 0));
    renderer.DrawText(&size, &dc, 5, 9, nullptr, 4, kCyan, kTextDraw, TRUE, TRUE, 1, 1);
    EXPECT_EQ(size, CSize(0, 0));
    ExpectSurface(screen, before);

    renderer.DrawText(&size, &dc, 5, 9, "ABC", -1, kCyan, 0x100, TRUE, TRUE, 1, 1);
    EXPECT_EQ(size, CSize(8, 24));
    // Nothing is drawn without a colour bit, but the size is still given.
    renderer.DrawText(&size, &dc, 5, 9, "ABCD", -1, kCyan, 0x100 | kTextInvertBox, FALSE, TRUE, 1,
                      1);
    EXPECT_EQ(size, CSize(32, 8));
    ExpectSurface(screen, before);

    // 300 barred characters: the bars cover exactly the first 255 cells.
    const std::string longText(300, '\xC1');
    // With y = 8 the bar row, y - 8, is row 0, the row read below. Each barred cell inks all of
    // its 8 columns there.
    renderer.DrawText(&size, &dc, 0, 8, longText.c_str(), -1, kCyan, kTextDraw, FALSE, TRUE, 1, 1);
    EXPECT_EQ(size, CSize(255 * 8, 8));
    EXPECT_EQ(screen.Get(255 * 8 - 1, 0), before.Get(255 * 8 - 1, 0) | kCyanPixel);
    for (int x = 255 * 8; x < 2100; ++x)
        ASSERT_EQ(screen.Get(x, 0), before.Get(x, 0)) << "column " << x;
}

// At zoom factors other than 1:1 a text is a block; corners and sizes by hand:
// e.g. 5 characters anchored at (100, 100) at 1:2 cover (92..139, 92..99)
// unzoomed, i.e. the 20 x 4 block at (50, 46).
TEST_F(CommentTextTest, ZoomedTextIsABlockOfItsSize) {
    struct Case {
        const char* text;
        bool vertical, anchored;
        int num, den;
        UINT mode;
        CRect block;
    };
    // Position and size are divided separately and rounded down. At 1:5 the vertical text has top
    // 76 / 5 = 15 and height 24 / 5 = 4, so it ends at 19; dividing its lower edge, 100 / 5, would
    // give 20.
    const Case cases[] = {
        {"ABCDE", false, true, 1, 2, kTextDraw, CRect(50, 46, 70, 50)},
        {"ABCDE", false, false, 1, 2, kTextErase, CRect(30, 46, 50, 50)},
        {"ABC", true, true, 1, 2, kTextXor, CRect(46, 38, 50, 50)},
        {"ABC", true, false, 1, 2, kTextXor | kTextInvertBox, CRect(46, 50, 50, 62)},
        // 1:5: (100, 92) 40 x 8 -> (20, 18) 8 x 1.
        {"ABCDE", false, true, 1, 5, kTextDraw, CRect(20, 18, 28, 19)},
        // 1:5: (92, 76) 8 x 24 -> (18, 15) 1 x 4.
        {"ABC", true, true, 1, 5, kTextXor, CRect(18, 15, 19, 19)},
        // 1:5: (60, 92) 40 x 8 -> (12, 18) 8 x 1.
        {"ABCDE", false, false, 1, 5, kTextErase, CRect(12, 18, 20, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.vertical ? " vertical " : " horizontal ") +
                     std::to_string(c.num) + ":" + std::to_string(c.den));
        const fw::Surface before = Background(80, 80);
        fw::Surface screen = before;
        CDC dc;
        dc.Attach(&screen);
        CSize size;
        renderer.DrawText(&size, &dc, 100, 100, c.text, -1, kCyan, c.mode, c.vertical, c.anchored,
                          c.num, c.den);
        const int n = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(size, c.vertical ? CSize(8, 8 * n) : CSize(8 * n, 8)); // unzoomed
        fw::Surface want = before;
        Apply(
            want, [&](int x, int y) { return c.block.PtInRect(CPoint(x, y)) != 0; },
            [&](std::uint32_t p) {
                // A block takes the colour itself, whereas 1:1 drawing ORs it in. With draw and
                // erase handled first, what remains is exclusive-or, for which kTextInvertBox
                // changes nothing at this zoom.
                if (c.mode & kTextDraw) return kCyanPixel;
                if (c.mode & kTextErase) return 0u;
                return p ^ kCyanPixel;
            });
        ExpectSurface(screen, want);
    }
}

TEST(CommentTextFont, GlyphsAreDistinctInkedAndLeaveTheBarRowFree) {
    std::set<std::string> seen;
    for (int code = 32; code <= 126; ++code) {
        const BYTE* g = CommentFontGlyph(code);
        ASSERT_NE(g, nullptr) << code;
        // Built from a pointer range, the key keeps all 8 bytes. Taken as a C string it would end
        // at the first zero, and since row 0 is blank, every glyph would look empty.
        EXPECT_TRUE(seen.insert(std::string(g, g + 8)).second) << "glyph " << code << " repeats";
        int ink = 0;
        for (int r = 0; r < 8; ++r)
            ink += g[r] != 0;
        EXPECT_EQ(ink == 0, code == ' ') << "glyph " << code;
        EXPECT_EQ(g[0], 0) << "glyph " << code << " uses the bar row";
    }
    // The codes just outside the range have no glyph; InkOf depends on this null for control
    // characters.
    EXPECT_EQ(CommentFontGlyph(31), nullptr);
    EXPECT_EQ(CommentFontGlyph(127), nullptr);
}

// ---- the comment font ----

TEST_F(CommentTextTest, CommentFontDefaultsWithoutAnIniFile) {
    LOGFONT lf;
    // Stray values in fields the INI file does not hold: loading must reset the whole structure,
    // not just fill in the stored keys.
    lf.lfWidth = 7;
    lf.lfUnderline = 1;
    renderer.LoadCommentFont(&lf);
    LOGFONT want;
    want.lfHeight = 16;
    want.lfWeight = 400;
    want.lfCharSet = 128;
    std::snprintf(want.lfFaceName, LF_FACESIZE, "System");
    // memcmp also covers the bytes behind the face name's terminator, so these must match as well
    // as the visible name.
    EXPECT_EQ(std::memcmp(&lf, &want, sizeof lf), 0);
    EXPECT_EQ(std::memcmp(&renderer.GetCommentFont(), &want, sizeof lf), 0);
}

TEST(CommentFontIni, HeightKeepsItsSignThroughTheFile) {
    ScratchDir dir;
    const std::string ini = dir.File("VELMORA.INI");
    CommentTextRenderer writer(ini.c_str());
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = 0x31;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "IPAGothic");
    ASSERT_TRUE(writer.SaveCommentFont(lf));
    // IsBold holds the weight itself rather than a flag, and the pitch 0x31 is written in decimal
    // as 49.
    EXPECT_EQ(ReadFile(ini), "[CommentFont]\r\nHeight=-13\r\nIsBold=700\r\nIsItalic=1\r\n"
                             "CharSet=128\r\nPitchAndFamily=49\r\nFaceName=IPAGothic\r\n");

    // A renderer built on the file draws with the font as it was saved.
    CommentTextRenderer reader(ini.c_str());
    // Width, underline and the other fields without a key are not saved. The comparison holds
    // because lf leaves them at their initial values.
    EXPECT_EQ(std::memcmp(&reader.GetCommentFont(), &lf, sizeof lf), 0);
}

TEST(CommentFontIni, StoredValuesAreReadOrReplacedByTheirDefaults) {
    struct Case {
        const char* line;
        // Picks the one LOGFONT member that the line sets, widened to long so that all cases share
        // one comparison.
        std::function<long(const LOGFONT&)> field;
        long want;
    };
    auto height = [](const LOGFONT& f) -> long { return f.lfHeight; };
    auto weight = [](const LOGFONT& f) -> long { return f.lfWeight; };
    auto charSet = [](const LOGFONT& f) -> long { return f.lfCharSet; };
    auto pitch = [](const LOGFONT& f) -> long { return f.lfPitchAndFamily; };
    auto italic = [](const LOGFONT& f) -> long { return f.lfItalic; };
    // Values out of range fall back to the default instead of being clamped: weight 5000 gives 400
    // and character set 300 gives 128. A height of 0 is accepted, key names ignore case, and any
    // nonzero italic value tested reads as 1.
    const Case cases[] = {
        {"Height=12", height, 12}, // as older files store it
        {"height=-20", height, -20},      {"Height=0", height, 0},
        {"Height=999999", height, 16},    {"Height=-2147483648", height, 16},
        {"IsBold=700", weight, 700},      {"IsBold=5000", weight, 400},
        {"IsItalic=255", italic, 1},      {"CharSet=0", charSet, 0},
        {"CharSet=300", charSet, 128},    {"PitchAndFamily=-1", pitch, 0},
        {"PitchAndFamily=34", pitch, 34},
    };
    ScratchDir dir;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string ini = dir.File("case" + std::to_string(k++) + ".ini");
        // The Height in [Other] comes first, so a reader that ignored sections would return 3.
        WriteFile(ini, std::string("[Other]\r\nHeight=3\r\n[CommentFont]\r\n") + c.line + "\r\n");
        LOGFONT lf;
        CommentTextRenderer(ini.c_str()).LoadCommentFont(&lf);
        EXPECT_EQ(c.field(lf), c.want);
    }
}

TEST(CommentFontIni, LongFaceNamesAreCutToWholeCharacters) {
    ScratchDir dir;
    struct Case {
        std::string stored, read;
    };
    // The face name holds 31 bytes and a terminator. After 30 single bytes, a cut at 31 would
    // leave the lead byte 0x82 alone, so the whole pair goes; after 29, the pair just fits and
    // only the G is lost.
    const Case cases[] = {
        {std::string(40, 'F'), std::string(31, 'F')},
        // 30 single bytes and a double-byte character across the 31st byte.
        {std::string(30, 'F') + "\x82\xA0" + "G", std::string(30, 'F')},
        {std::string(29, 'F') + "\x82\xA0" + "G", std::string(29, 'F') + "\x82\xA0"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string ini = dir.File("face" + std::to_string(k++) + ".ini");
        // Lines end in a bare \n here, where the other INI tests use \r\n; both must be read.
        WriteFile(ini, "[CommentFont]\nFaceName=" + c.stored + "\n");
        LOGFONT lf;
        CommentTextRenderer(ini.c_str()).LoadCommentFont(&lf);
        EXPECT_EQ(std::string(lf.lfFaceName), c.read);
    }
}

// The comment font's text, as fw's own text drawing writes it in that font
// with its top-left corner at (x, top): the oracle for the renderer.
PixelSet CommentInk(const LOGFONT& lf, const char* text, int x, int top, int w, int h) {
    // The surface starts black and the text is white on a transparent background, so any nonzero
    // pixel is ink.
    fw::Surface scratch(w, h, fw::Surface::Format::Color32, 0);
    CDC dc;
    dc.Attach(&scratch);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x, top, text, -1);
    PixelSet ink;
    for (int y = 0; y < h; ++y)
        for (int xx = 0; xx < w; ++xx)
            if (scratch.Get(xx, y)) ink.insert({xx, y});
    return ink;
}

TEST(CommentFontText, DrawsErasesAndInvertsInTheCommentFont) {
    ScratchDir dir;
    const std::string ini = dir.File("VELMORA.INI");
    WriteFile(ini, "[CommentFont]\r\nHeight=-10\r\n");
    CommentTextRenderer renderer(ini.c_str());
    const LOGFONT& lf = renderer.GetCommentFont();
    ASSERT_EQ(lf.lfHeight, -10);

    for (const char* text : {"Rx=1", "i"}) {
        // The extent is the one the font gives on the target.
        fw::Surface probe(1, 1);
        CDC measure;
        measure.Attach(&probe);
        CFont font;
        font.CreateFontIndirect(&lf);
        measure.SelectObject(&font);
        // Measuring draws nothing, so a 1 x 1 surface is enough.
        const CSize extent = measure.GetTextExtent(text, -1);
        ASSERT_GT(extent.cy, 0);

        const int x = 5, y = 30, w = 60, h = 40;
        // DrawCommentText takes y as the lower edge of the text, whereas TextOut here takes the
        // top, hence y - extent.cy.
        const PixelSet ink = CommentInk(lf, text, x, y - extent.cy, w, h);
        ASSERT_FALSE(ink.empty());
        auto onInk = [&](int px, int py) { return ink.count({px, py}) != 0; };
        for (UINT mode : {kTextDraw, kTextErase, kTextXor, kTextXor | kTextInvertBox}) {
            SCOPED_TRACE(std::string(text) + ", mode " + std::to_string(mode));
            const fw::Surface before = Background(w, h);
            fw::Surface screen = before;
            CDC dc;
            dc.Attach(&screen);
            dc.SetTextColor(RGB(1, 2, 3));
            // The opposite of what the drawing needs: no background may be painted around the ink,
            // yet the mode must be back to OPAQUE afterwards.
            dc.SetBkMode(OPAQUE);
            // The extent of a sample text stands in for the selected font: if the comment font
            // stayed selected, the later measurement could differ.
            const CSize ownFont = dc.GetTextExtent("Wi", 2);
            CSize size;
            renderer.DrawCommentText(&size, &dc, x, y, text, -1, kCyan, mode, 1, 1);
            EXPECT_EQ(size, extent);
            EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
            EXPECT_EQ(dc.GetBkMode(), OPAQUE);
            EXPECT_EQ(dc.GetTextExtent("Wi", 2), ownFont);
            fw::Surface want = before;
            // Ink in this font replaces the pixel with the colour, red included, unlike the
            // built-in font, which ORs it in.
            if (mode == kTextDraw)
                Apply(want, onInk, [](std::uint32_t) { return kCyanPixel; });
            else if (mode == kTextErase)
                Apply(want, onInk, [](std::uint32_t) { return 0u; });
            else // the text box is never inverted by the comment font
                Apply(want, onInk, [](std::uint32_t p) { return p ^ kCyanPixel; });
            ExpectSurface(screen, want);
            if (mode & kTextXor) {
                renderer.DrawCommentText(&size, &dc, x, y, text, -1, kCyan, mode, 1, 1);
                ExpectSurface(screen, before);
            }
        }

        // At 1:2 the block of the extent at (x, y - cy), halved.
        const fw::Surface before = Background(w, h);
        fw::Surface screen = before;
        CDC dc;
        dc.Attach(&screen);
        // The size pointer may be null when the caller does not need the extent.
        renderer.DrawCommentText(nullptr, &dc, 40, 50, text, -1, kCyan, kTextXor, 1, 2);
        // Top and height are halved separately, each rounded down. An extent 11 high would give
        // top 39 / 2 = 19 and height 5, ending at 24 rather than at 50 / 2 = 25.
        const CRect block(20, (50 - extent.cy) / 2, 20 + extent.cx / 2,
                          (50 - extent.cy) / 2 + extent.cy / 2);
        fw::Surface want = before;
        Apply(
            want, [&](int px, int py) { return block.PtInRect(CPoint(px, py)) != 0; },
            [](std::uint32_t p) { return p ^ kCyanPixel; });
        ExpectSurface(screen, want);
    }
}

TEST_F(CommentTextTest, EmptyCommentTextDrawsNothing) {
    fw::Surface screen = Background(8, 8);
    const fw::Surface before = screen;
    CDC dc;
    dc.Attach(&screen);
    // A nonzero start shows that the size is really set to zero, both for an empty string and for
    // an explicit length of 0.
    CSize size(3, 3);
    renderer.DrawCommentText(&size, &dc, 2, 6, "", -1, kCyan, kTextDraw, 1, 1);
    EXPECT_EQ(size, CSize(0, 0));
    renderer.DrawCommentText(&size, &dc, 2, 6, "xyz", 0, kCyan, kTextXor, 1, 1);
    EXPECT_EQ(size, CSize(0, 0));
    ExpectSurface(screen, before);
}

} // namespace
