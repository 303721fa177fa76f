// CMainFrame: the program's MDI main window.  It carries the toolbar and the
// status bar (their visibility kept in the INI file), the Settings switches,
// the help box, Window > Open a Monitor (a selected part to its monitor
// window) and the close handling that stops the real-time audio parts before
// anything else is torn down.
#pragma once

#include <memory>

#include "fw/wnd/wnd.h"

class CClient;
class CPelkDoc;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
  public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The mouse position in sheet units into the x, y and zone panes.
    void SetCursorText(CPoint point);
    // The zone of a sheet point: 'A' + x / 200 and y / 200 + 1.
    static CString ZoneText(CPoint point);

    // In the schematic document: activate the first frame of a view of the
    // class, else (OpenViewOfClass) make one from the template.
    CFrameWnd* OpenViewOfClass(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass);
    CFrameWnd* ActivateViewOfClass(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass);
    // The frame of a view of the class titled title, else a new one.
    CFrameWnd* OpenMonitorFrame(CDocTemplate* pTemplate, const CRuntimeClass* pViewClass,
                                LPCTSTR title);

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    std::unique_ptr<CClient> m_wndClient;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnViewToolBar();
    void OnViewStatusBar();
    void OnUpdateViewToolBar(CCmdUI* pCmdUI);
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    void OnPartsPreview();
    void OnUpdatePartsPreview(CCmdUI* pCmdUI);
    void OnSnapToGrid();
    void OnUpdateSnapToGrid(CCmdUI* pCmdUI);
    void OnSettingsLibrary();
    void OnSettingsCommentFont();
    void OnHelp();
    void OnOpenMonitor();
    void OnWindowSchematic();
    void OnCodeGen();
    void OnFileOpenNoDocument();
    void OnFileNewNoDocument();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnUpdateNeedsDocument(CCmdUI* pCmdUI);

  protected:
    // The saved-schematic check of the sink monitors: true when it may open.
    bool SinkMayOpen(CPelkDoc* doc, const char* partType);
    DECLARE_MESSAGE_MAP()
};
