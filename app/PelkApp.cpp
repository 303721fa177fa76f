/*
 * Starts and ends the program and holds it to one schematic at a time. The constructor settles
 * which settings file is used; InitInstance then loads the libraries, registers the templates,
 * installs the hooks the editor calls back through and opens the main frame, with later steps
 * relying on earlier ones. New, Open and opening another file by name first send the present
 * schematic through CloseSchematic, which stops the workers before the document goes. A successful
 * save is followed by an analysis and a redraw.
 */
#include "app/PelkApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/ShellWnds.h"
#include "editor/CommentTextRenderer.h"
#include "editor/EditorDialogs.h"
#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fir/fir.h"
#include "fw/core/clipboard.h"
#include "fw/core/profile.h"
#include "fw/dlg/dlg.h"
#include "iir/iir.h"
#include "library/Library.h"
#include "library/PartSymbol.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkDraw.h"
#include "signals/signals.h"
#include "sim/sim.h"

IMPLEMENT_DYNAMIC(CPelkApp, CWinApp)

BEGIN_MESSAGE_MAP(CPelkApp, CWinApp)
ON_COMMAND(ID_FILE_NEW_SCHEMATIC, OnFileNewSchematic)
ON_COMMAND(ID_FILE_OPEN_SCHEMATIC, OnFileOpenSchematic)
// Ctrl+N and Ctrl+O send the framework's New and Open: they too go through
// the one-schematic rule.
ON_COMMAND(ID_FILE_NEW, OnFileNewSchematic)
ON_COMMAND(ID_FILE_OPEN, OnFileOpenSchematic)
ON_COMMAND(ID_FILE_SAVE_SCHEMATIC, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS_SCHEMATIC, OnFileSaveAs)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

namespace {

constexpr const char* kOneSchematic = "ONLY ONE schematic can be edited.  \r\n\r\nPlease close "
                                      "current schematic.  \r\n\r\nand re-open new schematic.  ";
constexpr const char* kLineOutPlaying = "Stop playing by [Tools] -> [LINEOUT End]  \r\n"
                                        "then start it again by [LINEOUT Begin] to validate "
                                        "changes.  ";

// The schematic template makes documents wired to this program's libraries.
class CPelkDocTemplate : public CMultiDocTemplate {
  public:
    using CMultiDocTemplate::CMultiDocTemplate;
    CDocument* CreateNewDocument() override {
        CDocument* doc = CMultiDocTemplate::CreateNewDocument();
        // The look-ups are set before the document is handed out, so it can find parts as soon as
        // it loads. A failed creation gives null, which the cast passes over and the caller
        // receives.
        if (auto* pelk = dynamic_cast<CPelkDoc*>(doc)) {
            pelk->m_pfnFindPart = [](const char* name) -> const PelkPartEntry* {
                return FindPart(name);
            };
            pelk->m_pfnFindAlternateSymbol = [](const char* name) -> const PelkPartEntry* {
                return FindAlternateSymbol(name);
            };
        }
        return doc;
    }
};

CString ProgramPath() {
    std::error_code ec;
    // On Linux this link names the running program. When it cannot be read the result is empty,
    // and ChooseIniFile then falls back to "VELMORA.INI" relative to the current folder.
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? CString() : CString(p.string().c_str());
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    CString x = a.c_str(), y = b.c_str();
    x.MakeUpper();
    y.MakeUpper();
    return x == y;
}

// The path with its file name as the folder spells it; unchanged when not found.
CString OnDiskName(const CString& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(static_cast<const char*>(name));
    // A name that exists as written is kept, so an exact match wins over one that differs only in
    // case.
    if (fs::exists(p, ec)) return name;
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // For "/work/demo.x" in a folder that holds "Demo.x" the result is "/work/Demo.x". The first
    // match in directory order is taken. Errors go to ec and end the loop, so an unreadable folder
    // returns the name unchanged.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string found = it->path().filename().string();
        if (SameNameIgnoringCase(found, p.filename().string()))
            return CString((p.has_parent_path() ? (p.parent_path() / found) : fs::path(found))
                               .string()
                               .c_str());
    }
    return name;
}

} // namespace

CPelkApp* ThePelkApp() {
    return dynamic_cast<CPelkApp*>(AfxGetApp());
}

CString CPelkApp::ChooseIniFile(const CString& currentDir, const CString& exePath) {
    namespace fs = std::filesystem;
    fs::path here = fs::path(static_cast<const char*>(currentDir)) / "VELMORA.INI";
    // The current folder wins when its file can be opened for reading; the handle serves only as
    // that test.
    if (std::FILE* f = std::fopen(here.string().c_str(), "r")) {
        std::fclose(f);
        return CString(here.string().c_str());
    }
    // The file beside the program is named without checking that it exists; IniFileProblem accepts
    // a missing file.
    fs::path exe(static_cast<const char*>(exePath));
    return CString((exe.parent_path() / "VELMORA.INI").string().c_str());
}

// Returns an empty string when the file is usable or absent, otherwise the full message for the
// user. The checks go from cheap to costly, and the content is read only from a regular file
// within the size limit.
CString CPelkApp::IniFileProblem(const CString& path) {
    const char* reason = nullptr;
    struct stat st;
    std::vector<char> head;
    if (::stat(path, &st) != 0) {
        // A missing file is the normal state before the first setting is written, so it is not
        // reported; other stat errors are.
        if (errno == ENOENT) return CString();
        reason = "it cannot be opened";
    } else if (!S_ISREG(st.st_mode)) {
        reason = "it is not a file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxProfileFileSize) {
        reason = "it is larger than 4 MiB";
    } else {
        std::FILE* f = std::fopen(path, "rb");
        if (!f) {
            reason = "it cannot be opened";
        } else {
            head.resize(static_cast<size_t>(st.st_size));
            // Shrinks the buffer to the bytes really read, so that a short read leaves no zero
            // bytes to be checked as text.
            head.resize(std::fread(head.data(), 1, head.size(), f));
            std::fclose(f);
            const std::string_view text(head.data(), head.size());
            // The settings are bytes (CP932), lines end with CR LF or LF.
            if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
                text.starts_with("\xFE\xFF"))
                reason = "it begins with a byte order mark";
            // Skipped when a byte order mark has already given a reason. "a\r\n" passes, "a\rb"
            // stops at index 1, and a CR as the very last byte also counts as alone.
            for (size_t i = 0; !reason && i < text.size(); ++i)
                if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                    reason = "its lines end with CR alone";
        }
    }
    if (!reason) return CString();
    CString text;
    text.Format("The settings file %s cannot be read: %s.  \r\nIts part libraries and settings "
                "are not used.  ",
                static_cast<const char*>(path), reason);
    return text;
}

CPelkApp::CPelkApp()
    : CWinApp("Velmora"), m_pSchematicView(ThePelkViewEnv().m_pSchematicView),
      m_bUsePreview(ThePelkViewEnv().m_bUsePreview), m_bSnapToGrid(ThePelkViewEnv().m_bSnapToGrid),
      m_bCrossCursor(ThePelkViewEnv().m_bCrossCursor),
      m_bDisplayGrid(ThePelkViewEnv().m_bDisplayGrid),
      m_bDisplayPartFrame(ThePelkViewEnv().m_bDisplayPartFrame) {
    m_bUsePreview = 1;
    m_bSnapToGrid = 1;
    std::error_code ec;
    CString cwd = std::filesystem::current_path(ec).string().c_str();
    // Done in the constructor so that the path is in place before InitInstance reads any setting.
    UseIniFile(ChooseIniFile(cwd, ProgramPath()));
}

void CPelkApp::UseIniFile(const CString& path) {
    // The member string is assigned first because the lines below take their value from it. The
    // application, the documents and the editor thus share one settings file; a change of path has
    // to go through here to keep them together.
    m_strProfilePath = path;
    m_pszProfileName = m_strProfilePath;
    CPelkDoc::s_strIniFile = m_strProfilePath;
    ThePelkViewEnv().m_strIniFile = m_strProfilePath;
}

CPelkApp::~CPelkApp() {
    // What the program put on its clipboard goes with it (text reached the
    // desktop's clipboard when it was copied and stays there).
    if (OpenClipboard(this)) {
        EmptyClipboard();
        CloseClipboard();
    }
    // The slots copied into m_pPartLibs in InitInstance point to libraries released here, so they
    // are cleared straight afterwards.
    FreePartLibraries();
    std::fill(std::begin(m_pPartLibs), std::end(m_pPartLibs), nullptr);
    // The shared pointer is cleared only while it still names this object's renderer. Both this
    // and the drawing hook are undone before the delete, so neither is left pointing at freed
    // memory.
    if (ThePelkViewEnv().m_pCommentRenderer == m_pCommentRenderer)
        ThePelkViewEnv().m_pCommentRenderer = nullptr;
    SetSchematicTextRenderer<CommentTextRenderer>(nullptr);
    delete m_pCommentRenderer;
}

void CPelkApp::InstallSimulator() {
    // A hook set before start-up (a test's own) stays.
    if (!m_pfnRunAnalysis) m_pfnRunAnalysis = [](CPelkDoc* doc) { RunAnalysis(doc); };
    if (!m_pfnStopWorkers) m_pfnStopWorkers = StopRealtimeThreads;
    InstallSimParts();
    InstallSignalParts();
    InstallIirParts();
    InstallFirParts();
}

void CPelkApp::InstallHooks() {
    // The lambdas below capture this, so the hooks may be called only while the application object
    // exists.
    PelkViewEnv& env = ThePelkViewEnv();
    env.m_pCommentRenderer = m_pCommentRenderer;
    env.updateAllDocuments = [this] { UpdateAllDocuments(); };
    InstallEditorDialogs(env);
    env.restorePrinterSetup = [this] { RestorePrinterSetup(FALSE); };
    env.savePrinterSetup = [this] { SavePrinterSetup(); };
    env.showCursorPosition = [this](CPoint sheet) {
        // m_pMainWnd is looked up on each call because the hooks are installed before the main
        // frame is made; until then the cast gives null and nothing is shown.
        if (auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd)) main->SetCursorText(sheet);
    };
    // The view hook depends on m_pfnRunAnalysis, so InstallSimulator has to run before
    // InstallHooks.
    if (m_pfnRunAnalysis)
        env.runAnalysis = [this](CPelkView* view) {
            if (view) m_pfnRunAnalysis(view->GetDocument());
        };
}

BOOL CPelkApp::InitInstance() {
    // Menus, accelerators, strings, toolbar and pictures (safe to repeat).
    RegisterProgramResources();
    // The simulator's dialogs, monitors and evaluators, before the templates.
    InstallSimulator();
    // 1. The splash only for a plain start.
    CCommandLineInfo cmd;
    ParseCommandLine(cmd);
    // FileNew is what the parser leaves when the command line names no file and no other action.
    const bool plainStart = cmd.m_nShellCommand == CCommandLineInfo::FileNew;
    CSplashWnd::SetEnabled(plainStart);
    // 2. The recent-file list (shown on no menu).
    LoadStdProfileSettings(10);
    // A settings file that cannot be read would silently load no library.
    const CString iniProblem = IniFileProblem(m_strProfilePath);
    if (!iniProblem.IsEmpty()) AfxMessageBox(iniProblem, MB_OK | MB_ICONEXCLAMATION);
    // 3. Libraries before any document; failures are reported on a plain start only.
    m_nLibraryLoadResult = LoadPartLibraries(plainStart ? 0 : 1, m_strProfilePath);
    for (int k = 0; k < 16; ++k)
        m_pPartLibs[k] = ThePartLibraries().GetSlot(k);
    // 4. The comment text renderer; 5. the private clipboard format.
    delete m_pCommentRenderer;
    m_pCommentRenderer = new CommentTextRenderer(m_strProfilePath);
    // The schematic objects draw their texts and part symbols through these.
    SetSchematicTextRenderer(m_pCommentRenderer);
    SetSchematicPartLibrary<CPartIndex>(&DrawPartBitmap);
    m_nClipboardFormat = ::RegisterClipboardFormat("Pelk RZ2 format data");
    // 6. The templates, in registration order.
    for (int order = 1; order <= kTemplateCount; ++order) {
        // The table is in member order, so each registration order is searched for. The result is
        // used without a test for the end, which requires the orders 1 to 54 to be present without
        // a gap.
        const TemplateEntry* e =
            std::find_if(TemplateTable(), TemplateTable() + kTemplateCount,
                         [order](const TemplateEntry& t) { return t.order == order; });
        CMultiDocTemplate* t;
        if (e->open == MonitorOpen::Schematic) {
            t = new CPelkDocTemplate(IDR_PELKTYPE, RUNTIME_CLASS(CPelkDoc),
                                     RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CPelkView));
        } else {
            const CRuntimeClass* view = MonitorViewClass(e->partType);
            t = new CMultiDocTemplate(IDR_MONITOR, RUNTIME_CLASS(CPelkDoc),
                                      RUNTIME_CLASS(CChildFrame),
                                      view ? view : RUNTIME_CLASS(CMonitorStandInView));
            t->m_strDocStrings.Empty(); // monitors are never opened by file
        }
        AddDocTemplate(t);
        // Registration follows order, storage follows member: the schematic is registered first
        // but kept at index 52, as member 53.
        m_docTemplates[e->member - 1] = t;
    }
    InstallHooks();
    // 7. The main frame.
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // A frame whose window was created deletes itself when that window is destroyed; one that
        // never got a window has to be deleted by hand. Doing both would free it twice.
        if (CWnd::IsWindow(frame))
            frame->DestroyWindow();
        else
            delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    // 8. Display switches.
    m_bUsePreview = LoadUsePreviewSetting();
    m_bSnapToGrid = 1;
    // 9. Shell integration and dropped files.
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    frame->DragAcceptFiles(TRUE);
    // 10. The shell command.
    CCommandLineInfo shell;
    ParseCommandLine(shell);
    // A failed command, such as a file that cannot be opened, ends the start before the main
    // window is shown.
    if (!ProcessShellCommand(shell)) return FALSE;
    // 11.
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

BOOL CPelkApp::PreTranslateMessage(MSG* pMsg) {
    CSplashWnd::FilterAppMessage(pMsg); // never swallows the message
    return CWinApp::PreTranslateMessage(pMsg);
}

CPelkDoc* CPelkApp::SchematicDocument() const {
    // The schematic's view is the direct way to its document. If that window is closed while
    // monitors keep the document open, the first document of template 53 is used. Null means that
    // no schematic is open.
    if (m_pSchematicView) return m_pSchematicView->GetDocument();
    CMultiDocTemplate* t = m_docTemplates[kSchematicMember - 1];
    if (!t) return nullptr;
    POSITION pos = t->GetFirstDocPosition();
    return pos ? dynamic_cast<CPelkDoc*>(t->GetNextDoc(pos)) : nullptr;
}

CMultiDocTemplate* CPelkApp::Template(int member) const {
    return member >= 1 && member <= kTemplateCount ? m_docTemplates[member - 1] : nullptr;
}

CMultiDocTemplate* CPelkApp::TemplateOfPartType(const char* keyword) const {
    const TemplateEntry* e = FindTemplateEntry(keyword);
    return e ? Template(e->member) : nullptr;
}

void CPelkApp::UpdateAllDocuments() {
    // Only the first registered template is visited. That is the schematic's, with order 1, and
    // the monitor frames show its document too, so their views are reached through it. The null
    // sender leaves no view out.
    POSITION p = GetFirstDocTemplatePosition();
    if (!p) return;
    CDocTemplate* t = GetNextDocTemplate(p);
    for (POSITION d = t->GetFirstDocPosition(); d;)
        t->GetNextDoc(d)->UpdateAllViews(nullptr);
}

void CPelkApp::StopWorkerThreads(CPelkDoc* doc) {
    if (doc && m_pfnStopWorkers) m_pfnStopWorkers(doc);
}

int CPelkApp::LoadUsePreviewSetting() {
    CWinApp* app = AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt("Option", "UsePreview", 1)) : 1;
}

void CPelkApp::SaveUsePreviewSetting(int value) {
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt("Option", "UsePreview", value);
}

// --- the one-schematic rule ------------------------------------------------------

bool CPelkApp::CloseSchematic(CPelkDoc* doc) {
    // SaveModified may ask the user, and a cancel returns here before anything has been stopped.
    // The workers end before OnCloseDocument because they use the document. The document may be
    // deleted by that call, so callers must not touch doc after a true result.
    if (!doc->SaveModified()) return false;
    StopWorkerThreads(doc);
    doc->OnCloseDocument();
    return true;
}

void CPelkApp::NewOrOpenSchematic(bool open) {
    if (CPelkDoc* doc = SchematicDocument()) {
        // A modified schematic ends the command even when closing succeeds. An unmodified one is
        // closed without the message, and the New or Open goes on in the same call.
        if (doc->IsModified()) {
            AfxMessageBox(kOneSchematic, MB_OK | MB_ICONEXCLAMATION);
            // The user repeats the command once the schematic is closed.
            CloseSchematic(doc);
            return;
        }
        if (!CloseSchematic(doc)) return;
    }
    if (open)
        CWinApp::OnFileOpen();
    else
        CWinApp::OnFileNew();
}

void CPelkApp::OnFileNewSchematic() {
    NewOrOpenSchematic(false);
}

void CPelkApp::OnFileOpenSchematic() {
    NewOrOpenSchematic(true);
}

CDocument* CPelkApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName) return nullptr;
    CString name = OnDiskName(lpszFileName);
    if (CPelkDoc* doc = SchematicDocument()) {
        std::error_code ec;
        // Brings both paths to one form, so "/work/x/../a" and "/work/a" compare equal, as do a
        // link and its target.
        auto canon = [&](const char* p) {
            return std::filesystem::weakly_canonical(std::filesystem::path(p), ec).string();
        };
        // The open schematic itself: the framework activates it.
        if (!doc->GetPathName().IsEmpty() && canon(doc->GetPathName()) == canon(name))
            return CWinApp::OpenDocumentFile(name);
        // The same rule as in NewOrOpenSchematic: after the message and the close the request is
        // dropped, and null tells the caller that nothing was opened.
        if (doc->IsModified()) {
            AfxMessageBox(kOneSchematic, MB_OK | MB_ICONEXCLAMATION);
            CloseSchematic(doc);
            return nullptr;
        }
        if (!CloseSchematic(doc)) return nullptr;
    }
    return CWinApp::OpenDocumentFile(name);
}

// --- saving ----------------------------------------------------------------------

void CPelkApp::AfterSave(CPelkDoc* doc) {
    // Set before the analysis so that the hook sees it; SinkMayOpen reads it too. The views are
    // redrawn only after the analysis, so they can show its results.
    doc->m_bForceAnalysis = 1;
    if (m_pfnRunAnalysis) m_pfnRunAnalysis(doc);
    doc->UpdateAllViews(nullptr);
    if (doc->m_pLineOutThread) AfxMessageBox(kLineOutPlaying, MB_OK | MB_ICONEXCLAMATION);
}

void CPelkApp::OnFileSave() {
    CPelkDoc* doc = SchematicDocument();
    // A cancelled or failed save is no save: nothing that follows a save runs.
    if (doc && doc->DoFileSave()) AfterSave(doc);
}

void CPelkApp::OnFileSaveAs() {
    CPelkDoc* doc = SchematicDocument();
    // The null path makes DoSave ask for a name, and TRUE makes the document take that name over.
    if (doc && doc->DoSave(nullptr, TRUE)) AfterSave(doc);
}

// --- printer and help --------------------------------------------------------------

void CPelkApp::RestorePrinterSetup(BOOL force) {
    // A printer already chosen in this run is kept unless force is set.
    if (!m_printer.IsEmpty() || force) return;
    if (!fw::GetDefaultPrinter(m_printer)) return;
    const char* s = "PrinterSetupInfo";
    // The stored orientation and paper size apply only if driver, device and output all match the
    // present default printer; after a change of default its own values stay.
    if (std::string(GetProfileString(s, "Driver", "")) != m_printer.driver ||
        std::string(GetProfileString(s, "Device", "")) != m_printer.device ||
        std::string(GetProfileString(s, "Output", "")) != m_printer.output)
        return;
    // Zero stands for "not stored". With Orientation 2 and PaperSize 0 in the file only the
    // orientation is replaced.
    if (int o = static_cast<int>(GetProfileInt(s, "Orientation", 0))) m_printer.orientation = o;
    if (int p = static_cast<int>(GetProfileInt(s, "PaperSize", 0))) m_printer.paperSize = p;
}

void CPelkApp::SavePrinterSetup() {
    // With no printer known the stored entries are left as they are instead of being overwritten
    // with blanks.
    if (m_printer.IsEmpty()) return;
    const char* s = "PrinterSetupInfo";
    WriteProfileString(s, "Driver", m_printer.driver.c_str());
    WriteProfileString(s, "Device", m_printer.device.c_str());
    WriteProfileString(s, "Output", m_printer.output.c_str());
    WriteProfileInt(s, "Orientation", m_printer.orientation);
    WriteProfileInt(s, "PaperSize", m_printer.paperSize);
}

void CPelkApp::OnFilePrintSetup() {
    CPrintDialog dlg(TRUE);
    // Restored before the dialog opens so that it starts from the stored choice. After a cancel
    // m_printer is unchanged, and the save below writes the same values again.
    RestorePrinterSetup(FALSE);
    dlg.SetPrinterSelection(m_printer);
    if (dlg.DoModal() == IDOK) m_printer = dlg.GetPrinterSelection();
    SavePrinterSetup();
}

void CPelkApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.DoModal();
}
