// CDocument: title, path, views, and the Open / Save / Save As / Close flow.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "fw/core/CFile.h"
#include "fw/wnd/App.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/DocTemplate.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"

// Holds a document's title, path and modified flag, keeps the list of views attached to it, and
// runs the open, save and close flow. Saving passes from DoFileSave through DoSave to
// OnSaveDocument, and SaveModified puts the same path behind the question asked before closing.
// When a view is added or removed, OnChangedViewList either closes a document that has lost its
// last view or renumbers its frames. With m_bAutoDelete set, OnCloseDocument deletes the object,
// so nothing may touch the document after that call.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

constexpr UINT kYesNoCancel = 0x03;
constexpr UINT kIconExclamation = 0x30;
constexpr UINT kIconStop = 0x10;

// Takes what follows the last slash of either kind: "/a/b.txt" gives "b.txt", and a path without a
// slash comes back whole.
CString FileNameOf(const CString& path) {
    std::string p = path.GetString();
    size_t slash = p.find_last_of("/\\");
    return CString(slash == std::string::npos ? p.c_str() : p.c_str() + slash + 1);
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views still attached lose their document, not their memory.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    // Takes the document out of the template's list, which would otherwise keep a pointer to freed
    // memory.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    // Stored before the loop, because the frames read it back through GetTitle.
    m_strTitle = lpszTitle ? lpszTitle : "";
    // Frames show the new title.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* v = static_cast<CView*>(m_viewList.GetNext(pos));
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = lpszPathName ? lpszPathName : "";
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    // A view that already points here counts as attached, which keeps it from being listed twice.
    // CView::SetDocument sets that pointer without touching the list, so a view prepared that way
    // is not added by this call.
    if (!pView || pView->m_pDocument == this) return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This may delete the document when the last view has gone, so it must stay the last
    // statement.
    OnChangedViewList();
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* v = GetNextView(pos);
        // The sender is skipped because it made the change itself; a null sender updates every
        // view in the list.
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
    }
}

namespace fw {
// Numbers the frames of a document when it has more than one and updates
// their titles.
void UpdateFrameCounts(CDocument* doc) {
    // Holds each frame once, in the order of its first view, so a frame with two views gets one
    // number.
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
        CView* v = doc->GetNextView(pos);
        if (!CWnd::IsWindow(v)) continue;
        CFrameWnd* f = v->GetParentFrame();
        if (f && std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    }
    int n = 1;
    // Three frames get 1, 2 and 3; a single frame gets 0, which the title code shows as no number.
    for (CFrameWnd* f : frames)
        f->m_nWindow = frames.size() > 1 ? n++ : 0;
    // A second loop, so that no title is built before all the numbers are set.
    for (CFrameWnd* f : frames)
        f->OnUpdateFrameTitle(TRUE);
}
} // namespace fw

void CDocument::OnChangedViewList() {
    // A document whose last view closed goes with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        // The object may be gone after this call, hence the immediate return.
        OnCloseDocument();
        return;
    }
    fw::UpdateFrameCounts(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so emptying the document does not count as a change.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException* e, BOOL bSaving,
                                        UINT) {
    CString msg;
    char reason[256] = "";
    // The buffer starts out empty, so without an exception or a reason the box shows just the
    // first line.
    if (e) e->GetErrorMessage(reason, sizeof reason);
    std::string text = bSaving ? "Failed to save document " : "Failed to open document ";
    text += lpszPathName ? lpszPathName : "";
    text += ".";
    if (reason[0]) {
        text += "\n";
        text += reason;
    }
    fw::ShowBox(text, "", kIconExclamation);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFile file;
    CFileException fe;
    // The file is opened before anything is deleted, so a path that cannot be opened leaves the
    // present contents alone.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while loading: a failed load is not "clean"
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        file.Abort();
        // Drops whatever was read before the error. The modified flag stays set from above.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    // The document goes to a temporary file in the same folder, which is
    // renamed over the original only once it is complete and flushed.
    CFile file;
    CString temp;
    CFileException fe;
    if (!fw::OpenTempFileBeside(lpszPathName, file, &temp, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // The archive passes its buffered data to the file when it closes, so it has to close
        // before the flush. A write error then shows up here, while the original file is still
        // untouched.
        ar.Close();
        file.Flush();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        std::remove(temp.GetString());
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    int err = 0;
    if (!fw::ReplaceFile(temp.GetString(), lpszPathName, &err)) {
        std::remove(temp.GetString());
        // The error number was stored in err before the temporary file was removed, so the report
        // gives the reason the replacement failed.
        CFileException re(CFileException::OsErrorToCause(err), err, lpszPathName);
        ReportSaveLoadException(lpszPathName, &re, TRUE, 0);
        return FALSE;
    }
    // Reached only once the new file is in place; each failure above returns with the flag as it
    // was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Guards against the frames' destruction calling back in.
    BOOL autoDelete = m_bAutoDelete;
    // Without this, the last view to go would enter OnCloseDocument again through RemoveView and
    // OnChangedViewList.
    m_bAutoDelete = FALSE;
    // The frames are collected first because destroying them changes the view list being walked.
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* v = GetNextView(pos);
        if (CFrameWnd* f = v->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    }
    for (CFrameWnd* f : frames)
        if (CWnd::IsWindow(f)) f->DestroyWindow();
    // Windowless views keep pointing at nothing.
    while (!m_viewList.IsEmpty()) {
        CView* v = static_cast<CView*>(m_viewList.RemoveHead());
        v->m_pDocument = nullptr;
    }
    m_bAutoDelete = autoDelete;
    // Called while the object is still whole, so a derived class's override runs; a call from the
    // destructor would not reach it.
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Another frame of this document keeps it open: no prompt.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* v = GetNextView(pos);
        CFrameWnd* f = v->GetParentFrame();
        if (f && f != pFrame) return TRUE;
    }
    return SaveModified();
}

// TRUE means the caller may go on closing. After Yes the answer is that of DoFileSave, so
// cancelling the file dialog also stops the close.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    std::string prompt = std::string("Save changes to ") + name.GetString() + "?";
    switch (fw::ShowBox(prompt, "", kYesNoCancel | kIconExclamation)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE; // No: discard the changes
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        fw::FileDialogRequest req;
        req.open = false;
        req.fileName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (m_pDocTemplate) {
            CString filter, ext;
            m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
            m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
            if (!filter.IsEmpty() && !ext.IsEmpty()) {
                // A filterName of "Text files" and a filterExt of ".txt" give "Text
                // files|*.txt||".
                req.filter = filter + "|*" + ext + "||";
                req.defaultExt = ext;
                // The suggested name gets the document type's extension.
                std::string n = req.fileName.GetString();
                if (n.find('.') == std::string::npos) req.fileName = CString(n.c_str()) + ext;
            }
        }
        req.flags = 0x2 | 0x4;                         // overwrite prompt, hide read-only
        if (!fw::PromptForFileName(req)) return FALSE; // cancelled: not a save
        newName = req.fileName;
    }
    if (!OnSaveDocument(newName)) return FALSE; // the document stays modified
    // With bReplace FALSE the document keeps its own path and title, and the file written is only
    // a copy.
    if (bReplace) SetPathName(newName);
    return TRUE;
}

// Asks for a name when there is no path yet or when the existing file cannot be written. A path
// whose file has vanished is saved under the same name, since write access is tested only for a
// file that exists.
BOOL CDocument::DoFileSave() {
    if (m_strPathName.IsEmpty()) return DoSave(nullptr);
    // A file that cannot be written (read-only) asks for another name.
    if (::access(m_strPathName.GetString(), F_OK) == 0 &&
        ::access(m_strPathName.GetString(), W_OK) != 0)
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    // Last statement, since the document may delete itself here.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}
void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Then the template.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
