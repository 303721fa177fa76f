// The SCOPE part: the settings of two traces (for each a range and an
// offset of the vertical and of the horizontal axis), kept as strings in the
// SCOPE table of the parameter store, edited in the dialog CScopePara, and
// a monitor that draws nothing and offers Scale Change and printing.
//
// The dialog works on the SCOPE part selected on the schematic: its slot,
// or, when it has none yet, the first free slot, which it claims as the
// record accessors do.  A selected SCOPE part without a parts number (or
// with every slot taken) has no slot: the dialog says so and ends before it
// shows.  With no SCOPE part selected the dialog shows the values of the
// free slots and OK writes them all, the values new SCOPE parts start from.
// The values are stored as typed, at most 29 bytes each.
#pragma once

#include "fw/dlg/Dialog.h"
#include "sim/monitor/MonitorView.h"

class CScopeView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CScopeView)
  public:
    static constexpr const char* kKeyword = "SCOPE";
    CScopeView() = default;

    void OnDraw(CDC* pDC) override;
    void OnScaleChange();

  protected:
    DECLARE_MESSAGE_MAP()
};

class CScopePara : public CDialog {
  public:
    explicit CScopePara(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    enum class Target {
        Slot,      // the selected SCOPE part's slot
        FreeSlots, // no SCOPE part selected: every slot without a name
    };
    Target m_target = Target::FreeSlots;
    CString m_partsNo;
};
