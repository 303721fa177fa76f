// Documents and views: CDocument (title, path, modified flag, its views, the
// Open / Save / Save As / Close flow), CView with its drawing and print hooks,
// CScrollView (MM_TEXT scrolling) and the print information record.
//
// A view needs no window: computation lives in view classes and code makes
// temporary views to call it, on any thread.  A windowless view has no frame
// (GetParentFrame gives null) and GetDocument gives what was set.
#pragma once

#include "fw/core/CArchive.h"
#include "fw/core/exceptions.h"
#include "fw/core/CString.h"
#include "fw/core/collections.h"
#include "fw/wnd/Wnd.h"

class CDocTemplate;
class CBrush;
class CView;
class CFrameWnd;
class CDocument;

// What a template hands to the frame and view it creates.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
  public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file's name); bAddToMRU adds it to the
    // recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    virtual void OnChangedViewList(); // closes a document whose last view went

    // Life cycle.
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes to a temporary file in the same folder, then renames it over
    // the original: a failed save leaves the old file and the modified flag.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks "Save changes to %1?" when modified: FALSE when the user cancels
    // or the save failed.
    virtual BOOL SaveModified();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CException* e, BOOL bSaving,
                                         UINT nIDPDefault);
    // Save with the path (or Save As when there is none or bReplace).
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The framework's commands.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE; // deleted when its last view closes
    BOOL m_bEmbedded = FALSE;

  protected:
    DECLARE_MESSAGE_MAP()
};

// The print job of CView's print hooks.
class CPrintDialog;
struct CPrintInfo {
    CPrintDialog* m_pPD = nullptr;
    BOOL m_bDirect = FALSE; // no print dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;
    UINT m_nFromPage = 1, m_nToPage = 0xFFFF, m_nMinPage = 1, m_nMaxPage = 0xFFFF;

    void SetMinPage(UINT n) { m_nMinPage = n; }
    void SetMaxPage(UINT n) { m_nMaxPage = n; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
  public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // For windowless views: the document they compute for.
    void SetDocument(CDocument* pDoc) { m_pDocument = pDoc; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {
        (void)nState, (void)pFrameWnd;
    }
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Shows the print dialog (unless direct) through the printing layer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A view with a window is made with new and deletes itself with it.
    void PostNcDestroy() override { delete this; }

    // Printing commands (through fw::SetPrintHook).
    void OnFilePrint();
    void OnFilePrintPreview();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    void OnSetFocus(CWnd* pOldWnd);

    CDocument* m_pDocument = nullptr;

  protected:
    DECLARE_MESSAGE_MAP()
};

namespace fw {
// Prints (or previews) a view: the printing layer installs it.
using PrintHook = std::function<void(CView* view, bool preview, bool direct)>;
void SetPrintHook(PrintHook hook);
void SetPreparePrintingHook(std::function<bool(CPrintInfo* info)> hook);
} // namespace fw

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
  public:
    CScrollView();

    static const SIZE sizeDefault; // {0, 0}: a tenth of the total (line) or of the page
    // MM_TEXT only: total size, page size and line size in pixels.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const; // logical units (pixels for MM_TEXT)
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  protected:
    void UpdateBars();
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0;
    CSize m_totalLog, m_totalDev, m_pageDev, m_lineDev;
    bool m_insideUpdate = false;
};
