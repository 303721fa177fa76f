// The print preview: a frame over the program that shows the pages of a
// view as they print, rendered by the print loop and drawn scaled to fit,
// with Print, Next Page, Prev Page and Close (keys: Page Down / Right for
// the next page, Page Up / Left for the one before, Esc to close).  The
// program's main window takes no input while it shows.
#pragma once

#include "fw/dlg/Buttons.h"
#include "fw/wnd/Frame.h"
#include "platform/print/Printing.h"

#include <memory>

namespace platform {

// The preview's buttons.
constexpr UINT kPreviewClose = 0xE300;
constexpr UINT kPreviewNext = 0xE302;
constexpr UINT kPreviewPrev = 0xE303;
constexpr UINT kPreviewPrint = 0xE304;

class CPrintPreviewFrame : public CFrameWnd {
  public:
    // Prepares the view for a preview and opens the frame; null when the view
    // declined (or there is no printer).
    static CPrintPreviewFrame* Open(CView* view);
    // The preview showing now, if any.
    static CPrintPreviewFrame* Current();

    UINT CurrentPage() const { return m_page; }
    // The page as rendered at the printer's resolution.
    const fw::Surface& PageImage() const { return m_pages->Page(); }
    // Where the page is drawn, in client coordinates.
    CRect PageRect() const;

    void NextPage();
    void PrevPage();
    // Closes the preview and prints the view as File > Print does.
    void Print();
    // Ends the preview and returns to the view.
    void Close();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnClose();
    void OnDestroy();

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    CPrintPreviewFrame(CView* view);
    ~CPrintPreviewFrame() override;
    // False when the view is gone (the preview then closes).
    bool ViewAlive() const;
    bool ShowPage(UINT page);
    void UpdateButtons();

    CView* m_view;
    bool m_viewHasWindow;
    CWnd* m_disabledMain = nullptr;
    CPrintInfo m_info;
    std::unique_ptr<ViewPagePrinter> m_pages;
    UINT m_page = 1;
    bool m_endKnown = false;              // the view said there is no page after m_page
    std::shared_ptr<fw::Surface> m_shown; // the page scaled to PageRect's size
    CButton m_print, m_next, m_prev, m_close;
};

} // namespace platform
