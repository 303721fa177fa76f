// What every monitor view shares: the initial scroll sizes, printing (which
// monitors offer it, the page mapping and font), the once-per-type "No Parts
// Number" box, and run messages shown once per condition.
#include <gtest/gtest.h>

#include <memory>

#include "sim/blocks/ArithmeticBlocks.h"
#include "sim/blocks/DelayBlock.h"
#include "sim/blocks/FunctionBlocks.h"
#include "sim/blocks/QtzBlock.h"
#include "sim/blocks/RateBlocks.h"
#include "tests/sim/BlockTestSupport.h"

namespace {

using namespace block_test;

// Monitors of the shapes other parts have: one that draws a 1000 x 700
// rectangle and notes the font it draws with, one that keeps its 100 x 100
// scroll size, one without a parts number of help type 5.
class CPageView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CPageView)
  public:
    void OnDraw(CDC* pDC) override {
        pDC->Rectangle(0, 0, 1000, 700);
        if (CFont* f = pDC->GetCurrentFont()) f->GetLogFont(&font);
    }
    LOGFONT font{};
};
IMPLEMENT_DYNCREATE(CPageView, CPrintableMonitorView)

class CUnfittedView : public CMonitorView {
    DECLARE_DYNCREATE(CUnfittedView)
  public:
    void OnDraw(CDC*) override {}

  protected:
    Fit InitialFit() const override { return Fit::None; }
};
IMPLEMENT_DYNCREATE(CUnfittedView, CMonitorView)

class CNumberlessView : public CMonitorView {
    DECLARE_DYNCREATE(CNumberlessView)
  public:
    void OnDraw(CDC* pDC) override { drewRed = DrawNoPartsNumber(pDC, partsNo, helpIndex); }
    CString partsNo;
    int helpIndex = 5;
    bool drewRed = false;
};
IMPLEMENT_DYNCREATE(CNumberlessView, CMonitorView)

class MonitorViewTest : public BlockFixture {
  protected:
    struct Sizes {
        CSize total, page, line;
    };
    Sizes ScrollSizes(CScrollView* v) {
        int mode = 0;
        Sizes s{};
        v->GetDeviceScrollSizes(mode, s.total, s.page, s.line);
        EXPECT_EQ(mode, MM_TEXT);
        return s;
    }
    // A monitor whose client area is exactly w x h (the frame is grown by
    // what its borders and the view's take).
    template <class V> V* Bare(int w, int h) {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(f->Create(nullptr, "M1", WS_POPUP | WS_VISIBLE, CRect(0, 0, w, h)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = V{}.GetRuntimeClass();
        ctx.m_pCurrentDoc = doc;
        auto* v = static_cast<V*>(f->CreateView(&ctx));
        f->RecalcLayout();
        CRect rc;
        v->GetClientRect(&rc);
        f->MoveWindow(0, 0, 2 * w - rc.Width(), 2 * h - rc.Height());
        f->RecalcLayout();
        v->GetClientRect(&rc);
        EXPECT_EQ(rc.Size(), CSize(w, h));
        v->OnInitialUpdate();
        return v;
    }
};

TEST_F(MonitorViewTest, InitialUpdateFitsTheScrollSizesToTheWindowOnce) {
    const struct {
        int w, h;
        CSize page, line;
    } cases[] = {
        {1000, 600, {900, 540}, {90, 54}},
        {700, 650, {630, 585}, {63, 58}},
        // Only the width counts here: narrower than the 100 x 100 of the
        // first step, the window shows a horizontal bar before the fit.
        {9, 300, {8, -1}, {0, -1}},
    };
    for (const auto& c : cases) {
        CAdderView* v = Bare<CAdderView>(c.w, c.h);
        Sizes s = ScrollSizes(v);
        EXPECT_EQ(s.total, CSize(1024, 1024)) << c.w;
        if (c.page.cy < 0) s.page.cy = s.line.cy = -1;
        EXPECT_EQ(s.page, c.page) << c.w;
        EXPECT_EQ(s.line, c.line) << c.w;
        // Resizing later does not fit again.
        v->GetParentFrame()->MoveWindow(0, 0, 400, 300);
        EXPECT_EQ(ScrollSizes(v).page.cx, c.page.cx) << c.w;
    }
    // A monitor that does not fit keeps 100 x 100 whatever its window.
    EXPECT_EQ(ScrollSizes(Bare<CUnfittedView>(1000, 600)).total, CSize(100, 100));
}

TEST_F(MonitorViewTest, OnlyPrintableMonitorsOfferPrintAndPreview) {
    struct Case {
        const char* what;
        std::unique_ptr<CView> view;
        bool printable;
    };
    Case cases[] = {
        {"ADDER", std::make_unique<CAdderView>(), false},
        {"SUBTR", std::make_unique<CSubtrView>(), false},
        {"MULTIP", std::make_unique<CMultipView>(), false},
        {"MULTI2", std::make_unique<CMulti2View>(), false},
        {"DELAY", std::make_unique<CDelayView>(), false},
        {"QTZ", std::make_unique<CQtzView>(), false},
        {"DECIM", std::make_unique<CDecimView>(), true},
        {"INTPL", std::make_unique<CIntplView>(), true},
        {"FUNCABS", std::make_unique<CFuncAbsView>(), true},
        {"FUNCPOLY", std::make_unique<CFuncPolyView>(), true},
    };
    for (Case& c : cases)
        for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
            CCmdUI ui;
            ui.m_nID = id;
            ui.DoUpdate(c.view.get(), TRUE);
            EXPECT_EQ(ui.m_enabled, c.printable) << c.what << " " << id;
        }
}

TEST_F(MonitorViewTest, PrintRunsOnlyInPrintableMonitors) {
    std::vector<std::pair<CView*, bool>> printed;
    fw::SetPrintHook([&](CView* v, bool preview, bool) { printed.push_back({v, preview}); });
    CDecimView* decim = Monitor<CDecimView>("DC1");
    CAdderView* adder = Monitor<CAdderView>("AD1");
    decim->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    decim->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    adder->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    adder->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    fw::SetPrintHook(nullptr);
    EXPECT_EQ(printed, (std::vector<std::pair<CView*, bool>>{{decim, false}, {decim, true}}));
    // The print dialog decides: cancelled, nothing is prepared.
    fw::SetPreparePrintingHook([](CPrintInfo*) { return false; });
    CPrintInfo info;
    EXPECT_FALSE(decim->OnPreparePrinting(&info));
    fw::SetPreparePrintingHook([](CPrintInfo*) { return true; });
    EXPECT_TRUE(decim->OnPreparePrinting(&info));
    fw::SetPreparePrintingHook(nullptr);
}

TEST_F(MonitorViewTest, APrintedPageEnlargesTheScreenDrawingFiveAcrossAndSixDown) {
    CPageView* v = Monitor<CPageView>("PG1");
    fw::Surface page(6000, 5000, fw::Surface::Format::Color32, 0xFFFFFF);
    CRecordingDC dc;
    dc.Attach(&page);
    dc.SetPrinting(true);
    CPrintInfo info;
    CFont* before = dc.GetCurrentFont();
    v->OnPrint(&dc, &info);
    const auto rects = dc.RecordsOf(fw::GdiCall::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].device, (std::vector<CPoint>{{0, 0}, {5000, 4200}}));
    EXPECT_EQ(v->font.lfHeight, 12);
    EXPECT_EQ(v->font.lfWidth, 6);
    EXPECT_EQ(dc.GetCurrentFont(), before) << "the page's font is given back";
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
}

TEST_F(MonitorViewTest, NoPartsNumberBoxOncePerTypeAndTheRedLineEveryTime) {
    const std::string help =
        "No Parts Number for this component. Please note  \r\n(1) The maximum use of same "
        "component is TEN.  \r\n(2) The Parts Number should not be a blank.  \r\nPlease edit "
        "the schematic and SAVE it again.  ";
    CNumberlessView* first = Monitor<CNumberlessView>("");
    CNumberlessView* second = Monitor<CNumberlessView>("");
    CNumberlessView* other = Monitor<CNumberlessView>("");
    other->helpIndex = 6;
    for (CNumberlessView* v : {first, first, second}) {
        Drawing d;
        v->OnDraw(&d.dc);
        EXPECT_TRUE(v->drewRed);
        EXPECT_EQ(d.Texts(),
                  (std::vector<Drawing::Text>{{40, 85, "No Parts Number for this component!!"}}));
        EXPECT_EQ(d.FindText("No Parts Number for this component!!")->textColour, RGB(255, 0, 0));
        EXPECT_EQ(d.dc.GetTextColor(), RGB(0, 0, 0));
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{help}) << "one box for type 5";
    EXPECT_EQ(doc->m_bShowNoNumberHelp[5], 0);
    EXPECT_EQ(doc->m_bShowNoNumberHelp[6], 1);
    {
        // Printing shows no box.
        Drawing d;
        d.dc.SetPrinting(true);
        other->OnDraw(&d.dc);
        EXPECT_TRUE(Boxes().empty());
    }
    Drawing d;
    other->OnDraw(&d.dc);
    EXPECT_EQ(Boxes(), std::vector<std::string>{help}) << "type 6 has a box of its own";
    // With a parts number the monitor draws as usual.
    first->partsNo = "FF1";
    Drawing numbered;
    first->OnDraw(&numbered.dc);
    EXPECT_FALSE(first->drewRed);
    EXPECT_TRUE(numbered.Texts().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MonitorViewTest, RunMessagesAreShownOncePerConditionUntilTheSchematicChanges) {
    CNumberlessView* v = Monitor<CNumberlessView>("M1");
    OfflineRunResult run;
    run.messages.push_back({"First condition.  "});
    run.messages.push_back({"Second condition.  "});
    Drawing d;
    v->ReportRun(&d.dc, run);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"First condition.  ", "Second condition.  "}));
    v->ReportRun(&d.dc, run); // the repaint after the boxes
    EXPECT_TRUE(Boxes().empty());
    run.messages.pop_back(); // the second condition went away, and comes back
    v->ReportRun(&d.dc, run);
    run.messages.push_back({"Second condition.  "});
    v->ReportRun(&d.dc, run);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Second condition.  "});
    v->OnUpdate(nullptr, 0, nullptr); // analysed again: everything may be told again
    v->ReportRun(&d.dc, run);
    EXPECT_EQ(Boxes().size(), 2u);
}

} // namespace
