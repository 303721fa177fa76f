// CPrintOpt: the print options dialog (148).  The caller presets the members
// from the INI file's [Option] keys and writes them back on OK.
#pragma once

#include "fw/dlg/Dialog.h"

class CPrintOpt : public CDialog {
  public:
    explicit CPrintOpt(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Refuses a resolution outside 50..300 unless the automatic one is
    // chosen; the automatic choice gives 0.
    void OnOK() override;

    int m_bSheetFrame = 1;
    int m_bPartNumber = 1;
    int m_bPartName = 0;
    int m_bCompatible = 0;
    int m_nResolution = 0; // 0 = automatic
    int m_nAutoResolution = 200;

    static constexpr int kMinResolution = 50;
    static constexpr int kMaxResolution = 300;

  protected:
    void OnAutoResolution();
    // Checks the automatic box or not, with the edit to match.
    void ShowAutoResolution(bool automatic);
    DECLARE_MESSAGE_MAP()
};
