// CDlgAlz: the analysis dialog (template 175, "Analyze").  It runs the whole
// analysis while it initialises and ends itself, so it is never seen; what
// the user sees is the wait cursor and the analysis's message boxes.
#pragma once

#include "fw/dlg/Dialog.h"

class CPelkDoc;

class CDlgAlz : public CDialog {
  public:
    explicit CDlgAlz(CPelkDoc* doc, CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

  private:
    CPelkDoc* m_pDoc;
};
