// Geometry of the schematic objects: rectangle helpers, hit tests, moves,
// rotations, mirrors, pin points and clones.  Expected values are worked out
// by hand from the position conventions (body, pin and text rectangles).
#include <gtest/gtest.h>

#include <memory>

#include "ObjTestSupport.h"
#include "schematic/PelkObjects.h"

namespace {

::testing::AssertionResult SameRect(const CRect& a, const CRect& b) {
    // Both rectangles go into the failure text, so a mismatch shows which edge is off.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.left << "," << a.top << "," << a.right << "," << a.bottom << ") != ("
           << b.left << "," << b.top << "," << b.right << "," << b.bottom << ")";
}

// Writes the four coordinates as given, without ordering the ends, so a test can start from a
// reversed line such as (0, 100) - (0, 0).
void SetLine(CPelkLine& w, int x1, int y1, int x2, int y2) {
    w.m_x = x1, w.m_y = y1, w.m_x2 = x2, w.m_y2 = y2;
}

} // namespace

TEST(ObjRectUtil, NormalRectContainmentAndPriority) {
    CRect r;
    // The corners arrive in the wrong order on both axes; each axis has to be sorted on its own.
    MakeNormalRect(CPoint(5, 9), CPoint(1, 2), r);
    EXPECT_TRUE(SameRect(r, CRect(1, 2, 5, 9)));

    EXPECT_TRUE(RectContainsRect(CRect(0, 0, 10, 10), CRect(0, 0, 10, 10))); // edges included
    EXPECT_FALSE(RectContainsRect(CRect(0, 0, 10, 10), CRect(0, 0, 11, 10)));
    EXPECT_FALSE(RectContainsRect(CRect(0, 0, 10, 10), CRect(-1, 2, 5, 5)));

    // The codes add one bit per crossed edge: left 1, top 2, right 4, bottom 8. Left and top give
    // 3, right and bottom 12, left and bottom 9. A point on an edge counts as inside, hence 0 for
    // (10, 0).
    EXPECT_EQ(ComputeOutCode(CPoint(-1, -1), CRect(0, 0, 10, 10)), 3);
    EXPECT_EQ(ComputeOutCode(CPoint(11, 11), CRect(0, 0, 10, 10)), 12);
    EXPECT_EQ(ComputeOutCode(CPoint(-1, 11), CRect(0, 0, 10, 10)), 9);
    EXPECT_EQ(ComputeOutCode(CPoint(10, 0), CRect(0, 0, 10, 10)), 0);

    // 16 min(dl, dr) / (dl + dr) per axis, product + 1.
    const CRect box(0, 0, 16, 16);
    // The centre has 16 x 8 / 16 = 8 on both axes, so 8 x 8 + 1 = 65, the highest value the
    // formula can give.
    EXPECT_EQ(HitPriority(CPoint(8, 8), box), 65);
    EXPECT_EQ(HitPriority(CPoint(1, 1), box), 2);
    EXPECT_EQ(HitPriority(CPoint(4, 8), box), 33);
    // The formula alone would give 0 x 8 + 1 = 1 here; an edge point is ruled out before that, so
    // 0 can stand for a miss.
    EXPECT_EQ(HitPriority(CPoint(0, 8), box), 0); // on the edge: no hit
    EXPECT_EQ(HitPriority(CPoint(8, 16), box), 0);
}

TEST(ObjLine, AreaHitTestTable) {
    // In the expected values 0x40000 says that the line meets the area, 0x10000 that its first end
    // lies inside and 0x20000 that its second end does.
    const CRect area(10, 10, 50, 50);
    struct Case {
        int x1, y1, x2, y2;
        DWORD expected;
    } cases[] = {
        {20, 20, 30, 30, 0x70000}, // inside
        {20, 20, 80, 20, 0x50000}, // only the first end
        {0, 20, 20, 20, 0x60000},  // only the second end
        {0, 30, 80, 30, 0x40000},  // left to right across
        {30, 0, 30, 80, 0x40000},  // top to bottom across
        {0, 20, 20, 0, 0x40000},   // cuts the top-left corner: meets the left edge at y 10
        {0, 15, 15, 0, 0},         // passes the corner: meets the edge lines outside
        {0, 0, 5, 80, 0},          // both ends left of the area
        {60, 0, 60, 80, 0},
    };
    for (const Case& c : cases) {
        CPelkWire w;
        SetLine(w, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(w.HitTestRect(area), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(ObjLine, MoveKeepsNormalFormAndTheDraggedEndFlagged) {
    CPelkWire w;
    SetLine(w, 10, 30, 50, 30);
    // Only a flagged end follows a move; the other one stays where it is.
    w.m_nFlags = kPelkSelected | kPelkFirstEnd;
    // The first end goes from x 10 to 70 while the second stays at 50. The ends are then swapped
    // to keep the smaller x first, and the flag has to change with them, or the next step of a
    // drag would move the wrong end.
    w.MoveBy(60, 0); // the first end passes the second
    EXPECT_EQ(w.GetPosition(), CPoint(50, 30));
    EXPECT_EQ(w.GetEndPoint(), CPoint(70, 30));
    EXPECT_EQ(w.m_nFlags & 0x30000, kPelkSecondEnd);
    EXPECT_EQ(w.GetRefPoint(), CPoint(70, 30));

    CPelkWire v;
    SetLine(v, 10, 10, 10, 40); // unflagged: both ends move
    v.MoveBy(5, -3);
    EXPECT_EQ(v.GetPosition(), CPoint(15, 7));
    EXPECT_EQ(v.GetEndPoint(), CPoint(15, 37));

    // The line was (15, 7) - (15, 37); replacing the second end by y 0 puts it above the first, so
    // the two change places.
    v.SetEndPoint(CPoint(15, 0)); // above the first end: reordered
    EXPECT_EQ(v.GetPosition(), CPoint(15, 0));
    EXPECT_EQ(v.GetEndPoint(), CPoint(15, 7));

    // Mirrored lines come back in the normal form, their end flags with
    // their ends; a slanted line keeps its order.
    CPelkWire m;
    SetLine(m, 10, 30, 50, 30);
    m.m_nFlags = kPelkSelected | kPelkFirstEnd;
    // Mirroring maps x to 2 x 100 - x: 10 becomes 190 and 50 becomes 150. Ordering puts 150 first,
    // so the flagged end at 190 is now the second.
    m.MirrorAboutX(100);
    EXPECT_EQ(m.GetPosition(), CPoint(150, 30));
    EXPECT_EQ(m.GetEndPoint(), CPoint(190, 30));
    EXPECT_EQ(m.m_nFlags & 0x30000, kPelkSecondEnd);
    CPelkWire s;
    SetLine(s, 10, 30, 50, 70);
    s.MirrorAboutX(100);
    EXPECT_EQ(s.GetPosition(), CPoint(190, 30));
    EXPECT_EQ(s.GetEndPoint(), CPoint(150, 70));
}

TEST(ObjLine, BoundsAndReferenceFollowTheMarkedEnd) {
    CPelkBus b;
    b.m_x = 10, b.m_y = 20, b.m_x2 = 30, b.m_y2 = 5;
    // Without a marked end the reference is the smallest x and the smallest y, taken separately;
    // (10, 5) is not a point of this line. The bounds are the box of both ends widened by 2 on
    // each side.
    EXPECT_EQ(b.GetRefPoint(), CPoint(10, 5));
    EXPECT_TRUE(SameRect(b.GetBoundRect(), CRect(8, 3, 32, 22)));
    // With one end marked, both the reference and the bounds shrink to that end: (30, 5) widened
    // by 2 gives (28, 3) - (32, 7).
    b.m_nFlags = kPelkSelected | kPelkSecondEnd;
    EXPECT_EQ(b.GetRefPoint(), CPoint(30, 5));
    EXPECT_TRUE(SameRect(b.GetBoundRect(), CRect(28, 3, 32, 7)));
    CPelkWire dot;
    // A line of zero length is not a valid object.
    SetLine(dot, 5, 5, 5, 5);
    EXPECT_FALSE(dot.IsValid());
    EXPECT_EQ(b.IntersectsRect(CRect(100, 0, 200, 100), 0), 0u); // both ends left of it
    // The second end is still marked, and its bounds start at x 28, outside this rectangle. The
    // hit shows that the visibility test looks at the whole line, not at the reduced bounds.
    EXPECT_EQ(b.IntersectsRect(CRect(0, 0, 20, 100), 0), kPelkDrawAll);
}

TEST(ObjLine, SplitAtInnerPointsOnly) {
    CPelkWire w;
    SetLine(w, 0, 0, 100, 0);
    w.m_nLayer = 3;
    // Neither an end of the line nor a point beside it splits anything; the result is then null
    // and the line keeps its length.
    EXPECT_EQ(w.SplitAt(CPoint(100, 0)), nullptr);
    EXPECT_EQ(w.SplitAt(CPoint(50, 5)), nullptr);
    // A successful split shortens the line itself to the first part and returns the rest as a new
    // object, which the caller owns. The rest takes over the layer.
    std::unique_ptr<CPelkWire> piece(w.SplitAt(CPoint(40, 0)));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(w.GetEndPoint(), CPoint(40, 0));
    EXPECT_EQ(piece->GetPosition(), CPoint(40, 0));
    EXPECT_EQ(piece->GetEndPoint(), CPoint(100, 0));
    EXPECT_EQ(piece->m_nLayer, 3);

    CPelkWire r;
    SetLine(r, 0, 100, 0, 0); // stored reversed
    // Even a refused split has a side effect: the ends are sorted first, so from here on the line
    // runs from y 0 to y 100.
    EXPECT_EQ(r.SplitAt(CPoint(0, 0)), nullptr);
    EXPECT_EQ(r.GetPosition(), CPoint(0, 0)); // ends put in order
    std::unique_ptr<CPelkWire> lower(r.SplitAt(CPoint(0, 30)));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(r.GetEndPoint(), CPoint(0, 30));
    EXPECT_EQ(lower->GetEndPoint(), CPoint(0, 100));

    CPelkWire s;
    SetLine(s, 0, 0, 100, 100); // slanted
    // The point lies exactly on the line, but a slanted line is not split.
    EXPECT_EQ(s.SplitAt(CPoint(50, 50)), nullptr);
}

TEST(ObjEntry, DirectionTable) {
    struct Case {
        int dir;
        CRect bound;
        // The stub fills a 10 x 10 cell, and the bounds add 2 on each side. Directions 0 and 2
        // extend to the right of the position, 1 and 3 to the left.
        CPoint ref;
        // Turning keeps the stub in its cell, so x has to move by 10: direction 0 at x 100 covers
        // 100 to 110, and direction 1 needs x 110 to cover the same. Mirroring changes direction
        // within the pairs 0/1 and 2/3.
        int rotatedDir, rotatedX;
        int mirroredDir;
    } cases[] = {
        {0, CRect(98, 88, 112, 102), CPoint(100, 90), 1, 110, 1},
        {1, CRect(88, 88, 102, 102), CPoint(90, 90), 0, 90, 0},
        {2, CRect(98, 88, 112, 102), CPoint(100, 90), 3, 110, 3},
        {3, CRect(88, 88, 102, 102), CPoint(90, 90), 2, 90, 2},
    };
    for (const Case& c : cases) {
        CPelkEntry e;
        e.m_x = 100, e.m_y = 100, e.m_nStyle = c.dir;
        EXPECT_TRUE(SameRect(e.GetBoundRect(), c.bound)) << c.dir;
        EXPECT_EQ(e.GetRefPoint(), c.ref) << c.dir;
        CPelkEntry r;
        r.m_x = 100, r.m_y = 100, r.m_nStyle = c.dir;
        r.Rotate();
        EXPECT_EQ(r.m_nStyle, c.rotatedDir) << c.dir;
        EXPECT_EQ(r.m_x, c.rotatedX) << c.dir;
        CPelkEntry m;
        m.m_x = 100, m.m_y = 100, m.m_nStyle = c.dir;
        m.MirrorAboutX(150);
        EXPECT_EQ(m.m_x, 200) << c.dir;
        EXPECT_EQ(m.m_nStyle, c.mirroredDir) << c.dir;
    }
    // Any hit of the stub selects the whole entry.
    CPelkEntry e;
    e.m_x = 100, e.m_y = 100;
    EXPECT_EQ(e.HitTestRect(CRect(95, 95, 105, 105)), 0x70000u);
    EXPECT_EQ(e.HitTestRect(CRect(105, 80, 120, 94)), 0x70000u);
    EXPECT_EQ(e.HitTestRect(CRect(200, 200, 210, 210)), 0u);
}

TEST(ObjText, LabelTagAndCommentRectangles) {
    CPelkLabel h;
    h.m_x = 100, h.m_y = 50;
    h.SetText("ABCD");
    // Characters count 8 x 8 units and the text ends 2 above the position: 4 x 8 = 32 wide, y from
    // 40 to 48.
    EXPECT_TRUE(SameRect(h.GetBoundRect(), CRect(100, 40, 132, 48)));
    EXPECT_EQ(h.GetRefPoint(), CPoint(100, 40));
    // The position is the left end of the text, so the width has to come off as well: 2 x 200 -
    // 100 - 40 = 260.
    h.MirrorAboutX(200); // width 32 rounded up to the grid: 40
    EXPECT_EQ(h.m_x, 260);
    h.m_x = 100;
    h.Rotate();
    EXPECT_EQ(h.m_nStyle, 1);
    EXPECT_EQ(h.GetPosition(), CPoint(100, 50));
    // A vertical label lies 2 to the left of its position and runs down from it, 32 units long.
    EXPECT_TRUE(SameRect(h.GetBoundRect(), CRect(90, 50, 98, 82)));
    EXPECT_EQ(h.GetRefPoint(), CPoint(90, 50));
    // For a vertical label no text width is taken off: 2 x 200 - 100 = 300.
    h.MirrorAboutX(200);
    EXPECT_EQ(h.m_x, 300);
    CPelkLabel empty;
    EXPECT_FALSE(empty.IsValid());

    // Tag frame widths around the switch from the table to the formula.
    struct TagCase {
        const char* text;
        // The widths are multiples of the 10-unit grid, which keeps the right pin on the grid. An
        // empty text still gets the smallest frame, 20.
        int width;
    } tags[] = {{"", 20},
                {"A", 20},
                {"ABC", 40},
                {"ABCDEFGH", 80},
                {"ABCDEFGHIJKL", 120},
                {"ABCDEFGHIJKLM", 130},
                {"ABCDEFGHIJKLMNOPQRST", 180}};
    for (const TagCase& c : tags) {
        CPelkTag t;
        t.m_x = 100, t.m_y = 50;
        t.SetText(c.text);
        CPoint right;
        // Pin 1 is the right end of the frame; the return value 1 says that the index exists.
        // Index 2 is refused further down with 0.
        ASSERT_EQ(t.GetPinPosition(1, right), 1);
        EXPECT_EQ(right, CPoint(100 + c.width, 50)) << c.text;
        EXPECT_TRUE(SameRect(t.GetBoundRect(), CRect(100, 45, 100 + c.width, 55))) << c.text;
    }
    EXPECT_EQ(CPelkTag::GetFrameWidth(-1), 0);
    CPelkTag t;
    t.m_x = 100, t.m_y = 50, t.m_nStyle = 1;
    t.SetText("ABC");
    EXPECT_TRUE(t.IsValid());
    CPoint p;
    EXPECT_EQ(t.GetPinPosition(2, p), 0);
    // The frame of "ABC" is 40 wide: 2 x 200 - 100 - 40 = 260. Mirroring also exchanges styles 1
    // and 2.
    t.MirrorAboutX(200);
    EXPECT_EQ(t.m_x, 260);
    EXPECT_EQ(t.m_nStyle, 2);
    t.Rotate();
    EXPECT_EQ(t.m_nStyle, 1);

    CPelkComment c;
    c.m_x = 10, c.m_y = 100, c.m_nStyle = 1;
    c.SetText("HELLO");
    // Until the text is measured its size is estimated at 8 units a character, here 5 x 8 = 40
    // wide. Style 1 is 16 high and style 0 is 8, both ending 2 above the position.
    EXPECT_TRUE(SameRect(c.GetBoundRect(), CRect(10, 82, 50, 98)));
    EXPECT_EQ(c.IntersectsRect(CRect(500, 500, 600, 600), 0), kPelkDrawAll); // not measured
    c.m_nStyle = 0;
    EXPECT_TRUE(SameRect(c.GetBoundRect(), CRect(10, 90, 50, 98)));
    c.MirrorAboutX(100);
    EXPECT_EQ(c.m_x, 150);
    c.m_x = 10;
    // A measured extent replaces the estimate, and only then may the visibility test reject the
    // comment: an estimate could wrongly hide text that is wider in reality.
    c.m_bExtentValid = 1, c.m_cxText = 33, c.m_cyText = 12;
    EXPECT_TRUE(SameRect(c.GetBoundRect(), CRect(10, 86, 43, 98)));
    EXPECT_EQ(c.IntersectsRect(CRect(500, 500, 600, 600), 0), 0u);
    // New text makes the measured size stale, so the extent has to be dropped with it.
    c.SetText("X");
    EXPECT_FALSE(c.m_bExtentValid);
}

TEST(ObjHit, PointPriorities) {
    CPelkJunc j;
    j.m_x = 180, j.m_y = 85;
    // The top byte tells what was hit and the low 16 bits carry the priority. The junction reaches
    // 2 units in x and y, and its 0x7F = 127 exceeds the 65 that HitPriority can give at most.
    EXPECT_EQ(j.HitTestPoint(CPoint(182, 83), 0), 0x100007Fu);
    EXPECT_EQ(j.HitTestPoint(CPoint(183, 85), 0), 0u);

    FakeEntry entry;
    CPelkPart part;
    part.SetFromLibraryEntry(&entry);
    part.m_x = 200, part.m_y = 100; // body (160, 70) - (200, 100)
    const DWORD hit = part.HitTestPoint(CPoint(180, 85), 0);
    EXPECT_EQ(hit & 0xFF000000u, kPelkHitBody);
    EXPECT_LT(hit & 0xFFFFu, 0x7Fu);                      // the junction wins at that point
    EXPECT_EQ(part.HitTestPoint(CPoint(160, 85), 0), 0u); // on the body edge

    CPelkLabel l;
    l.m_x = 100, l.m_y = 50;
    l.SetText("AB"); // (100, 40) - (116, 48)
    EXPECT_EQ(l.HitTestPoint(CPoint(100, 44), 0), 0u);
    EXPECT_EQ(l.HitTestPoint(CPoint(108, 44), 0), kPelkHitBody + 65u); // the centre
    // In x the point is 4 from the left of 16, in y 2 from the top of 8; both scale to 4.
    EXPECT_EQ(l.HitTestPoint(CPoint(104, 42), 0), kPelkHitBody + 17u); // 4 x 4 + 1

    CPelkWire w;
    SetLine(w, 0, 0, 100, 0);
    // A wire is hit up to 2 units away and reports priority 0, so the low bits alone cannot tell a
    // hit from a miss.
    EXPECT_EQ(w.HitTestPoint(CPoint(50, 2), 0), kPelkHitBody);
    EXPECT_EQ(w.HitTestPoint(CPoint(50, 3), 0), 0u);
}

// Fixture with one part that has a pin on each side. The tests set the part's pin sides themselves
// where the expected extent depends on them.
class ObjPart : public ::testing::Test {
  protected:
    void SetUp() override {
        // Bits 16 and up hold the side, 0 left, 1 top, 2 right, 3 bottom; the low bits hold the
        // offset along that side in grid units of 10.
        entry.pins = {(0u << 16) | 1, (2u << 16) | 2, (1u << 16) | 1, (3u << 16) | 3};
        entry.sides = 1 | 2 | 4 | 8;
        part.SetFromLibraryEntry(&entry);
        // The position is the lower right corner. The sizes count both border lines, so cx 41
        // spans 40 units.
        part.m_x = 200, part.m_y = 100; // cx 41, cy 31: body (160, 70) - (200, 100)
    }
    FakeEntry entry;
    CPelkPart part;
};

TEST_F(ObjPart, PinPointsByOrientation) {
    struct Case {
        int rotation;
        bool mirror;
        // In the order of the entry's pins: left, right, top, bottom. A quarter turn keeps the
        // lower right corner, so the body becomes (170, 60) - (200, 100), and the left pin with
        // offset 1 lands on top at x 200 - 10 = 190.
        CPoint pins[4];
    } cases[] = {
        // Pins 10 units outside the body, offsets from the top / left edge.
        {0, false, {CPoint(150, 80), CPoint(210, 90), CPoint(170, 60), CPoint(190, 110)}},
        // A quarter turn: the left side becomes the top, counted from the right.
        {1, false, {CPoint(190, 50), CPoint(180, 110), CPoint(210, 70), CPoint(160, 90)}},
        // Mirrored: left and right exchanged, top pins counted from the right.
        {0, true, {CPoint(210, 80), CPoint(150, 90), CPoint(190, 60), CPoint(170, 110)}},
    };
    for (const Case& c : cases) {
        CPelkPart p;
        p.SetFromLibraryEntry(&entry);
        p.m_x = 200, p.m_y = 100;
        if (c.mirror) p.Mirror();
        for (int i = 0; i < c.rotation; ++i)
            p.Rotate();
        for (int i = 0; i < 4; ++i) {
            CPoint pt;
            ASSERT_EQ(p.GetPinPosition(i, pt), 1);
            EXPECT_EQ(pt, c.pins[i]) << "rotation " << c.rotation << " mirror " << c.mirror
                                     << " pin " << i << ": " << pt.x << "," << pt.y;
        }
    }
    CPoint pt;
    // Valid indices are 0 to 3; the first one past the end is refused with 0.
    EXPECT_EQ(part.GetPinPosition(4, pt), 0);
    EXPECT_EQ(part.GetPinCount(), 4);
}

TEST_F(ObjPart, RotationAndMirrorOfPinSides) {
    part.m_nPinSides = kPinLeft;
    // Moves the name away from its default place, so that the reset caused by turning can be seen.
    part.MoveNameText(CSize(7, 7));
    for (int i = 0; i < 4; ++i)
        part.Rotate();
    EXPECT_EQ(part.m_cx, 41);
    EXPECT_EQ(part.m_cy, 31);
    EXPECT_EQ(part.m_nPinSides, kPinLeft);
    EXPECT_EQ(part.m_nRotation, 0);
    EXPECT_EQ(part.m_nNameOffsetX, 2); // text offsets reset
    EXPECT_EQ(part.m_nNameOffsetY, 20);

    part.Rotate();
    EXPECT_EQ(part.m_nPinSides, kPinTop);
    // A quarter turn exchanges width and height: cx takes the old cy of 31.
    EXPECT_EQ(part.m_cx, 31);

    CPelkPart m;
    m.SetFromLibraryEntry(&entry);
    m.m_nPinSides = kPinLeft;
    // The flag is set directly, because Mirror() would also exchange the left and right pin sides.
    m.m_bMirror = 1;
    m.Rotate(); // a mirrored part turns its left pins to the bottom
    EXPECT_EQ(m.m_nPinSides, kPinBottom);
    // Mirroring toggles the flag and exchanges left and right only; pins at the bottom stay there.
    m.Mirror();
    EXPECT_FALSE(m.m_bMirror);
    EXPECT_EQ(m.m_nPinSides, kPinBottom);

    EXPECT_EQ(TurnPinSides(kPinLeft | kPinBottom, 1, false), kPinTop | kPinLeft);
    // Two turns take left to right, and the mirroring brings it back to left.
    EXPECT_EQ(TurnPinSides(kPinLeft, 2, true), kPinLeft);
}

TEST_F(ObjPart, MirrorAboutXMovesBodyAndTexts) {
    part.m_nPinSides = kPinLeft;
    part.m_pszPartNumber = "AD5";
    part.MirrorAboutX(300);
    // The position is the right edge, which comes from the old left edge: 2 x 300 - 160 = 440.
    EXPECT_EQ(part.m_x, 440); // body (400, 70) - (440, 100)
    EXPECT_TRUE(SameRect(part.GetBodyRect(), CRect(400, 70, 440, 100)));
    EXPECT_EQ(part.m_nPinSides, kPinRight);
    EXPECT_TRUE(part.m_bMirror);
    // The name now starts at 440 - 80 = 360 and ends at 399; the number starts at 440 - 65 = 375
    // and also ends at 399. Both texts stood just right of the body and now end just left of it.
    EXPECT_EQ(part.m_nNameOffsetX, 2 - 2 - 41 - 39); // "ADDER": 8 x 5 - 1
    EXPECT_EQ(part.m_nNumberOffsetX, 2 - 41 - 2 - 24);
}

TEST_F(ObjPart, BoundsVisibilityAndTextHits) {
    part.m_nPinSides = kPinLeft;
    part.m_pszPartNumber = "AD5";
    // Pins on the left widen the bounds by their length of 10 on that side only.
    EXPECT_TRUE(SameRect(part.GetBoundRect(), CRect(150, 70, 200, 100)));
    EXPECT_EQ(part.GetRefPoint(), CPoint(150, 70));
    // The area selection tests the body, not the bounds: an area within the pin margin finds
    // nothing, while one reaching the body edge at x 160 selects the whole part.
    EXPECT_EQ(part.HitTestRect(CRect(151, 70, 155, 80)), 0u); // pin margin only
    EXPECT_EQ(part.HitTestRect(CRect(150, 70, 160, 80)), 0x70000u);

    // Name text (202, 113) - (242, 120), number (202, 103) - (226, 110).
    EXPECT_EQ(part.IntersectsRect(CRect(130, 80, 135, 90), 0), 0u);
    // The last argument switches the texts on. Pin texts then reserve 40 units beside the body,
    // back to x 120, so the same rectangle that missed before now meets the part.
    EXPECT_EQ(part.IntersectsRect(CRect(130, 80, 135, 90), 1), kPelkHitBody); // pin text room
    EXPECT_EQ(part.IntersectsRect(CRect(230, 115, 240, 118), 1), kPelkHitName);
    EXPECT_EQ(part.IntersectsRect(CRect(220, 104, 221, 105), 1), kPelkHitNumber);

    // Point hits on the text rectangles include their edges.
    EXPECT_EQ(part.HitTestPoint(CPoint(202, 111), 1), kPelkHitName);
    EXPECT_EQ(part.HitTestPoint(CPoint(226, 109), 1), kPelkHitNumber);
    EXPECT_EQ(part.HitTestPoint(CPoint(202, 111), 0), 0u);

    CRect full;
    part.GetFullRect(full);
    // Left is 160 - 40 for the pin texts, right is the end of the name, 202 + 5 x 8 = 242.
    EXPECT_TRUE(SameRect(full, CRect(120, 70, 242, 119)));
}

TEST(ObjClone, CopiesCarryEveryMember) {
    FakeEntry entry;
    CPelkPart p;
    // The numeric members all get nonzero values, so one that the copy leaves at zero fails below.
    // A member added to the part needs a value here and a check below.
    p.m_nStyle = 1, p.m_nFlags = 0x40000, p.m_nUndoLevel = 7, p.m_x = 11, p.m_y = 12;
    p.m_nLayer = 5, p.m_cx = 21, p.m_cy = 31, p.m_nPinSides = 9, p.m_pLibEntry = &entry;
    p.m_pszPartName = "ADDER", p.m_nNameOffsetX = 3, p.m_nNameOffsetY = 4;
    p.m_pszPartNumber = "AD7", p.m_nNumberOffsetX = 5, p.m_nNumberOffsetY = 6;
    p.m_nBlock = 2, p.m_bMirror = 1, p.m_nRotation = 3;
    std::unique_ptr<CPelkObj> c(p.Clone());
    ASSERT_NE(c, nullptr);
    // Stops the test before the cast below if the copy has another class.
    ASSERT_TRUE(c->IsKindOf(RUNTIME_CLASS(CPelkPart)));
    const CPelkPart& q = static_cast<const CPelkPart&>(*c);
    EXPECT_EQ(q.m_nStyle, 1);
    EXPECT_EQ(q.m_nFlags, 0x40000u);
    EXPECT_EQ(q.m_nUndoLevel, 7);
    EXPECT_EQ(q.GetPosition(), CPoint(11, 12));
    EXPECT_EQ(q.m_nLayer, 5);
    EXPECT_EQ(q.m_cx, 21);
    EXPECT_EQ(q.m_cy, 31);
    EXPECT_EQ(q.m_nPinSides, 9);
    EXPECT_EQ(q.m_pLibEntry, &entry); // shared, not copied
    EXPECT_EQ(q.m_pszPartName, "ADDER");
    EXPECT_EQ(q.m_nNameOffsetX, 3);
    EXPECT_EQ(q.m_nNameOffsetY, 4);
    EXPECT_EQ(q.m_pszPartNumber, "AD7");
    EXPECT_EQ(q.m_nNumberOffsetX, 5);
    EXPECT_EQ(q.m_nNumberOffsetY, 6);
    EXPECT_EQ(q.m_nBlock, 2);
    EXPECT_TRUE(q.m_bMirror);
    EXPECT_EQ(q.m_nRotation, 3);

    CPelkBus b;
    // The second end and the undo level are set too, since a line's copy has to carry the members
    // of its base classes as well.
    b.m_x = 1, b.m_y = 2, b.m_x2 = 3, b.m_y2 = 4, b.m_nLayer = 6, b.m_nFlags = 0x50000;
    b.m_nUndoLevel = 9;
    std::unique_ptr<CPelkObj> bc(b.Clone());
    ASSERT_EQ(bc->GetType(), kPelkTypeBus);
    const CPelkBus& b2 = static_cast<const CPelkBus&>(*bc);
    EXPECT_EQ(b2.GetEndPoint(), CPoint(3, 4));
    EXPECT_EQ(b2.m_nFlags, 0x50000u);
    EXPECT_EQ(b2.m_nUndoLevel, 9);
    EXPECT_EQ(b2.m_nLayer, 6);

    CPelkComment cm;
    cm.SetText("NOTE");
    cm.m_nStyle = 1, cm.m_bExtentValid = 1, cm.m_cxText = 40;
    std::unique_ptr<CPelkObj> cc(cm.Clone());
    const CPelkComment& c2 = static_cast<const CPelkComment&>(*cc);
    EXPECT_EQ(c2.m_pszText, "NOTE");
    EXPECT_EQ(c2.m_nStyle, 1);
    EXPECT_FALSE(c2.m_bExtentValid); // a copy measures itself again

    CPelkTag t;
    t.SetText("T1");
    t.m_nStyle = 3;
    std::unique_ptr<CPelkObj> tc(t.Clone());
    EXPECT_EQ(static_cast<const CPelkTag&>(*tc).m_pszText, "T1");
    EXPECT_EQ(tc->m_nStyle, 3);
}

TEST(ObjClass, TypeCodesCapsAndCreationByName) {
    struct Case {
        const char* name;
        // Code 8 is the value that kPelkTypeBus stands for in the clone test.
        int type;
        int caps;
    } cases[] = {
        {"CPelkJunc", 1, 0},        {"CPelkEntry", 2, 0x60000}, {"CPelkWire", 3, 0},
        {"CPelkLabel", 4, 0x50000}, {"CPelkTag", 5, 0x70000},   {"CPelkComment", 6, 0x10000},
        {"CPelkPart", 7, 0x70000},  {"CPelkBus", 8, 0},         {"CPelkDash", 9, 0}};
    for (const Case& c : cases) {
        // The lookup goes by the class name as text, so renaming a class breaks it at run time,
        // not at compile time.
        const CRuntimeClass* cls = CRuntimeClass::FromName(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        std::unique_ptr<CObject> o(cls->CreateObject());
        ASSERT_NE(o, nullptr) << c.name;
        ASSERT_TRUE(o->IsKindOf(RUNTIME_CLASS(CPelkObj))) << c.name;
        const CPelkObj& p = static_cast<const CPelkObj&>(*o);
        EXPECT_EQ(p.GetType(), c.type) << c.name;
        EXPECT_EQ(p.GetEditCaps(), c.caps) << c.name;
        // A new object starts at the origin without flags.
        EXPECT_EQ(p.m_x, 0);
        EXPECT_EQ(p.m_nFlags, 0u);
    }
    std::unique_ptr<CObject> w(CRuntimeClass::FromName("CPelkWire")->CreateObject());
    EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CPelkLine)));
}

TEST_F(ObjPart, PinTextRoomByPinSides) {
    // Body (160, 70) - (200, 100); the extent drawn with pin texts.
    struct Case {
        // A side with pins gets 40 units. Pins on the left or right also need 10 above and 5 below
        // the body, pins on the top or bottom 10 to the left and 5 to the right. Where two demands
        // meet on one edge the larger holds.
        int sides;
        CRect extent;
    } cases[] = {
        {kPinLeft, CRect(120, 60, 200, 105)},              // left 40, top 10, bottom 5
        {kPinTop, CRect(150, 30, 205, 100)},               // top 40, left 10, right 5
        {kPinLeft | kPinBottom, CRect(120, 60, 205, 140)}, // left stays 40
        {kPinRight | kPinTop, CRect(150, 30, 240, 105)},
        {0, CRect(160, 70, 200, 100)},
    };
    for (const Case& c : cases) {
        part.m_nPinSides = c.sides;
        const CRect& e = c.extent;
        // Probing at the middle of each edge keeps the other coordinate well inside, so a result
        // depends on one edge alone.
        const int mx = (e.left + e.right) / 2, my = (e.top + e.bottom) / 2;
        auto hits = [&](int x, int y) {
            // The rectangle is a single point, and the mask leaves out hits on the name and number
            // texts, which lie close to the body.
            return (part.IntersectsRect(CRect(x, y, x, y), 1) & kPelkHitBody) != 0;
        };
        EXPECT_TRUE(hits(e.left, my) && hits(e.right, my) && hits(mx, e.top) && hits(mx, e.bottom))
            << c.sides;
        // One unit further out must miss; with the hits on the edges above this fixes the extent
        // exactly.
        EXPECT_FALSE(hits(e.left - 1, my) || hits(e.right + 1, my) || hits(mx, e.top - 1) ||
                     hits(mx, e.bottom + 1))
            << c.sides;
    }
}
