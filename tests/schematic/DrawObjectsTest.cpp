// Pixel tests of the drawing of lines, junctions, entries, labels, comments
// and tags: colours per draw mode, zoom, and exclusive-or drawing that a
// second draw undoes.  Expected pixels follow from the drawing rules: a
// line leaves out its last pixel unless its second end is moved on by one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/gdi/CDC.h"
#include "fw/gdi/Surface.h"
#include "schematic/PelkDraw.h"
#include "schematic/PelkObjects.h"

namespace {
// Surface pixels are 0x00RRGGBB.
constexpr std::uint32_t kBlack = 0x000000, kGreen = 0x00FF00, kCyan = 0x00FFFF, kYellow = 0xFFFF00,
                        kBlue = 0x0000FF, kRed = 0xFF0000;

// One recorded request. comment tells which of the two hooks was called; num and den are the zoom
// as passed on.
struct TextCall {
    int x, y;
    std::string text;
    COLORREF colour;
    UINT mode;
    bool vertical, anchored, comment;
    int num, den;
};

// A screen to draw on and a text renderer that records what it is asked.
class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = fw::Surface(200, 120);
        dc.Attach(&screen);
        PelkDrawEnv& env = ThePelkDrawEnv();
        // The environment is shared by the whole program. It is copied before the hooks go in, and
        // TearDown puts the copy back, because the hooks hold this fixture's address.
        saved = env;
        env.drawText = [this](CSize* size, CDC*, int x, int y, LPCTSTR t, int len, COLORREF c,
                              UINT mode, BOOL v, BOOL a, int num, int den) {
            // The text is taken by its length and copied, so the record does not rely on a
            // terminating zero or on the object living on.
            calls.push_back({x, y, std::string(t, static_cast<size_t>(len)), c, mode, v != 0,
                             a != 0, false, num, den});
            // The size is optional. A made-up 8 x 8 pixels per character keeps expected values
            // easy to work out: "AB" is 16 wide.
            if (size) *size = CSize(8 * len, 8);
        };
        env.drawCommentText = [this](CSize* size, CDC*, int x, int y, LPCTSTR t, int len,
                                     COLORREF c, UINT mode, int num, int den) {
            // This hook has no vertical or anchored argument, so fixed values fill those fields.
            calls.push_back({x, y, std::string(t, static_cast<size_t>(len)), c, mode, false, true,
                             true, num, den});
            // 7 x 13 per character differs from the other hook in both directions, so a stored
            // extent shows which renderer measured it.
            if (size) *size = CSize(7 * len, 13);
        };
    }
    void TearDown() override {
        dc.Detach();
        ThePelkDrawEnv() = saved;
    }

    // A background that is not uniform, so exclusive-or faults show.
    void Pattern() {
        // Each pixel depends on both coordinates: (1, 0) gets 0x010307, (0, 1) gets 0x070301 and
        // (1, 1) their sum 0x080608. The mask keeps the top byte clear.
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                screen.Set(x, y,
                           static_cast<std::uint32_t>((x * 0x010307 + y * 0x070301) & 0xFFFFFF));
    }
    std::uint32_t At(int x, int y) const { return screen.Get(x, y); }
    // Every pixel that is not black.
    std::vector<std::pair<int, int>> Lit() const {
        // Collected row by row from the left, the order Span uses too, so the two vectors can be
        // compared directly. It means something only on a screen that was filled with black.
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                if (At(x, y) != kBlack) out.emplace_back(x, y);
        return out;
    }

    // Declared before the device context that points to it, so it is destroyed after it.
    fw::Surface screen;
    CDC dc;
    PelkDrawEnv saved;
    std::vector<TextCall> calls;
    // Far larger than the screen, so no object is left out for lying outside the area to be drawn.
    const CRect all{0, 0, 10000, 10000};
};

// Works for each kind of line, as they share the two setters. In a call such as
// Line<CPelkWire>(...)->Draw(...) the object lives until the whole statement ends.
template <class T> std::unique_ptr<T> Line(int x1, int y1, int x2, int y2) {
    auto l = std::make_unique<T>();
    l->SetPosition(CPoint(x1, y1));
    l->SetEndPoint(CPoint(x2, y2));
    return l;
}

// The lit pixels of a horizontal or vertical one-pixel line, ends included.
std::vector<std::pair<int, int>> Span(int x1, int y1, int x2, int y2) {
    // Both ranges are inclusive, so the same helper also gives filled squares, as the junction
    // test uses it.
    std::vector<std::pair<int, int>> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.emplace_back(x, y);
    return out;
}
} // namespace

TEST_F(DrawTest, WireLightsBothEndsAtEveryZoom) {
    // Document coordinates and zoom first, then the pixels. Each coordinate is scaled and
    // truncated by itself: y = 17 to 63 at 1:5 gives 3 to 12, and x = 30 gives 6.
    struct Case {
        int x1, y1, x2, y2, num, den;
        int ex1, ey1, ex2, ey2; // expected pixels, ends included
    } cases[] = {
        {10, 20, 50, 20, 1, 1, 10, 20, 50, 20}, {30, 10, 30, 90, 1, 1, 30, 10, 30, 90},
        {10, 20, 50, 20, 1, 2, 5, 10, 25, 10}, // 50 / 2 = 25
        {10, 20, 50, 20, 1, 5, 2, 4, 10, 4},   // 10 / 5 = 2, 50 / 5 = 10
        {15, 25, 45, 25, 1, 2, 7, 12, 22, 12}, // truncated: 15 / 2 = 7, 45 / 2 = 22
        {30, 17, 30, 63, 1, 5, 6, 3, 6, 12},
    };
    for (const Case& c : cases) {
        screen.Fill(kBlack);
        Line<CPelkWire>(c.x1, c.y1, c.x2, c.y2)->Draw(&dc, kPelkDrawScreen, c.num, c.den, all);
        // The full set of lit pixels is compared, so a pixel too many fails just as one too few
        // does.
        EXPECT_EQ(Lit(), Span(c.ex1, c.ey1, c.ex2, c.ey2))
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " at " << c.num << ":"
            << c.den;
        // Lit tells that a pixel is not black but not its colour, which is checked separately.
        EXPECT_EQ(At(c.ex1, c.ey1), kGreen);
    }
}

// Dimmed comes before black, screen and exclusive-or in the cases shown, and black comes before
// exclusive-or. The bit that decides sets both the colour and the raster operation. Red xor green
// is 0xFF0000 ^ 0x00FF00 = 0xFFFF00.
TEST_F(DrawTest, ColourAndRasterOperationFollowTheFirstModeBit) {
    struct Case {
        int mode;
        std::uint32_t background, expected;
    } cases[] = {
        {kPelkDrawScreen, kBlack, kGreen},
        {kPelkDrawDimmed | kPelkDrawScreen, kBlack, kBlue},
        {kPelkDrawDimmed | kPelkDrawXor, kBlack, kBlue}, // dimming decides: copied, not xor
        {kPelkDrawBlack, 0x808080, kBlack},
        {kPelkDrawBlack | kPelkDrawXor, 0x808080, kBlack},
        {kPelkDrawXor, 0x00FF00, 0xFFFF00}, // red xor green
        {kPelkDrawXor | static_cast<int>(kPelkDrawAll), 0x00FF00, 0xFFFF00},
        {0, 0x123456, 0x123456}, // no colour bit: nothing
        {kPelkDrawNoTexts | static_cast<int>(kPelkDrawAll), 0x123456, 0x123456},
    };
    for (const Case& c : cases) {
        // The background differs per case because it is part of the result: black on black would
        // prove nothing, and exclusive-or needs a known value underneath.
        screen.Fill(c.background);
        Line<CPelkWire>(10, 20, 50, 20)->Draw(&dc, c.mode, 1, 1, all);
        EXPECT_EQ(At(10, 20), c.expected) << std::hex << c.mode;
        EXPECT_EQ(At(50, 20), c.expected) << std::hex << c.mode;
        // The row below the line must keep the background, so the line is one pixel wide in each
        // mode.
        EXPECT_EQ(At(30, 21), c.background) << std::hex << c.mode;
    }
}

// The width is 3 scaled by the zoom in integers. A wide pen and a one-pixel pen treat the end of a
// line differently, so the extra end pixel depends on the scaled width.
TEST_F(DrawTest, BusWidthFollowsZoomAndOnlyAThinBusIsExtended) {
    // 1:1: three pixels wide, centred on the line.
    Line<CPelkBus>(20, 40, 80, 40)->Draw(&dc, kPelkDrawScreen, 1, 1, all);
    for (int y = 39; y <= 41; ++y)
        EXPECT_EQ(At(50, y), kCyan) << y;
    EXPECT_EQ(At(50, 38), kBlack);
    EXPECT_EQ(At(50, 42), kBlack);

    // 1:2: 3 / 2 = 1 pixel, so the end pixel is added: x 10..40 on row 20.
    screen.Fill(kBlack);
    Line<CPelkBus>(20, 40, 80, 40)->Draw(&dc, kPelkDrawScreen, 1, 2, all);
    // Comparing the full set also proves that the bus has shrunk to a single row.
    EXPECT_EQ(Lit(), Span(10, 20, 40, 20));
    EXPECT_EQ(At(40, 20), kCyan);
}

TEST_F(DrawTest, DashedLineIsDottedAndLeavesTheGapsAlone) {
    // Grey, neither black nor the line's yellow, so a gap painted over in any colour would be
    // noticed.
    screen.Fill(0x404040);
    dc.SetBkColor(RGB(255, 255, 255));
    // In opaque mode GDI fills the gaps of a dashed pen with the background colour, here white.
    // The gaps stay grey only if Draw switches to transparent for the line.
    dc.SetBkMode(OPAQUE);
    Line<CPelkDash>(10, 30, 60, 30)->Draw(&dc, kPelkDrawScreen, 1, 1, all);
    int ink = 0, gap = 0;
    for (int x = 10; x <= 60; ++x) {
        const std::uint32_t p = At(x, 30);
        EXPECT_TRUE(p == kYellow || p == 0x404040) << x << ": " << std::hex << p;
        (p == kYellow ? ink : gap)++;
    }
    // 51 pixels are looked at. The limits are loose on purpose: they prove that dashes and gaps
    // both occur without tying the test to one dash pattern.
    EXPECT_GT(ink, 10);
    EXPECT_GT(gap, 10);
    EXPECT_EQ(At(9, 30), 0x404040u);
    EXPECT_EQ(At(61, 30), 0x404040u);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE); // put back
}

// The side is 4 scaled in integers, plus 1: 5 pixels at 1:1, 3 at 1:2 and, as 4 / 5 = 0, a single
// pixel at 1:5. h is the reach on each side of the centre.
TEST_F(DrawTest, JunctionIsASquareOfSideFourTimesZoomPlusOne) {
    struct Case {
        int num, den, cx, cy, h;
    } cases[] = {{1, 1, 50, 50, 2}, {1, 2, 25, 25, 1}, {1, 5, 10, 10, 0}};
    for (const Case& c : cases) {
        screen.Fill(kBlack);
        // A colour used nowhere in the drawing, so the check at the end of the loop shows whether
        // Draw put the background colour back.
        dc.SetBkColor(RGB(1, 2, 3));
        CPelkJunc j;
        j.SetPosition(CPoint(50, 50));
        j.Draw(&dc, kPelkDrawScreen, c.num, c.den, all);
        EXPECT_EQ(Lit(), Span(c.cx - c.h, c.cy - c.h, c.cx + c.h, c.cy + c.h)) << c.den;
        EXPECT_EQ(At(c.cx, c.cy), kGreen);
        EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    }
}

TEST_F(DrawTest, EntriesRunFromTheUpperEndAndLeaveOutTheLowerEnd) {
    // Direction 3 (wire entry rising to the upper left): (40, 40) to (50, 50).
    CPelkEntry wire;
    // For this direction the position is the lower end. That is the end left out, so (50, 50)
    // stays dark.
    wire.SetPosition(CPoint(50, 50));
    wire.SetStyle(3);
    wire.Draw(&dc, kPelkDrawScreen, 1, 1, all);
    std::vector<std::pair<int, int>> diagonal;
    // Ten pixels from (40, 40) to (49, 49). One per row keeps them in the order in which Lit
    // reports them.
    for (int i = 0; i < 10; ++i)
        diagonal.emplace_back(40 + i, 40 + i);
    EXPECT_EQ(Lit(), diagonal);
    EXPECT_EQ(At(40, 40), kGreen);

    // Direction 0 (bus entry to the upper right), 3 pixels wide, cyan.
    screen.Fill(kBlack);
    CPelkEntry bus;
    bus.SetPosition(CPoint(50, 50));
    bus.SetStyle(0);
    bus.Draw(&dc, kPelkDrawScreen, 1, 1, all);
    // The line runs between (60, 40) and (50, 50), and (55, 45) is its middle. The last two checks
    // take the other corners of that box, which would light up if the direction were mirrored.
    EXPECT_EQ(At(55, 45), kCyan);
    EXPECT_EQ(At(56, 45), kCyan); // width beyond the one-pixel diagonal
    EXPECT_EQ(At(50, 40), kBlack);
    EXPECT_EQ(At(60, 50), kBlack);
}

TEST_F(DrawTest, TagFrameShapes) {
    // Text "AB": W = 30.  Shape 3 at 1:1 points at both ends: the tips
    // (60, 50) and (90, 50) lit, the rectangle corners not.
    CPelkTag tag;
    // The position is the middle of the left edge. The frame is 10 high and 30 wide, so it spans x
    // 60 to 90 and y 45 to 55, with each point taking 5 off its end.
    tag.SetPosition(CPoint(60, 50));
    tag.SetText("AB");
    tag.SetStyle(3);
    tag.Draw(&dc, kPelkDrawScreen, 1, 1, all);
    EXPECT_EQ(At(60, 50), kYellow);
    EXPECT_EQ(At(90, 50), kYellow);
    EXPECT_EQ(At(65, 45), kYellow);
    EXPECT_EQ(At(85, 55), kYellow);
    EXPECT_EQ(At(60, 45), kBlack);
    EXPECT_EQ(At(90, 55), kBlack);
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(calls.size(), 1u);
    // (30 - 16) / 2 = 7 in from the left end, 3 below the centre line.
    EXPECT_EQ(calls[0].x, 67);
    EXPECT_EQ(calls[0].y, 53);
    EXPECT_EQ(calls[0].text, "AB");
    EXPECT_FALSE(calls[0].vertical);
    EXPECT_TRUE(calls[0].anchored);
    // The text is cyan while the frame around it is yellow.
    EXPECT_EQ(calls[0].colour, RGB(0, 255, 255));

    // At 1:2 the same tag is a rectangle (30, 22) to (45, 27).
    screen.Fill(kBlack);
    tag.Draw(&dc, kPelkDrawScreen, 1, 2, all);
    // 45 / 2 = 22 and 55 / 2 = 27, truncated. The corner is lit here although shape 3 leaves it
    // dark at 1:1, so the points are dropped at this zoom.
    EXPECT_EQ(At(30, 22), kYellow);
    EXPECT_EQ(At(45, 27), kYellow);
    EXPECT_EQ(At(30, 25), kYellow);
    EXPECT_EQ(At(29, 25), kBlack);

    // Mode bit 8 leaves the text out.
    calls.clear();
    tag.Draw(&dc, kPelkDrawScreen | kPelkDrawNoTexts, 1, 1, all);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DrawTest, TagShapesPointLeftAndRight) {
    // lit holds the corners and tips the shape must have, dark the corners that a point cuts off.
    // The plain rectangle of shape 0 cuts off none.
    struct Case {
        int shape;
        std::vector<std::pair<int, int>> lit, dark;
    } cases[] = {
        {0, {{60, 45}, {90, 45}, {90, 55}, {60, 55}}, {}},
        {1, {{60, 50}, {90, 45}, {90, 55}}, {{60, 45}, {60, 55}}},
        {2, {{60, 45}, {60, 55}, {90, 50}}, {{90, 45}, {90, 55}}},
    };
    for (const Case& c : cases) {
        screen.Fill(kBlack);
        CPelkTag tag;
        tag.SetPosition(CPoint(60, 50));
        tag.SetText("AB");
        tag.SetStyle(c.shape);
        tag.Draw(&dc, kPelkDrawScreen, 1, 1, all);
        for (auto [x, y] : c.lit)
            EXPECT_EQ(At(x, y), kYellow) << c.shape << " " << x << "," << y;
        for (auto [x, y] : c.dark)
            EXPECT_EQ(At(x, y), kBlack) << c.shape << " " << x << "," << y;
    }
}

// The draws are recorded in order: entry 0 is the horizontal label, entries 1 to 3 the vertical
// one in exclusive-or, dimmed and black mode.
TEST_F(DrawTest, LabelTextPlacementAndColours) {
    CPelkLabel h;
    h.SetPosition(CPoint(40, 60));
    h.SetText("CLK");
    h.Draw(&dc, kPelkDrawScreen | static_cast<int>(kPelkDrawAll), 1, 2, all);
    CPelkLabel v;
    v.SetPosition(CPoint(40, 60));
    v.SetText("CLK");
    v.SetStyle(1);
    v.Draw(&dc, kPelkDrawXor, 1, 1, all);
    v.Draw(&dc, kPelkDrawDimmed | kPelkDrawScreen, 1, 1, all);
    v.Draw(&dc, kPelkDrawBlack, 1, 1, all);
    CPelkLabel empty;
    // A label without text asks the renderer for nothing, so four calls are expected from five
    // draws.
    empty.Draw(&dc, kPelkDrawScreen, 1, 1, all);

    ASSERT_EQ(calls.size(), 4u);
    // Horizontal: at (x, y - 2), starting there; the mode and zoom pass on.
    EXPECT_EQ(calls[0].x, 40);
    // 60 - 2, not halved for the 1:2 zoom: positions are handed over in document coordinates
    // together with the zoom, and scaling is left to the renderer.
    EXPECT_EQ(calls[0].y, 58);
    EXPECT_FALSE(calls[0].vertical);
    EXPECT_TRUE(calls[0].anchored);
    EXPECT_EQ(calls[0].mode, static_cast<UINT>(kPelkDrawScreen) | kPelkDrawAll);
    EXPECT_EQ(calls[0].num, 1);
    EXPECT_EQ(calls[0].den, 2);
    EXPECT_EQ(calls[0].colour, RGB(0, 255, 255));
    // Vertical: at (x - 2, y), its top there.
    EXPECT_EQ(calls[1].x, 38);
    EXPECT_EQ(calls[1].y, 60);
    EXPECT_TRUE(calls[1].vertical);
    EXPECT_FALSE(calls[1].anchored);
    EXPECT_EQ(calls[1].colour, RGB(255, 0, 0));
    // Dimmed was combined with the screen bit and still decides, as it does for lines.
    EXPECT_EQ(calls[2].colour, RGB(0, 0, 255));
    EXPECT_EQ(calls[3].colour, RGB(0, 255, 255)); // erasing: the renderer draws black
    EXPECT_EQ(calls[3].mode, static_cast<UINT>(kPelkDrawBlack));
}

// Style 0 goes to the general text hook and style 1 to the comment hook. The object then keeps the
// size the hook returned and builds its bounding rectangle from it.
TEST_F(DrawTest, CommentDrawsInItsFontAndKeepsTheMeasuredExtent) {
    CPelkComment fixed;
    fixed.SetPosition(CPoint(20, 80));
    fixed.SetText("gain");
    CPelkComment font;
    font.SetPosition(CPoint(20, 80));
    font.SetText("gain");
    font.SetStyle(1);
    // The extent comes from the renderer, so it is not valid before the first draw.
    EXPECT_FALSE(fixed.m_bExtentValid);

    fixed.Draw(&dc, kPelkDrawScreen, 1, 1, all);
    font.Draw(&dc, kPelkDrawDimmed | kPelkDrawScreen, 1, 1, all);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].comment);
    EXPECT_TRUE(calls[0].anchored);
    EXPECT_FALSE(calls[0].vertical);
    EXPECT_TRUE(calls[1].comment);
    for (const TextCall& c : calls) {
        EXPECT_EQ(c.x, 20);
        EXPECT_EQ(c.y, 78);
        EXPECT_EQ(c.text, "gain");
    }
    EXPECT_EQ(calls[0].colour, RGB(0, 255, 255));
    EXPECT_EQ(calls[1].colour, RGB(0, 0, 255));
    // The sizes the renderer returned: 32 x 8 and 28 x 13.
    EXPECT_TRUE(fixed.m_bExtentValid);
    EXPECT_EQ(fixed.m_cxText, 32);
    EXPECT_EQ(fixed.m_cyText, 8);
    EXPECT_EQ(font.m_cxText, 28);
    EXPECT_EQ(font.m_cyText, 13);
    // Left is x and right is 20 + 28 = 48. The text stands 2 above the position, so the bottom is
    // 80 - 2 = 78 and the top 78 - 13 = 65.
    EXPECT_EQ(font.GetBoundRect(), CRect(20, 80 - 13 - 2, 48, 78));
}

TEST_F(DrawTest, DimmedDrawingIsBlueForEveryKind) {
    std::vector<std::unique_ptr<CPelkObj>> objs;
    objs.push_back(Line<CPelkWire>(10, 10, 60, 10));
    objs.push_back(Line<CPelkBus>(10, 20, 60, 20));
    objs.push_back(Line<CPelkDash>(10, 30, 60, 30));
    auto j = std::make_unique<CPelkJunc>();
    j->SetPosition(CPoint(100, 100));
    objs.push_back(std::move(j));
    // Styles 0 and 2, placed at x = 120 and x = 160 so that both fit on the screen of 200.
    for (int style = 0; style < 4; style += 2) {
        auto e = std::make_unique<CPelkEntry>();
        e->SetPosition(CPoint(120 + 20 * style, 60));
        e->SetStyle(style);
        objs.push_back(std::move(e));
    }
    auto t = std::make_unique<CPelkTag>();
    t->SetPosition(CPoint(20, 60));
    t->SetText("X");
    t->SetStyle(3);
    objs.push_back(std::move(t));
    for (auto& o : objs) {
        // Cleared for each object, so lit pixels belong to the one just drawn.
        screen.Fill(kBlack);
        o->Draw(&dc, kPelkDrawDimmed | kPelkDrawScreen, 1, 1, all);
        const auto lit = Lit();
        // Without this check an object that draws nothing would pass, as the colour loop would
        // have no pixel to look at.
        EXPECT_FALSE(lit.empty()) << o->GetType();
        for (auto [x, y] : lit)
            ASSERT_EQ(At(x, y), kBlue) << o->GetType() << " " << x << "," << y;
    }
    // The tag is the one object here with a text. Its colour goes to the renderer and leaves no
    // pixels, so it is checked in the recorded calls.
    for (const TextCall& c : calls)
        EXPECT_EQ(c.colour, RGB(0, 0, 255));
}

TEST_F(DrawTest, ExclusiveOrDrawnTwiceRestoresTheScreen) {
    // Functions rather than objects, so each zoom starts with a fresh object and nothing kept from
    // an earlier draw can influence the result.
    std::vector<std::function<std::unique_ptr<CPelkObj>()>> makers = {
        [] { return Line<CPelkWire>(10, 20, 90, 20); },
        [] { return Line<CPelkWire>(10, 20, 90, 70); }, // slanted
        [] { return Line<CPelkBus>(15, 30, 15, 90); },
        [] { return Line<CPelkDash>(10, 40, 150, 40); },
        [] {
            auto j = std::make_unique<CPelkJunc>();
            // Neither coordinate divides evenly at 1:2 or 1:5: 73 / 5 = 14 and 41 / 5 = 8.
            // Truncation must give the same pixels in both draws.
            j->SetPosition(CPoint(73, 41));
            return j;
        },
        [] {
            auto e = std::make_unique<CPelkEntry>();
            e->SetPosition(CPoint(80, 80));
            e->SetStyle(1);
            return e;
        },
        [] {
            auto t = std::make_unique<CPelkTag>();
            t->SetPosition(CPoint(100, 60));
            // The text hook of this fixture paints nothing, so for the tag the pixels compared are
            // those of the frame.
            t->SetText("NET1");
            t->SetStyle(3);
            return t;
        },
    };
    const std::pair<int, int> zooms[] = {{1, 1}, {1, 2}, {1, 5}};
    for (auto& make : makers) {
        for (auto [num, den] : zooms) {
            Pattern();
            // A copy of all pixels, so a stray change anywhere on the screen is found, not just
            // one near the object.
            const std::vector<std::uint32_t> before = screen.Pixels();
            auto obj = make();
            obj->Draw(&dc, kPelkDrawXor | static_cast<int>(kPelkDrawAll), num, den, all);
            // The first draw must change something. Otherwise an object that draws nothing would
            // pass the restore check below.
            EXPECT_NE(screen.Pixels(), before) << obj->GetType() << " at 1:" << den;
            // Exactly the same arguments as before, since p ^ c ^ c = p holds for a pixel only if
            // both draws touch it with the same colour.
            obj->Draw(&dc, kPelkDrawXor | static_cast<int>(kPelkDrawAll), num, den, all);
            EXPECT_EQ(screen.Pixels(), before) << obj->GetType() << " at 1:" << den;
        }
    }
    // R2_COPYPEN is the default of a device context. Left in exclusive-or mode, it would spoil
    // whatever is drawn next.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}
