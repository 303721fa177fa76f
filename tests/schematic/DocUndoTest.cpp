// The document's edit operations and its undo ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "schematic/PelkDoc.h"
#include "schematic/PelkLine.h"
#include "schematic/RectUtil.h"

namespace {

// A schematic object whose geometry the test controls: a 20 x 20 square
// whose top-left corner is the position.
class FakeObj : public CPelkObj {
  public:
    explicit FakeObj(int id, CPoint pos = CPoint(0, 0), DWORD priority = 1)
        : id(id), priority(priority) {
        SetPosition(pos);
    }
    int GetType() const override { return kPelkTypeJunc; }
    int GetEditCaps() const override { return caps; }
    // The square always follows m_x and m_y, so a moved object is hit at its new place without any
    // update here.
    CRect GetBoundRect() const override { return CRect(m_x, m_y, m_x + 20, m_y + 20); }
    bool IsValid() const override { return valid; }
    // The answer is both ends or nothing, so a selection rectangle that touches the square takes
    // the object whole and never by one end.
    DWORD HitTestRect(const CRect& area) const override {
        return RectsTouch(GetBoundRect(), area) ? kPelkBothEnds : 0;
    }
    // Stores the axis and leaves the position alone. After MirrorBlock a test can read the axis
    // here and still find the object by a click at its old place.
    void MirrorAboutX(int m) override { mirroredAbout = m; }
    void Rotate() override { ++rotations; }
    // clonesLeft is a budget that lets a test choose which copy fails. At 0 the result is null, a
    // positive value is counted down, and a negative one is left alone. With 1 the first call
    // succeeds and the second returns null.
    CPelkObj* Clone() const override {
        if (clonesLeft == 0) return nullptr;
        if (clonesLeft > 0) --clonesLeft;
        auto* c = new FakeObj(id, GetPosition(), priority);
        // CopyBase knows nothing of the fields declared in this class, so they are carried over by
        // hand. A field added to FakeObj must be added here too, or a copy would differ from its
        // source.
        c->CopyBase(*this);
        c->caps = caps;
        c->valid = valid;
        c->mirroredAbout = mirroredAbout;
        c->rotations = rotations;
        return c;
    }
    DWORD IntersectsRect(const CRect&, int) const override { return kPelkDrawAll; }
    // The | binds tighter than the ?:, so a miss gives plain 0 and the priority is mixed in for a
    // hit alone.
    DWORD HitTestPoint(CPoint p, BYTE) const override {
        return PointInRect(p, GetBoundRect()) ? kPelkHitBody | priority : 0;
    }
    int WriteRecord(std::vector<BYTE>&, const CPoint*, StreamContext&) const override { return 1; }
    int ReadRecord(SchematicLayout::ByteCursor&, int, const CPoint*, StreamContext&) override {
        return 0;
    }

    int id;
    // Objects made through Place all have priority 1, so a click on two of them at one spot is a
    // tie.
    DWORD priority;
    int caps = kPelkCanRotate;
    bool valid = true;
    // -1 means not mirrored yet. The axis expected in these tests is 30, so the two cannot be
    // confused.
    int mirroredAbout = -1;
    int rotations = 0;
    static int clonesLeft; // -1: unlimited
};
int FakeObj::clonesLeft = -1;

struct DocUndo : ::testing::Test {
    CPelkDoc doc;
    // The budget is static and outlives the fixture. It is reset before and after each test,
    // because a failed ASSERT can leave a test while the budget is still 0.
    void SetUp() override { FakeObj::clonesLeft = -1; }
    void TearDown() override { FakeObj::clonesLeft = -1; }

    // Visible objects: id -> position, over the level lists and the floating list.
    std::map<int, CPoint> Visible() {
        // Built from every list the document shows, so two states are equal when the same ids
        // stand at the same positions, whatever level they are on. The casts below need a document
        // that holds nothing but FakeObj.
        std::map<int, CPoint> v;
        auto add = [&](PelkObjList& list) {
            for (CPelkObj* o : list) {
                // A deleted object can stay in its level list with this flag set, so being in a
                // list is not enough to count as visible.
                if (o->m_nFlags & kPelkDeleted) continue;
                const int id = static_cast<FakeObj*>(o)->id;
                // An object and its undo copy share one id. If both were unflagged, the map would
                // silently keep the later one, so the clash is reported before the entry is
                // written.
                EXPECT_EQ(v.count(id), 0u) << "object " << id << " shown twice";
                v[id] = o->GetPosition();
            }
        };
        // The bound is inclusive because level 0 is the base below the undo steps: with 2 steps
        // there are the three lists 0, 1 and 2.
        for (int i = 0; i <= doc.GetUndoCount(); ++i)
            add(*doc.GetLevelList(i));
        add(doc.GetFloatingList());
        return v;
    }
    // One complete edit: the object floats after AddNewObject and FinishEdit puts it on a level as
    // a new step. The document owns it from a result of 1 on. A failed ASSERT leaves this helper
    // but not the test that called it.
    void Place(int id, CPoint pos) {
        ASSERT_EQ(doc.AddNewObject(new FakeObj(id, pos)), 1);
        doc.FinishEdit();
    }
    // Half the side of 20, so the point lies well inside the square and a click does not depend on
    // how edges are treated.
    static CPoint Centre(CPoint pos) { return CPoint(pos.x + 10, pos.y + 10); }
};

TEST_F(DocUndo, ThreeEditsThreeUndosUndoTheLastTwo) {
    Place(1, CPoint(0, 0));
    Place(2, CPoint(100, 0));
    Place(3, CPoint(200, 0));
    // Three edits were made but two steps are kept. The oldest was merged into the base, which is
    // why object 1 survives all the undos below.
    EXPECT_EQ(doc.GetUndoCount(), 2);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    doc.Undo();
    // No step is left for this call. It must change nothing, and in particular must not take
    // object 1 out of the base.
    doc.Undo();
    const auto v = Visible();
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(v.count(1), 1u);
    EXPECT_FALSE(doc.CanUndo());
}

// Many random edits against a model of what must be visible: adds, moves of
// an existing object, deletes and undos.  Levels recorded in the objects
// must stay right however far the ring has turned.
TEST_F(DocUndo, ManyEditsKeepEveryLevelRight) {
    using State = std::map<int, CPoint>;
    State model;
    std::vector<State> undo; // at most two steps
    // A fixed seed repeats the same sequence on each run, so the step number in a failure message
    // can be reached again. The 32-bit unsigned arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    auto rnd = [&](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The upper half is used because the low bits of such a generator repeat after very short
        // periods, and % n with a small n would show that.
        return (seed >> 16) % n;
    };
    int nextId = 1;
    // Mirrors the ring: the state before an edit is pushed and the oldest drops out beyond two.
    // With A and B stored, pushing C leaves B and C.
    auto commit = [&](const State& before) {
        undo.push_back(before);
        if (undo.size() > 2) undo.erase(undo.begin());
    };
    for (int step = 0; step < 3000; ++step) {
        // An empty model forces an add, since the other branches would pick from nothing and
        // rnd(0) would divide by zero. Otherwise, of ten values, 0 to 2 add, 3 to 6 move, 7
        // deletes, and 8 and 9 undo.
        const std::uint32_t op = model.empty() ? 0 : rnd(10);
        if (op < 3) { // place a new object
            const State before = model;
            const int id = nextId++;
            // Columns are 100 apart, squares are 20 wide and moves are vertical, so no two objects
            // ever overlap and a click at a centre can hit just one. Object 3 starts at (300, 0).
            const CPoint pos(id * 100, 0);
            ASSERT_EQ(doc.AddNewObject(new FakeObj(id, pos)), 1);
            doc.FinishEdit();
            model[id] = pos;
            commit(before);
        } else if (op < 7) { // take one object by a click and move it
            auto it = model.begin();
            std::advance(it, rnd(static_cast<std::uint32_t>(model.size())));
            const State before = model;
            ASSERT_EQ(doc.SelectObjectAtPoint(Centre(it->second)), 1) << step;
            doc.MoveSelection(CSize(0, 30));
            doc.FinishEdit();
            // The same 30 as in MoveSelection. The state for undo was copied beforehand, so it
            // still holds the old position.
            it->second.y += 30;
            commit(before);
        } else if (op < 8) { // take one and delete it
            auto it = model.begin();
            std::advance(it, rnd(static_cast<std::uint32_t>(model.size())));
            const State before = model;
            ASSERT_EQ(doc.SelectObjectAtPoint(Centre(it->second)), 1);
            // Deleting ends the edit by itself. No FinishEdit follows, and the check at the end of
            // the loop expects the edit state to be 0 all the same.
            doc.DeleteSelection();
            model.erase(it);
            commit(before);
        } else { // undo
            // Called even when the model has no step left, so the run also covers an undo that
            // must do nothing.
            doc.Undo();
            if (!undo.empty()) {
                model = undo.back();
                undo.pop_back();
            }
        }
        // Checked after every step and fatal, so the first step that goes wrong is the one
        // reported, before later edits blur the cause.
        ASSERT_EQ(Visible(), model) << "after step " << step;
        ASSERT_EQ(doc.GetUndoCount(), static_cast<int>(undo.size()));
        ASSERT_EQ(doc.m_nEditState, 0);
    }
    EXPECT_GT(doc.GetUndoHead(), 100); // the ring went round many times
}

TEST_F(DocUndo, UndoWhilePlacingDropsTheFloatingObjectOnly) {
    Place(1, CPoint(0, 0));
    ASSERT_EQ(doc.AddNewObject(new FakeObj(2, CPoint(100, 0))), 1);
    EXPECT_EQ(doc.m_nEditState, kEditSingle | kEditNew);
    // A refused object stays with the caller. The document did not take it over, so the test has
    // to delete it.
    FakeObj* refused = new FakeObj(3);
    EXPECT_EQ(doc.AddNewObject(refused), 0); // an edit is pending
    delete refused;
    doc.Undo();
    EXPECT_EQ(doc.m_nEditState, 0);
    // The step from placing object 1 is still there: undo during a pending edit cancels that edit
    // and uses up no step.
    EXPECT_EQ(doc.GetUndoCount(), 1);
    EXPECT_EQ(Visible().size(), 1u);
}

TEST_F(DocUndo, TakingAndReleasingUnchangedAddsNoStep) {
    Place(1, CPoint(0, 0));
    // Place has set the flag. It is cleared here so that the check after FinishEdit speaks of
    // taking and releasing alone.
    doc.SetModifiedFlag(FALSE);
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(10, 10)), 1);
    EXPECT_EQ(doc.m_nEditState, kEditSingle | kEditTaken);
    EXPECT_EQ(doc.GetLevelList(1)->size(), 0u); // taken out of its level
    doc.FinishEdit();
    EXPECT_EQ(doc.GetUndoCount(), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetLevelList(1)->size(), 1u); // back on its level
    // The whole flag word must be 0, so no mark from the time in the selection stays on the
    // object.
    EXPECT_EQ(doc.GetLevelList(1)->front()->m_nFlags, 0u);
}

TEST_F(DocUndo, DeletedObjectsComeBackOnTheirLevels) {
    Place(1, CPoint(0, 0));   // level 1
    Place(2, CPoint(100, 0)); // level 2
    // The squares span x 0 to 20 and 100 to 120, so the area touches both and the count is 2.
    ASSERT_EQ(doc.SelectObjectsInRect(CRect(0, 0, 200, 30)), 2);
    EXPECT_EQ(doc.m_nEditState, kEditMulti | kEditTaken);
    doc.DeleteSelection();
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(doc.GetUndoCount(), 2); // the delete is a step; the base absorbed level 1
    doc.Undo();
    const auto v = Visible();
    EXPECT_EQ(v.size(), 2u);
    // Object 1 was on the level that became the base; object 2 on level 1 now.
    ASSERT_EQ(doc.GetLevelList(0)->size(), 1u);
    // Level numbers count from the current base. When the delete pushed the oldest step out, both
    // objects went down by one: 1 to 0 and 2 to 1. Undo must put them back by these new numbers.
    EXPECT_EQ(static_cast<FakeObj*>(doc.GetLevelList(0)->front())->id, 1);
    ASSERT_EQ(doc.GetLevelList(1)->size(), 1u);
    EXPECT_EQ(static_cast<FakeObj*>(doc.GetLevelList(1)->front())->id, 2);
}

// The object was still floating and had never been on a level, so its deletion leaves nothing that
// an undo could bring back.
TEST_F(DocUndo, DeletingOnlyNewObjectsLeavesNoStep) {
    ASSERT_EQ(doc.AddNewObject(new FakeObj(1)), 1);
    doc.DeleteSelection();
    EXPECT_EQ(doc.GetUndoCount(), 0);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(DocUndo, ClickTakesHighestPriorityThenTheFirstFound) {
    Place(1, CPoint(0, 0));
    Place(2, CPoint(0, 0)); // same place, same priority, newer level
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(5, 5)), 1);
    EXPECT_EQ(static_cast<FakeObj*>(doc.m_selection.front())->id, 1);
    doc.FinishEdit();
    // Priority 40 beats 1 although this object is on the newest level and is therefore found last.
    // The order of finding settles ties and nothing else.
    ASSERT_EQ(doc.AddNewObject(new FakeObj(3, CPoint(0, 0), 40)), 1);
    doc.FinishEdit();
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(5, 5)), 1);
    EXPECT_EQ(static_cast<FakeObj*>(doc.m_selection.front())->id, 3);
    doc.FinishEdit();
    // Objects off the edit layer are not taken.
    doc.m_nEditLayer = 2;
    // A miss opens no edit, so no FinishEdit is needed afterwards.
    EXPECT_EQ(doc.SelectObjectAtPoint(CPoint(5, 5)), 0);
    EXPECT_EQ(doc.m_nEditState, 0);
}

TEST_F(DocUndo, OutOfMemoryWhileCopyingPutsTheSelectionBackWhole) {
    Place(1, CPoint(0, 0));
    Place(2, CPoint(100, 0));
    Place(3, CPoint(200, 0));
    const auto before = Visible();
    FakeObj::clonesLeft = 1; // the second clone fails
    // One object has already been copied when the second copy fails. The call must take that one
    // back as well, so the result is 0 and not a selection of one.
    EXPECT_EQ(doc.SelectObjectsInRect(CRect(0, 0, 300, 30)), 0);
    EXPECT_EQ(doc.m_nEditState, 0);
    EXPECT_TRUE(doc.m_selection.empty());
    EXPECT_TRUE(doc.GetFloatingList().empty());
    EXPECT_EQ(Visible(), before);
    // Visible would notice a stray deleted mark but no other, so the whole flag word of each
    // object is checked.
    for (int i = 0; i <= doc.GetUndoCount(); ++i)
        for (CPelkObj* o : *doc.GetLevelList(i))
            EXPECT_EQ(o->m_nFlags, 0u);
    // Now the very first copy fails, which covers a click on a single object.
    FakeObj::clonesLeft = 0;
    EXPECT_EQ(doc.SelectObjectAtPoint(CPoint(110, 10)), 0);
    EXPECT_EQ(Visible(), before);
    // A later change marks nothing for undo that has no copy.
    FakeObj::clonesLeft = -1;
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(110, 10)), 1);
    doc.MoveSelection(CSize(0, 40));
    doc.FinishEdit();
    // Object 2 went from (100, 0) to (100, 40), so an object whose copying failed earlier can be
    // edited as usual. at() throws if the object has gone, which also fails the test.
    EXPECT_EQ(Visible().at(2), CPoint(100, 40));
}

TEST_F(DocUndo, FinishingPurgesInvalidObjects) {
    auto* bad = new FakeObj(1);
    // An invalid object may be added and may float. It is FinishEdit that drops it, since an
    // object can be unfinished while it is being edited.
    bad->valid = false;
    ASSERT_EQ(doc.AddNewObject(bad), 1);
    doc.FinishEdit();
    EXPECT_TRUE(Visible().empty());
}

TEST_F(DocUndo, SelectionOperations) {
    Place(1, CPoint(0, 0));
    Place(2, CPoint(40, 0));
    ASSERT_EQ(doc.SelectObjectsInRect(CRect(0, 0, 70, 30)), 2);
    // The union of the squares (0, 0, 20, 20) and (40, 0, 60, 20). The search area itself, which
    // reaches to 70, plays no part.
    EXPECT_EQ(doc.m_rcSelection, CRect(0, 0, 60, 20));
    EXPECT_EQ(doc.m_ptRef, CPoint(0, 0));
    // The right and bottom edges belong to the selection: x = 60 hits and x = 61 misses.
    EXPECT_EQ(doc.HitTestSelection(CPoint(60, 20)), 1);
    EXPECT_EQ(doc.HitTestSelection(CPoint(61, 20)), 0);
    EXPECT_TRUE(doc.CanMirrorBlock());
    EXPECT_FALSE(doc.CanRotate()); // not a single selection
    // Integer division brings the axis to a multiple of 5: 30 + 2 = 32, 32 / 5 = 6, 6 * 5 = 30. A
    // middle of 33 would give 35.
    doc.MirrorBlock();
    // Axis ((0 + 60) / 2 + 2) / 5 * 5 = 30.
    for (CPelkObj* o : doc.GetFloatingList())
        EXPECT_EQ(static_cast<FakeObj*>(o)->mirroredAbout, 30);
    EXPECT_EQ(doc.SetSelectionLayer(3), 1);
    for (CPelkObj* o : doc.GetFloatingList())
        EXPECT_EQ(o->m_nLayer, 3);
    doc.FinishEdit();
    // This edit is the third after two placements, but the ring holds two steps, so the count does
    // not rise.
    EXPECT_EQ(doc.GetUndoCount(), 2);

    // Both objects were moved to layer 3, so the edit layer has to follow or the click below would
    // find nothing.
    doc.m_nEditLayer = 3;
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(50, 10)), 1);
    EXPECT_TRUE(doc.CanRotate());
    EXPECT_FALSE(doc.CanMirror());
    // The object's caps hold the rotate bit alone, so the mirror request is refused while the
    // rotation after it is carried out.
    EXPECT_EQ(doc.MirrorSelection(), 0);
    EXPECT_EQ(doc.RotateSelection(), 1);
    EXPECT_EQ(doc.m_nEditState, kEditSingle | kEditTaken | kEditChanged);
    EXPECT_EQ(static_cast<FakeObj*>(doc.GetSelectedObject())->rotations, 1);
    EXPECT_EQ(doc.m_bParamsOnlyModified, 0);
    doc.FinishEdit();
}

TEST_F(DocUndo, DeleteContentsEmptiesTheRingAndTheModifiedFlag) {
    Place(1, CPoint(0, 0));
    Place(2, CPoint(100, 0));
    // Left floating on purpose: clearing the document must also drop an edit in progress, and
    // Visible covers the floating list.
    ASSERT_EQ(doc.AddNewObject(new FakeObj(3)), 1);
    doc.DeleteContents();
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(doc.GetUndoCount(), 0);
    EXPECT_EQ(doc.GetUndoHead(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// Codes 0 to 4 name fixed sizes and ignore the size passed in. Any other code with a size becomes
// 255, each extent limited on its own: width 640 to 5000, height 400 to 3000, so 6000 x 100
// becomes 5000 x 400. Without a size it falls back to code 0.
TEST(DocSheet, SetSheetSize) {
    struct Case {
        int code;
        bool withSize;
        CSize in;
        int wantCode;
        CSize want;
    } cases[] = {
        {0, true, {1, 1}, 0, {640, 400}},
        {1, false, {}, 1, {1000, 750}},
        {2, true, {}, 2, {1600, 1200}},
        {3, true, {}, 3, {2000, 1500}},
        {4, true, {}, 4, {3000, 2000}},
        {7, true, {6000, 100}, 255, {5000, 400}},
        {255, true, {300, 9000}, 255, {640, 3000}},
        {255, true, {1234, 567}, 255, {1234, 567}},
        {-1, true, {800, 600}, 255, {800, 600}},
        {7, false, {}, 0, {640, 400}},
    };
    for (const Case& c : cases) {
        CPelkDoc doc;
        // A copy, because SetSheetSize writes the fixed size back through the pointer and the
        // table row is const.
        CSize size = c.in;
        doc.SetSheetSize(c.code, c.withSize ? &size : nullptr);
        CSize got;
        EXPECT_EQ(doc.GetSheetSize(&got), c.wantCode) << c.code;
        EXPECT_EQ(got, c.want) << c.code;
        if (c.withSize && c.code >= 0 && c.code <= 4) {
            EXPECT_EQ(size, c.want);
        }
    }
}

TEST(DocDefaults, CreationValues) {
    CPelkDoc doc;
    CSize size;
    EXPECT_EQ(doc.GetSheetSize(&size), 1);
    EXPECT_EQ(size, CSize(1000, 750));
    EXPECT_EQ(doc.m_wVisibleLayers, 0xFF);
    EXPECT_STREQ(doc.m_strFileName.c_str(), "Untitled1.VL2");
    EXPECT_EQ(doc.m_nRunLength, 2048);
    EXPECT_EQ(doc.m_nRateMultiplier, 1);
    EXPECT_TRUE(doc.m_strRunMode.IsEmpty());
    EXPECT_EQ(doc.m_dAutoYRange, 100.0);
    EXPECT_EQ(doc.m_dFftAutoTopDb, 50.0);
    for (int f : doc.m_bShowNoNumberHelp)
        EXPECT_EQ(f, 1);
    EXPECT_EQ(doc.m_pLineInThread, nullptr);
    // Index 2047 is the last one for the default run length of 2048, so the block is zero at its
    // far end too.
    EXPECT_EQ(doc.m_lineInBlock.right[2047], 0.0);
}

} // namespace

namespace {

// Edit > Mirror on a block: a wire comes back in the normal form, so the
// Drag tool takes it by the end the user points at.
TEST(DocMirror, MirroredWireStretchesByTheEndTaken) {
    CPelkDoc doc;
    auto place = [&](CPoint a, CPoint b) {
        auto* w = new CPelkWire;
        w->SetPosition(a);
        w->SetEndPoint(b);
        ASSERT_EQ(doc.AddNewObject(w), 1);
        doc.FinishEdit();
    };
    place({100, 100}, {200, 100});
    place({300, 50}, {300, 150});
    // Both wires lie inside the area. Together they span x 100 to 300, which puts the axis at 200.
    ASSERT_EQ(doc.SelectObjectsInRect(CRect(90, 40, 310, 160)), 2);
    doc.MirrorBlock(); // about x = 200
    doc.FinishEdit();
    // Mirroring maps x to 400 - x, so the first wire now runs from 300 to 200 and is stored as 200
    // to 300. Its end at (200, 100) is the first one, and moving it by -30 must give 170 and leave
    // 300 in place.
    ASSERT_GT(doc.DragSelectAtPoint(CPoint(200, 100)), 0);
    doc.MoveSelection(CSize(-30, 0));
    doc.FinishEdit();
    std::vector<std::pair<CPoint, CPoint>> wires;
    for (int i = 0; i <= doc.GetUndoCount(); ++i)
        for (CPelkObj* o : *doc.GetLevelList(i))
            if (!(o->m_nFlags & kPelkDeleted)) {
                auto* w = static_cast<CPelkLine*>(o);
                wires.emplace_back(w->GetPosition(), w->GetEndPoint());
            }
    ASSERT_EQ(wires.size(), 2u);
    // Lists are read from the oldest level to the newest, so the vertical wire, last changed by
    // the mirroring, comes before the wire dragged afterwards.
    EXPECT_EQ(wires[0].first, CPoint(100, 50));
    EXPECT_EQ(wires[0].second, CPoint(100, 150));
    EXPECT_EQ(wires[1].first, CPoint(170, 100));
    EXPECT_EQ(wires[1].second, CPoint(300, 100));
}

} // namespace

namespace {

// An attribute dialog that led only to a part's parameters changes nothing
// of the drawing: the document keeps its "parameters only" mark (so the
// analysis and the monitors go on without a save); any other accepted edit
// is a drawing change.
TEST_F(DocUndo, AttributeEditOfParametersOnlyKeepsTheParametersMark) {
    for (const int result : {kAttributesParamsOnly, 1}) {
        // Each result gets its own document, so marks from the first pass cannot affect the
        // second.
        CPelkDoc d;
        auto* obj = new FakeObj(1);
        obj->caps = kPelkCanEditAttributes;
        ASSERT_EQ(d.AddNewObject(obj), 1);
        d.FinishEdit();
        ASSERT_EQ(d.SelectObjectAtPoint(CPoint(5, 5)), 1);
        d.SetModifiedFlag(TRUE);
        // Written after SetModifiedFlag, so the mark is 1 when the dialog runs, whatever that call
        // does to it.
        d.m_bParamsOnlyModified = 1;
        SetPelkAttributeEditor([&](CPelkObj&) { return result; });
        EXPECT_EQ(d.EditSelectedAttributes(), 1);
        // The editor holds a reference to the loop variable and is set for the whole program, so
        // it is removed before this pass ends.
        SetPelkAttributeEditor(nullptr);
        d.FinishEdit();
        EXPECT_TRUE(d.IsModified());
        EXPECT_EQ(d.m_bParamsOnlyModified, result == kAttributesParamsOnly ? 1 : 0) << result;
    }
}

} // namespace
