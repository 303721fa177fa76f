/*
 * Connects monitor windows to the offline engine and to the user. A view asks for a signal, the
 * run is made on its document, and messages are shown while missing files are queued. The queue is
 * worked off later from a posted message, which stores the chosen locations and updates the views
 * so that they can run again. Sets of text keys remember what was shown or declined, and an update
 * of the view clears them. The printable variant enables the print commands and scales the drawing
 * for the page.
 */
#include "sim/monitor/MonitorView.h"

#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"

CPelkDoc* SimDocument() {
    CPelkView* view = ThePelkViewEnv().m_pSchematicView;
    return view ? view->GetDocument() : nullptr;
}

void ShowNoPartsNumberHelp(CPelkDoc& doc, int helpIndex) {
    if (helpIndex < 0 || helpIndex >= kShowNoNumberHelpCount) return;
    if (!doc.m_bShowNoNumberHelp[helpIndex]) return;
    // Cleared before the box opens, because a modal box lets paint messages through and a redraw
    // could come back here.
    doc.m_bShowNoNumberHelp[helpIndex] = 0;
    AfxMessageBox(
        "No Parts Number for this component. Please note  \r\n(1) The maximum use of same "
        "component is TEN.  \r\n(2) The Parts Number should not be a blank.  \r\nPlease "
        "edit the schematic and SAVE it again.  ",
        MB_OK | MB_ICONEXCLAMATION);
}

void MarkParamsOnlyModified(CPelkDoc& doc) {
    // Must read the flag before SetModifiedFlag changes it. A document already modified in another
    // way has the params-only mark at 0 and keeps it.
    if (!doc.IsModified() || doc.m_bParamsOnlyModified) doc.m_bParamsOnlyModified = 1;
    doc.SetModifiedFlag(TRUE);
}

// --- CMonitorView -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMonitorView, CScrollView)

BEGIN_MESSAGE_MAP(CMonitorView, CScrollView)
ON_MESSAGE(WM_MONITOR_ASK_FILES, OnAskForFiles)
ON_COMMAND(ID_FILE_PRINT, OnPrintNotOffered)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintNotOffered)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintNotOffered)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrintNotOffered)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdatePrintNotOffered)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrintNotOffered)
END_MESSAGE_MAP()

CPelkDoc* CMonitorView::GetDocument() const {
    return dynamic_cast<CPelkDoc*>(CScrollView::GetDocument());
}

CPelkDoc* CMonitorView::StoreDocument() const {
    CPelkDoc* doc = GetDocument();
    return doc ? doc : SimDocument();
}

ParamStore& CMonitorView::StoreOf(CPelkDoc& doc) {
    return doc.m_params;
}

CString CMonitorView::ViewTitle() const {
    CString title;
    if (CFrameWnd* frame = GetParentFrame()) frame->GetWindowText(title);
    return title;
}

void CMonitorView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, InitialScrollSize());
    if (InitialFit() == Fit::Common) FitScrollSizes();
}

void CMonitorView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // The schematic was analysed or changed: every condition may be told again.
    m_shownRun.clear();
    m_shownOwn.clear();
    m_declinedFiles.clear();
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

void CMonitorView::FitScrollSizes() {
    CRect rc;
    GetClientRect(&rc);
    // A client area of 800 x 600 gives pages of 720 x 540 and lines of 72 x 54.
    const CSize page(9 * rc.Width() / 10, 9 * rc.Height() / 10);
    const CSize line(page.cx / 10, page.cy / 10);
    SetScrollSizes(MM_TEXT, CSize(1024, 1024), page, line);
}

bool CMonitorView::DrawNoPartsNumber(CDC* pDC, const CString& partsNo, int helpIndex, CPoint at) {
    if (!partsNo.IsEmpty()) return false;
    CPelkDoc* doc = GetDocument();
    if (doc && !pDC->IsPrinting()) ShowNoPartsNumberHelp(*doc, helpIndex);
    const COLORREF old = pDC->SetTextColor(RGB(255, 0, 0));
    pDC->TextOut(at.x, at.y, "No Parts Number for this component!!");
    pDC->SetTextColor(old);
    return true;
}

OfflineRunResult CMonitorView::RunSignal(CDC* pDC, const CString& partsNo, int extraRunLength) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return {};
    OfflineRunResult run = RunOffline(*doc, partsNo, extraRunLength);
    ReportRun(pDC, run);
    return run;
}

void CMonitorView::ReportRun(CDC* pDC, const OfflineRunResult& run) {
    // Printing opens no boxes and leaves the remembered texts as they are.
    if (pDC && pDC->IsPrinting()) return;
    std::set<std::string> now;
    for (const RunMessage& m : run.messages) {
        const std::string key = m.text.str();
        now.insert(key);
        if (!m_shownRun.count(key)) AfxMessageBox(m.text, m.type);
    }
    // Holds the texts of this run alone: one that stays is shown once, one that goes away and
    // returns is shown again.
    m_shownRun = std::move(now);
    bool ask = false;
    for (const FileRequest& r : run.fileRequests) {
        // The path is part of the key, so a declined file is asked for again once the record names
        // another path.
        const std::string key =
            std::string(r.keyword) + "\n" + r.partsNo.str() + "\n" + r.path.str();
        if (m_declinedFiles.count(key)) continue;
        bool queued = false;
        for (const FileRequest& p : m_pendingFiles)
            queued = queued || (p.partsNo == r.partsNo && p.path == r.path);
        if (!queued) m_pendingFiles.push_back(r);
        ask = true;
    }
    // Posted, not called, so the dialogs open after the current drawing has returned. A second
    // message for the same queue finds it empty and does nothing.
    if (ask && GetSafeHwnd()) PostMessage(WM_MONITOR_ASK_FILES);
}

void CMonitorView::ShowOnce(const CString& text, UINT type) {
    if (m_shownOwn.insert(text.str()).second) AfxMessageBox(text, type);
}

void CMonitorView::OnUpdatePrintNotOffered(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

LRESULT CMonitorView::OnAskForFiles(WPARAM, LPARAM) {
    std::vector<FileRequest> requests;
    // Takes the queue in one step: requests added while a dialog is open go to the emptied member
    // and do not disturb this loop.
    requests.swap(m_pendingFiles);
    CPelkDoc* doc = GetDocument();
    bool relocated = false;
    for (const FileRequest& r : requests) {
        CString prompt = r.name + " can not be found!!  \r\nPlease point out its location.  ";
        AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION);
        CFileDialog dlg(TRUE, nullptr, r.name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, r.filter);
        if (dlg.DoModal() != IDOK || !doc) {
            m_declinedFiles.insert(std::string(r.keyword) + "\n" + r.partsNo.str() + "\n" +
                                   r.path.str());
            continue;
        }
        // Locked after the dialog closes, so the store is free while the user chooses; the record
        // is looked up afresh because it may have moved or gone by then.
        auto lock = doc->m_params.Lock();
        const int rec = doc->m_params.FindRecord(r.keyword, r.partsNo);
        if (rec < 0) continue;
        if (CString* path = doc->m_params.String(r.keyword, rec, r.pathString))
            *path = dlg.GetPathName();
        if (CString* name = doc->m_params.String(r.keyword, rec, r.nameString))
            *name = dlg.GetFileName();
        relocated = true;
    }
    if (relocated && doc) {
        // The schematic file keeps the new location.
        MarkParamsOnlyModified(*doc);
        // Reaches OnUpdate, which forgets the declined files too, so one cancelled in this round
        // can be asked for again.
        doc->UpdateAllViews(nullptr);
    }
    return 0;
}

// --- CPrintableMonitorView ----------------------------------------------------------

IMPLEMENT_DYNAMIC(CPrintableMonitorView, CMonitorView)

BEGIN_MESSAGE_MAP(CPrintableMonitorView, CMonitorView)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrint)
END_MESSAGE_MAP()

void CPrintableMonitorView::OnUpdatePrint(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

BOOL CPrintableMonitorView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CPrintableMonitorView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    // Set first, because the extents are ignored in fixed modes such as MM_TEXT.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    // One logical unit becomes 5 device units across (500 / 100) and 6 down (300 / 50), so text at
    // (20, 10) lands at (100, 60) and a font height of 12 covers 72.
    pDC->SetWindowExt(100, 50);
    pDC->SetViewportOrg(0, 0);
    pDC->SetViewportExt(500, 300);
    LOGFONT lf{};
    if (CFont* current = pDC->GetCurrentFont()) current->GetLogFont(&lf);
    lf.lfHeight = 12;
    lf.lfWidth = 6;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    CScrollView::OnPrint(pDC, pInfo);
    // The old font goes back before the local one is destroyed, as a GDI font must not be deleted
    // while selected.
    pDC->SelectObject(old);
}
