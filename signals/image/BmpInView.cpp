/*
 * Paints the BMPIN monitor and supplies the drawing and reporting steps that the image monitors
 * share. On a paint, the view picks a BMPIN entry, copies its strings while the store is locked,
 * then reads the file and draws it after the lock is gone. What goes wrong is gathered in an
 * ImageChainRun, and Report runs last so that its red text lies over the picture.
 */
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"
#include "signals/image/ImageViews.h"

// A null keyword accepts a selected part of whatever name. The result is empty when nothing is
// selected, when the selection is not a CPelkPart, or when its name differs from keyword.
CString SelectedImagePart(CPelkDoc* doc, const char* keyword) {
    auto* part = doc ? dynamic_cast<CPelkPart*>(doc->GetSelectedObject()) : nullptr;
    if (!part || (keyword && part->m_pszPartName != keyword)) return CString();
    return part->m_pszPartNumber;
}

// --- CImageMonitorView --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImageMonitorView, CMonitorView)

bool CImageMonitorView::Report(CDC* pDC, const ImageChainRun& run) {
    OfflineRunResult told;
    told.messages = run.messages;
    told.fileRequests = run.fileRequests;
    ReportRun(pDC, told);
    // ReportRun gets the whole lists, but the monitor has room for one text: the first message, or
    // the first file request when there is no message.
    if (!run.messages.empty())
        DrawRedLines(pDC, 40, 85, run.messages.front().text);
    else if (!run.fileRequests.empty())
        DrawRedLines(pDC, 40, 85, run.fileRequests.front().name + " can not be found!!  ");
    return run.valid;
}

bool CImageMonitorView::ShowBitmapFile(CDC* pDC, const CString& stored,
                                       const CString& bmpInPartNumber, ImageChainRun& told) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return false;
    // A run of its own, because ReadImageFile resets valid and replaces the header. CBmpOutView
    // passes the run of its evaluated chain as told, and that must keep both; just the messages
    // and requests are merged into it below.
    ImageChainRun shown;
    bool drawn = ReadImageFile(*doc, stored, bmpInPartNumber, m_planes, shown);
    if (drawn) {
        drawn = MakeImageBitmap(m_planes, static_cast<int>(shown.header.Width()),
                                static_cast<int>(shown.header.Height()), m_shown);
        if (drawn)
            DrawImageBitmap(pDC, m_shown, 0, 0);
        else
            shown.Tell(ImageFileName(stored) + " is too large to be shown.  ");
    }
    told.messages.insert(told.messages.end(), shown.messages.begin(), shown.messages.end());
    told.fileRequests.insert(told.fileRequests.end(), shown.fileRequests.begin(),
                             shown.fileRequests.end());
    return drawn;
}

// --- CBmpInView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBmpInView, CImageMonitorView)

void CBmpInView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const CString selected = SelectedImagePart(doc, "BMPIN");
    // With no BMPIN selected, the part shown last stays on the monitor.
    const CString key = selected.IsEmpty() ? m_strShownPart : selected;
    // The part's entry, or for a part without one the first free entry,
    // where the parameter dialog keeps the file of an unnumbered part.
    ParamStore& store = doc->m_params;
    CString stored, shownPart;
    {
        auto lock = store.Lock();
        const int r = store.FindArrayEntry("BMPIN", key);
        if (r < 0) return;
        stored = *store.String("BMPIN", r, kBmpInPathArray);
        shownPart = *store.String("BMPIN", r, kImageNameArray);
    }
    // An entry without a part number leaves the remembered part as it was. If it has no path
    // either, nothing is drawn and nothing is told.
    if (!shownPart.IsEmpty()) m_strShownPart = shownPart;
    ImageChainRun run;
    if (!stored.IsEmpty())
        ShowBitmapFile(pDC, stored, shownPart, run);
    else if (!shownPart.IsEmpty())
        run.Tell("Input file name of " + shownPart + " is not defined!!  ");
    Report(pDC, run);
}

void CBmpInView::PlotGraph(CDC* dc, int x0, int y0, const double* data, BYTE red, BYTE green,
                           BYTE blue) const {
    ::PlotGraph(dc, x0, y0, data, RGB(red, green, blue), m_graph);
}
