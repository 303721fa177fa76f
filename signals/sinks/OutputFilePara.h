// The parameter dialogs of TXTOUT (dialog 282) and WAVOUT (dialog 207): the
// part's output file name and the Change Output File button, which asks for
// a file with a save dialog and stores it in the selected part's record at
// once (strings 2 and 3, and X Offset "0"); an existing file is overwritten
// only when the user says Yes.  A part without a record (no parts number, or
// all ten records taken) has nowhere to store the choice: the dialog says so
// and ends before it shows.
#pragma once

#include "fw/dlg/Dialog.h"

class COutputFilePara : public CDialog {
    DECLARE_DYNAMIC(COutputFilePara)
  public:
    // What differs between the two dialogs.
    struct Kind {
        const char* keyword;
        UINT idd;
        const char* defaultName; // the file dialog's name when none is set
        const char* filter;
        const char* overwriteQuestion;
    };
    COutputFilePara(const Kind& kind, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnChangeOutputFile();

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    const Kind& m_kind;
    CString m_partsNo; // the selected part
};

class CTxtOutPara : public COutputFilePara {
  public:
    explicit CTxtOutPara(CWnd* pParent = nullptr);
};

class CWavOutPara : public COutputFilePara {
  public:
    explicit CWavOutPara(CWnd* pParent = nullptr);
};
