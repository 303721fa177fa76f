// The part attribute dialog: the parts number of a placed part (and its
// block, kept as it is) and the "Change Parameters" button that opens the
// parameter dialog of the part's type (schematic/PartDispatch.h).
#pragma once

#include "fw/dlg/Dialog.h"

class CPartIndex;
class CPelkDoc;
class CPelkPart;

class CPartAtrb : public CDialog {
  public:
    explicit CPartAtrb(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeParameters();

    // The part's name: the field is never shown, so it passes through as
    // given, however long it is.
    CString m_strName;
    CString m_strPartsNumber;
    int m_nBlock = 1; // 1-based
    int m_nLowestBlock = 1;
    int m_nHighestBlock = 1;
    const CPartIndex* m_pLibEntry = nullptr; // not owned
    CString m_strLibPartName;
    // The document whose selected part the parameter dialogs work on (null:
    // Change Parameters opens nothing).
    CPelkDoc* m_pDoc = nullptr;

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    CString m_strInitialNumber;
};

// CPelkPart::EditAttributes: runs the analysis first when the schematic has
// no unsaved changes, then the dialog; on OK carries a changed parts number
// over to the part's own record and sets the part's number, name and block.
// 1 when confirmed and applied with a new number or block,
// kAttributesParamsOnly when confirmed with the part's drawing unchanged, 0
// when cancelled or refused (the number is in use): the part and every
// record keep their values then.
int EditPartAttributes(CPelkPart& part);
