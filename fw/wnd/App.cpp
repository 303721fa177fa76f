// CWinApp: the message loop, templates, the profile wrappers, the recent-file
// list and the shell command of the command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "fw/core/profile.h"
#include "fw/wnd/App.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/DocTemplate.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/KeyRouting.h"
#include "fw/wnd/WndState.h"

// Of the framework's commands only ID_APP_EXIT is routed by the map below. OnFileNew, OnFileOpen
// and OnFilePrintSetup are plain methods here, so a derived application maps them itself.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {
// The constructor sets this and the destructor clears it, so it is null outside the application
// object's lifetime and the accessors below return null then.
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}
const char* AfxGetProfileName() {
    return g_app ? g_app->m_pszProfileName : nullptr;
}

namespace fw {
namespace {
// The hooks live in function-local statics, created on first use. An installer that runs during
// static initialization of another source file therefore finds a constructed object.
FileDialogHook& TheFileDialog() {
    static FileDialogHook h;
    return h;
}
ShellRegistrar& TheRegistrar() {
    static ShellRegistrar r;
    return r;
}
DirectPrintHook& TheDirectPrint() {
    static DirectPrintHook h;
    return h;
}
std::function<void()>& ThePrintSetup() {
    static std::function<void()> h;
    return h;
}
} // namespace

void SetFileDialogHook(FileDialogHook hook) {
    TheFileDialog() = std::move(hook);
}
bool PromptForFileName(FileDialogRequest& request) {
    // Calling an empty std::function throws, so a missing dialog is answered as a cancel instead.
    return TheFileDialog() ? TheFileDialog()(request) : false;
}
void SetShellRegistrar(ShellRegistrar registrar) {
    TheRegistrar() = std::move(registrar);
}
void SetDirectPrintHook(DirectPrintHook hook) {
    TheDirectPrint() = std::move(hook);
}
void SetPrintSetupHook(std::function<void()> hook) {
    ThePrintSetup() = std::move(hook);
}
} // namespace fw

// ---------------------------------------------------------------------------

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
    // A flag changes the command or the run mode, and an unknown flag is ignored. The first plain
    // argument is the file name; further ones count only after "pt", where they fill printer,
    // driver and port in that order. "-pt a.VL2 P D" gives file a.VL2, printer P, driver D and an
    // empty port.
    std::string p = pszParam ? pszParam : "";
    if (bFlag) {
        std::string f = p;
        std::transform(f.begin(), f.end(), f.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (f == "p")
            m_nShellCommand = FilePrint;
        else if (f == "pt")
            m_nShellCommand = FilePrintTo;
        else if (f == "dde")
            m_nShellCommand = FileDDE;
        else if (f == "embedding")
            m_bRunEmbedded = TRUE, m_bShowSplash = FALSE;
        else if (f == "automation")
            m_bRunAutomated = TRUE, m_bShowSplash = FALSE;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = p.c_str();
        // Only the default command turns into an open. With "-p a.VL2" the command is already
        // FilePrint and stays so, which leaves the name as the file to print.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
        m_bShowSplash = FALSE;
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = p.c_str();
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = p.c_str();
        else if (m_strPortName.IsEmpty())
            m_strPortName = p.c_str();
    }
}

// ---------------------------------------------------------------------------

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    g_app = this;
    m_appName = lpszAppName ? lpszAppName : "";
    // m_pszAppName points into m_appName's own buffer, so it holds only as long as m_appName is
    // not changed.
    m_pszAppName = m_appName.IsEmpty() ? nullptr : m_appName.GetString();
    fw::SetUiThread();
}

CWinApp::~CWinApp() {
    // The template list owns its templates.
    while (!m_templates.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templates.RemoveHead());
    // The test keeps the destruction of an earlier application object from clearing the pointer to
    // a later one.
    if (g_app == this) g_app = nullptr;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
    m_args.clear();
    // Counting starts at 1 because argv[0] is the program name. The arguments are copied, but
    // m_pszExeName keeps the caller's pointer, so argv[0] has to outlive its use.
    for (int i = 1; i < argc; ++i)
        m_args.push_back(argv[i] ? argv[i] : "");
    if (argc > 0 && argv[0]) m_pszExeName = argv[0];
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // The recent-file list is written here, on both ways out of Run. An override that does not
    // call this base method loses the list and must supply the exit code itself.
    SaveStdProfileSettings();
    return fw::QuitCode();
}

int CWinApp::Run() {
    for (;;) {
        MSG msg;
        // The queue is emptied before any idle work, so idle updates see the state left by all
        // waiting messages. Then the loop blocks in WaitForWork until there is something to peek
        // at again.
        while (fw::PeekMessage(msg)) {
            if (msg.message == WM_QUIT) return ExitInstance();
            fw::ProcessMessage(msg);
        }
        fw::RunIdle();
        if (!fw::WaitForWork()) {
            // No more input will come (a finished script): the windows close
            // without asking, so nothing is saved unasked.
            if (CWnd::IsWindow(m_pMainWnd)) m_pMainWnd->DestroyWindow();
            return ExitInstance();
        }
    }
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // The frames are updated on the first idle call of a round only. FALSE says that no further
    // idle calls are wanted.
    if (lCount == 0) fw::IdleUpdateAllFrames();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return fw::PreTranslateInput(*pMsg);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The list takes ownership: the destructor deletes each template, so it must come from new and
    // be added once.
    if (pTemplate) m_templates.AddTail(pTemplate);
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // GetNext moves pos on to the following template, or to null after the last, which is what
    // ends the loops over templates in this file. The const_cast is there to call it on the list
    // of a const object.
    return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templates).GetNext(pos));
}

int CWinApp::GetOpenDocumentCount() const {
    int n = 0;
    for (POSITION p = GetFirstDocTemplatePosition(); p;) {
        CDocTemplate* t = GetNextDocTemplate(p);
        // The loop advances through GetNextDoc, which moves d; the document it returns is not
        // needed for counting.
        for (POSITION d = t->GetFirstDocPosition(); d; t->GetNextDoc(d))
            ++n;
    }
    return n;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    // A null or empty name opens nothing here; new documents are made by passing null to a
    // template directly, as OnFileNew does.
    if (!lpszFileName || !*lpszFileName) return nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (POSITION p = GetFirstDocTemplatePosition(); p;) {
        CDocTemplate* t = GetNextDocTemplate(p);
        CDocument* match = nullptr;
        CDocTemplate::Confidence c = t->MatchDocType(lpszFileName, match);
        // Templates without a document string are not for opening files.
        CString ext;
        t->GetDocString(ext, CDocTemplate::filterExt);
        // A document that is already open is still accepted from such a template, so that it gets
        // activated and not opened twice.
        if (c != CDocTemplate::yesAlreadyOpen && t->m_strDocStrings.IsEmpty()) continue;
        // The strict comparison lets the template added first win a tie, and a template that
        // answers noAttempt is never chosen, since bestMatch starts there.
        if (c > bestMatch) {
            bestMatch = c;
            best = t;
            open = match;
        }
        if (c == CDocTemplate::yesAlreadyOpen) break;
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen && open) {
        // Activate the document's first frame.
        POSITION v = open->GetFirstViewPosition();
        if (v) {
            CView* view = open->GetNextView(v);
            if (CFrameWnd* f = view->GetParentFrame()) f->ActivateFrame();
        }
        return open;
    }
    if (!best) return nullptr;
    return best->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    // m_maxMRU is 0 until LoadStdProfileSettings has run, so files opened before that are not
    // remembered.
    if (m_maxMRU == 0 || !lpszPathName || !*lpszPathName) return;
    CString path = lpszPathName;
    auto same = [&](const CString& s) {
        CString a = s, b = path;
        a.MakeUpper();
        b.MakeUpper();
        return a == b;
    };
    // Removing the old entry first keeps a file from appearing twice, and cutting comes last so
    // the new entry survives. With a limit of 4 and the list a, b, c, d, adding C gives C, a, b,
    // d, while adding e gives e, a, b, c. Case is ignored in the comparison, and the latest
    // spelling is kept.
    m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(), same), m_recent.end());
    m_recent.insert(m_recent.begin(), path);
    if (m_recent.size() > m_maxMRU) m_recent.resize(m_maxMRU);
}

BOOL CWinApp::SaveAllModified() {
    // The first template that answers no stops the walk, so the templates after it are not asked.
    for (POSITION p = GetFirstDocTemplatePosition(); p;)
        if (!GetNextDocTemplate(p)->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION p = GetFirstDocTemplatePosition(); p;)
        GetNextDocTemplate(p)->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    fw::FileDialogRequest req;
    req.open = bOpenFileDialog != FALSE;
    req.fileName = fileName;
    req.flags = lFlags;
    // The filters of every template with a document string, then "*.*".
    for (POSITION p = GetFirstDocTemplatePosition(); p;) {
        CDocTemplate* t = GetNextDocTemplate(p);
        // A given template narrows the filters to its own; null offers those of all templates.
        if (pTemplate && t != pTemplate) continue;
        CString name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            t->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            // Each template adds a pair of caption and pattern. The caption "Drawings" with the
            // extension ".VL2" gives "Drawings|*.VL2|", and the closing double bar after "*.*"
            // ends the list. The first extension found becomes the default one.
            req.filter += name + "|*" + ext + "|";
            if (req.defaultExt.IsEmpty()) req.defaultExt = ext;
        }
    }
    req.filter += "All Files (*.*)|*.*||";
    // On a cancel the caller's fileName is left as it was.
    if (!fw::PromptForFileName(req)) return FALSE;
    fileName = req.fileName;
    return TRUE;
}

void CWinApp::OnFileNew() {
    // The first template with a document string makes new documents.
    for (POSITION p = GetFirstDocTemplatePosition(); p;) {
        CDocTemplate* t = GetNextDocTemplate(p);
        if (!t->m_strDocStrings.IsEmpty()) {
            t->OpenDocumentFile(nullptr);
            return;
        }
    }
    // No template has a document string, so the first one of all is used; with an empty list
    // nothing happens.
    if (POSITION p = GetFirstDocTemplatePosition())
        GetNextDocTemplate(p)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString name;
    if (!DoPromptFileName(name, 0, 0x1000 | 0x4, TRUE, nullptr)) return; // cancelled
    OpenDocumentFile(name);
}

void CWinApp::OnFilePrintSetup() {
    if (fw::ThePrintSetup()) fw::ThePrintSetup()();
}

void CWinApp::OnAppExit() {
    // WM_CLOSE goes through the main window's own close handling, unlike the direct DestroyWindow
    // in Run.
    if (CWnd::IsWindow(m_pMainWnd)) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        const std::string& a = m_args[i];
        // "-p" is a flag; so is "/p", but an absolute path such as
        // "/home/me/x.VL2" (a second '/' or a '.') is a file name.
        bool flag = !a.empty() &&
                    (a[0] == '-' || (a[0] == '/' && a.find_first_of("/.", 1) == std::string::npos));
        // The leading '-' or '/' is dropped from a flag, as ParseParam expects. The last value is
        // true for the final argument only.
        rCmdInfo.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The application's own File New handler, else the framework's.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!doc) return FALSE;
        // An installed hook prints without the frame. Otherwise the command goes to the frame of
        // the first view, and SendMessage returns only after it was handled, so the document can
        // be closed below.
        if (fw::TheDirectPrint()) {
            fw::TheDirectPrint()(doc);
        } else if (POSITION v = doc->GetFirstViewPosition()) {
            CView* view = doc->GetNextView(v);
            if (CFrameWnd* f = view->GetParentFrame())
                f->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        }
        doc->OnCloseDocument();
        // Printing from the shell ends the program.
        return FALSE;
    }
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return TRUE;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    // Without an INI path reads give the default and writes return FALSE, so a program that sets
    // no profile name still runs. A null default becomes an empty string.
    if (!m_pszProfileName) return lpszDefault ? lpszDefault : "";
    return GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "",
                                   m_pszProfileName);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    // A negative default comes back as a large unsigned value: -1 is returned as 4294967295, and a
    // caller has to cast it back to int.
    if (!m_pszProfileName) return static_cast<UINT>(nDefault);
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    if (!m_pszProfileName) return FALSE;
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    // The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes are
    // enough.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, buf);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // The limit is also the number of slots that SaveStdProfileSettings writes later, so it has to
    // be set before any file is added.
    m_maxMRU = std::min<UINT>(nMaxMRU, 16);
    m_recent.clear();
    for (UINT i = 1; i <= m_maxMRU; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%u", i);
        CString f = GetProfileString("Recent File List", key, "");
        // Empty slots are skipped, which closes gaps: entries in File1 and File3 load as two
        // neighbours and are saved back as File1 and File2.
        if (!f.IsEmpty()) m_recent.push_back(f);
    }
}

void CWinApp::SaveStdProfileSettings() {
    if (m_maxMRU == 0 || !m_pszProfileName) return;
    for (UINT i = 1; i <= m_maxMRU; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%u", i);
        // The list counts from 0 and the keys from 1. Slots past the end of the list get a null
        // value, which in the Windows profile API removes the key, so a shorter list leaves no old
        // names behind.
        if (i <= m_recent.size())
            WriteProfileString("Recent File List", key, m_recent[i - 1]);
        else
            WriteProfileString("Recent File List", key, nullptr);
    }
}

void CWinApp::RegisterShellFileTypes(BOOL) {
    if (!fw::TheRegistrar()) return;
    std::vector<fw::ShellFileType> types;
    for (POSITION p = GetFirstDocTemplatePosition(); p;) {
        CDocTemplate* t = GetNextDocTemplate(p);
        fw::ShellFileType ft;
        t->GetDocString(ft.fileTypeId, CDocTemplate::regFileTypeId);
        t->GetDocString(ft.fileTypeName, CDocTemplate::regFileTypeName);
        t->GetDocString(ft.extension, CDocTemplate::filterExt);
        // A type needs both an id and an extension to be registered; the display name may be
        // empty. The registrar is called even when no type qualifies.
        if (!ft.fileTypeId.IsEmpty() && !ft.extension.IsEmpty()) types.push_back(ft);
    }
    fw::TheRegistrar()(types);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    return ::LoadCursor(nullptr, nIDResource);
}
HCURSOR CWinApp::LoadStandardCursor(UINT_PTR id) const {
    return ::LoadCursor(nullptr, id);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const {
    // The handle is just the resource number in pointer form. Nothing is loaded, so it must not be
    // dereferenced.
    return reinterpret_cast<HICON>(static_cast<UINT_PTR>(nIDResource));
}
