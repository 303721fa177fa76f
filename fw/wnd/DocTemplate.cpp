// Document templates: creating a document, its frame and view by run-time
// class, opening and numbering documents.
#include <string>

#include "fw/wnd/App.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/DocTemplate.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"

// Builds a document with its frame and view from three run-time classes and keeps track of the
// documents that are open. Opening runs CreateNewDocument, then CreateNewFrame, which hands the
// document and the view class on in a CCreateContext, then the document's own new or open hook,
// and last InitialUpdateFrame. The base class reaches its documents through GetFirstDocPosition
// and GetNextDoc, so the derived class decides how they are stored. AddDocument and RemoveDocument
// keep a document's back pointer and its list entry in step.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    m_strDocStrings.LoadString(nIDResource);
    static std::vector<std::unique_ptr<CMenu>> menus; // shared menus live as long as the program
    if (fw::HasMenuResource(nIDResource)) {
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(nIDResource)) {
            // The raw pointer stays good after the move below, because only the unique_ptr moves
            // and the CMenu stays where it is. A failed LoadMenu leaves m_hMenuShared null.
            m_hMenuShared = menu.get();
            menus.push_back(std::move(menu));
        }
    }
    m_hAccelTable =
        const_cast<void*>(static_cast<const void*>(LoadAccelerators(nullptr, nIDResource)));
}

CDocTemplate::~CDocTemplate() = default;

// Skips as many newlines as the index says and returns the text up to the next one. With
// "A\nB\nC", index 1 starts at 2, finds the newline at 3 and gives "B"; index 3 runs out of
// newlines and gives FALSE. A field that is there but blank still returns TRUE, so callers test
// IsEmpty as well.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    std::string s = m_strDocStrings.GetString();
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            rString.Empty();
            return FALSE;
        }
        start = nl + 1;
    }
    size_t end = s.find('\n', start);
    rString = CString(
        s.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    // A document that now belongs to another template keeps that pointer.
    if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    CObject* obj = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    // AddDocument is virtual, so a derived template also enters the document in its list here,
    // before any frame exists.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on this stack, so the frame and view may use it only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass) return nullptr;
    CObject* obj = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that failed to come up deleted itself if it had a window.
        if (!CWnd::IsWindow(frame) && !frame->m_hWnd) delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// An open document with the same path text wins; after that only the extension counts, compared
// without regard to case. With ".txt", the last four characters of "NOTES.TXT" match and give
// yesAttemptNative.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* d = GetNextDoc(pos);
        if (d->GetPathName() == lpszPathName) {
            rpDocMatch = d;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    GetDocString(ext, filterExt);
    std::string p = lpszPathName ? lpszPathName : "";
    std::string e = ext.GetString();
    // The size test keeps the subtraction below from wrapping, and an empty extension must not
    // match every path.
    if (!e.empty() && p.size() >= e.size()) {
        std::string tail = p.substr(p.size() - e.size());
        bool same = true;
        for (size_t i = 0; i < e.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(tail[i])) !=
                std::tolower(static_cast<unsigned char>(e[i])))
                same = false;
        if (same) return yesAttemptNative;
    }
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* d = GetNextDoc(pos);
        // Stops at the first refusal; documents earlier in the list may already have been saved by
        // then.
        if (!d->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // The head is fetched afresh each round, since closing a document normally takes it out of the
    // list.
    while (POSITION pos = GetFirstDocPosition()) {
        CDocument* d = GetNextDoc(pos);
        d->OnCloseDocument();
        // A document that does not delete itself leaves the list here.
        if (GetFirstDocPosition() && GetNextDoc(pos = GetFirstDocPosition()) == d)
            RemoveDocument(d);
    }
}

// ---------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents still open are the template's to delete.
    while (!m_docList.IsEmpty()) {
        auto* d = static_cast<CDocument*>(m_docList.RemoveHead());
        // Cleared first, so the document's destructor does not call back into a template that is
        // itself being destroyed.
        d->m_pDocTemplate = nullptr;
        d->OnCloseDocument();
    }
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

// With a docName of "Sheet" and two untitled documents so far, the title is "Sheet3".
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
    char num[16];
    std::snprintf(num, sizeof num, "%u", m_nUntitledCount + 1);
    pDocument->SetTitle(name + num);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        fw::ShowBox("Failed to create empty document.", "", 0x10);
        return nullptr;
    }
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // the frame's failure must not delete it under us
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        fw::ShowBox("Failed to create empty document.", "", 0x10);
        // The document was kept alive through the frame's failure, so it has to be deleted here.
        delete doc;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted only after success, so a failed attempt uses up no number.
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        // Set after loading, so a file that fails to open reaches neither the title nor the
        // recent-file list.
        doc->SetPathName(lpszPathName);
    }
    // Comes last so that the views get their initial update from a filled document.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
