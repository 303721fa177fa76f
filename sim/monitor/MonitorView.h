// What every part type's monitor view shares: a scroll view on the one
// schematic document, titled with its part's parts number.
//
//   - The initial update: the view's own update, a 100 x 100 text-mapped
//     scroll size, then (for the fitting monitors) 1024 x 1024 with a page of
//     nine tenths of the client area and a line of a tenth of the page.
//   - Printing (CPrintableMonitorView): File > Print and Print Preview go to
//     the framework; a printed page maps the screen drawing five times across
//     and six times down, with a font of 12 x 6 logical units.  Monitors
//     without printing leave both commands to be greyed.
//   - The once-per-type "No Parts Number" box and the red line in place of
//     the plot.
//   - Running the engine for the monitor's part (RunSignal) and telling the
//     user what the run found, on the user-interface thread and once per
//     condition: a message already shown by this view is not shown again
//     until the condition goes away or the schematic is analysed again
//     (OnUpdate), so the repaint that closing a box causes never raises the
//     same box again.  Nothing is shown while printing.  A missing input file
//     is asked for after the paint, once per run; a file the user picks is
//     stored in the part's record and the monitor runs again.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "fw/wnd/wnd.h"
#include "schematic/ParamStore.h"
#include "sim/engine/OfflineRun.h"

class CPelkDoc;

// The schematic document of the application (through the registered
// schematic view), or null when none is open.  Parameter dialogs, which are
// made with no parent window, reach their record through it.
CPelkDoc* SimDocument();

// Shows the long "No Parts Number" box for the monitor type's help entry
// while the document's entry is set, and clears it.
void ShowNoPartsNumberHelp(CPelkDoc& doc, int helpIndex);

// A dialog or command changed what the schematic file saves (a parameter, a
// plot scale, a relocated file): the document is modified, so closing asks
// to save, and marked as changed in its parameters only, so the analysis
// still runs without a save.  A document that already holds unsaved drawing
// changes stays marked as such: its saved netlist no longer matches it.
void MarkParamsOnlyModified(CPelkDoc& doc);

class CMonitorView : public CScrollView {
    DECLARE_DYNAMIC(CMonitorView)
  public:
    CPelkDoc* GetDocument() const;
    // The document the accessors work on: the view's own, or for a view
    // object made without a window (a dialog's or an evaluator's temporary)
    // the application's schematic document.
    CPelkDoc* StoreDocument() const;
    // The parts number of the monitor: its frame's title.
    CString ViewTitle() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The common fit: total 1024 x 1024, page 9/10 of the client area,
    // line a tenth of the page.
    void FitScrollSizes();

    // The type's accessors (the lookup contract of the parameter store):
    // key is a parts number, "SelectedPart" or "ViewTitle" (this view's
    // frame title).
    template <class R> R GetParams(const char* keyword, const CString& key) const {
        CPelkDoc* doc = StoreDocument();
        return doc ? StoreOf(*doc).GetParams<R>(keyword, key, ViewTitle()) : R{};
    }
    template <class R>
    void SetParams(const char* keyword, const R& record, const CString& key) const {
        if (CPelkDoc* doc = StoreDocument())
            StoreOf(*doc).SetParams<R>(keyword, record, key, ViewTitle());
    }

    // When partsNo is empty: shows the type's help box once (helpIndex < 0:
    // none), draws "No Parts Number for this component!!" in red at `at`,
    // and returns true (the caller draws nothing else).
    bool DrawNoPartsNumber(CDC* pDC, const CString& partsNo, int helpIndex,
                           CPoint at = CPoint(40, 85));

    // One offline run of the signal at partsNo, then ReportRun.
    OfflineRunResult RunSignal(CDC* pDC, const CString& partsNo, int extraRunLength = 0);
    // Shows a run's messages once each and asks for its missing files after
    // the paint (nothing while printing).
    void ReportRun(CDC* pDC, const OfflineRunResult& run);
    // A message of the monitor itself, shown once until the schematic is
    // analysed again.
    void ShowOnce(const CString& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

  protected:
    CMonitorView() = default;
    // How the initial update sizes the scroll area (the common fit unless a
    // monitor says otherwise).
    enum class Fit { Common, None };
    virtual Fit InitialFit() const { return Fit::Common; }
    virtual CSize InitialScrollSize() const { return CSize(100, 100); }

    LRESULT OnAskForFiles(WPARAM wParam, LPARAM lParam);
    // The framework's views take File > Print and Print Preview; a monitor
    // offers them only when it is printable, so here they are greyed and do
    // nothing.
    void OnUpdatePrintNotOffered(CCmdUI* pCmdUI);
    void OnPrintNotOffered() {}
    DECLARE_MESSAGE_MAP()

  private:
    static ParamStore& StoreOf(CPelkDoc& doc);

    std::set<std::string> m_shownRun; // the latest run's messages, all shown
    std::set<std::string> m_shownOwn; // the monitor's own messages shown
    std::vector<FileRequest> m_pendingFiles;
    std::set<std::string> m_declinedFiles; // file requests the user cancelled
};

// A monitor with File > Print and Print Preview.
class CPrintableMonitorView : public CMonitorView {
    DECLARE_DYNAMIC(CPrintableMonitorView)
  public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

  protected:
    CPrintableMonitorView() = default;
    void OnUpdatePrint(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// The message a monitor posts itself to ask for missing input files.
constexpr UINT WM_MONITOR_ASK_FILES = WM_APP + 0x310;
