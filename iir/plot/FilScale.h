// CFilScale: the frequency-scale dialog of every filter monitor (dialog 222),
// and the Scale Change command those monitors share.
//
// The dialog edits five plot settings: the scale (0 linear, 1 logarithmic),
// the start and end frequency, the gain range and the gain at the top of the
// plot.  The logarithmic axis spans three decades from the start, so its
// end is not used (its edit is disabled) and its start must be above zero.
#pragma once

#include "fw/dlg/dlg.h"
#include "schematic/PelkDoc.h"
#include "sim/monitor/MonitorView.h"

class CFilScale : public CDialog {
  public:
    explicit CFilScale(CWnd* pParent = nullptr);

    int m_nScale = 0; // 0 Linear, 1 Log
    double m_dEnd = 0.0;
    double m_dStart = 0.0;
    double m_dRange = 0.0;
    int m_bLinear = 1;
    double m_dOffset = 0.0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnClickedLinear();
    void OnClickedLog();
    void OnClickedOk();
    DECLARE_MESSAGE_MAP()

  private:
    void EnableFrequencies();
};

// Where a record kind keeps its plot scale (string numbers).
struct FilterScaleStrings {
    int start, end, range, top, log;
};

// The Scale Change command of a filter monitor: the part's record (key
// "ViewTitle") fills the dialog; OK writes the five strings back ("%f", the
// log flag "1" or "0") and marks the document modified, parameters only;
// the monitor is redrawn after OK and Cancel alike.  Returns true on OK.
template <class R>
bool RunFilterScaleChange(CMonitorView& view, const char* keyword, const FilterScaleStrings& s);

// The steps that do not depend on the record kind.
void FillFilterScale(CFilScale& dlg, const CString* str, const FilterScaleStrings& s);
void StoreFilterScale(const CFilScale& dlg, CString* str, const FilterScaleStrings& s);
void MarkFilterScaleChanged(CMonitorView& view);

template <class R>
bool RunFilterScaleChange(CMonitorView& view, const char* keyword, const FilterScaleStrings& s) {
    R rec = view.GetParams<R>(keyword, "ViewTitle");
    CFilScale dlg;
    FillFilterScale(dlg, rec.str, s);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        StoreFilterScale(dlg, rec.str, s);
        view.SetParams<R>(keyword, rec, "ViewTitle");
        MarkFilterScaleChanged(view);
    }
    view.Invalidate(TRUE);
    return ok;
}
