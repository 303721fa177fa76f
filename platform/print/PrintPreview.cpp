// The print preview frame: the pages of a view rendered by the print loop at
// the printer's resolution, scaled down to fit the frame.
#include "platform/print/PrintPreview.h"

#include "fw/dlg/MessageBox.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/App.h"
#include "fw/wnd/WndDC.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Set once a frame has its window, and cleared when that frame is destroyed.
CPrintPreviewFrame* g_current = nullptr;

constexpr int kBarHeight = 30;   // the button strip at the top
constexpr int kMargin = 10;      // around the page
constexpr int kButtonWidth = 80; // and each button's
constexpr COLORREF kBackground = RGB(128, 128, 128);
constexpr COLORREF kBar = RGB(212, 208, 200);

// The source into a smaller (or equal) destination: each destination pixel
// is the mean of the source pixels it covers, so thin lines stay visible.
void ScaleInto(const fw::Surface& src, fw::Surface& dst) {
    const int sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    for (int dy = 0; dy < dh; ++dy) {
        // The product is taken in 64 bits so large sides cannot overflow. Scaling 10 rows to 4
        // gives the ranges 0-2, 2-5, 5-7 and 7-10, end excluded: they meet without gaps, so each
        // source row counts once.
        const int y0 = static_cast<int>(static_cast<long long>(dy) * sh / dh);
        // Covers at least one row even if the destination is larger, so n below is never zero.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(dy + 1) * sh / dh));
        std::uint32_t* out = dst.Row(dy);
        for (int dx = 0; dx < dw; ++dx) {
            const int x0 = static_cast<int>(static_cast<long long>(dx) * sw / dw);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<long long>(dx + 1) * sw / dw));
            std::uint64_t r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* row = src.Row(y);
                for (int x = x0; x < x1; ++x) {
                    // A monochrome surface stores zero or nonzero, so nonzero is widened to white
                    // before averaging; fine black lines then come out grey.
                    std::uint32_t v = src.IsMono() ? (row[x] ? 0xFFFFFFu : 0u) : row[x];
                    r += (v >> 16) & 0xFF;
                    g += (v >> 8) & 0xFF;
                    b += v & 0xFF;
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
            out[dx] = static_cast<std::uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n));
        }
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CPrintPreviewFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_COMMAND(kPreviewPrint, Print)
ON_COMMAND(kPreviewNext, NextPage)
ON_COMMAND(kPreviewPrev, PrevPage)
ON_COMMAND(kPreviewClose, Close)
END_MESSAGE_MAP()

CPrintPreviewFrame::CPrintPreviewFrame(CView* view)
    : m_view(view), m_viewHasWindow(view && view->m_hWnd) {
    // Must be set before PreparePrint, which shows the print dialog unless the info is for a
    // preview.
    m_info.m_bPreview = TRUE;
}

CPrintPreviewFrame::~CPrintPreviewFrame() {
    // Covers a frame deleted without passing through OnDestroy.
    if (g_current == this) g_current = nullptr;
}

CPrintPreviewFrame* CPrintPreviewFrame::Current() {
    return g_current;
}

CPrintPreviewFrame* CPrintPreviewFrame::Open(CView* view) {
    if (!view) return nullptr;
    // Closing the earlier preview also ends its view's printing before this one prepares its own.
    if (g_current) g_current->Close(); // one preview at a time
    auto* frame = new CPrintPreviewFrame(view);
    fw::PrinterSelection printer;
    // Until the window exists this function owns the frame, so the failure paths delete it.
    if (!PreparePrint(view, frame->m_info, printer)) {
        delete frame;
        return nullptr;
    }
    const PageFormat format = PageFormatOf(printer);
    if (!format.IsValid()) {
        AfxMessageBox(UnknownPaper(printer).c_str(), MB_ICONEXCLAMATION, BoxText::Utf8);
        delete frame;
        return nullptr;
    }
    frame->m_pages = std::make_unique<ViewPagePrinter>(view, frame->m_info, format);
    // Begin narrows the page range to the pages the view has, so the first page is read only
    // afterwards.
    frame->m_pages->Begin();
    frame->m_page = frame->m_info.GetFromPage();
    // Rendered before the window is created, so that the first layout and paint already have a
    // page to measure.
    frame->m_pages->Render(frame->m_page);

    CWnd* main = AfxGetMainWnd();
    if (!frame->Create(nullptr, "Print Preview", WS_OVERLAPPEDWINDOW)) {
        frame->m_pages->End();
        delete frame; // no window: nothing deletes it otherwise
        return nullptr;
    }
    g_current = frame;
    // Only a window that was enabled is disabled and remembered. One that something else had
    // disabled is thus not enabled by OnDestroy.
    if (CWnd::IsWindow(main) && main != frame && main->IsWindowEnabled()) {
        main->EnableWindow(FALSE);
        frame->m_disabledMain = main;
    }
    frame->UpdateButtons();
    frame->ShowWindow(SW_SHOW);
    frame->BringWindowToTop();
    frame->SetActiveWindow();
    frame->SetFocus();
    return frame;
}

int CPrintPreviewFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
    struct {
        CButton& button;
        const char* text;
        UINT id;
    } buttons[] = {{m_print, "Print...", kPreviewPrint},
                   {m_next, "Next Page", kPreviewNext},
                   {m_prev, "Prev Page", kPreviewPrev},
                   {m_close, "Close", kPreviewClose}};
    // The buttons run left to right in table order, at x = 4, 88, 172 and 256.
    int x = 4;
    for (auto& b : buttons) {
        if (!b.button.Create(b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                             CRect(x, 4, x + kButtonWidth, kBarHeight - 4), this, b.id))
            return -1;
        x += kButtonWidth + 4;
    }
    return 0;
}

void CPrintPreviewFrame::RecalcLayout(BOOL bNotify) {
    CFrameWnd::RecalcLayout(bNotify);
    m_shown.reset(); // scaled again for the new size
    Invalidate(FALSE);
}

// A view that had no window when the preview opened always counts as alive, since there is no
// window to test.
bool CPrintPreviewFrame::ViewAlive() const {
    return !m_viewHasWindow || CWnd::IsWindow(m_view);
}

CRect CPrintPreviewFrame::PageRect() const {
    CRect client;
    GetClientRect(&client);
    const int availW = client.Width() - 2 * kMargin;
    const int availH = client.Height() - kBarHeight - 2 * kMargin;
    const fw::Surface& page = m_pages->Page();
    // An empty rectangle tells OnPaint that there is no room for a page.
    if (availW <= 0 || availH <= 0 || page.Width() <= 0 || page.Height() <= 0) return CRect();
    // The largest size of the page's proportions that fits.
    int w = availW;
    // With 780 x 560 available, a 2480 x 3508 page at full width would be 1103 high. That is too
    // tall, so the height becomes 560 and the width 395.
    int h = static_cast<int>(static_cast<long long>(page.Height()) * w / page.Width());
    if (h > availH) {
        h = availH;
        w = static_cast<int>(static_cast<long long>(page.Width()) * h / page.Height());
    }
    // A very long, narrow page could round down to zero.
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int left = (client.Width() - w) / 2;
    const int top = kBarHeight + (client.Height() - kBarHeight - h) / 2;
    return CRect(left, top, left + w, top + h);
}

// Returns true only when the requested page is now showing. On a refusal the current page is
// rendered again, so m_pages and m_page stay in step.
bool CPrintPreviewFrame::ShowPage(UINT page) {
    if (!ViewAlive()) {
        // Posted rather than closed at once, because the callers still use this frame after the
        // return.
        PostMessage(WM_CLOSE);
        return false;
    }
    bool shown = m_pages->Render(page);
    if (shown)
        m_page = page;
    else
        m_pages->Render(m_page); // the page before is the last one
    // The next page usually has the same size, so the size test in OnPaint would not notice the
    // change.
    m_shown.reset();
    UpdateButtons();
    Invalidate(FALSE);
    return shown;
}

void CPrintPreviewFrame::NextPage() {
    if (m_endKnown || m_page >= m_info.GetToPage()) return;
    if (!ShowPage(m_page + 1)) m_endKnown = true;
}

void CPrintPreviewFrame::PrevPage() {
    // Page numbers are unsigned; this test also keeps m_page - 1 from wrapping round.
    if (m_page <= m_info.GetFromPage()) return;
    // The page being left lies ahead again, so Next Page has somewhere to go.
    m_endKnown = false;
    ShowPage(m_page - 1);
}

void CPrintPreviewFrame::UpdateButtons() {
    if (!m_hWnd) return;
    m_next.EnableWindow(!m_endKnown && m_page < m_info.GetToPage());
    m_prev.EnableWindow(m_page > m_info.GetFromPage());
    CString title;
    title.Format("Print Preview - Page %u", m_page);
    SetWindowText(title);
}

void CPrintPreviewFrame::Print() {
    // Copied to locals because Close destroys the frame, and its members with it.
    CView* view = m_view;
    const bool windowed = m_viewHasWindow;
    const bool alive = ViewAlive();
    Close(); // this frame is gone from here on
    if (!alive) return;
    // Through the view's own command, so it prepares the printer as for
    // File > Print.
    if (windowed)
        view->PostMessage(WM_COMMAND, ID_FILE_PRINT);
    else
        PrintView(view, false);
}

void CPrintPreviewFrame::Close() {
    // A frame with a window goes by way of its window's destruction; one without has to delete
    // itself. Callers must not touch the frame afterwards.
    if (m_hWnd)
        DestroyWindow(); // OnDestroy ends the preview
    else
        delete this;
}

void CPrintPreviewFrame::OnDestroy() {
    // However the frame goes, the view's printing ends (unless the view went
    // first) and the program takes input again.
    if (m_pages) {
        // End calls into the view, so it is skipped when the view has gone. Forget then keeps the
        // page printer's destructor from trying again.
        if (ViewAlive()) m_pages->End();
        m_pages->Forget();
    }
    if (g_current == this) g_current = nullptr;
    // Comes before the activation below, since a disabled window cannot take the keyboard focus.
    if (CWnd::IsWindow(m_disabledMain)) m_disabledMain->EnableWindow(TRUE);
    m_disabledMain = nullptr;
    if (m_viewHasWindow && CWnd::IsWindow(m_view)) {
        if (CWnd* top = m_view->GetTopLevelParent()) top->SetActiveWindow();
        m_view->SetFocus();
    }
    CFrameWnd::OnDestroy();
}

void CPrintPreviewFrame::OnClose() {
    Close();
}

// Sees keys before they are dispatched, so paging works even while one of the buttons has the
// focus.
BOOL CPrintPreviewFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_NEXT:
        case VK_RIGHT:
        case VK_DOWN:
            NextPage();
            return TRUE;
        case VK_PRIOR:
        case VK_LEFT:
        case VK_UP:
            PrevPage();
            return TRUE;
        case VK_ESCAPE:
            // The frame may be gone after this, so the method returns at once without reaching the
            // base class.
            Close();
            return TRUE;
        default:
            break;
        }
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CPrintPreviewFrame::OnEraseBkgnd(CDC*) {
    return TRUE; // OnPaint covers everything
}

void CPrintPreviewFrame::OnPaint() {
    // Constructed before any early return: it validates the window, and without that WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(CRect(0, 0, client.right, kBarHeight), kBar);
    dc.FillSolidRect(CRect(0, kBarHeight, client.right, client.bottom), kBackground);
    if (!m_pages) return;
    if (!ViewAlive()) {
        PostMessage(WM_CLOSE); // its document has closed
        return;
    }
    const CRect page = PageRect();
    if (page.IsRectEmpty()) return;
    // The scaled copy is kept between paints, so uncovering the window does not average the whole
    // page again.
    if (!m_shown || m_shown->Width() != page.Width() || m_shown->Height() != page.Height()) {
        m_shown = std::make_shared<fw::Surface>(page.Width(), page.Height());
        ScaleInto(m_pages->Page(), *m_shown);
    }
    CBitmap bitmap;
    bitmap.Attach(m_shown);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.BitBlt(page.left, page.top, page.Width(), page.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC before either of them is destroyed.
    memory.SelectObject(old);
    // A thin frame around the sheet.
    dc.FillSolidRect(CRect(page.left - 1, page.top - 1, page.right + 1, page.top), 0);
    // The frame lies one pixel outside the page: for a page from x = 100 to 200, the sides are
    // drawn at 99 and 200.
    dc.FillSolidRect(CRect(page.left - 1, page.bottom, page.right + 1, page.bottom + 1), 0);
    dc.FillSolidRect(CRect(page.left - 1, page.top, page.left, page.bottom), 0);
    dc.FillSolidRect(CRect(page.right, page.top, page.right + 1, page.bottom), 0);
}

// The result can be dropped because the frame looks after its own lifetime, and Current finds it
// while it shows.
void PreviewView(CView* view) {
    CPrintPreviewFrame::Open(view);
}

} // namespace platform
