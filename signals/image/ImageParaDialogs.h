// The parameter dialogs of BMPIN (211) and BMPOUT (212): they show the file
// of the part selected on the schematic (static 1060) and let the user pick
// another with "Change" (button 1058).  The picked path is stored in the
// part's entry at once (Cancel does not undo it) and the document is marked
// modified in its parameters only, so the schematic file keeps it.  An
// entry is found by the selected part's number; for a part without one
// (or without an entry) the first free entry holds the file.
#pragma once

#include "fw/dlg/Dialog.h"

class CImageFilePara : public CDialog {
    DECLARE_DYNAMIC(CImageFilePara)
  public:
    BOOL OnInitDialog() override;
    void OnChange();

  protected:
    // keyword: the part type; pathArray: the array holding the file path.
    CImageFilePara(UINT idd, CWnd* pParent, const char* keyword, int pathArray);
    DECLARE_MESSAGE_MAP()

  private:
    const char* m_keyword;
    int m_pathArray;
};

class CBmpInPara : public CImageFilePara {
    DECLARE_DYNAMIC(CBmpInPara)
  public:
    explicit CBmpInPara(CWnd* pParent = nullptr);
};

class CBmpOutPara : public CImageFilePara {
    DECLARE_DYNAMIC(CBmpOutPara)
  public:
    explicit CBmpOutPara(CWnd* pParent = nullptr);
};
