// The view's exclusive-or overlays that the tools switch on and off (tool
// previews, selection frame, selection image with and without the drag
// image) leave the screen as it was when removed; and the zone labels of the
// sheet border stand where the border strip puts them, on the screen and on
// paper.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/CommentTextRenderer.h"
#include "editor/PelkView.h"
#include "fw/core/clipboard.h"
#include "fw/gdi/CDC.h"
#include "fw/gdi/Surface.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ViewFixture.h"

namespace automation = fw::automation;

namespace {

// The view with a comment renderer of its own, whose INI file does not exist.
class AuditViewDrawing : public testkit::ViewFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override { env.m_pCommentRenderer = &renderer; }
    template <class T> void Add(CPoint a, CPoint b) {
        auto* l = new T;
        l->SetPosition(a);
        l->SetEndPoint(b);
        ASSERT_TRUE(doc->AddNewObject(l));
        doc->FinishEdit();
    }
    // Draws the overlay in a fresh client device context, as the handlers do.
    void Overlay(const std::function<void(CDC*)>& draw) {
        CClientDC dc(view);
        view->OnPrepareDC(&dc);
        draw(&dc);
    }

    CommentTextRenderer renderer{"/nonexistent/VELMORA.INI"};
};

// Every tool preview over grid dots and a crossing wire: shown it changes the
// screen, removed it leaves no trace.  The same at 1:2, where the bus pen is
// thinner.
TEST_F(AuditViewDrawing, ToolPreviewsAreRemovedWithoutTrace) {
    Add<CPelkWire>({100, 115}, {300, 115}); // crossed by every preview below
    struct Case {
        const char* what;
        UINT toolKey;
        bool turned; // Ctrl+R after choosing an entry tool
        bool horizontalFirst;
    } cases[] = {
        {"wire, horizontal leg first", 'W', false, true},
        {"wire, vertical leg first", 'W', false, false},
        {"bus", 'B', false, true},
        {"broken line", 'D', false, false},
        {"junction", 'J', false, false},
        {"bus entry", 'N', false, false},
        {"bus entry, turned", 'N', true, false},
        {"wire entry", 'E', false, false},
        {"wire entry, turned", 'E', true, false},
    };
    for (int level : {0, 1}) {
        view->SetZoom(level);
        doc->UpdateAllViews(nullptr);
        view->Invalidate();
        const std::vector<std::uint32_t> clean = ViewPixels();
        for (const Case& c : cases) {
            Key(c.toolKey);
            if (c.turned) automation::Command(ID_EDIT_ROTATE);
            // Turning draws the preview where it stands; take it off before
            // moving it.
            Overlay([&](CDC* dc) { view->DrawToolPreview(dc, FALSE); });
            const std::string what = std::string(c.what) + " at level " + std::to_string(level);
            view->m_ptDragStart = CPoint(100, 100);
            view->m_ptDragCurrent = CPoint(170, 140);
            view->m_bHorizontalFirst = c.horizontalFirst;
            view->m_ptPreview = CPoint(150, 120);
            Overlay([&](CDC* dc) { view->DrawToolPreview(dc, TRUE); });
            EXPECT_TRUE(view->m_bPreviewShown) << what;
            EXPECT_FALSE(ViewPixels() == clean) << what << ": the preview shows";
            Overlay([&](CDC* dc) { view->DrawToolPreview(dc, FALSE); });
            EXPECT_FALSE(view->m_bPreviewShown) << what;
            EXPECT_TRUE(ViewPixels() == clean) << what << ": removed without trace";
            Key('S');
        }
    }
}

// The selection frame and the red image of the selection, for one object
// (drawn object by object) and for a block (blitted from the drag image).
TEST_F(AuditViewDrawing, SelectionFrameAndImageAreRemovedWithoutTrace) {
    Add<CPelkWire>({100, 150}, {300, 150});
    Add<CPelkBus>({200, 100}, {200, 200});
    Add<CPelkDash>({120, 130}, {280, 180});
    view->Invalidate();
    const std::vector<std::uint32_t> clean = ViewPixels();
    struct Case {
        const char* what;
        CRect area; // empty: a click on (150, 150)
        bool image;
    } cases[] = {
        {"one wire", CRect(), false},
        {"a block of three", CRect(90, 90, 310, 210), true},
    };
    for (const Case& c : cases) {
        if (c.area.IsRectEmpty())
            ASSERT_TRUE(doc->SelectObjectAtPoint(CPoint(150, 150))) << c.what;
        else
            ASSERT_EQ(doc->SelectObjectsInRect(c.area), 3) << c.what;
        view->BuildDragImage();
        EXPECT_EQ(view->m_pDragBitmap != nullptr, c.image) << c.what;
        Overlay([&](CDC* dc) {
            view->DrawSelection(dc, doc, kDrawXor, TRUE);
            view->DrawSelectionFrame(dc, doc, TRUE);
        });
        EXPECT_TRUE(view->m_bSelectionShown && view->m_bFrameShown) << c.what;
        EXPECT_FALSE(ViewPixels() == clean) << c.what;
        Overlay([&](CDC* dc) {
            view->DrawSelectionFrame(dc, doc, FALSE);
            view->DrawSelection(dc, doc, kDrawXor, FALSE);
        });
        EXPECT_FALSE(view->m_bSelectionShown || view->m_bFrameShown) << c.what;
        EXPECT_TRUE(ViewPixels() == clean) << c.what << ": removed without trace";
        // Removing what is not shown draws nothing.
        Overlay([&](CDC* dc) { view->DrawSelection(dc, doc, kDrawXor, FALSE); });
        EXPECT_TRUE(ViewPixels() == clean) << c.what << ": a second removal is a no-op";
        doc->FinishEdit();
        view->BuildDragImage(); // no edit pending: the image goes
    }
}

// Zone labels on a 640 x 2000 sheet: columns A, B, C at x = 100, 300, 500
// along the top (text on rows 1 .. 8) and the bottom (rows 1991 .. 1998); rows
// 1 .. 9 and then 0 at y = 100, 300, ... 1900 along the left (columns 2 .. 9)
// and the right (columns 631 .. 638).  The strips between the border lines
// must hold exactly these characters, drawn as the text renderer draws them
// there, and nothing else; yellow on the screen, black on white paper.
TEST_F(AuditViewDrawing, ZoneLabelsFillTheBorderStripsOnScreenAndPaper) {
    CSize size(640, 2000);
    doc->SetSheetSize(255, &size);
    ASSERT_EQ(view->SheetSize(), CSize(640, 2000));
    struct Label {
        int x, y;
        char c;
    };
    std::vector<Label> labels;
    for (int i = 0, x = 100; x < 640; ++i, x += 200) {
        labels.push_back({x, 8, static_cast<char>('A' + i)});
        labels.push_back({x, 1998, static_cast<char>('A' + i)});
    }
    const char rows[] = "1234567890";
    for (int i = 0, y = 100; y < 2000; ++i, y += 200) {
        labels.push_back({2, y, rows[i]});
        labels.push_back({631, y, rows[i]});
    }
    ASSERT_EQ(labels.size(), 26u);
    struct Medium {
        const char* what;
        int mode;
        std::uint32_t paper;
        COLORREF ink;
    } media[] = {{"screen", kDrawNormal, 0x000000, RGB(255, 255, 0)},
                 {"paper", kDrawBlack, 0xFFFFFF, RGB(0, 0, 0)}};
    for (const Medium& m : media) {
        fw::Surface got(640, 2000, fw::Surface::Format::Color32, m.paper);
        fw::Surface want(640, 2000, fw::Surface::Format::Color32, m.paper);
        {
            CDC dc;
            dc.Attach(&got);
            view->m_rcClip = CRect(0, 0, 640, 2000);
            view->DrawSheetBorder(&dc, m.mode);
            dc.Detach();
        }
        {
            CDC dc;
            dc.Attach(&want);
            for (const Label& l : labels)
                renderer.DrawText(nullptr, &dc, l.x, l.y, &l.c, 1, m.ink, static_cast<UINT>(m.mode),
                                  FALSE, TRUE, 1, 1);
            dc.Detach();
        }
        // The four strips inside the outer and inner border lines.
        const CRect strips[] = {CRect(11, 1, 630, 10), CRect(11, 1991, 630, 1999),
                                CRect(1, 11, 10, 1990), CRect(631, 11, 639, 1990)};
        int ink = 0;
        for (const CRect& s : strips)
            for (int y = s.top; y < s.bottom; ++y)
                for (int x = s.left; x < s.right; ++x) {
                    ASSERT_EQ(got.Get(x, y), want.Get(x, y))
                        << m.what << ": pixel (" << x << ", " << y << ")";
                    ink += want.Get(x, y) != m.paper;
                }
        EXPECT_GT(ink, 26 * 8) << m.what << ": the labels were drawn";
    }
}

} // namespace
