/*
 * Evaluates the image chain that feeds a BMPOUT part, writes the image to the part's file and
 * shows that file, again on each paint that may write. Consent to replace an existing file takes a
 * detour: MayWrite posts a message and refuses for now, OnAskReplace puts the question and records
 * the answer in m_writable or m_kept, and the repaint it triggers then acts on that answer.
 */
#include <filesystem>

#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"
#include "signals/image/ImageViews.h"

namespace {

// Compares the files themselves, not the spelling of the paths, so two different paths to one file
// match. With the error argument a failure, such as an output file that does not exist yet, gives
// false instead of an exception.
bool SameFile(const CString& a, const CString& b) {
    std::error_code error;
    return std::filesystem::equivalent(a.str(), b.str(), error);
}

} // namespace

IMPLEMENT_DYNCREATE(CBmpOutView, CImageMonitorView)

BEGIN_MESSAGE_MAP(CBmpOutView, CImageMonitorView)
ON_MESSAGE(WM_BMPOUT_ASK_REPLACE, OnAskReplace)
END_MESSAGE_MAP()

void CBmpOutView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A file the user chose to keep is asked about again after a refresh.
    m_kept.clear();
    // m_writable is not cleared here, so consent to replace a file outlasts the refresh.
    CImageMonitorView::OnUpdate(pSender, lHint, pHint);
}

void CBmpOutView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const CString selected = SelectedImagePart(doc, "BMPOUT");
    const CString key = selected.IsEmpty() ? m_strShownPart : selected;
    if (key.IsEmpty()) return;
    CString link, stored;
    {
        const ParamStore& store = doc->m_params;
        auto lock = store.Lock();
        const int r = store.FindRecord("BMPOUT", key);
        if (r < 0 || r >= store.GetCount("BMPOUT")) return;
        link = *store.String("BMPOUT", r, kImageLinkArray);
        stored = *store.String("BMPOUT", r, kBmpOutPathArray);
    }
    // Remembered only once the record is found, so a selection without a record does not displace
    // the part shown before.
    m_strShownPart = key;

    ImageChainRun run = EvaluateImageInput(*doc, link, m_planes);
    if (run.valid) WriteAndShow(pDC, key, stored, run);
    Report(pDC, run);
}

void CBmpOutView::WriteAndShow(CDC* pDC, const CString& partsNo, const CString& stored,
                               ImageChainRun& run) {
    if (stored.IsEmpty()) {
        run.Tell("Output file name of " + partsNo + " is not defined!!  ");
        return;
    }
    // OnDraw has already returned if there is no document, so the pointer is not tested again.
    CPelkDoc& doc = *GetDocument();
    const CString path = ResolveImagePath(doc, stored);
    const CString name = ImageFileName(stored);
    // Never over a file the chain reads from.
    for (const CString& input : run.inputFiles) {
        // Both paths went through ResolveImagePath. The test comes before MayWrite, so the user is
        // not asked about replacing a file that would be refused anyway.
        if (SameFile(path, input)) {
            run.Tell("Output file of " + partsNo + " is an input file of its image chain!!  " +
                     "\r\nChoose another output file.  ");
            return;
        }
    }
    if (!MayWrite(pDC, path)) return;
    // LoadSourceImage stored this header during the evaluation just made, so its width and height
    // fit m_planes. Loading another source between the two steps would break that match.
    const sigformats::BmpImageHeader& header = doc.m_bmpHeader;
    const sigformats::BmpStatus status = sigformats::WriteBmp(
        path, m_planes.Red(), m_planes.Green(), m_planes.Blue(), static_cast<int>(header.Width()),
        static_cast<int>(header.Height()), &header);
    if (status != sigformats::BmpStatus::Ok) {
        run.Tell(name + " " + sigformats::BmpStatusText(status) + ".  ");
        return;
    }
    // The file exists from now on. Without this entry the next paint would take it for a foreign
    // file and ask whether to replace it.
    m_writable.insert(path.str());
    // What the monitor shows is the file as written.
    ShowBitmapFile(pDC, path, CString(), run);
}

bool CBmpOutView::MayWrite(CDC* pDC, const CString& path) {
    if (m_writable.count(path.str()) || !ImageFileExists(path)) return true;
    if (m_kept.count(path.str())) {
        DrawRedLines(pDC, 40, 85, path + " was not replaced.  ");
        return false;
    }
    // No box is opened from inside a paint; the question is posted instead. One path can be
    // pending at a time: another one is refused without a word and gets its turn in a paint after
    // m_askPath is emptied.
    if (m_askPath.IsEmpty() && GetSafeHwnd()) {
        m_askPath = path;
        PostMessage(WM_BMPOUT_ASK_REPLACE);
    }
    return false;
}

LRESULT CBmpOutView::OnAskReplace(WPARAM, LPARAM) {
    const CString path = m_askPath;
    if (path.IsEmpty()) return 0;
    // Paints while the box is up find the question pending and ask nothing.
    if (!m_writable.count(path.str()) && !m_kept.count(path.str())) {
        const int answer =
            AfxMessageBox(path + " already exists.  \r\nDo you want to replace it?  ",
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        (answer == IDYES ? m_writable : m_kept).insert(path.str());
    }
    // Emptied only after the answer is stored, since it marks the question as pending while the
    // box is up. The repaint then writes the file, or draws that it was not replaced.
    m_askPath.Empty();
    Invalidate();
    return 0;
}
