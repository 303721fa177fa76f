// The schematic view on the headless host: tools driven by mouse and keys,
// snapping, zoom, undo, and the repaint after Delete.
#include <gtest/gtest.h>

#include "fw/dlg/DlgText.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/CommentTextRenderer.h"
#include "editor/PelkView.h"
#include "fw/core/clipboard.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "library/PartLibraries.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ViewFixture.h"

namespace automation = fw::automation;

namespace {

// A wire that draws itself: white normally, black to erase, red XOR for
// feedback (the object drawing proper lives elsewhere; this shows what the
// view asks for and when).
class PaintedWire : public CPelkWire {
  public:
    // The mode bits are tested in a fixed order, so a mode with several bits takes the first
    // match: XOR, then black, then dimmed, then normal. A mode with none of the four draws nothing
    // and leaves the device context untouched.
    void Draw(CDC* dc, int mode, int num, int den, const CRect&) override {
        COLORREF colour = RGB(255, 255, 255);
        int rop = R2_COPYPEN;
        if (mode & kDrawXor)
            colour = RGB(255, 0, 0), rop = R2_XORPEN;
        else if (mode & kDrawBlack)
            colour = RGB(0, 0, 0);
        else if (mode & kDrawDimmed)
            colour = RGB(0, 0, 255);
        else if (!(mode & kDrawNormal))
            return;
        // The pen is a local object, so it has to be out of the device context before this
        // function returns; the old pen and raster mode are put back at the end for that reason.
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc->SelectObject(&pen);
        int oldRop = dc->SetROP2(rop);
        // Multiplying before dividing keeps the precision, and the integer division then
        // truncates: at 1:2, sheet x 105 lands on pixel 52.
        dc->MoveTo(m_x * num / den, m_y * num / den);
        // One past the end, so the far end pixel is drawn too.
        int ex = m_x2 * num / den + (m_x2 > m_x ? 1 : 0);
        // An axis is stretched only when the end lies to the right or below. A level wire from x
        // 100 to 200 at 1:1 is drawn to x 201 with y unchanged, so the extra pixel does not tilt
        // it.
        int ey = m_y2 * num / den + (m_y2 > m_y ? 1 : 0);
        dc->LineTo(ex, ey);
        dc->SetROP2(oldRop);
        dc->SelectObject(old);
    }
    // Returning a PaintedWire keeps the copy able to paint itself, so pixel checks still work on
    // cloned wires. The fields are copied one by one; one that is not listed here keeps its
    // constructor value in the copy.
    CPelkObj* Clone() const override {
        auto* w = new PaintedWire;
        w->m_x = m_x, w->m_y = m_y, w->m_x2 = m_x2, w->m_y2 = m_y2;
        w->m_nFlags = m_nFlags, w->m_nLayer = m_nLayer, w->m_nStyle = m_nStyle;
        w->m_nUndoLevel = m_nUndoLevel;
        return w;
    }
};

// Equality depends on direction: a wire from (100, 100) to (200, 100) differs from the same wire
// drawn the other way. The expected tables therefore list the ends in the order the drag made
// them.
struct Segment {
    int type;
    CPoint a, b;
    bool operator==(const Segment& o) const { return type == o.type && a == o.a && b == o.b; }
};

// GoogleTest uses this operator to print a segment when a comparison fails; it would otherwise
// show raw bytes.
std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "type " << s.type << " (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << ","
              << s.b.y << ")";
}

// The view fixture with what these tests read and add: the committed
// objects and lines, and wires that paint themselves.
class ViewTest : public testkit::ViewFixture {
  protected:
    // The committed objects of every level, in order.
    std::vector<CPelkObj*> Committed() {
        std::vector<CPelkObj*> out;
        // The bound is inclusive because level 0 exists even with nothing to undo: an undo count
        // of 2 means the lists 0, 1 and 2. A level may have no list, and deleted objects can stay
        // in theirs with a flag set, so both are skipped. Objects still floating in an edit are
        // not gathered here.
        for (int i = 0; i <= doc->GetUndoCount(); ++i)
            if (PelkObjList* list = doc->GetLevelList(i))
                for (CPelkObj* o : *list)
                    if (!(o->m_nFlags & kPelkDeleted)) out.push_back(o);
        return out;
    }
    // The cast keeps wires, buses and broken lines and drops junctions, tags and parts. The type
    // goes into the segment because the three line kinds share the same geometry.
    std::vector<Segment> Lines() {
        std::vector<Segment> out;
        for (CPelkObj* o : Committed())
            if (auto* l = dynamic_cast<CPelkLine*>(o))
                out.push_back({o->GetType(), l->GetPosition(), l->GetEndPoint()});
        return out;
    }
    // A new object starts as a pending edit, and FinishEdit commits it so that Committed and Lines
    // can see it. The ASSERT leaves only this helper when it fails; the calling test runs on
    // without the wire.
    void AddWire(CPoint a, CPoint b, int layer = 0) {
        auto* w = new PaintedWire;
        w->m_nLayer = layer;
        w->SetPosition(a);
        w->SetEndPoint(b);
        ASSERT_TRUE(doc->AddNewObject(w));
        doc->FinishEdit();
    }
};

// A remainder of 5 goes down and 6 goes up, which is the same as adding 4 and cutting to a
// multiple of 10: 15 gives 19 and then 10, 16 gives 20, and 995 gives 999 and then 990.
TEST_F(ViewTest, SnapRoundsToTheNearestGridPointWithFiveGoingDown) {
    struct Case {
        int in, out;
    } cases[] = {{14, 10}, {15, 10}, {16, 20}, {0, 0}, {4, 0}, {5, 0}, {6, 10}, {995, 990}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->SnapToGrid(CPoint(c.in, c.in)), CPoint(c.out, c.out)) << c.in;
    }
    // With the grid switched off the point comes back as it went in, even where the two axes would
    // round in different directions.
    ThePelkViewEnv().m_bSnapToGrid = FALSE;
    EXPECT_EQ(view->SnapToGrid(CPoint(14, 16)), CPoint(14, 16));
}

// Wire drags: a table of pointer paths and the segments they leave.
TEST_F(ViewTest, WireDragsPlaceTheSegmentsTheirPathChooses) {
    struct Case {
        const char* what;
        std::vector<CPoint> path;
        std::vector<Segment> expected;
    };
    // The first clear movement away from the start picks the leg order, and the ends are snapped.
    // In the second case x 112 becomes 110, so the corner is (110, 100). In the fourth, (130, 100)
    // would pick horizontal, but (104, 103) is back near the start and clears that, so the move to
    // (100, 140) picks vertical. In the last, (101, 99) snaps to the start and leaves no length to
    // place.
    const std::vector<Case> cases = {
        {"straight right: one segment",
         {{100, 100}, {150, 100}, {200, 101}},
         {{kPelkTypeWire, {100, 100}, {200, 100}}}},
        {"12 right then 30 down: horizontal leg first",
         {{100, 100}, {112, 100}, {112, 130}},
         {{kPelkTypeWire, {100, 100}, {110, 100}}, {kPelkTypeWire, {110, 100}, {110, 130}}}},
        {"down first, then right: vertical leg first",
         {{100, 100}, {100, 130}, {160, 130}},
         {{kPelkTypeWire, {100, 100}, {100, 130}}, {kPelkTypeWire, {100, 130}, {160, 130}}}},
        {"back within 10 of the start resets the choice",
         {{100, 100}, {130, 100}, {104, 103}, {100, 140}, {160, 140}},
         {{kPelkTypeWire, {100, 100}, {100, 140}}, {kPelkTypeWire, {100, 140}, {160, 140}}}},
        {"a drag back to its start places nothing", {{100, 100}, {150, 100}, {101, 99}}, {}},
    };
    // The tool is chosen once for the whole table, so the loop also relies on the Wire tool
    // staying active after each drag.
    Key('W');
    ASSERT_EQ(view->GetTool(), ID_TOOL_WIRE);
    for (const Case& c : cases) {
        // The cases share one document and their wires pile up, so each case compares just what
        // its own drag added.
        std::vector<Segment> before = Lines();
        Drag(c.path);
        std::vector<Segment> got = Lines();
        // One equal entry is taken out for each earlier line. A new segment that happens to match
        // an old one therefore still shows up in the result.
        for (const Segment& old : before)
            got.erase(std::find(got.begin(), got.end(), old));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_FALSE(view->m_bButtonDown) << c.what;
        EXPECT_FALSE(view->m_bPreviewShown) << c.what;
        // A drawn wire is committed by the release itself, unlike a tag or a part, which floats
        // until a click elsewhere.
        EXPECT_EQ(doc->m_nEditState, 0) << c.what;
    }
}

TEST_F(ViewTest, BusAndBrokenLineToolsMakeTheirKinds) {
    Key('B');
    Drag({{100, 100}, {100, 140}, {150, 140}});
    // The broken line runs straight from press to release, so (200, 200) to (230, 240) stays one
    // slanted segment. The bus above is split at a corner, as wires are.
    Key('D');
    Drag({{200, 200}, {230, 240}});
    std::vector<Segment> expected = {{kPelkTypeBus, {100, 100}, {100, 140}},
                                     {kPelkTypeBus, {100, 140}, {150, 140}},
                                     {kPelkTypeDash, {200, 200}, {230, 240}}};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ViewTest, JunctionToolPlacesAtTheSnappedPointButNotNearTheSheetEdge) {
    Key('J');
    // Until the pointer moves over the sheet, the preview is parked at negative coordinates,
    // outside the sheet, where it cannot be seen.
    EXPECT_EQ(view->m_ptPreview, CPoint(-100, -100));
    Hover({203, 198});
    EXPECT_EQ(view->m_ptPreview, CPoint(200, 200));
    Down({203, 198});
    Up({203, 198});
    Hover({5, 300}); // within 10 units of the left edge: ignored
    Down({5, 300});
    Up({5, 300});
    // A single object proves both halves of the test: the first click placed a junction and the
    // one at x 5 placed nothing.
    std::vector<CPelkObj*> objs = Committed();
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->GetType(), kPelkTypeJunc);
    EXPECT_EQ(objs[0]->GetPosition(), CPoint(200, 200));
}

TEST_F(ViewTest, DoubleClickWithTheWireToolPutsAJunctionOnTheSnappedPoint) {
    Key('W');
    CPoint s = Screen({121, 139});
    // Both clicks go in at the same pixel with the clock not advanced between them, as a double
    // click needs. The pointer stays put, so the Wire tool has no length to draw and the junction
    // is the one object left. (121, 139) snaps to (120, 140).
    host.MouseMove(s.x, s.y);
    host.MouseDown(s.x, s.y);
    host.MouseUp(s.x, s.y);
    host.MouseDown(s.x, s.y);
    host.MouseUp(s.x, s.y);
    automation::RunUntilIdle();
    std::vector<CPelkObj*> objs = Committed();
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->GetType(), kPelkTypeJunc);
    EXPECT_EQ(objs[0]->GetPosition(), CPoint(120, 140));
}

TEST_F(ViewTest, SelectDragMovesTheSelectionAndUndoPutsItBack) {
    AddWire({100, 100}, {200, 100});
    // Rubber band around the wire selects it.
    Drag({{90, 90}, {150, 95}, {210, 110}});
    // Releasing the band turns it into a pending edit: the band goes away and the selection frame
    // takes its place. The wire is still where it was, and nothing is committed yet.
    ASSERT_NE(doc->m_nEditState, 0);
    EXPECT_TRUE(view->m_bFrameShown);
    EXPECT_FALSE(view->m_bRubberBandShown);
    // Grab it and move by (33, 41): the reference point snaps to (130, 140).
    Drag({{150, 100}, {170, 120}, {183, 141}});
    // The release lets go of the selection but leaves the edit pending, so it could be grabbed and
    // moved again before the click outside.
    EXPECT_EQ(view->m_nGrab, 0);
    // A click outside commits the move.
    Down({400, 400});
    Up({400, 400});
    EXPECT_EQ(doc->m_nEditState, 0);
    // Snapping applies to the reference point, not to each end. (100, 100) plus (33, 41) is (133,
    // 141), which snaps to (130, 140); the resulting shift of (30, 40) then carries the other end
    // from (200, 100) to (230, 140).
    std::vector<Segment> moved = {{kPelkTypeWire, {130, 140}, {230, 140}}};
    EXPECT_EQ(Lines(), moved);

    ASSERT_TRUE(doc->CanUndo());
    // Undo acts on the committed move, so one step brings back both ends. The wire itself remains,
    // because adding it was an earlier step.
    automation::Command(ID_EDIT_UNDO);
    automation::RunUntilIdle();
    std::vector<Segment> back = {{kPelkTypeWire, {100, 100}, {200, 100}}};
    EXPECT_EQ(Lines(), back);
}

TEST_F(ViewTest, ARepaintDuringARubberBandKeepsIt) {
    Key('S'); // already Selector: posts Refresh View, which must not disturb anything
    Down({100, 100});
    Move({200, 180});
    ASSERT_TRUE(view->m_bRubberBandShown);
    // (150, 180) is halfway along the lower edge of the band from (100, 100) to (200, 180). Its
    // value is read before the repaint and compared afterwards, so the test does not depend on the
    // band's colour.
    std::uint32_t edge = PixelAt({150, 180});
    view->Invalidate();
    EXPECT_EQ(PixelAt({150, 180}), edge);
    EXPECT_TRUE(view->m_bRubberBandShown);
    Up({200, 180});
    EXPECT_FALSE(view->m_bRubberBandShown);
}

// Delete erases the selection, and what shared its pixels is drawn again.
TEST_F(ViewTest, DeleteRepaintsTheObjectsUnderTheErasedSelection) {
    ThePelkViewEnv().m_bDisplayGrid = FALSE; // no red dots among the checked pixels
    AddWire({100, 150}, {300, 150});         // horizontal, to be deleted
    AddWire({200, 100}, {200, 200});         // vertical, crossing it at (200, 150)
    view->Invalidate();
    // Both pixels have to be white beforehand; otherwise the black one found after the delete
    // would prove nothing.
    ASSERT_EQ(PixelAt({200, 150}), 0xFFFFFFu);
    ASSERT_EQ(PixelAt({120, 150}), 0xFFFFFFu);

    // Select the horizontal wire alone (a click on it) and delete it.
    Down({120, 150});
    // x 120 is well away from the crossing at x 200, so the click can hit just the horizontal
    // wire.
    Up({120, 150});
    ASSERT_TRUE(doc->HasBlockSelection());
    automation::Command(ID_EDIT_DELETE);
    automation::RunUntilIdle();

    // Erasing paints the wire black, which also cuts a hole in the vertical wire at (200, 150).
    // That pixel is white again only if the crossing wire was redrawn after the erase.
    EXPECT_EQ(PixelAt({120, 150}), 0u) << "the deleted wire is gone";
    EXPECT_EQ(PixelAt({200, 150}), 0xFFFFFFu) << "the crossing wire keeps its pixel";
    EXPECT_EQ(PixelAt({200, 120}), 0xFFFFFFu);
    std::vector<Segment> left = {{kPelkTypeWire, {200, 100}, {200, 200}}};
    EXPECT_EQ(Lines(), left);
}

TEST_F(ViewTest, ZoomStepsThroughThreeLevelsAndStopsAtTheEnds) {
    EXPECT_EQ(view->m_nZoomLevel, 0);
    view->Zoom(TRUE, FALSE); // in at 1:1: nothing
    EXPECT_EQ(view->m_nZoomLevel, 0);
    // Each end of the range is asked for twice. The third zoom out stays at level 2 with divisor
    // 5, and the third zoom in stays at level 0 with divisor 1.
    struct Step {
        UINT command;
        int level, den;
    } steps[] = {{ID_VIEW_ZOOM_OUT, 1, 2}, {ID_VIEW_ZOOM_OUT, 2, 5}, {ID_VIEW_ZOOM_OUT, 2, 5},
                 {ID_VIEW_ZOOM_IN, 1, 2},  {ID_VIEW_ZOOM_IN, 0, 1},  {ID_VIEW_ZOOM_IN, 0, 1}};
    for (const Step& s : steps) {
        automation::Command(s.command);
        automation::RunUntilIdle();
        EXPECT_EQ(view->m_nZoomLevel, s.level);
        EXPECT_EQ(view->m_nZoomDen, s.den);
        // The scroll size is the sheet divided by the zoom divisor: 1000 x 750 gives 500 x 375 at
        // 1:2 and 200 x 150 at 1:5.
        EXPECT_EQ(view->GetTotalSize(), CSize(1000 / s.den, 750 / s.den));
    }
    view->SetZoom(7); // not a level: ignored
    EXPECT_EQ(view->m_nZoomLevel, 0);
}

TEST_F(ViewTest, ConversionsTruncateTowardZero) {
    view->SetZoom(2);
    // 14 / 5 is 2.8 and becomes 2, and -14 becomes -2 rather than -3. Going back multiplies, so a
    // round trip loses the remainder: 14 becomes 2 and then 10.
    EXPECT_EQ(view->ToScreen(CPoint(14, -14)), CPoint(2, -2));
    EXPECT_EQ(view->ToSheet(CPoint(3, -3)), CPoint(15, -15));
}

TEST_F(ViewTest, ThreeWheelNotchesOfFortyMakeOneZoomStep) {
    view->SetZoom(2);
    CPoint s = Screen({300, 300});
    // One full wheel notch is 120, so three turns of 40 add up to one step. The queue is run after
    // each turn, which means the view has to carry the remainder from message to message: 80 is
    // still too little to zoom.
    for (int i = 0; i < 2; ++i) {
        host.Wheel(s.x, s.y, 40);
        automation::RunUntilIdle();
    }
    EXPECT_EQ(view->m_nZoomLevel, 2);
    host.Wheel(s.x, s.y, 40);
    automation::RunUntilIdle();
    EXPECT_EQ(view->m_nZoomLevel, 1);
}

TEST_F(ViewTest, PageUpKeepsTheSheetPointUnderThePointer) {
    view->SetZoom(1);
    // The view takes up the new zoom before the pointer is placed, so that Hover and the later
    // reading work from the same scale and scroll position.
    doc->UpdateAllViews(nullptr);
    automation::RunUntilIdle();
    Hover({400, 300});
    Key(VK_PRIOR);
    ASSERT_EQ(view->m_nZoomLevel, 0);
    // The cursor position comes in screen coordinates. Converting it to the client area and adding
    // the scroll offset gives the coordinates that ToSheet expects. The result holds whether the
    // view scrolled, moved the pointer or did both.
    POINT p{};
    GetCursorPos(&p);
    view->ScreenToClient(&p);
    CPoint scroll = view->GetScrollPosition();
    EXPECT_EQ(view->ToSheet(CPoint(p.x + scroll.x, p.y + scroll.y)), CPoint(400, 300));
}

TEST_F(ViewTest, ToolKeysChooseToolsAndEntryRotationFlipsTheForm) {
    struct Case {
        UINT key, tool;
    } cases[] = {{'L', ID_TOOL_LABEL},      {'N', ID_TOOL_BUS_ENTRY}, {'P', ID_TOOL_PARTS},
                 {'R', ID_TOOL_DRAG},       {'T', ID_TOOL_TAG},       {'W', ID_TOOL_WIRE},
                 {'B', ID_TOOL_BUS},        {'C', ID_TOOL_COMMENT},   {'D', ID_TOOL_DASH},
                 {'E', ID_TOOL_WIRE_ENTRY}, {'J', ID_TOOL_JUNCTION},  {'S', ID_TOOL_SELECTOR}};
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(view->GetTool(), c.tool) << static_cast<char>(c.key);
    }
    Key('N');
    Hover({200, 200});
    // Rotate and Mirror both switch between the two forms of the entry. The mirrored form is
    // anchored at its other end, so the preview moves 10 units right to (210, 200) and returns to
    // (200, 200) when it is flipped back.
    automation::Command(ID_EDIT_ROTATE);
    EXPECT_EQ(view->GetTool(), ID_TOOL_BUS_ENTRY_MIRRORED);
    EXPECT_EQ(view->m_ptPreview, CPoint(210, 200));
    automation::Command(ID_EDIT_MIRROR);
    EXPECT_EQ(view->GetTool(), ID_TOOL_BUS_ENTRY);
    EXPECT_EQ(view->m_ptPreview, CPoint(200, 200));
}

TEST_F(ViewTest, PartsToolWithoutLibrariesSaysSoAndReturnsToSelector) {
    Key('P');
    Down({300, 300});
    Up({300, 300});
    automation::RunUntilIdle();
    // This fixture loads no libraries, so the click ends in one message. The tool falls back to
    // the Selector here, whereas a part name missing from loaded libraries leaves the Parts tool
    // active.
    ASSERT_EQ(boxes.size(), 1u);
    // Message boxes take CP932 bytes.
    EXPECT_NE(boxes[0].find(fw::Utf8ToCp932("ﾗｲﾌﾞﾗﾘが登録されていません")), std::string::npos);
    EXPECT_EQ(view->GetTool(), ID_TOOL_SELECTOR);
    EXPECT_TRUE(Committed().empty());
}

TEST_F(ViewTest, TagToolFloatsTheNewTagUntilAClickElsewhere) {
    // The hook answers in place of the text dialog. It accepts for the Tag tool alone, so a
    // request from another tool would be cancelled and the test would fail on the missing tag.
    ThePelkViewEnv().textDialog = [](CPelkView*, UINT tool, PelkTextDialogResult& r) {
        if (tool != ID_TOOL_TAG) return IDCANCEL;
        r.text = "IN";
        r.style = 2;
        return IDOK;
    };
    Key('T');
    Down({303, 297});
    Up({303, 297});
    // The tag is in the floating list and not among the committed objects, which is why the later
    // checks need the click elsewhere first.
    ASSERT_EQ(doc->GetFloatingList().size(), 1u);
    EXPECT_TRUE(view->m_bFrameShown);
    EXPECT_TRUE(Committed().empty());
    // This click ends the edit and places no second tag.
    Down({500, 500});
    Up({500, 500});
    std::vector<CPelkObj*> objs = Committed();
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->GetType(), kPelkTypeTag);
    EXPECT_EQ(objs[0]->GetPosition(), CPoint(300, 300));
    EXPECT_EQ(objs[0]->m_nStyle, 2);
}

TEST_F(ViewTest, CancelledLabelDialogReturnsToSelector) {
    // Cancelling has to leave no half-made label behind, neither committed nor as the next thing a
    // click would place.
    ThePelkViewEnv().textDialog = [](CPelkView*, UINT, PelkTextDialogResult&) { return IDCANCEL; };
    Key('L');
    Down({300, 300});
    Up({300, 300});
    automation::RunUntilIdle();
    EXPECT_EQ(view->GetTool(), ID_TOOL_SELECTOR);
    EXPECT_TRUE(Committed().empty());
}

TEST_F(ViewTest, CommentFileResolvesAgainstTheSchematicFolderThroughTheHook) {
    // A relative name is joined to the folder of the schematic. A Windows path loses its drive and
    // has its backslashes turned, so C:\data\x.txt becomes /data/x.txt and ignores that folder.
    EXPECT_EQ(CPelkView::ResolveCommentPath("/no/such/dir/a.VL2", "notes.txt"),
              CString("/no/such/dir/notes.txt"));
    EXPECT_EQ(CPelkView::ResolveCommentPath("/no/such/dir/a.VL2", "C:\\data\\x.txt"),
              CString("/data/x.txt"));
    // Web addresses reach the opener as they stand; anything else is a path.
    struct Case {
        // The scheme must stand at the very start, in either case, with something after it. Blanks
        // are accepted but a line break is not, and other schemes such as ftp count as file names.
        const char* text;
        bool web;
    } cases[] = {{"https://example.org/a b?x=1", true},
                 {"HTTP://example.org", true},
                 {"http://", false},
                 {"ftp://example.org", false},
                 {"http://x\ny", false},
                 {"see http://x", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CPelkView::IsWebAddress(c.text), c.web) << c.text;
        if (c.web) {
            EXPECT_EQ(CPelkView::ResolveCommentPath("/no/such/dir/a.VL2", c.text), CString(c.text));
        }
    }

    auto* c = new CPelkComment;
    c->SetText("readme.txt");
    c->SetPosition(CPoint(100, 100));
    // The comment is left as a pending edit on purpose: the command below works on the selected
    // comment, and FinishEdit would end that selection.
    ASSERT_TRUE(doc->AddNewObject(c));
    doc->m_strFilePath = "/no/such/dir/a.VL2";
    std::string opened;
    // The hook records the path and reports failure, so one command shows both what would have
    // been opened and that a failed open brings up a message.
    ThePelkViewEnv().shellOpen = [&](const char* path) {
        opened = path;
        return false;
    };
    // The folder is worked into the path instead of being entered, so the process must still be in
    // the same working directory after the command.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    automation::Command(ID_EDIT_OPEN_COMMENT_FILE);
    automation::RunUntilIdle();
    EXPECT_EQ(opened, "/no/such/dir/readme.txt");
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(cwd, after);
    // The count is checked before the second command because that open fails too and may add
    // another message.
    ASSERT_EQ(boxes.size(), 1u) << "a failed open is reported";
    c->SetText("https://example.org/notes");
    automation::Command(ID_EDIT_OPEN_COMMENT_FILE);
    automation::RunUntilIdle();
    EXPECT_EQ(opened, "https://example.org/notes");
}

TEST_F(ViewTest, CopyAndPasteAtThePointerAddsAFloatingCopy) {
    AddWire({100, 100}, {200, 100});
    Down({150, 100});
    Up({150, 100});
    ASSERT_TRUE(doc->HasBlockSelection());
    automation::Command(ID_EDIT_COPY);
    Down({400, 400}); // ends the selection
    Up({400, 400});
    ASSERT_EQ(doc->m_nEditState, 0);
    // Paste takes its place from the last pointer position, so the pointer has to be moved before
    // the command is sent.
    Hover({303, 207});
    automation::Command(ID_EDIT_PASTE);
    automation::RunUntilIdle();
    ASSERT_TRUE(doc->HasBlockSelection());
    EXPECT_TRUE(view->m_bFrameShown);
    EXPECT_TRUE(view->m_bSelectionShown);
    Down({600, 500});
    Up({600, 500});
    std::vector<Segment> lines = Lines();
    // Until the click away, the copy floats and would be missing from this list. The original
    // comes first because it belongs to an earlier level.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Segment{kPelkTypeWire, {100, 100}, {200, 100}}));
    // The copy lands with its reference point (the first end) on the snapped
    // pointer (303, 207) -> (300, 210).
    EXPECT_EQ(lines[1], (Segment{kPelkTypeWire, {300, 210}, {400, 210}}));
}

// Arrow keys move the pointer to the next multiple of a step that grows
// while the key repeats; Ctrl moves one pixel.
TEST_F(ViewTest, ArrowKeysStepThePointerByToolZoomAndRepeat) {
    // Along the key's axis the pointer goes to the next multiple of the step: from x 103, step 5
    // gives 105, step 10 gives 110 and step 30 gives 120. The other axis is aligned as well, so y
    // 201 becomes 200. With Ctrl there is no alignment, and x stays 103.
    struct Case {
        const char* what;
        UINT toolKey;
        int zoom;
        int repeats; // auto-repeats before the measured press
        unsigned mods;
        UINT key;
        CPoint from, to;
    } cases[] = {
        {"first press with the Selector: 5", 'S', 0, 0, 0, VK_RIGHT, {103, 201}, {105, 200}},
        {"first press with the Wire tool: 10", 'W', 0, 0, 0, VK_RIGHT, {103, 201}, {110, 200}},
        {"left to the multiple below", 'S', 0, 0, 0, VK_LEFT, {103, 201}, {100, 200}},
        {"down aligns x to 5", 'S', 0, 0, 0, VK_DOWN, {103, 201}, {105, 205}},
        {"first repeat: 10", 'S', 0, 1, 0, VK_RIGHT, {103, 201}, {110, 200}},
        {"40th repeat: 30", 'S', 0, 40, 0, VK_RIGHT, {103, 201}, {120, 200}},
        {"Ctrl: one pixel", 'S', 0, 0, fw::kModCtrl, VK_UP, {103, 201}, {103, 200}},
        // y 202 aligns to 205, which is pixel 102 at 1:2 and reads back as 204.
        {"1:2 first press: 10 units", 'S', 1, 0, 0, VK_RIGHT, {104, 202}, {110, 204}},
    };
    for (const Case& c : cases) {
        Key(c.toolKey);
        view->SetZoom(c.zoom);
        doc->UpdateAllViews(nullptr);
        Hover(c.from);
        // The repeats move the pointer too; start the measured press from c.from.
        if (c.repeats) {
            // The first event is a real press and the others are repeats, with no release in
            // between. For 40 this sends one press and 39 repeats, so the measured event after the
            // loop is the 40th repeat.
            for (int i = 0; i < c.repeats; ++i)
                host.KeyDown(c.key, c.mods, i > 0);
            automation::RunUntilIdle();
            Hover(c.from);
            host.KeyDown(c.key, c.mods, true);
        } else {
            host.KeyDown(c.key, c.mods);
        }
        host.KeyUp(c.key, c.mods);
        automation::RunUntilIdle();
        // The pointer's real position is read back and turned into sheet units, then compared with
        // what the view recorded, since moving the pointer and telling the view about it are
        // separate effects.
        POINT p{};
        GetCursorPos(&p);
        view->ScreenToClient(&p);
        CPoint scroll = view->GetScrollPosition();
        EXPECT_EQ(view->ToSheet(CPoint(p.x + scroll.x, p.y + scroll.y)), c.to) << c.what;
        EXPECT_EQ(view->m_ptCursor, c.to) << c.what << ": the move reached the view";
    }
}

TEST_F(ViewTest, HoldingShiftDragsLikeTheLeftButton) {
    Key('W');
    Hover({100, 100});
    // Pressing Shift acts as a button press at the pointer's place, which is why the pointer is
    // put on (100, 100) first. Both flags are set: one says a button is down, the other that Shift
    // is the one holding it.
    host.KeyDown(VK_SHIFT, fw::kModShift);
    automation::RunUntilIdle();
    EXPECT_TRUE(view->m_bShiftButton);
    EXPECT_TRUE(view->m_bButtonDown);
    Hover({100, 160});
    // Letting go of Shift is the release: it ends the drag and commits the wire just as the left
    // button would.
    host.KeyUp(VK_SHIFT);
    automation::RunUntilIdle();
    EXPECT_FALSE(view->m_bButtonDown);
    std::vector<Segment> expected = {{kPelkTypeWire, {100, 100}, {100, 160}}};
    EXPECT_EQ(Lines(), expected);
}

// With a selection pending and the pointer off it, Shift does not end the
// edit at once: Shift+Del cuts the selection, while Shift held and moved
// still drags a rubber band from where it went down.
TEST_F(ViewTest, ShiftOffTheSelectionWaitsToSeeWhetherItDragsOrModifies) {
    // Shift+Del reaches the view as a command through the accelerator table, so the resources and
    // the table must be loaded before the keys are sent.
    RegisterProgramResources();
    frame->LoadAccelTable(IDR_MAINFRAME);
    AddWire({100, 100}, {200, 100});
    AddWire({400, 300}, {500, 300});
    Key('S');
    Down({150, 100});
    Up({150, 100});
    ASSERT_NE(doc->m_nEditState, 0);

    // (300, 200) lies off both wires. A left press here would end the edit, and the cut would then
    // find nothing selected.
    Hover({300, 200});
    host.KeyDown(VK_SHIFT, fw::kModShift);
    host.KeyDown(VK_DELETE, fw::kModShift);
    host.KeyUp(VK_DELETE, fw::kModShift);
    host.KeyUp(VK_SHIFT);
    automation::RunUntilIdle();
    EXPECT_EQ(doc->m_nEditState, 0);
    std::vector<Segment> left = {{kPelkTypeWire, {400, 300}, {500, 300}}};
    EXPECT_EQ(Lines(), left) << "the selected wire was cut";
    // The wire went to the clipboard as well as out of the document, which tells a cut from a
    // plain delete.
    EXPECT_TRUE(IsClipboardFormatAvailable(PelkClipboardFormat()));

    Down({450, 300});
    Up({450, 300});
    ASSERT_NE(doc->m_nEditState, 0);
    Hover({380, 280});
    host.KeyDown(VK_SHIFT, fw::kModShift);
    automation::RunUntilIdle();
    // Shift is down but counts as no button yet; the view is waiting for either another key or a
    // movement.
    EXPECT_FALSE(view->m_bButtonDown);
    // The movement settles it as a drag. The band runs from (380, 280), where Shift went down, to
    // (520, 320), and so encloses the wire from (400, 300) to (500, 300).
    Hover({520, 320});
    EXPECT_TRUE(view->m_bRubberBand);
    host.KeyUp(VK_SHIFT);
    automation::RunUntilIdle();
    EXPECT_EQ(doc->m_nSelCount, 1) << "the band from (380, 280) took the wire again";
    EXPECT_NE(doc->m_nEditState & kEditTaken, 0);
}

TEST_F(ViewTest, RightButtonHeldPastTheTimerPansTheSheet) {
    doc->SetSheetSize(4); // 3000 x 2000: room to pan
    doc->UpdateAllViews(nullptr);
    view->ScrollToPosition(CPoint(500, 500));
    automation::RunUntilIdle();
    CPoint s = Screen({700, 700});
    host.MouseMove(s.x, s.y);
    host.MouseDown(s.x, s.y, fw::MouseButton::Right);
    automation::RunUntilIdle();
    // The right press alone does not pan, because a short right click has to remain a context-menu
    // click. Panning begins when the timer fires with the button still held.
    EXPECT_FALSE(view->m_bPanning);
    automation::AdvanceClock(300);
    automation::RunUntilIdle();
    EXPECT_TRUE(view->m_bPanning);
    // Moving the pointer 40 left and 30 up pulls the sheet along, so the scroll position grows by
    // the same amounts, from (500, 500) to (540, 530).
    host.MouseMove(s.x - 40, s.y - 30);
    automation::RunUntilIdle();
    // The sheet point under the pointer stays where the press was.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(540, 530));
    host.MouseUp(s.x - 40, s.y - 30, fw::MouseButton::Right);
    automation::RunUntilIdle();
    EXPECT_FALSE(view->m_bButtonDown);
    EXPECT_FALSE(view->m_bPanning) << "the context-menu message after a pan only clears it";
}

TEST_F(ViewTest, GridAndZoneLabelsOnlyAtOneToOneAndTheBorderAtEveryZoom) {
    CommentTextRenderer renderer("/nonexistent/VELMORA.INI");
    ThePelkViewEnv().m_pCommentRenderer = &renderer;
    // The rectangle is in view pixels. Each one goes through ToSheet and back through Screen to
    // find its place on the host's surface, and the mask drops the top byte so that only the
    // colour is compared.
    auto anyYellowIn = [&](CRect screen) {
        const fw::Surface& sc = automation::Screen();
        for (int y = screen.top; y < screen.bottom; ++y)
            for (int x = screen.left; x < screen.right; ++x) {
                CPoint p = Screen(view->ToSheet(CPoint(x, y)));
                if ((sc.Row(p.y)[p.x] & 0xFFFFFF) == 0xFFFF00) return true;
            }
        return false;
    };
    struct Case {
        int level;
        bool grid, labels;
    } cases[] = {{0, true, true}, {1, false, false}, {2, false, false}};
    for (const Case& c : cases) {
        view->SetZoom(c.level);
        doc->UpdateAllViews(nullptr);
        view->Invalidate();
        automation::RunUntilIdle();
        const int den = view->m_nZoomDen;
        // Inner border line at sheet x = 10 (screen 10 / den), outer at 0.
        EXPECT_EQ(PixelAt({10, 300}), 0xFFFF00u) << c.level;
        EXPECT_EQ(PixelAt({0, 300}), 0xFFFF00u) << c.level;
        EXPECT_EQ(PixelAt({10 * den, 10 * den + 300}) == 0xFF0000u, false) << c.level;
        // A grid dot at (50, 50) is a screen pixel only at 1:1.
        CPoint dot = c.level == 0 ? CPoint(50, 50) : CPoint(50 * den, 50 * den);
        EXPECT_EQ(PixelAt(dot) == 0xFF0000u, c.grid) << c.level;
        // Column label A sits in the top strip at x 100 .. 107, rows 1 .. 8,
        // the strip being the rows above the inner border line.
        const int strip = std::min(9, 10 / den);
        EXPECT_EQ(anyYellowIn(CRect(100 / den, 1, 100 / den + 8, strip)), c.labels) << c.level;
    }
}

TEST_F(ViewTest, HighlightedEditLayerDrawsTheOtherLayersDimmed) {
    ThePelkViewEnv().m_bDisplayGrid = FALSE;
    AddWire({100, 105}, {200, 105}, 0);
    AddWire({100, 125}, {200, 125}, 1);
    AddWire({100, 145}, {200, 145}, 2); // not visible
    // The mask 0x03 shows layers 0 and 1 and hides layer 2. With layer 1 as the edit layer, the
    // three wires cover the cases visible, edited and hidden.
    doc->m_wVisibleLayers = 0x03;
    doc->m_nEditLayer = 1;
    struct Case {
        int highlight;
        // Blue is the colour PaintedWire uses for dimmed drawing. Highlighting changes layer 0
        // alone: the edit layer stays white, and the hidden layer stays black rather than
        // appearing dimmed.
        std::uint32_t layer0, layer1, layer2;
    } cases[] = {{0, 0xFFFFFF, 0xFFFFFF, 0}, {1, 0x0000FF, 0xFFFFFF, 0}};
    for (const Case& c : cases) {
        doc->m_bHighlightEditLayer = c.highlight;
        view->Invalidate();
        EXPECT_EQ(PixelAt({150, 105}), c.layer0) << c.highlight;
        EXPECT_EQ(PixelAt({150, 125}), c.layer1) << c.highlight;
        EXPECT_EQ(PixelAt({150, 145}), c.layer2) << c.highlight;
    }
    EXPECT_EQ(doc->m_wVisibleLayers, 0x03) << "the mask is restored";
}

TEST_F(ViewTest, CrossCursorAndRubberBandLeaveNoTraceWhenRemoved) {
    ThePelkViewEnv().m_bDisplayGrid = FALSE;
    AddWire({100, 150}, {300, 150});
    view->Invalidate();
    automation::RunUntilIdle();
    // The whole view is kept as a reference, so a stray pixel anywhere fails the final comparison.
    // The pointer has to have settled before it is taken.
    const std::vector<std::uint32_t> clean = ViewPixels();
    ThePelkViewEnv().m_bCrossCursor = TRUE;
    // Two positions are needed: the cross drawn at the first must be removed when the second is
    // drawn, or its lines would remain.
    Hover({150, 120});
    Hover({250, 180});
    EXPECT_TRUE(view->m_bCrossShown);
    // The cross must be visible in the pixels at this point; otherwise the equality at the end
    // would hold without testing anything.
    EXPECT_FALSE(ViewPixels() == clean);
    // A rubber band drag that selects nothing, then the cross cursor switched off.
    Down({350, 300});
    Move({420, 360});
    Move({380, 330});
    Up({380, 330});
    // The command toggles the setting that was turned on above, so it switches the cross off and
    // has to remove the one on screen.
    automation::Command(ID_SETTINGS_CROSS_CURSOR);
    automation::RunUntilIdle();
    EXPECT_FALSE(view->m_bCrossShown);
    EXPECT_TRUE(ViewPixels() == clean);
}

// Adds a real part library and an answer for the part selection to the view fixture. The libraries
// are loaded after the view is set up and freed after it is torn down, so they outlast any part
// the document holds.
class ViewPartsTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The running test's name goes into the file name, so tests of this class do not share a
        // settings file.
        ini = std::string(testing::TempDir()) + "/view-parts-" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + ".INI";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the library loader reads it.
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT\r\n";
        ASSERT_EQ(LoadPartLibraries(1, ini.c_str()), 1);
        // The name is read from the member when the hook is called, so a test can change it at any
        // time before its click.
        ThePelkViewEnv().selectPart = [this](CPelkView*, int, CString& name) {
            name = chosen.c_str();
            return IDOK;
        };
    }
    void TearDown() override {
        ViewTest::TearDown();
        FreePartLibraries();
        std::remove(ini.c_str());
    }
    std::string ini, chosen = "SIGGEN";
};

TEST_F(ViewPartsTest, APlacedPartFloatsFollowsADragAndCommitsOnTheNextClick) {
    Key('P');
    Down({303, 297});
    Up({303, 297});
    ASSERT_EQ(doc->GetFloatingList().size(), 1u);
    CPelkObj* part = doc->GetFloatingList()[0];
    ASSERT_EQ(part->GetType(), kPelkTypePart);
    EXPECT_EQ(part->GetRefPoint(), CPoint(300, 300)) << "its top left on the snapped click";
    const CRect body = part->GetBoundRect();
    // A part counts from the moment it floats, before any click commits it.
    EXPECT_EQ(doc->m_nPartCount, 1);

    // Grab it inside and move by (40, 30); the reference point stays on the grid.
    CPoint grab(body.left + body.Width() / 2, body.top + body.Height() / 2);
    // The middle of the body is sure to lie inside the part, so the press grabs it. The shift of
    // (40, 30) takes the reference point from (300, 300) to (340, 330), which is already on the
    // grid.
    Drag({grab, grab + CPoint(20, 20), grab + CPoint(40, 30)});
    Down({700, 500}); // outside: commits, places no second part
    Up({700, 500});
    std::vector<CPelkObj*> objs = Committed();
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0]->GetRefPoint(), CPoint(340, 330));
    // Committing does not change the tool, so the next click on a free spot could place another
    // part.
    EXPECT_EQ(view->GetTool(), ID_TOOL_PARTS);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewPartsTest, APartNoLibraryHoldsIsNamedAndTheToolStays) {
    chosen = "NOPE";
    Key('P');
    Down({303, 297});
    Up({303, 297});
    automation::RunUntilIdle();
    ASSERT_EQ(boxes.size(), 1u);
    // The whole text is compared, including the blank after the full stop.
    EXPECT_EQ(boxes[0], "Libraries do not have Component \"NOPE\". ");
    EXPECT_EQ(view->GetTool(), ID_TOOL_PARTS);
    EXPECT_TRUE(doc->GetFloatingList().empty());
}

// A block selection moves as one monochrome image; a selection too wide for
// it is drawn object by object.  Either way it shows red and goes back to
// its own colours when the edit ends.
TEST_F(ViewTest, BlockSelectionUsesTheDragImageWithinItsSizeLimit) {
    ThePelkViewEnv().m_bDisplayGrid = FALSE;
    struct Case {
        const char* what;
        int left, right; // the second wire's ends
        // The second wire of the wide case spans 2995 - 10 = 2985 units, and with the margin of 20
        // the block is 3005 wide. The sheet is enlarged in the loop so that x 2995 still lies on
        // it.
        bool image;
    } cases[] = {{"small block", 100, 300, true},
                 {"2985 units (+20) wide: too wide", 10, 2995, false}};
    for (const Case& c : cases) {
        doc->SetSheetSize(4);
        AddWire({100, 150}, {300, 150});
        AddWire({c.left, 170}, {c.right, 170});
        view->Invalidate();
        ASSERT_EQ(PixelAt({150, 150}), 0xFFFFFFu) << c.what;
        Key('R'); // Drag tool, then back to the Selector for a plain block
        Key('S');
        // The rectangle encloses both wires in either case: x 5 to 2998 takes in the longest one,
        // and y 140 to 180 takes in the rows 150 and 170.
        ASSERT_GT(doc->SelectObjectsInRect(CRect(5, 140, 2998, 180)), 0) << c.what;
        view->BuildDragImage();
        EXPECT_EQ(view->m_pDragBitmap != nullptr, c.image) << c.what;
        {
            // The inner block ends the life of the device context before the pixels are read.
            CClientDC dc(view);
            view->OnPrepareDC(&dc);
            // The wires must be painted black before the XOR pass. Red over black gives 0xFF0000,
            // while red over the white wire would give 0x00FFFF.
            view->DrawSelection(&dc, doc, kDrawBlack, TRUE);
            view->DrawSelection(&dc, doc, kDrawXor, TRUE);
            view->DrawSelectionFrame(&dc, doc, TRUE);
        }
        EXPECT_EQ(PixelAt({150, 150}), 0xFF0000u) << c.what;
        EXPECT_EQ(PixelAt({150, 170}), 0xFF0000u) << c.what;
        Key('W'); // a tool change ends the edit
        EXPECT_EQ(doc->m_nEditState, 0) << c.what;
        EXPECT_EQ(PixelAt({150, 150}), 0xFFFFFFu) << c.what;
        EXPECT_EQ(PixelAt({150, 170}), 0xFFFFFFu) << c.what;
        // The image belongs to one edit. It has to be gone when the edit ends, or the next
        // selection could be drawn with the old picture.
        EXPECT_EQ(view->m_pDragBitmap, nullptr) << c.what;
        Key('S');
        // The document is emptied so that the next case starts without these wires, which would
        // otherwise be selected along with its own.
        doc->DeleteContents();
        doc->UpdateAllViews(nullptr);
    }
}

TEST_F(ViewTest, JumpCentresTheClampedPointAndMovesThePointerThere) {
    doc->SetSheetSize(4); // 3000 x 2000
    doc->UpdateAllViews(nullptr);
    view->JumpTo(CPoint(5000, 1000)); // beyond the right edge
    // JumpTo sets the view's cursor point and scrolls; this call then brings the real pointer to
    // that point. The order matters, since the pointer's place on screen depends on the new scroll
    // position.
    view->MovePointerToCursor();
    automation::RunUntilIdle();
    // x 5000 is cut to the sheet's width of 3000, while y 1000 is within the 2000 units of height
    // and stays.
    EXPECT_EQ(view->m_ptCursor, CPoint(3000, 1000));
    CRect rc;
    view->GetClientRect(&rc);
    // Scrolled as far right as the sheet allows, centred vertically.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(3000 - rc.Width(), 1000 - rc.Height() / 2));
    POINT p{};
    GetCursorPos(&p);
    view->ScreenToClient(&p);
    // At 1:1 the client position plus the scroll offset is the sheet point, so no division is
    // needed here.
    EXPECT_EQ(CPoint(p.x, p.y) + view->GetScrollPosition(), CPoint(3000, 1000));
}

TEST_F(ViewTest, ADragAtTheWindowEdgeScrollsEveryHundredMilliseconds) {
    doc->SetSheetSize(4); // 3000 x 2000
    doc->UpdateAllViews(nullptr);
    automation::RunUntilIdle();
    CRect rc;
    view->GetClientRect(&rc);
    Down({100, 100});
    // One less than the right side is the last pixel still inside the client area, where the edge
    // scroll applies.
    POINT edge{rc.right - 1, 200};
    view->ClientToScreen(&edge);
    host.MouseMove(edge.x, edge.y);
    automation::RunUntilIdle();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(50, 0)) << "one line at once";
    // The pointer does not move again, so this second step of 50 can come from the timer alone.
    automation::AdvanceClock(100);
    automation::RunUntilIdle();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 0)) << "and one more per tick";
    host.MouseUp(edge.x, edge.y);
    automation::RunUntilIdle();
    // Three more intervals pass after the release, which would be enough to reach x 250 if the
    // timer were still running.
    automation::AdvanceClock(300);
    automation::RunUntilIdle();
    EXPECT_EQ(view->GetScrollPosition(), CPoint(100, 0)) << "stops with the button";
    EXPECT_FALSE(view->m_bAutoScrollPending);
}

} // namespace
