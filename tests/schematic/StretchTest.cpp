// Stretch selection of the Drag tool: which objects are taken with which end
// marks, where wires are cut at junctions, and what follows a part's pins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "ObjTestSupport.h"
#include "schematic/PelkObjects.h"
#include "schematic/Stretch.h"

namespace {

using Seg = std::tuple<int, int, int, int, DWORD>; // x1, y1, x2, y2, flags

// Taken objects move from their level list to selection and carry marks in m_nFlags: 0x10000 for
// the first end, 0x20000 for the second, and 0x40000 along with either. A line that moves by its
// first end thus has 0x50000, one that moves by its second end 0x60000.
class StretchFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        t.levels = {&level0, &level1};
        t.baseLevel = 8; // a head that has moved on: levels are 8 and 9
        t.editLayer = 0;
        t.selection = &selection;
        t.junctionPool = &pool;
        t.pinObjects = &pins;
        t.selCount = &selCount;
        t.rcSelection = &rc;
    }
    void TearDown() override {
        // Objects change lists during a test, so they are gathered in a set first, which deletes
        // each one once even if two lists hold it. pool and pins are not walked: whatever is lent
        // to them has to be back in another list by then.
        std::set<CPelkObj*> all(level0.begin(), level0.end());
        all.insert(level1.begin(), level1.end());
        all.insert(selection.begin(), selection.end());
        for (CPelkObj* o : all)
            delete o;
    }
    CPelkWire* AddWire(std::vector<CPelkObj*>& list, int x1, int y1, int x2, int y2) {
        auto* w = new CPelkWire;
        w->m_x = x1, w->m_y = y1, w->m_x2 = x2, w->m_y2 = y2;
        list.push_back(w);
        return w;
    }
    CPelkJunc* AddJunc(std::vector<CPelkObj*>& list, int x, int y) {
        auto* j = new CPelkJunc;
        j->m_x = x, j->m_y = y;
        list.push_back(j);
        return j;
    }
    // Sorting makes the comparison independent of the order in which cut pieces land in the list.
    // With withFlags false, 0 takes the place of the flags and only the geometry counts.
    static std::vector<Seg> Wires(const std::vector<CPelkObj*>& list, bool withFlags = true) {
        std::vector<Seg> out;
        for (const CPelkObj* o : list)
            if (o->GetType() == kPelkTypeWire) {
                auto* w = static_cast<const CPelkWire*>(o);
                out.emplace_back(w->m_x, w->m_y, w->m_x2, w->m_y2, withFlags ? w->m_nFlags : 0);
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    int Count(const std::vector<CPelkObj*>& list, int type) const {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [&](CPelkObj* o) { return o->GetType() == type; }));
    }

    std::vector<CPelkObj*> level0, level1, selection, pool, pins;
    int selCount = 0;
    CRect rc;
    StretchTarget t;
};

} // namespace

// The wire passes through the area, but neither an end nor a junction lies inside, so nothing on
// it could be dragged. It must come back in one piece, not cut at 20 and 80.
TEST_F(StretchFixture, WireCrossingBetweenOutsideJunctionsIsLeftAlone) {
    AddWire(level0, 0, 50, 100, 50);
    AddJunc(level0, 20, 50);
    AddJunc(level0, 80, 50);
    EXPECT_EQ(StretchTakeInRect(t, CRect(40, 40, 60, 60)), 0);
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(Wires(level0), (std::vector<Seg>{{0, 50, 100, 50, 0}}));
    EXPECT_EQ(Count(level0, kPelkTypeJunc), 2); // back from the pool
    EXPECT_TRUE(pool.empty());
}

// The end at (100, 50) is inside, so the wire is taken, but only back to the closest junction
// outside: it is cut at 80, not at 20. The junctions are on another level than the wire, so cuts
// have to be found across levels.
TEST_F(StretchFixture, WireLeavingTheAreaIsCutAtTheNearestJunctionOutside) {
    AddWire(level1, 0, 50, 100, 50);
    AddJunc(level0, 20, 50);
    AddJunc(level0, 80, 50);
    EXPECT_EQ(StretchTakeInRect(t, CRect(90, 40, 110, 60)), 1);
    EXPECT_EQ(Wires(level1), (std::vector<Seg>{{0, 50, 80, 50, 0}})); // stays connected
    EXPECT_EQ(Wires(selection), (std::vector<Seg>{{80, 50, 100, 50, 0x60000}}));
    // Base level 8 plus list index 1: the taken piece records the level it came from.
    EXPECT_EQ(selection[0]->m_nUndoLevel, 9);
    EXPECT_EQ(Count(level0, kPelkTypeJunc), 2);
    EXPECT_TRUE(rc == CRect(98, 48, 102, 52)); // the moving end only
}

// Three junctions make four pieces. The outer two stay, and the two that meet at 50 are taken, the
// left one by its second end and the right one by its first, so both follow the junction. The
// count of 3 is two pieces and that junction.
TEST_F(StretchFixture, JunctionInsideSplitsTheWireIntoStretchingPieces) {
    AddWire(level0, 0, 50, 100, 50);
    AddJunc(level0, 20, 50);
    AddJunc(level0, 50, 50);
    AddJunc(level0, 80, 50);
    EXPECT_EQ(StretchTakeInRect(t, CRect(40, 40, 60, 60)), 3);
    EXPECT_EQ(Wires(level0), (std::vector<Seg>{{0, 50, 20, 50, 0}, {80, 50, 100, 50, 0}}));
    EXPECT_EQ(Wires(selection),
              (std::vector<Seg>{{20, 50, 50, 50, 0x60000}, {50, 50, 80, 50, 0x50000}}));
    EXPECT_EQ(Count(selection, kPelkTypeJunc), 1);
}

// The same cut along y: the end at (50, 0) is inside, so the piece up to the junction at y 20 is
// taken by its first end.
TEST_F(StretchFixture, VerticalWireAndClickOnAWireEnd) {
    AddWire(level0, 50, 0, 50, 100);
    AddJunc(level0, 50, 20);
    EXPECT_EQ(StretchTakeInRect(t, CRect(40, -5, 60, 5)), 1);
    EXPECT_EQ(Wires(level0), (std::vector<Seg>{{50, 20, 50, 100, 0}}));
    EXPECT_EQ(Wires(selection), (std::vector<Seg>{{50, 0, 50, 20, 0x50000}}));
}

TEST_F(StretchFixture, ClickOnAWireEndMarksOnlyThatEnd) {
    AddWire(level0, 0, 50, 100, 50);
    AddWire(level0, 10, 10, 40, 30); // slanted, second end clicked later
    EXPECT_EQ(StretchTakeInRect(t, CRect(98, 48, 102, 52)), 1);
    EXPECT_EQ(Wires(selection), (std::vector<Seg>{{0, 50, 100, 50, 0x60000}}));
    EXPECT_EQ(Wires(level0), (std::vector<Seg>{{10, 10, 40, 30, 0}}));
}

// Here an end inside the area decides. The dash has its first end there, (50, 45), and the slanted
// wire its second, (55, 55); both ends of the bus are outside.
TEST_F(StretchFixture, LinesOtherThanWires) {
    auto* crossing = new CPelkBus;
    crossing->m_x = 0, crossing->m_y = 50, crossing->m_x2 = 100, crossing->m_y2 = 50;
    auto* oneEnd = new CPelkDash;
    oneEnd->m_x = 50, oneEnd->m_y = 45, oneEnd->m_x2 = 200, oneEnd->m_y2 = 45;
    auto* slanted = new CPelkWire;
    slanted->m_x = 100, slanted->m_y = 100, slanted->m_x2 = 55, slanted->m_y2 = 55;
    level0 = {crossing, oneEnd, slanted};
    EXPECT_EQ(StretchTakeInRect(t, CRect(40, 40, 60, 60)), 2);
    EXPECT_EQ(level0, (std::vector<CPelkObj*>{crossing})); // a crossing bus is not taken
    EXPECT_EQ(oneEnd->m_nFlags, 0x50000u);
    EXPECT_EQ(slanted->m_nFlags, 0x60000u);
}

// All three objects lie in the area, so only the layer or the deleted flag can keep them out; the
// edit layer is 0.
TEST_F(StretchFixture, OnlyUndeletedObjectsOfTheEditLayer) {
    CPelkWire* other = AddWire(level0, 45, 45, 55, 55);
    other->m_nLayer = 1;
    CPelkWire* deleted = AddWire(level0, 45, 50, 55, 50);
    deleted->m_nFlags = kPelkDeleted;
    CPelkJunc* j = AddJunc(level0, 50, 50);
    j->m_nLayer = 2;
    EXPECT_EQ(StretchTakeInRect(t, CRect(40, 40, 60, 60)), 0);
    EXPECT_EQ(level0.size(), 3u);
}

// The area covers part of the body but not the pin at (150, 80). What touches that pin must still
// come along, or it would lose its connection when the part moves. Each wire is marked at its end
// on the pin, and the count of 4 is the part, two wires and the junction.
TEST_F(StretchFixture, PartHalfInsidePullsWiresAndJunctionsOnItsPins) {
    FakeEntry entry;
    entry.sides = kPinLeft;
    entry.pins = {(0u << 16) | 1}; // left pin: (150, 80) for a part at (200, 100)
    auto* part = new CPelkPart;
    part->SetFromLibraryEntry(&entry);
    part->m_x = 200, part->m_y = 100; // body (160, 70) - (200, 100)
    level0.push_back(part);
    AddWire(level0, 100, 80, 150, 80);  // ends on the pin
    AddWire(level0, 150, 80, 150, 200); // starts on the pin
    AddJunc(level0, 150, 80);
    AddWire(level0, 0, 300, 50, 300); // elsewhere
    EXPECT_EQ(StretchTakeInRect(t, CRect(170, 60, 220, 110)), 4);
    EXPECT_EQ(part->m_nFlags, 0x70000u);
    EXPECT_EQ(Wires(selection),
              (std::vector<Seg>{{100, 80, 150, 80, 0x60000}, {150, 80, 150, 200, 0x50000}}));
    EXPECT_EQ(Count(selection, kPelkTypeJunc), 1);
    EXPECT_EQ(Wires(level0), (std::vector<Seg>{{0, 300, 50, 300, 0}}));
    EXPECT_TRUE(pins.empty());
    EXPECT_TRUE(pool.empty());
}

#include "schematic/PelkDoc.h"

// Through the document, taken objects land in the floating list and the edit state becomes 37 for
// several objects or 38 for a single one. While that edit is pending, another selection takes
// nothing and returns 0.
TEST(StretchDoc, DragSelectionSetsTheDragEditState) {
    CPelkDoc doc;
    auto* w = new CPelkWire;
    w->m_x = 0, w->m_y = 50, w->m_x2 = 100, w->m_y2 = 50;
    auto* j = new CPelkJunc;
    j->m_x = 100, j->m_y = 50;
    doc.GetLevelList(0)->push_back(w);
    doc.GetLevelList(0)->push_back(j);

    // A click on the wire's end: wire piece and junction, several objects.
    EXPECT_EQ(StretchSelectAtPoint(doc, CPoint(101, 49)), 2);
    EXPECT_EQ(doc.m_nEditState, 37);
    EXPECT_EQ(doc.m_ptRef, CPoint(100, 50)); // (98, 48) rounded up to the grid
    EXPECT_EQ(doc.GetFloatingList().size(), 2u);
    EXPECT_EQ(StretchSelectInRect(doc, CRect(0, 0, 200, 200)), 0); // an edit is pending
}

TEST(StretchDoc, OneObjectTakesItsOwnReferencePoint) {
    CPelkDoc doc;
    auto* l = new CPelkLabel;
    l->m_x = 33, l->m_y = 47;
    l->SetText("CLK");
    doc.GetLevelList(0)->push_back(l);
    // The label's own position, y 47, is below the area, so it is taken by the space its text
    // covers. The reference point keeps x 33 and lies 10 above that position, 47 - 10 = 37,
    // without rounding to the grid.
    EXPECT_EQ(StretchSelectInRect(doc, CRect(30, 30, 40, 40)), 1);
    EXPECT_EQ(doc.m_nEditState, 38);
    EXPECT_EQ(doc.m_ptRef, CPoint(33, 37));
    CPelkDoc empty;
    EXPECT_EQ(StretchSelectInRect(empty, CRect(0, 0, 10, 10)), 0);
    EXPECT_EQ(empty.m_nEditState, 0);
}
