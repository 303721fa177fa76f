// Drawing of placed parts: frame, symbol, pin lines, clock and negation
// marks, pin texts and the part's own texts, the element bits, the clip
// rectangle and the display switches.
//
// The fixture part is 4 x 3 grid units (cx 41, cy 31) at (100, 60): its
// body spans (60, 30) to (100, 60).  Pins at offset 1 end at y 40, at
// offset 2 at y 50; left pins end at x 50, right pins at x 110.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjTestSupport.h"
#include "fw/gdi/CDC.h"
#include "fw/gdi/Surface.h"
#include "schematic/PelkDraw.h"
#include "schematic/PelkObjects.h"

namespace {
constexpr std::uint32_t kBlack = 0x000000, kYellow = 0xFFFF00, kBlue = 0x0000FF;

constexpr DWORD kLeft = 0x00000, kRight = 0x20000, kClock = 0x40000000, kNeg = 0x80000000,
                kShort = 0x10000000;

struct TextCall {
    int x, y;
    std::string text;
    COLORREF colour;
    bool vertical, anchored;
    int num, den;
};

struct SymbolCall {
    int x, y;
    COLORREF colour;
    int mode, rotation;
    bool mirrored;
    int num, den;
};

class DrawPartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = fw::Surface(200, 120);
        dc.Attach(&screen);
        saved = ThePelkDrawEnv();
        PelkDrawEnv& env = ThePelkDrawEnv();
        env.drawText = [this](CSize*, CDC*, int x, int y, LPCTSTR t, int len, COLORREF c, UINT,
                              BOOL v, BOOL a, int num, int den) {
            texts.push_back(
                {x, y, std::string(t, static_cast<size_t>(len)), c, v != 0, a != 0, num, den});
        };
        env.hasSymbol = [this](const PelkPartEntry&) { return withSymbol; };
        env.drawSymbol = [this](CDC*, const PelkPartEntry&, int x, int y, COLORREF c, int mode,
                                int rotation, bool mirrored, int num, int den) {
            symbols.push_back({x, y, c, mode, rotation, mirrored, num, den});
        };
        env.pinName = [this](const PelkPartEntry&, int i) -> const char* {
            return i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : nullptr;
        };
        env.pinNumber = [this](const PelkPartEntry&, int i, int block) -> const char* {
            lastBlock = block;
            return i < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(i)] : nullptr;
        };
        entry.pins = {kLeft | 1, kRight | 1, kLeft | kClock | 2, kRight | kNeg | kShort | 2};
        part.SetFromLibraryEntry(&entry);
        part.SetPosition(CPoint(100, 60));
        part.m_pszPartName = "ADDER";
        part.m_nNameOffsetX = -30, part.m_nNameOffsetY = -35;
        part.m_pszPartNumber = "AD01";
        part.m_nNumberOffsetX = -30, part.m_nNumberOffsetY = 15;
        part.m_nBlock = 2;
    }
    void TearDown() override {
        dc.Detach();
        ThePelkDrawEnv() = saved;
    }
    std::uint32_t At(int x, int y) const { return screen.Get(x, y); }
    const TextCall* Find(const std::string& text) const {
        for (const TextCall& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    fw::Surface screen;
    CDC dc;
    PelkDrawEnv saved;
    FakeEntry entry;
    CPelkPart part;
    bool withSymbol = false;
    std::vector<const char*> names = {"IN", "OUT", "CK", "Q"};
    std::vector<const char*> numbers = {"+3", "-4", "+12", "+5"};
    int lastBlock = -1;
    std::vector<TextCall> texts;
    std::vector<SymbolCall> symbols;
    const CRect all{0, 0, 10000, 10000};
};
} // namespace

TEST_F(DrawPartTest, FramePinLinesAndMarksAtOneToOne) {
    part.Draw(&dc, kPelkDrawScreen | static_cast<int>(kPelkDrawAll), 1, 1, all);
    // Frame corners and edges, yellow without a symbol; the inside empty.
    for (auto [x, y] : {std::pair{60, 30}, {100, 30}, {100, 60}, {60, 60}, {80, 30}, {60, 45}})
        EXPECT_EQ(At(x, y), kYellow) << x << "," << y;
    EXPECT_EQ(At(80, 45), kBlack);
    // Plain pins: 10 units toward the body from the outer end.
    for (int x = 50; x <= 59; ++x)
        EXPECT_EQ(At(x, 40), kYellow) << x;
    for (int x = 101; x <= 110; ++x)
        EXPECT_EQ(At(x, 40), kYellow) << x;
    EXPECT_EQ(At(49, 40), kBlack);
    EXPECT_EQ(At(111, 40), kBlack);
    // Clock mark on the left pin at (50, 50): line to the wedge at x 60,
    // whose tip (64, 50) lies inside the body.
    for (auto [x, y] : {std::pair{50, 50},
                        {59, 50},
                        {60, 47},
                        {60, 53},
                        {61, 47},
                        {62, 48},
                        {63, 49},
                        {64, 50},
                        {63, 51},
                        {61, 53}})
        EXPECT_EQ(At(x, y), kYellow) << x << "," << y;
    EXPECT_EQ(At(62, 47), kBlack);
    EXPECT_EQ(At(65, 50), kBlack);
    // Negation mark on the right pin at (110, 50), mirrored: line x 106..110,
    // circle x 100..106 with its top and bottom rows at x 102..104.
    for (auto [x, y] :
         {std::pair{110, 50}, {107, 50}, {106, 49}, {106, 51}, {103, 47}, {103, 53}, {101, 48}})
        EXPECT_EQ(At(x, y), kYellow) << x << "," << y;
    EXPECT_EQ(At(103, 50), kBlack);
    EXPECT_EQ(At(111, 50), kBlack);
    EXPECT_EQ(At(105, 47), kBlack);
}

TEST_F(DrawPartTest, PinAndPartTextsAtOneToOne) {
    part.Draw(&dc, kPelkDrawScreen, 1, 1, all);
    const COLORREF cyan = RGB(0, 255, 255), white = RGB(255, 255, 255);
    struct Expect {
        const char* text;
        int x, y;
        bool anchored;
        COLORREF colour;
    } expects[] = {
        {"IN", 65, 44, true, cyan},   // left pin name, inside the body
        {"3", 52, 38, false, white},  // "+3" shown as 3, ending 2 from the pin end
        {"OUT", 95, 44, false, cyan}, // right pin name ends 15 from the pin end
        {"CK", 65, 54, true, cyan},     {"12", 52, 48, false, white},
        {"Q", 95, 54, false, cyan},     {"5", 102, 48, true, white}, // bit 28: 8 from the pin end
        {"ADDER", 70, 23, true, white}, {"AD01", 70, 73, true, white},
    };
    for (const Expect& e : expects) {
        const TextCall* t = Find(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->x, e.x) << e.text;
        EXPECT_EQ(t->y, e.y) << e.text;
        EXPECT_FALSE(t->vertical) << e.text;
        EXPECT_EQ(t->anchored, e.anchored) << e.text;
        EXPECT_EQ(t->colour, e.colour) << e.text;
    }
    EXPECT_EQ(Find("-4"), nullptr); // hidden number
    EXPECT_EQ(Find("4"), nullptr);
    EXPECT_EQ(texts.size(), std::size(expects));
    EXPECT_EQ(lastBlock, 2);
}

TEST_F(DrawPartTest, PinTextsOnTopAndBottomSidesAreVertical) {
    entry.pins = {0x10000 | 1, 0x30000 | 1};
    entry.sides = 2 | 8;
    names = {"A", "B"};
    numbers = {"+1", "+2"};
    part.SetFromLibraryEntry(&entry);
    part.SetPosition(CPoint(100, 60));
    CPoint top, bottom;
    int s = 0;
    part.GetPinPoint(entry.pins[0], top, s);
    ASSERT_EQ(s, 1);
    part.GetPinPoint(entry.pins[1], bottom, s);
    ASSERT_EQ(s, 3);
    part.Draw(&dc, kPelkDrawScreen | static_cast<int>(kPelkHitBody), 1, 1, all);
    ASSERT_EQ(texts.size(), 4u);
    struct Expect {
        const char* text;
        CPoint at;
        bool anchored;
    } expects[] = {
        {"A", top + CPoint(4, 15), false},
        {"1", top + CPoint(-2, 2), true},
        {"B", bottom + CPoint(4, -15), true},
        {"2", bottom + CPoint(-2, -2), false},
    };
    for (const Expect& e : expects) {
        const TextCall* t = Find(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(CPoint(t->x, t->y), e.at) << e.text;
        EXPECT_TRUE(t->vertical) << e.text;
        EXPECT_EQ(t->anchored, e.anchored) << e.text;
    }
    // The pin lines run 10 units into the body: down from the top pin.
    EXPECT_EQ(At(top.x, top.y), kYellow);
    EXPECT_EQ(At(top.x, top.y + 9), kYellow);
    EXPECT_EQ(At(bottom.x, bottom.y - 9), kYellow);
}

TEST_F(DrawPartTest, AtOtherZoomsPinTextsGoAndMarksArePlainLines) {
    part.Draw(&dc, kPelkDrawScreen, 1, 2, all);
    // The clock pin (50, 50) -> (60, 50) becomes (25, 25) -> (30, 25).
    for (int x = 25; x <= 29; ++x)
        EXPECT_EQ(At(x, 25), kYellow) << x;
    EXPECT_EQ(At(24, 25), kBlack);
    EXPECT_EQ(At(31, 24), kBlack); // no wedge
    EXPECT_EQ(At(32, 25), kBlack);
    // Only the part's own texts, zoomed by the renderer.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ADDER");
    EXPECT_EQ(texts[0].x, 70);
    EXPECT_EQ(texts[0].den, 2);
    EXPECT_EQ(texts[1].text, "AD01");
}

TEST_F(DrawPartTest, ElementBitsSwitchesAndTheNoTextBit) {
    struct Case {
        int mode;
        BOOL showName, showNumber;
        bool frame;
        std::vector<std::string> texts;
    } cases[] = {
        {kPelkDrawScreen | static_cast<int>(kPelkHitName), TRUE, TRUE, false, {"ADDER"}},
        {kPelkDrawScreen | static_cast<int>(kPelkHitNumber), TRUE, TRUE, false, {"AD01"}},
        {kPelkDrawScreen | static_cast<int>(kPelkHitName | kPelkHitNumber),
         FALSE,
         TRUE,
         false,
         {"AD01"}},
        {kPelkDrawScreen, TRUE, FALSE, true, {"IN", "3", "OUT", "CK", "12", "Q", "5", "ADDER"}},
        {kPelkDrawScreen | kPelkDrawNoTexts, TRUE, TRUE, true, {}},
        {kPelkDrawScreen | static_cast<int>(kPelkHitBody),
         TRUE,
         TRUE,
         true,
         {"IN", "3", "OUT", "CK", "12", "Q", "5"}},
    };
    for (const Case& c : cases) {
        screen.Fill(kBlack);
        texts.clear();
        ThePelkDrawEnv().m_bShowPartName = c.showName;
        ThePelkDrawEnv().m_bShowPartNumber = c.showNumber;
        part.Draw(&dc, c.mode, 1, 1, all);
        std::vector<std::string> got;
        for (const TextCall& t : texts)
            got.push_back(t.text);
        EXPECT_EQ(got, c.texts) << std::hex << c.mode;
        EXPECT_EQ(At(80, 30) == kYellow, c.frame) << std::hex << c.mode;
    }
}

TEST_F(DrawPartTest, SymbolBitmapAndTheFrameSwitch) {
    withSymbol = true;
    part.m_nRotation = 1;
    part.m_bMirror = 1;
    part.m_cx = 41, part.m_cy = 31; // keep the fixture's body for the pixels below
    ThePelkDrawEnv().m_bDisplayPartFrame = FALSE;
    part.Draw(&dc, kPelkDrawScreen | static_cast<int>(kPelkHitBody), 1, 1, all);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].x, 60);
    EXPECT_EQ(symbols[0].y, 30);
    EXPECT_EQ(symbols[0].colour, RGB(255, 255, 0));
    EXPECT_EQ(symbols[0].rotation, 1);
    EXPECT_TRUE(symbols[0].mirrored);
    EXPECT_EQ(symbols[0].mode & kPelkDrawScreen, kPelkDrawScreen);
    EXPECT_EQ(At(90, 30), kBlack); // no frame

    // With part frames on the frame of a part with a symbol is blue.
    ThePelkDrawEnv().m_bDisplayPartFrame = TRUE;
    screen.Fill(kBlack);
    part.Draw(&dc, kPelkDrawScreen, 1, 2, all);
    EXPECT_EQ(At(45, 15), kBlue);
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[1].x, 60); // sheet units: the bitmap routine zooms
    EXPECT_EQ(symbols[1].den, 2);

    part.Draw(&dc, kPelkDrawXor, 1, 1, all);
    part.Draw(&dc, kPelkDrawDimmed | kPelkDrawScreen, 1, 1, all);
    EXPECT_EQ(symbols[2].colour, RGB(255, 0, 0));
    EXPECT_EQ(symbols[3].colour, RGB(0, 0, 255));
}

TEST_F(DrawPartTest, PinsOutsideTheClipAreSkipped) {
    // The left pins with their name reach x 50..81; a clip from x 105
    // touches only the right pins (and the body is drawn regardless).
    part.Draw(&dc, kPelkDrawScreen, 1, 1, CRect(105, 0, 199, 119));
    EXPECT_EQ(At(55, 40), kBlack);
    EXPECT_EQ(At(55, 50), kBlack);
    EXPECT_EQ(At(105, 40), kYellow);
    EXPECT_EQ(Find("IN"), nullptr);
    EXPECT_NE(Find("OUT"), nullptr);

    // A hidden number does not widen the extent; a shown one does: the
    // "+3" of the left pin reaches 8 x 2 + 7 = 23 units out, to x 27.
    texts.clear();
    part.Draw(&dc, kPelkDrawScreen, 1, 1, CRect(0, 0, 27, 119));
    EXPECT_NE(Find("IN"), nullptr);
    texts.clear();
    part.Draw(&dc, kPelkDrawScreen, 1, 1, CRect(0, 0, 26, 119));
    EXPECT_EQ(Find("IN"), nullptr);
}

TEST_F(DrawPartTest, DimmedPartIsBlueTextsIncluded) {
    part.Draw(&dc, kPelkDrawDimmed | kPelkDrawScreen, 1, 1, all);
    int lit = 0;
    for (std::uint32_t p : screen.Pixels())
        if (p != kBlack) {
            ASSERT_EQ(p, kBlue);
            ++lit;
        }
    EXPECT_GT(lit, 100);
    ASSERT_FALSE(texts.empty());
    for (const TextCall& t : texts)
        EXPECT_EQ(t.colour, RGB(0, 0, 255)) << t.text;
}

TEST_F(DrawPartTest, ExclusiveOrDrawnTwiceRestoresTheScreen) {
    for (int den : {1, 2, 5}) {
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                screen.Set(x, y,
                           static_cast<std::uint32_t>((x * 0x030507 + y * 0x0B0301) & 0xFFFFFF));
        const std::vector<std::uint32_t> before = screen.Pixels();
        part.Draw(&dc, kPelkDrawXor, 1, den, all);
        EXPECT_NE(screen.Pixels(), before) << den;
        part.Draw(&dc, kPelkDrawXor, 1, den, all);
        EXPECT_EQ(screen.Pixels(), before) << den;
    }
}

TEST(PinMarkTest, LeftMarksAsDrawn) {
    // Columns 0..14, rows 0..6, '#' for ink: clock, negation, both.
    const char* expected[3][7] = {
        {"..........##...", "..........#.#..", "..........#..#.", "###########...#",
         "..........#..#.", "..........#.#..", "..........##..."},
        {"......###......", ".....#...#.....", "....#.....#....", "#####.....#....",
         "....#.....#....", ".....#...#.....", "......###......"},
        {"......###.##...", ".....#...##.#..", "....#.....#..#.", "#####.....#...#",
         "....#.....#..#.", ".....#...##.#..", "......###.##..."},
    };
    for (int kind = 1; kind <= 3; ++kind) {
        const PelkMarkBitmap& m = PelkPinMark(kind, 0);
        ASSERT_EQ(m.height, 7);
        EXPECT_EQ(m.width, 16);
        for (int r = 0; r < 7; ++r) {
            std::string row;
            for (int c = 0; c < 16; ++c)
                row += m.Pixel(c, r) ? '#' : '.';
            EXPECT_EQ(row, std::string(expected[kind - 1][r]) + ".")
                << "kind " << kind << " row " << r;
        }
    }
}

TEST(PinMarkTest, OtherSidesAreTheLeftMarkMirroredAndTurned) {
    for (int kind = 1; kind <= 3; ++kind) {
        const PelkMarkBitmap& left = PelkPinMark(kind, 0);
        const PelkMarkBitmap& top = PelkPinMark(kind, 1);
        const PelkMarkBitmap& right = PelkPinMark(kind, 2);
        const PelkMarkBitmap& bottom = PelkPinMark(kind, 3);
        EXPECT_EQ(right.height, 7);
        EXPECT_EQ(top.height, 15);
        EXPECT_EQ(bottom.height, 15);
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 15; ++c) {
                const bool ink = left.Pixel(c, r);
                EXPECT_EQ(right.Pixel(14 - c, r), ink) << kind;
                EXPECT_EQ(top.Pixel(r, c), ink) << kind;
                EXPECT_EQ(bottom.Pixel(r, 14 - c), ink) << kind;
            }
        }
        // Nothing outside the used columns.
        for (int r = 0; r < 15; ++r)
            for (int c = 7; c < 16; ++c)
                EXPECT_FALSE(top.Pixel(c, r) || bottom.Pixel(c, r));
    }
}
