/*
 * Builds the main window with its bars, serves the menu switches and leads a selected part to its
 * monitor window. Commands arrive through the message map; the bars' visibility and the preview
 * switch are written to the profile's "Option" section when they change. Monitor commands first
 * search the views of the schematic document for an open frame and make a new one from a template
 * only when none fits. Closing keeps a fixed order: real-time output, real-time input, the
 * remaining workers, then the framework's own close.
 */
#include "app/MainFrm.h"

#include <cstdio>
#include <cstring>

#include "app/ChildFrm.h"
#include "app/PelkApp.h"
#include "app/ShellWnds.h"
#include "editor/CommentTextRenderer.h"
#include "editor/EditDialogs.h"
#include "editor/PartDialogs.h"
#include "fw/dlg/dlg.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolBar)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
ON_COMMAND(ID_SETTINGS_PARTS_PREVIEW, OnPartsPreview)
ON_UPDATE_COMMAND_UI(ID_SETTINGS_PARTS_PREVIEW, OnUpdatePartsPreview)
ON_COMMAND(ID_SETTINGS_SNAP_GRID, OnSnapToGrid)
ON_UPDATE_COMMAND_UI(ID_SETTINGS_SNAP_GRID, OnUpdateSnapToGrid)
ON_COMMAND(ID_SETTINGS_LIBRARY, OnSettingsLibrary)
ON_COMMAND(ID_SETTINGS_COMMENT_FONT, OnSettingsCommentFont)
ON_COMMAND(ID_HELP, OnHelp)
ON_COMMAND(ID_WINDOW_OPEN_MONITOR, OnOpenMonitor)
ON_COMMAND(ID_WINDOW_SCHEMATIC, OnWindowSchematic)
ON_COMMAND(ID_TOOLS_CODE_GEN, OnCodeGen)
// With a document window active the application's handlers get these first.
ON_COMMAND(ID_FILE_OPEN_SCHEMATIC, OnFileOpenNoDocument)
ON_COMMAND(ID_FILE_NEW_SCHEMATIC, OnFileNewNoDocument)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN_SCHEMATIC, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW_SCHEMATIC, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_SCHEMATIC, OnUpdateNeedsDocument)
ON_UPDATE_COMMAND_UI(ID_WINDOW_OPEN_MONITOR, OnUpdateNeedsDocument)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.x = 0;
    cs.y = 0;
    cs.cx = 1024;
    cs.cy = 768;
    if (!cs.lpszClass) cs.lpszClass = PelkFrameWndClass();
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    CWinApp* app = AfxGetApp();
    auto shown = [&](const char* key) {
        // The default of 1 shows both bars until the user has hidden one, and also when there is
        // no application object.
        return app ? app->GetProfileInt("Option", key, 1) != 0 : true;
    };
    DWORD tbStyle = WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (shown("DisplayToolBar")) tbStyle |= WS_VISIBLE;
    if (!m_wndToolBar.Create(this, tbStyle) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) return -1;
    DWORD sbStyle = WS_CHILD | CBRS_BOTTOM;
    if (shown("DisplayStatusBar")) sbStyle |= WS_VISIBLE;
    std::span<const UINT> panes = ProgramStatusIndicators();
    if (!m_wndStatusBar.Create(this, sbStyle, IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(panes.data(), static_cast<int>(panes.size())))
        return -1;
    // The coordinate and zone panes are sized by the bar font's character width.
    int cw = m_wndStatusBar.AverageCharWidth();
    // Widths in characters for panes 3, 4 and 5. With an average character width of 8 they become
    // 40, 40 and 32 pixels, enough for the "%5d" coordinates and a zone such as " C2".
    const int widths[3] = {5, 5, 4};
    for (int i = 0; i < 3 && 3 + i < m_wndStatusBar.GetCount(); ++i) {
        UINT id, style;
        int width;
        // The pane's id and style are read first so that SetPaneInfo can hand them back unchanged;
        // only the width is replaced.
        m_wndStatusBar.GetPaneInfo(3 + i, id, style, width);
        m_wndStatusBar.SetPaneInfo(3 + i, id, style, widths[i] * cw);
    }
    // The bar and the frame must both allow docking before DockControlBar can place the bar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    m_wndClient = std::make_unique<CClient>();
    // The client window exists only once the base OnCreate has run. Subclassing routes its
    // messages through m_wndClient, which therefore has to live as long as that window.
    if (m_hWndMDIClient) m_wndClient->SubclassWindow(m_hWndMDIClient);
    CSplashWnd::ShowIfEnabled(this);
    RecalcLayout();
    return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // The logo is centred in the client area.
    if (CWnd* client = MDIClient(); client && CWnd::IsWindow(client)) client->Invalidate();
}

// Integer division cuts the sheet into squares of 200 units. The point (450, 250) gives 'A' + 2
// and 1 + 1, so " C2". Letters run from A to Z for x from 0 to 5199.
CString CMainFrame::ZoneText(CPoint point) {
    CString s;
    s.Format(" %c%d", 'A' + point.x / 200, point.y / 200 + 1);
    return s;
}

void CMainFrame::SetCursorText(CPoint point) {
    // Panes 3 to 5 are written below, so a bar with fewer than six panes is left alone.
    if (m_wndStatusBar.GetCount() < 6) return;
    CString s;
    s.Format("%5d", point.x);
    m_wndStatusBar.SetPaneText(3, s);
    s.Format("%5d", point.y);
    m_wndStatusBar.SetPaneText(4, s);
    m_wndStatusBar.SetPaneText(5, ZoneText(point));
}

// --- View and Settings -------------------------------------------------------

void CMainFrame::OnViewToolBar() {
    // The new state is worked out before the bar changes, so the same value drives both the bar
    // and the stored setting. FALSE makes the change at once instead of delaying it.
    BOOL show = !m_wndToolBar.IsVisible();
    ShowControlBar(&m_wndToolBar, show, FALSE);
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt("Option", "DisplayToolBar", show ? 1 : 0);
}

void CMainFrame::OnViewStatusBar() {
    BOOL show = !m_wndStatusBar.IsVisible();
    ShowControlBar(&m_wndStatusBar, show, FALSE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Option", "DisplayStatusBar", show ? 1 : 0);
}

void CMainFrame::OnUpdateViewToolBar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndToolBar.IsVisible() ? 1 : 0);
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndStatusBar.IsVisible() ? 1 : 0);
}

void CMainFrame::OnPartsPreview() {
    if (CPelkApp* app = ThePelkApp()) {
        // The switch lives in the application object and is stored at once, so InitInstance finds
        // it again at the next start.
        app->m_bUsePreview = !app->m_bUsePreview;
        CPelkApp::SaveUsePreviewSetting(app->m_bUsePreview);
    }
}

void CMainFrame::OnUpdatePartsPreview(CCmdUI* pCmdUI) {
    CPelkApp* app = ThePelkApp();
    pCmdUI->SetCheck(app && app->m_bUsePreview ? 1 : 0);
}

void CMainFrame::OnSnapToGrid() {
    // Unlike the preview switch this one is not stored; InitInstance turns it on again at each
    // start.
    if (CPelkApp* app = ThePelkApp()) app->m_bSnapToGrid = !app->m_bSnapToGrid;
}

void CMainFrame::OnUpdateSnapToGrid(CCmdUI* pCmdUI) {
    CPelkApp* app = ThePelkApp();
    pCmdUI->SetCheck(app && app->m_bSnapToGrid ? 1 : 0);
}

void CMainFrame::OnSettingsLibrary() {
    CSetLib dlg(this, ThePelkViewEnv().m_strIniFile);
    if (dlg.DoModal() != IDOK) return;
    // The libraries are read once, at start-up.
    AfxMessageBox("Library Setting is valid after the next start of this application. ",
                  MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::OnSettingsCommentFont() {
    CPelkApp* app = ThePelkApp();
    if (!app || !app->m_pCommentRenderer) return;
    LOGFONT lf{};
    // The stored font is loaded into lf first, and CF_INITTOLOGFONTSTRUCT makes the dialog open on
    // it. Cancelling leaves the stored font as it was.
    app->m_pCommentRenderer->LoadCommentFont(&lf);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    if (dlg.DoModal() != IDOK) return;
    dlg.GetCurrentFont(&lf);
    app->m_pCommentRenderer->SaveCommentFont(lf);
    // The renderer reads the font once, at start-up.
    AfxMessageBox("Comment Font Setting is valid after the next start of this application. ",
                  MB_OK);
}

void CMainFrame::OnHelp() {
    CMyHelp dlg;
    dlg.DoModal();
}

void CMainFrame::OnCodeGen() {
    // The language choice is offered; nothing is generated from it.
    RunCodeGenDialog();
}

void CMainFrame::OnWindowSchematic() {
    // The document can outlive its schematic window while monitors are open. This brings the
    // schematic window to the front, or makes a new one on the same document.
    if (CPelkApp* app = ThePelkApp())
        OpenViewOfClass(app->SchematicTemplate(), app->SchematicTemplate()->m_pViewClass);
}

void CMainFrame::OnFileOpenNoDocument() {
    // Posted, so this handler has returned before the command runs. ID_FILE_OPEN has no entry in
    // this class's map and goes on to the application's, which ends in NewOrOpenSchematic.
    PostMessage(WM_COMMAND, ID_FILE_OPEN);
}

void CMainFrame::OnFileNewNoDocument() {
    PostMessage(WM_COMMAND, ID_FILE_NEW);
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

// Save and Open a Monitor (toolbar buttons) have nothing to act on without a
// document window.
void CMainFrame::OnUpdateNeedsDocument(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetActiveDocument() != nullptr);
}

// --- monitor windows -----------------------------------------------------------

namespace {

// Null both without an application object and without an open schematic, so callers test the
// result before using it.
CPelkDoc* Schematic() {
    CPelkApp* app = ThePelkApp();
    return app ? app->SchematicDocument() : nullptr;
}

CFrameWnd* NewFrameFor(CDocTemplate* t, CDocument* doc) {
    CFrameWnd* frame = t->CreateNewFrame(doc, nullptr);
    // CreateNewFrame only builds the frame and its view; without this call the view would not get
    // its initial update and the frame would not be shown.
    if (frame) t->InitialUpdateFrame(frame, doc);
    return frame;
}

} // namespace

// The runtime class is compared for identity, so a view of a derived class does not count. The
// first match in the document's view order wins; null means that no such window is open, and
// nothing is created.
CFrameWnd* CMainFrame::ActivateViewOfClass(CDocTemplate* pTemplate,
                                           const CRuntimeClass* pViewClass) {
    CPelkDoc* doc = Schematic();
    if (!doc || !pTemplate || !pViewClass) return nullptr;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
        CView* v = doc->GetNextView(pos);
        if (v->GetRuntimeClass() != pViewClass) continue;
        if (CFrameWnd* f = v->GetParentFrame()) {
            f->ActivateFrame();
            return f;
        }
    }
    return nullptr;
}

// At most one window per view class comes from here, because an open one is activated and a new
// frame is made only after that search fails.
CFrameWnd* CMainFrame::OpenViewOfClass(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass) {
    if (CFrameWnd* f = ActivateViewOfClass(pTemplate, pViewClass)) return f;
    CPelkDoc* doc = Schematic();
    if (!doc || !pTemplate) return nullptr;
    return NewFrameFor(pTemplate, doc);
}

// Finds a monitor by view class and window text together, so two parts of one type get a window
// each. A new frame does not have the title yet; OnOpenMonitor sets it afterwards, and the next
// search depends on that.
CFrameWnd* CMainFrame::OpenMonitorFrame(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass,
                                        LPCTSTR title) {
    CPelkDoc* doc = Schematic();
    if (!doc || !pTemplate || !pViewClass) return nullptr;
    CString want = title ? title : "";
    for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
        CView* v = doc->GetNextView(pos);
        if (v->GetRuntimeClass() != pViewClass) continue;
        CFrameWnd* f = v->GetParentFrame();
        if (!f) continue;
        CString t;
        f->GetWindowText(t);
        if (t == want) {
            f->ActivateFrame();
            return f;
        }
    }
    return NewFrameFor(pTemplate, doc);
}

// Refuses when the schematic has changes beyond parameters, or when its name still contains
// "Untitled" and m_bForceAnalysis is 0. A document changed in its parameters only, with a name of
// its own, passes. AfterSave sets m_bForceAnalysis to 1, which lifts the second ground but not the
// first.
bool CMainFrame::SinkMayOpen(CPelkDoc* doc, const char* partType) {
    const char* name = doc->m_strFileName;
    bool neverSaved = std::strstr(name, "Untitled") || std::strstr(name, "untitled");
    bool refuse = (doc->IsModified() && !doc->m_bParamsOnlyModified) ||
                  (!doc->m_bForceAnalysis && neverSaved);
    if (!refuse) return true;
    CString text;
    text.Format("Save the schematic before you see %s!!  ", partType);
    MessageBox(text, AfxGetApp() ? AfxGetApp()->m_pszAppName : "", MB_OK);
    return false;
}

void CMainFrame::OnOpenMonitor() {
    CPelkApp* app = ThePelkApp();
    CPelkDoc* doc = Schematic();
    if (!app || !doc) return;
    // An unmodified schematic is analysed before the selection is looked at, so this happens even
    // when no part is selected and no window opens.
    if (!doc->IsModified() && app->m_pfnRunAnalysis) app->m_pfnRunAnalysis(doc);
    // The cast gives null for an empty selection and for a selected object that is not a part; the
    // command then ends silently.
    auto* part = dynamic_cast<CPelkPart*>(doc->GetSelectedObject());
    if (!part) return;
    CString type = part->m_pszPartName;
    CString number = part->m_pszPartNumber;
    const TemplateEntry* entry = FindTemplateEntry(type);
    if (!entry || entry->open == MonitorOpen::Schematic) return; // CNTRST and others
    if (entry->open == MonitorOpen::PerPartSink && !SinkMayOpen(doc, entry->partType)) return;
    CMultiDocTemplate* t = app->Template(entry->member);
    if (!t || t->m_pViewClass == RUNTIME_CLASS(CMonitorStandInView)) {
        CString text;
        text.Format("The %s monitor is not available in this version.  ", entry->partType);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CFrameWnd* frame = nullptr;
    switch (entry->open) {
    case MonitorOpen::PerType:
        frame = OpenViewOfClass(t, t->m_pViewClass);
        // A window that was already open has only been activated, so it is told to repaint.
        if (frame) frame->Invalidate();
        break;
    case MonitorOpen::Scope:
        frame = OpenViewOfClass(t, t->m_pViewClass);
        // SetFixedTitle makes the title survive later title updates. A frame of another class has
        // no such field and gets the plain window text.
        if (auto* cf = dynamic_cast<CChildFrame*>(frame))
            cf->SetFixedTitle("SCOPE");
        else if (frame)
            frame->SetWindowText("SCOPE");
        break;
    default:
        // PerPartSink arrives here as well, after passing its check above. The part number is the
        // search key and then the title: for a part "P3" the first call makes a frame and names it
        // "P3", and the second call finds that frame by its text.
        frame = OpenMonitorFrame(t, t->m_pViewClass, number);
        if (auto* cf = dynamic_cast<CChildFrame*>(frame))
            cf->SetFixedTitle(number);
        else if (frame)
            frame->SetWindowText(number);
        break;
    }
}

// --- closing -------------------------------------------------------------------

void CMainFrame::OnClose() {
    // Without a document there are no threads to end, and the framework's close runs directly.
    CPelkApp* app = ThePelkApp();
    CPelkDoc* doc = app ? app->SchematicDocument() : nullptr;
    if (doc) {
        // Real-time output first, then capture, each through its monitor.
        if (doc->m_pLineOutThread) {
            // The command goes to the main frame, which offers it to the active window first, so
            // the monitor has to be active before it is sent. SendMessage returns only after the
            // command has been handled, which keeps output ahead of input.
            ActivateViewOfClass(app->Template(18), app->Template(18)->m_pViewClass);
            SendMessage(WM_COMMAND, ID_TOOLS_LINEOUT_END);
        }
        if (doc->m_pLineInThread) {
            ActivateViewOfClass(app->Template(17), app->Template(17)->m_pViewClass);
            SendMessage(WM_COMMAND, ID_TOOLS_LINEIN_END);
        }
        // Whatever still runs is stopped and joined before the document goes.
        app->StopWorkerThreads(doc);
    }
    CMDIFrameWnd::OnClose();
}
